// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "slides/TileThumbnails.h"

#include <QListView>
#include <QPersistentModelIndex>
#include <QTimer>
#include <vector>

class TPicturePanel;
class TSlideModel;
class TThumbnailCache;

// The slide grid: the model's slides that have tiles, in rows of TilesPerRow from the top left,
// each painted by TPicturePanel only while it is on screen. The rows are arranged by Arrange, from
// the first slide that changed on, never by the view itself; slides without a tile take no place.
// Being one of Qt's item views, each tile is an item with its own accessible name and states, and
// the view's current index and selection model follow the slides through the model's moves.
//
// A tile is dragged by pressing the left button on it and moving past the desktop's drag distance:
// the drag carries DragMimeType, its source is the view, and DraggedSlide names the slide (the
// selection, when it holds that slide, moves with it).
//
// The keyboard works as in any item view (arrows, Home, End, Page keys, Shift and Ctrl with them,
// Ctrl+A); the keys that act on the focused slide are passed on as requests: the Menu key and
// Shift+F10 ask for the tile menu (customContextMenuRequested, at the tile's centre), Enter for the
// full-screen view, Delete for removal, Alt+Left/Right/Home/End for a move. Escape is left to the
// window.
class TSlideGridView : public QListView {
    Q_OBJECT
public:
    TSlideGridView(TSlideModel& model, TThumbnailCache& cache, QWidget* parent = nullptr);
    ~TSlideGridView() override;

    static constexpr const char* DragMimeType = "application/x-glimora-slide-tile";

    // Places the tiles perRow to a row; the slides before `from` are where the last arrangement
    // left them.
    void Arrange(int perRow, int from);
    int TilesPerRow() const { return perRow_; }
    // The number of slides that have a tile.
    int TileCount() const { return int(slots_.size()); }

    // The slide whose tile is being dragged; invalid outside a drag.
    const QPersistentModelIndex& DraggedSlide() const { return dragged_; }
    // Whether a drag of the tile of `dragged` may be dropped at point (in the viewport): anywhere
    // but on that tile itself, its picture included.
    bool AcceptsTileDrop(const QModelIndex& dragged, QPoint point) const;

    // Follows a drag over the grid: within a tile's height of the top or bottom edge the grid scrolls
    // that way, faster the longer the drag stays there, so that a slide can be taken anywhere in a
    // long list. DragEnded stops it.
    void DragMovedTo(QPoint point);
    void DragEnded();

    TTileThumbnails& Thumbnails() { return thumbnails_; }

    // The selected slides that have tiles, in list order.
    std::vector<int> SelectedRows() const;

    // Shows the drop marker, a vertical bar at the place a slide dropped before the slide at
    // dropIndex (Count(): after the last) would take; -1 takes it away.
    void SetDropMarker(int dropIndex);
    // The marker's bar in the viewport, or an empty rectangle.
    QRect DropMarkerRect() const;

signals:
    void FullScreenRequested(const QModelIndex& slide);
    void RemoveRequested(const QModelIndex& slide);
    // The slide to be put before the slide at `to`, as a drop puts it.
    void MoveRequested(const QModelIndex& slide, int to);

public:

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;

protected:
    bool isIndexHidden(const QModelIndex& index) const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The place in the rows of a slide that has a tile, or -1.
    int SlotOf(int row) const;
    // The slots a rectangle of the viewport touches, clamped to the tiles there are.
    std::pair<int, int> SlotsIn(const QRect& area) const;
    QRect SlotRect(int slot) const;
    // Decodes, a few at a time between events, the thumbnails of the tiles a screen above and
    // below the visible ones, so that scrolling finds them ready.
    void DecodeAhead();
    void StartTileDrag();
    void ScrollForDrag();

    TSlideModel& model_;
    TTileThumbnails thumbnails_;
    TPicturePanel* painter_;
    int perRow_ = 1;
    // The rows of the slides that have tiles, in list order: slot i holds slots_[i].
    std::vector<int> slots_;
    QTimer decodeAhead_;
    QTimer dragScroll_;
    int dragDirection_ = 0;
    int dragTicks_ = 0;
    QPoint pressPoint_;
    QPersistentModelIndex pressed_;
    QPersistentModelIndex dragged_;
    // A press on a tile of a selection of several keeps them selected until it is known whether
    // they are dragged or the tile alone is clicked.
    bool pressedInSelection_ = false;
    int dropMarker_ = -1;
};
