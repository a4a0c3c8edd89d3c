// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Slide maintenance from the tile menu: removing slides from the list and deleting a slide's picture.
#include "app/MainForm.h"

#include "platform/Paths.h"
#include "platform/Trash.h"
#include "show/DeleteOriginal.h"
#include "slides/SlideGridView.h"

#include <algorithm>

void TFormMain::RemoveTile(int index)
{
    StopOpening();
    SlideModel.Remove(index);
}

// Each command holds its slide by a persistent index across the question it asks, so that a slide
// removed meanwhile is never touched and one moved meanwhile is still the one asked about.
void TFormMain::PopupRemoveSlideClick()
{
    // However many slides the command takes, one undo brings them back.
    const TSlideHistory::TStepScope step(History);
    if (PopupSlide() < 0) return;
    // A selection holding the slide goes as a whole, after one question.
    const std::vector<int> rows = ScrollBoxSorter->SelectedRows();
    if (rows.size() > 1 && std::find(rows.begin(), rows.end(), PopupSlide()) != rows.end()) {
        RemoveSlides(rows);
        return;
    }
    const QPersistentModelIndex slide = PopupComponent;
    const std::string path = SlideModel.PicturePath(slide);
    const int answer = Prompts::Current().Message({"Remove slide from list",
                                                   "Are you sure you want to remove " + paths::ShownPath(path) + " ?",
                                                   mbYes | mbNo, mbYes, MessageKind::Question});
    if (answer != mrYes || !slide.isValid()) return;
    RemoveTile(slide.row());
    ListChanged = true;
    ArrangeSlides();
}

void TFormMain::RemoveSlides(const std::vector<int>& rows)
{
    std::vector<QPersistentModelIndex> slides;
    for (int row : rows) slides.emplace_back(SlideModel.index(row));
    const int answer = Prompts::Current().Message(
        {"Remove slide from list", "Are you sure you want to remove these " + QString::number(rows.size()) + " slides?",
         mbYes | mbNo, mbYes, MessageKind::Question});
    if (answer != mrYes) return;
    // From the end, so that each removal leaves the rows of the others as they are.
    std::sort(slides.begin(), slides.end(),
              [](const QPersistentModelIndex& a, const QPersistentModelIndex& b) { return a.row() > b.row(); });
    bool removed = false;
    for (const QPersistentModelIndex& slide : slides) {
        if (!slide.isValid()) continue;
        RemoveTile(slide.row());
        removed = true;
    }
    if (!removed) return;
    ListChanged = true;
    ArrangeSlides();
}

// The picture goes to the trash, from where the user can take it back. The list is then written
// with every change made before, and read again; a write that fails stops the command with its
// error, leaving the gap of the removed tile in the grid.
void TFormMain::PopupDeleteOriginalClick()
{
    if (PopupSlide() < 0) return;
    const QPersistentModelIndex slide = PopupComponent;
    const std::string path = SlideModel.PicturePath(slide);
    TFormDeleteOriginal& confirm = windows_->FormDeleteOriginal;
    confirm.ImageFileName = path;
    confirm.AutoRotate = Settings.AutoRotate->Value;
    if (confirm.ShowModal() != mrYes || !slide.isValid()) return;
    RemoveTile(slide.row());
    // Its picture goes to the trash: the slide cannot come back from here, nor the steps before.
    History.Forget();
    // The file still names the slide until the list is written: a failed write must leave the
    // save question to come.
    ListChanged = true;
    if (!trash::TrashOrDelete(path)) ShowMessage("Error deleting: " + paths::ShownPath(path));
    Save1Click();
    // Not written: a list read only in part was not put over its file, and no other name was given.
    if (ListChanged) return;
    ReadListAgain();
}
