// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// The slide grid: one tile per slide in rows, moved by dragging, sorted by file name.
#include "app/MainForm.h"
#include "app/MySlidePreview.h"

#include "platform/Guarded.h"
#include "slides/SlideGrid.h"

#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

using slidegrid::TileSize;

TPicturePanel* TFormMain::AddSlideTile(int index)
{
    // Until it is attached the tile is ours alone: a thumbnail that fails leaves nothing behind.
    auto tile = std::make_unique<TMySlidePreview>(GridContents, *ThumbnailCache);
    tile->Tag = index;
    tile->AutoRotate = Settings.AutoRotate->Value;
    tile->SetImageFileName(ExtractSlidePath(SlideList.Strings(index)));
    TPicturePanel* shown = tile.get();
    tile->OnParentDragDrop = [this, shown](QObject* source, QPoint point) {
        // Files from the desktop dropped on a tile are the window's, as anywhere else.
        if (!source) {
            if (const QMimeData* dropData = shown->ForwardedDropData()) DropFiles(DroppedPaths(*dropData));
            return;
        }
        ScrollBoxSorterDragDrop(source, point.x() + GridContents->x(), point.y() + GridContents->y());
    };
    tile->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(shown, &QWidget::customContextMenuRequested, this, Guarded([this, shown](QPoint point) {
                PopupComponent = shown;
                PopupMenuSlide->popup(shown->mapToGlobal(point));
            }));
    SlideList.SetObject(index, tile.release());
    ArrangeSlides();
    shown->show();
    // At once: while a list opens the window paints nothing else.
    shown->repaint();
    return shown;
}

void TFormMain::ArrangeSlides()
{
    // The style's scroll-bar extent stands for the room the vertical scroll bar takes.
    const int usableWidth = ScrollBoxSorter->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int perRow = slidegrid::TilesPerRow(usableWidth);
    int from = SlideList.TakeChangedFrom();
    if (perRow != arrangedPerRow_) from = 0;
    arrangedPerRow_ = perRow;

    const int count = SlideList.Count();
    StatusPanel0->setText(QString::number(count) + " slides");
    // Entries before `from` are as the last arrangement left them; only later tiles may move, and
    // a tile that keeps its place and number is not touched.
    tilesBefore_.resize(size_t(count) + 1);
    int slot = tilesBefore_[size_t(from)];
    for (int i = from; i < count; ++i) {
        tilesBefore_[size_t(i)] = slot;
        auto* tile = static_cast<TPicturePanel*>(SlideList.Objects(i));
        if (!tile) continue;
        const QPoint place = slidegrid::TilePlace(slot++, perRow);
        if (tile->pos() != place) tile->move(place);
        if (tile->Tag != i || tile->ImageCaption().isEmpty()) {
            tile->Tag = i;
            tile->SetImageCaption(QString::number(i));
        }
    }
    tilesBefore_[size_t(count)] = slot;

    // The grid covers the whole visible area, so a drop below the last row still reaches it.
    const int rows = (slot + perRow - 1) / perRow;
    const QSize visible = ScrollBoxSorter->viewport()->size();
    const QSize size(std::max(visible.width(), perRow * TileSize), std::max(visible.height(), rows * TileSize));
    if (GridContents->size() != size) GridContents->resize(size);
}

void TFormMain::ScrollBoxSorterDragOver(QObject*, int, int, bool& accept)
{
    accept = true;
}

void TFormMain::ScrollBoxSorterDragDrop(QObject* source, int x, int y)
{
    TPicturePanel* tile = TPicturePanel::TileOf(source);
    if (!tile) return;
    const int from = SlideList.IndexOfObject(tile);
    if (from < 0) return;
    const int count = SlideList.Count();
    const int to = slidegrid::DropIndex({x, y}, ScrollBoxSorter->verticalScrollBar()->value(), width(), count);
    StatusPanel1->setText("Move slide:" + QString::number(from) + " to: " + QString::number(to));
    SlideList.BeginUpdate();
    const std::string entry = SlideList.Strings(from);
    SlideList.SetObject(from, nullptr);
    SlideList.InsertObject(to, entry, tile);
    SlideList.Delete(to > from ? from : from + 1);
    SlideList.EndUpdate();
    ListChanged = true;
    ArrangeSlides();
}

void TFormMain::SortByFilename1Click()
{
    std::vector<std::string> entries;
    entries.reserve(size_t(SlideList.Count()));
    for (int i = 0; i < SlideList.Count(); ++i) entries.push_back(SlideList.Strings(i));
    ApplySortOrder(slidegrid::SortOrder(entries));
}

void TFormMain::ApplySortOrder(const std::vector<int>& order)
{
    SlideList.Reorder(order);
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

// Drags over the grid: a tile moving to a new place, or pictures from the desktop.
bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != GridContents) return TForm::eventFilter(watched, event);
    switch (event->type()) {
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

bool TFormMain::GridDragEvent(QDropEvent* event, QPoint gridPoint)
{
    const QPoint visible = gridPoint + GridContents->pos();
    if (event->mimeData()->hasFormat(TPicturePanel::DragMimeType)) {
        bool accept = false;
        ScrollBoxSorterDragOver(event->source(), visible.x(), visible.y(), accept);
        event->setAccepted(accept);
        if (accept) event->acceptProposedAction();
        if (accept && event->type() == QEvent::Drop) ScrollBoxSorterDragDrop(event->source(), visible.x(), visible.y());
        return true;
    }
    // Files from the desktop are the window's, wherever they are dropped.
    if (event->type() == QEvent::Drop)
        dropEvent(event);
    else
        dragMoveEvent(static_cast<QDragMoveEvent*>(event));
    return true;
}
