// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window remembers across runs: its place, the folders of its dialogs and the lists
// opened last (File > Open Recent), in the state file, written as each of them changes.
#include "app/MainForm.h"

#include "platform/Guarded.h"
#include "platform/Paths.h"
#include "settings/StateFile.h"

#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

void TFormMain::UseState(TStateFile& state)
{
    state_ = &state;
    placeWrite_.setSingleShot(true);
    placeWrite_.setInterval(500);
    connect(&placeWrite_, &QTimer::timeout, this, Guarded(this, &TFormMain::SaveState));
    const TRememberedState& remembered = state.State;
    // A place on a screen that is no longer there would put the window out of reach: it then
    // keeps its size, centred.
    if (const auto& place = remembered.windowPlace) {
        bool onScreen = false;
        for (const QScreen* screen : QGuiApplication::screens())
            onScreen = onScreen || screen->availableGeometry().intersects(*place);
        if (onScreen) {
            setGeometry(*place);
        } else {
            resize(place->size());
            CentreOnDesktop();
        }
    }
    if (remembered.maximized) setWindowState(windowState() | Qt::WindowMaximized);
    FillOpenRecent();
}

void TFormMain::SaveState()
{
    placeWrite_.stop();
    if (state_) state_->Save();
}

void TFormMain::NotePlace()
{
    if (!state_ || !isVisible()) return;
    TRememberedState& remembered = state_->State;
    const bool maximized = isMaximized();
    // The place to come back to is the one the window had before it was maximized.
    const QRect place = maximized || isFullScreen() || isMinimized() ? normalGeometry() : geometry();
    if (remembered.maximized == maximized && (place.isEmpty() || remembered.windowPlace == place)) return;
    remembered.maximized = maximized;
    if (!place.isEmpty()) remembered.windowPlace = place;
    placeWrite_.start();
}

void TFormMain::moveEvent(QMoveEvent* event)
{
    TForm::moveEvent(event);
    RunGuarded([this] { NotePlace(); });
}

void TFormMain::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    RunGuarded([this] { NotePlace(); });
}

void TFormMain::changeEvent(QEvent* event)
{
    TForm::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) RunGuarded([this] { NotePlace(); });
}

// The folder a dialog starts in: where it was last, else the user's home, never the folder the
// program happened to be started from.
void TFormMain::StartDialogIn(FileDialogRequest& dialog, const std::string& folderName) const
{
    const auto& folders = state_ ? state_->State.folders : std::map<std::string, std::string>{};
    const auto remembered = folders.find(folderName);
    dialog.directory = remembered != folders.end() ? paths::ToDisplay(remembered->second) : QDir::homePath();
}

void TFormMain::RememberDialogFolder(const std::string& folderName, const std::string& folder)
{
    if (!state_) return;
    state_->State.folders[folderName] = folder;
    SaveState();
}

std::optional<std::string> TFormMain::ChooseFile(FileDialogRequest& dialog, const std::string& folderName)
{
    StartDialogIn(dialog, folderName);
    const auto chosen = Prompts::Current().FileDialog(dialog);
    // A folder dialog starts next time in the folder chosen, a file dialog in the file's folder.
    if (chosen)
        RememberDialogFolder(folderName,
                             dialog.mode == FileDialogRequest::Folder ? *chosen : paths::ExtractFilePath(*chosen));
    return chosen;
}

std::vector<std::string> TFormMain::ChooseFiles(FileDialogRequest& dialog, const std::string& folderName)
{
    StartDialogIn(dialog, folderName);
    const std::vector<std::string> chosen = Prompts::Current().FilesDialog(dialog);
    if (!chosen.empty()) RememberDialogFolder(folderName, paths::ExtractFilePath(chosen.front()));
    return chosen;
}

void TFormMain::OpenListAndRemember(const std::string& fileName)
{
    OpenSlideList(fileName);
    // Kept only when the list was opened (the save question may have stopped it) and is there.
    if (SlideListFileName == fileName && paths::FileExists(fileName)) RememberRecent(fileName);
}

void TFormMain::RememberRecent(const std::string& fileName)
{
    if (!state_) return;
    state_->State.recentLists = statefile::WithRecent(state_->State.recentLists, fileName);
    SaveState();
    // The menu follows as the File menu opens next: refilling it here could delete the very item
    // whose click opened this list while Qt is still delivering that click.
}

void TFormMain::FillOpenRecent()
{
    OpenRecent1->clear();
    if (state_) {
        std::vector<std::string>& recent = state_->State.recentLists;
        // A list whose file has gone leaves the menu, and the state, for good.
        if (std::erase_if(recent, [](const std::string& list) { return !paths::FileExists(list); }) > 0) SaveState();
        for (size_t i = 0; i < recent.size(); ++i) {
            const std::string list = recent[i];
            // Numbered as desktops number recent files; the number is the access key.
            const QString name = paths::ToDisplay(list).replace('&', "&&");
            QAction* action = OpenRecent1->addAction("&" + QString::number(i + 1) + "  " + name);
            connect(action, &QAction::triggered, this, Guarded([this, list] { OpenListAndRemember(list); }));
        }
    }
    OpenRecent1->setEnabled(!OpenRecent1->isEmpty());
}
