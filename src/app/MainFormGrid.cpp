// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// The slide grid: a tile per slide in rows, moved by dragging or by the keys, and its tile menu.
#include "app/MainForm.h"

#include "platform/Guarded.h"
#include "show/PictureError.h"
#include "slides/SlideGrid.h"
#include "slides/SlideGridView.h"
#include "slides/SlideSelection.h"
#include "slides/ThumbnailCache.h"

#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

void TFormMain::AddSlideTile(int index)
{
    const auto arrange = qScopeGuard([&] {
        SlideModel.TilesChanged(index, index);
        ArrangeSlides();
    });
    PlaceOrMarkTile(
        index, [&] { PlaceTile(index, ThumbnailCache->ThumbnailFor(ExtractSlidePath(SlideList.Strings(index)))); });
}

void TFormMain::PlaceTile(int index, const std::string& thumbnail)
{
    // Without a cache file the tile draws the thumbnail from the picture, whose errors are the tile's.
    if (thumbnail.empty()) ScrollBoxSorter->Thumbnails().DrawnFromPicture(ExtractSlidePath(SlideList.Strings(index)));
    SlideModel.SetTile(index, thumbnail.empty() ? TSlideTile::Picture : TSlideTile::CacheFile);
}

void TFormMain::PlaceOrMarkTile(int index, const std::function<void()>& place)
{
    try {
        place();
    } catch (const std::exception& error) {
        // The tile tells what went wrong with its picture; the message names which picture it was.
        SlideModel.SetFailed(index, error.what());
        throw PictureError(ExtractSlidePath(SlideList.Strings(index)), error);
    }
}

void TFormMain::ShowSlideCount()
{
    StatusPanel0->setText(QString::number(SlideList.Count()) + " slides");
}

void TFormMain::ArrangeSlides()
{
    // The style's scroll-bar extent stands for the room the vertical scroll bar takes.
    const int usableWidth = ScrollBoxSorter->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int perRow = slidegrid::TilesPerRow(usableWidth);
    int from = SlideList.TakeChangedFrom();
    if (perRow != ScrollBoxSorter->TilesPerRow()) from = 0;
    // While a list opens, panel 0 shows its progress instead.
    if (!opening_) ShowSlideCount();
    ScrollBoxSorter->Arrange(perRow, from);
}

void TFormMain::ScrollBoxSorterDragOver(const QModelIndex&, int, int, bool& accept)
{
    accept = true;
}

int TFormMain::GridDropIndex(QPoint point) const
{
    return slidegrid::DropIndex(point, ScrollBoxSorter->verticalScrollBar()->value(), width(), SlideList.Count());
}

void TFormMain::ScrollBoxSorterDragDrop(const QModelIndex& source, int x, int y)
{
    if (!source.isValid() || source.model() != &SlideModel || SlideList.Tile(source.row()) == TSlideTile::None) return;
    StopOpening();
    // A selection holding the dragged slide moves with it.
    std::vector<int> rows = ScrollBoxSorter->SelectedRows();
    if (std::find(rows.begin(), rows.end(), source.row()) == rows.end()) rows = {source.row()};
    MoveSlides(rows, GridDropIndex({x, y}));
}

// Every move of slides in the grid, by a drop or by the keys: `rows` (ascending) put before the slide
// at `to` as one block.
void TFormMain::MoveSlides(const std::vector<int>& rows, int to)
{
    StatusPanel1->setText("Move slide:" + QString::number(rows.front()) + " to: " + QString::number(to));
    // A block is put in its place by a reorder, but what the user undoes is a move.
    const TSlideHistory::TStepScope step(History, "move");
    if (rows.size() == 1)
        SlideModel.Move(rows.front(), to);
    else
        SlideModel.Reorder(slideselection::BlockMoveOrder(SlideList.Count(), rows, to));
    ListChanged = true;
    ArrangeSlides();
}

void TFormMain::FormResize()
{
    ArrangeSlides();
}

void TFormMain::CreatePopupMenu()
{
    PopupFullScreen = AddCommand(PopupMenuSlide, "&Full screen view", &TFormMain::PopupFullScreenClick);
    PopupGlimora = AddCommand(PopupMenuSlide, "&Slideshow from here", &TFormMain::PopupGlimoraClick);
    PopupPreviewGlimora =
        AddCommand(PopupMenuSlide, "&Preview slideshow from here", &TFormMain::PopupPreviewGlimoraClick);
    PopupMenuSlide->addSeparator();
    PopupRemoveSlide = AddCommand(PopupMenuSlide, "Re&move slide  ...", &TFormMain::PopupRemoveSlideClick);
    PopupDeleteOriginal = AddCommand(PopupMenuSlide, "&Delete original  ...", &TFormMain::PopupDeleteOriginalClick);
    PopupMenuSlide->addSeparator();
    PopupProperties = AddCommand(PopupMenuSlide, "P&roperties", &TFormMain::PopupPropertiesClick);
}

int TFormMain::PopupSlide() const
{
    if (!PopupComponent.isValid() || PopupComponent.model() != &SlideModel) return -1;
    const int index = PopupComponent.row();
    return SlideList.Tile(index) == TSlideTile::None ? -1 : index;
}

// Drags over the grid: a tile moving to a new place, or pictures from the desktop.
bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    if (!ScrollBoxSorter || watched != ScrollBoxSorter->viewport()) return TForm::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::DragLeave:
            ScrollBoxSorter->DragEnded();
            ScrollBoxSorter->SetDropMarker(-1);
            return false;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            bool handled = false;
            RunGuarded([&] { handled = GridDragEvent(drop, drop->position().toPoint()); });
            return handled;
        }
        default:
            return TForm::eventFilter(watched, event);
    }
}

bool TFormMain::GridDragEvent(QDropEvent* event, QPoint point)
{
    if (event->mimeData()->hasFormat(TSlideGridView::DragMimeType)) {
        // Only the grid's own tiles are moved; a tile over itself is refused, as every tile refuses
        // a drop of itself.
        const QModelIndex source =
            event->source() == ScrollBoxSorter ? QModelIndex(ScrollBoxSorter->DraggedSlide()) : QModelIndex();
        if (event->type() == QEvent::Drop)
            ScrollBoxSorter->DragEnded();
        else
            ScrollBoxSorter->DragMovedTo(point);
        bool accept = false;
        ScrollBoxSorterDragOver(source, point.x(), point.y(), accept);
        accept = accept && ScrollBoxSorter->AcceptsTileDrop(source, point);
        // The marker stands where the drop would put the slide, and only where it may be dropped.
        ScrollBoxSorter->SetDropMarker(accept && event->type() != QEvent::Drop ? GridDropIndex(point) : -1);
        // An entering drag is always taken, so that each move can answer for its own place.
        if (accept || event->type() == QEvent::DragEnter)
            event->acceptProposedAction();
        else
            event->ignore();
        if (accept && event->type() == QEvent::Drop) ScrollBoxSorterDragDrop(source, point.x(), point.y());
        return true;
    }
    // Files from the desktop are the window's, wherever they are dropped.
    if (event->type() == QEvent::Drop)
        dropEvent(event);
    else
        dragMoveEvent(static_cast<QDragMoveEvent*>(event));
    return true;
}
