// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// The list commands: open, close, save, save as, reload, and pictures dropped from the desktop.
#include "app/MainForm.h"

#include "imaging/PictureKind.h"
#include "platform/Guarded.h"
#include "platform/Paths.h"
#include "slides/DroppedFiles.h"
#include "slides/ThumbnailCache.h"

#include <QDropEvent>
#include <QMimeData>
#include <QScopeGuard>
#include <QUrl>

bool TFormMain::MaySetListAside()
{
    bool canClose = true;
    FormCloseQuery(canClose);
    return canClose;
}

void TFormMain::SetShowItemsEnabled(bool enabled)
{
    FullScreenGlimora1->setEnabled(enabled);
    GlimoraPreview1->setEnabled(enabled);
}

void TFormMain::Open1Click()
{
    const auto chosen = ChooseFile(OpenDialog1, "open");
    if (chosen) OpenListAndRemember(*chosen);
}

void TFormMain::Close1Click()
{
    StopOpening();
    if (!MaySetListAside()) return;
    SlideModel.Replace([this] { SlideList.Clear(); });
    SlideListFileName.clear();
    // The caption names no list that is closed.
    SetListCaption({});
    listReadPartly_ = false;
    SetShowItemsEnabled(false);
    ListChanged = false;
}

void TFormMain::Save1Click()
{
    // A list that was not read whole would replace the user's file with part of it, and one that was
    // never named has no file yet: the user names the file to write.
    if (listReadPartly_ || SlideListFileName.empty()) {
        SaveAs1Click();
        return;
    }
    SlideList.SaveToFile(SlideListFileName);
    ListChanged = false;
    History.MarkSaved();
}

void TFormMain::SaveAs1Click()
{
    const auto chosen = ChooseFile(SaveDialog1, "save");
    if (!chosen) return;
    SlideList.SaveToFile(*chosen);
    SlideListFileName = *chosen;
    listReadPartly_ = false;
    SetListCaption(*chosen);
    ListChanged = false;
    History.MarkSaved();
    RememberRecent(*chosen);
    EnableShowItemsWhenShowable();
}

void TFormMain::Reload()
{
    StopOpening();
    if (!MaySetListAside()) return;
    ReadListAgain();
}

void TFormMain::ReadListAgain()
{
    SlideModel.Replace([this] { SlideList.Clear(); });
    SlideModel.Replace([this] { listReadPartly_ = !SlideList.LoadFromFile(SlideListFileName); });
    ListChanged = false;
    // The tiles come from a second read once the window has painted the emptied grid.
    if (SlideList.Count() > 0) TimerLoad.start();
}

void TFormMain::FormKeyDown(int key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_F5) Reload();
}

void TFormMain::DropFiles(const std::vector<std::string>& dropped)
{
    StopOpening();
    const auto arrange = qScopeGuard([this] {
        ArrangeSlides();
        EnableShowItemsWhenShowable();
    });
    // What each dropped item adds, worked out first so their thumbnails can be made on all cores.
    std::vector<std::vector<std::string>> items;
    std::vector<std::string> refused;
    std::vector<std::string> added;
    for (const std::string& path : dropped) {
        std::vector<std::string> pictures;
        try {
            if (paths::DirectoryExists(path))
                pictures = droppedfiles::FolderPictures(path, Settings.FolderAllPictures->Value);
            else if (picturekind::OfName(path) != picturekind::Kind::None)
                pictures = {path};
        } catch (const std::exception&) {
            // An item that cannot be read adds nothing; the next one is still handled.
        }
        std::erase_if(pictures, [&](const std::string& picture) {
            if (droppedfiles::ListCanHold(picture)) return false;
            refused.push_back(picture);
            return true;
        });
        added.insert(added.end(), pictures.begin(), pictures.end());
        items.push_back(std::move(pictures));
    }
    ThumbnailCache->Prefetch(added, PrefetchThreads);
    const auto cancel = qScopeGuard([this] { ThumbnailCache->CancelPrefetch(); });
    // Everything one drop adds is undone together.
    const TSlideHistory::TStepScope step(History);

    for (const std::vector<std::string>& pictures : items) {
        for (const std::string& picture : pictures) {
            const int index = SlideModel.Append(picture);
            // The list holds the slide from here on, with or without its tile.
            ListChanged = true;
            try {
                AddSlideTile(index);
            } catch (const std::exception&) {
                // No message for a dropped picture that fails: its tile is marked so, and tells why.
            }
        }
    }

    if (refused.empty()) return;
    QString names;
    for (const std::string& path : refused) names += "\n" + paths::ShownPath(path);
    ShowMessage(
        "These files cannot be added: a slide list cannot hold a name with a semicolon, a line "
        "break or blanks at its end." +
        names);
}

std::vector<std::string> TFormMain::DroppedPaths(const QMimeData& data)
{
    std::vector<std::string> files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) files.push_back(paths::FromQString(url.toLocalFile()));
    return files;
}

void TFormMain::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void TFormMain::dragMoveEvent(QDragMoveEvent* event)
{
    RunGuarded([&] {
        if (DroppedPaths(*event->mimeData()).empty())
            event->ignore();
        else
            event->acceptProposedAction();
    });
}

void TFormMain::dropEvent(QDropEvent* event)
{
    RunGuarded([&] {
        const std::vector<std::string> files = DroppedPaths(*event->mimeData());
        if (files.empty()) return;
        event->acceptProposedAction();
        DropFiles(files);
    });
}
