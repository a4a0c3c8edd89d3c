// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// The list commands: open, close, save, save as, reload, and pictures dropped from the desktop.
#include "app/MainForm.h"

#include "platform/Guarded.h"
#include "platform/Paths.h"
#include "show/PictureError.h"
#include "slides/DroppedFiles.h"
#include "slides/ThumbnailCache.h"

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStatusBar>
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

void TFormMain::OpenSlideList(const std::string& fileName)
{
    // Yes to the save question and then no name for the file: the changes stay, and so does the list.
    if (!MaySetListAside()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    SlideList.Clear();
    SlideListFileName = fileName;
    listReadPartly_ = false;
    if (!fileName.empty()) listReadPartly_ = !SlideList.LoadFromFile(fileName);
    ListChanged = false;
    SetShowItemsEnabled(false);
    if (SlideList.Count() == 0) return;
    SetListCaption(fileName);
    SetShowItemsEnabled(true);
    BuildTiles();
}

// One tile per slide with the progress in the status bar. The thumbnails that are missing or stale
// are made on all cores ahead of the loop; the loop takes them in the list's order, so texts,
// messages and the stop at a failing slide are those of a loop that makes each one itself.
void TFormMain::BuildTiles()
{
    const int count = SlideList.Count();
    auto* progress = new QProgressBar(StatusBar1);
    const int left = StatusPanel0->width() + 2;
    progress->setGeometry(left, 2, StatusBar1->width() - left, StatusBar1->height() - 2);
    progress->setTextVisible(false);
    // A range of 0 to 0 would make Qt's bar a busy indicator.
    progress->setRange(0, std::max(count - 1, 1));
    progress->show();
    // Panel 0 is painted only with the progress: each arrangement writes the slide count there,
    // and painting a tile paints every changed widget of the window, which would show the count
    // between two steps of the progress.
    StatusPanel0->setUpdatesEnabled(false);
    const auto done = qScopeGuard([&] {
        ThumbnailCache->CancelPrefetch();
        delete progress;
        StatusPanel0->clear();
        StatusPanel0->setUpdatesEnabled(true);
    });

    std::vector<std::string> sources;
    sources.reserve(size_t(count));
    for (int i = 0; i < count; ++i) sources.push_back(ExtractSlidePath(SlideList.Strings(i)));
    ThumbnailCache->Prefetch(sources, PrefetchThreads);

    const QString ofCount = " of " + QString::number(count);
    for (int i = 0; i < count; ++i) {
        ReadingPicture(sources[size_t(i)], [&] { AddSlideTile(i); });
        StatusPanel0->setText(QString::number(i + 1) + ofCount);
        // The window is busy until the last tile: only the tiles and the status bar are painted on
        // the way. The bar paints itself at once when it visibly moves.
        progress->setValue(i);
        StatusPanel0->setUpdatesEnabled(true);
        StatusPanel0->repaint();
        StatusPanel0->setUpdatesEnabled(false);
    }
}

void TFormMain::Open1Click()
{
    const auto chosen = ChooseFile(OpenDialog1, "open");
    if (chosen) OpenListAndRemember(*chosen);
}

void TFormMain::Close1Click()
{
    if (!MaySetListAside()) return;
    SlideList.Clear();
    SlideListFileName.clear();
    listReadPartly_ = false;
    SetShowItemsEnabled(false);
    ListChanged = false;
}

void TFormMain::Save1Click()
{
    // A list that was not read whole would replace the user's file with part of it: the user names
    // the file to write.
    if (listReadPartly_) {
        SaveAs1Click();
        return;
    }
    SlideList.SaveToFile(SlideListFileName);
    ListChanged = false;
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
    RememberRecent(*chosen);
    EnableShowItemsWhenShowable();
}

void TFormMain::Reload()
{
    if (!MaySetListAside()) return;
    ReadListAgain();
}

void TFormMain::ReadListAgain()
{
    SlideList.Clear();
    listReadPartly_ = !SlideList.LoadFromFile(SlideListFileName);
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
            else if (droppedfiles::IsPicture(path))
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

    for (const std::vector<std::string>& pictures : items) {
        for (const std::string& picture : pictures) {
            const int index = SlideList.Add(picture);
            // The list holds the slide from here on, with or without its tile.
            ListChanged = true;
            try {
                AddSlideTile(index);
            } catch (const std::exception&) {
                // No message for a picture whose tile fails; the rest of its folder is not added.
                break;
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
