// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/SlideGridView.h"

#include "platform/Guarded.h"
#include "slides/PicturePanel.h"
#include "slides/SlideGrid.h"
#include "slides/SlideModel.h"
#include "slides/SlideSelection.h"

#include <QApplication>
#include <QDrag>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

using slidegrid::TileSize;

namespace {

// Decoding ahead yields to the event loop after this long, so that it never holds up a scroll.
constexpr int DecodeAheadSliceMs = 4;
// The step of a scroll bar arrow or a wheel notch's third, as a scroll area's.
constexpr int ScrollStep = 20;
// A drag held near an edge scrolls a step each tick, the step doubling every few ticks up to a
// limit: a row at first, the length of a long list within seconds.
constexpr int DragScrollTickMs = 50;
// Four ticks of 50 ms pass at each speed, so the step doubles every 200 ms.
constexpr int DragScrollTicksPerDoubling = 4;
// The cap is reached at the 57th tick, just under three seconds in, with a step of 20 << 14 =
// 327680 pixels. It also bounds the shift in ScrollForDrag, which stays far inside an int.
constexpr int DragScrollMaxDoublings = 14;
// The drop marker's bar, wide enough to be seen between two tiles.
constexpr int DropMarkerWidth = 4;

}  // namespace

TSlideGridView::TSlideGridView(TSlideModel& model, TThumbnailCache& cache, QWidget* parent)
    : QListView(parent), model_(model), thumbnails_(cache), painter_(new TPicturePanel(model, thumbnails_, this))
{
    setModel(&model_);
    setItemDelegate(painter_);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    setFlow(LeftToRight);
    setWrapping(true);
    setUniformItemSizes(true);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(ExtendedSelection);
    setFocusPolicy(Qt::WheelFocus);
    setDragDropMode(NoDragDrop);
    // Where there are no tiles the window shows through, as behind a panel.
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAcceptDrops(true);
    decodeAhead_.setSingleShot(true);
    decodeAhead_.setInterval(0);
    connect(&decodeAhead_, &QTimer::timeout, this, Guarded(this, &TSlideGridView::DecodeAhead));
    dragScroll_.setInterval(DragScrollTickMs);
    connect(&dragScroll_, &QTimer::timeout, this, Guarded(this, &TSlideGridView::ScrollForDrag));
    // The rows follow every change at once, so that a paint in between (under a message box, say)
    // never shows a slide in another's place; the window's arrangement then finds them in place.
    connect(&model_, &QAbstractItemModel::modelReset, this, Guarded([this] {
        thumbnails_.Clear();
        Arrange(perRow_, 0);
    }));
    connect(&model_, &QAbstractItemModel::layoutChanged, this, Guarded([this] { Arrange(perRow_, 0); }));
    connect(&model_, &QAbstractItemModel::rowsInserted, this,
            Guarded([this](const QModelIndex&, int first, int) { Arrange(perRow_, first); }));
    connect(&model_, &QAbstractItemModel::rowsRemoved, this,
            Guarded([this](const QModelIndex&, int first, int) { Arrange(perRow_, first); }));
    connect(&model_, &QAbstractItemModel::rowsMoved, this,
            Guarded([this](const QModelIndex&, int first, int, const QModelIndex&, int to) {
                Arrange(perRow_, std::min(first, to));
            }));
}

TSlideGridView::~TSlideGridView() = default;

// Keeps the slots of rows before `from` and rebuilds the rest from the model. With slots_ {0, 2,
// 3, 5} and from 3, {0, 2} stays and rows from 3 on are read again. Rows are appended in ascending
// order, which every binary search over slots_ relies on. perRow must be at least 1, since it
// becomes a divisor.
void TSlideGridView::Arrange(int perRow, int from)
{
    const auto kept = std::lower_bound(slots_.begin(), slots_.end(), from);
    // Another row length moves tiles even where their slots stay the same, so painting then starts
    // at slot 0. The position is taken before the erase, which invalidates the iterator.
    const int firstChanged = perRow == perRow_ ? int(kept - slots_.begin()) : 0;
    slots_.erase(kept, slots_.end());
    const int count = model_.rowCount();
    for (int row = from; row < count; ++row)
        if (model_.Tile(row) != TSlideTile::None) slots_.push_back(row);
    perRow_ = perRow;
    // Runs after slots_ and perRow_ are set, as it derives the scroll range from both, and before
    // SlotRect, because a shorter range can change the scroll value that SlotRect subtracts.
    updateGeometries();
    // Only what stands from the first changed place on is painted again, and only when on screen.
    const QRect changed = SlotRect(firstChanged);
    if (changed.top() >= viewport()->height()) return;
    const int width = viewport()->width();
    QRegion region(changed.left(), changed.top(), width - changed.left(), TileSize);
    region += QRect(0, changed.bottom() + 1, width, viewport()->height());
    viewport()->update(region);
}

bool TSlideGridView::AcceptsTileDrop(const QModelIndex& dragged, QPoint point) const
{
    const QModelIndex over = indexAt(point);
    if (!over.isValid()) return true;
    // The selected tiles move with the dragged one: a drop on any of them does nothing.
    const bool blockDrag = selectionModel()->isSelected(dragged);
    // With slides 2 and 4 selected, dragging 2 onto 4 is refused and onto 3 accepted. An
    // unselected slide 3 may be dropped on 4.
    return over != dragged && !(blockDrag && selectionModel()->isSelected(over));
}

std::vector<int> TSlideGridView::SelectedRows() const
{
    std::vector<int> rows;
    // A selection may include rows without a tile; they are left out, so each row returned has a
    // slot.
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        if (!isIndexHidden(index)) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    // unique removes only neighbouring duplicates, so it needs the sorted order.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void TSlideGridView::SetDropMarker(int dropIndex)
{
    if (dropIndex == dropMarker_) return;
    // DropMarkerRect reads dropMarker_, so this call covers the old bar and the one after the
    // assignment covers the new bar.
    viewport()->update(DropMarkerRect());
    dropMarker_ = dropIndex;
    viewport()->update(DropMarkerRect());
}

QRect TSlideGridView::DropMarkerRect() const
{
    if (dropMarker_ < 0 || slots_.empty()) return {};
    // Before the first slide with a tile at or after the index, or after the last tile.
    const int slot = int(std::lower_bound(slots_.begin(), slots_.end(), dropMarker_) - slots_.begin());
    // With slots_ {0, 2, 3}, index 1 finds slot 1, the tile of slide 2. Index 4 finds slot 3, one
    // past the end, so the last tile is used and the bar goes to its right edge.
    const QRect tile = SlotRect(std::min(slot, TileCount() - 1));
    const int x = slot < TileCount() ? tile.left() : tile.right() + 1;
    // The bar is centred on the boundary: x = 200 puts it at 198 to 201. In the first column it is
    // pushed right to 0 so that its full width shows.
    return {std::max(0, x - DropMarkerWidth / 2), tile.top(), DropMarkerWidth, tile.height()};
}

// Binary search in the ascending slots_: with {0, 2, 3}, row 2 gives 1 and row 1 gives -1. The row
// of an invalid index, -1, also gives -1.
int TSlideGridView::SlotOf(int row) const
{
    const auto slot = std::lower_bound(slots_.begin(), slots_.end(), row);
    return slot != slots_.end() && *slot == row ? int(slot - slots_.begin()) : -1;
}

// Gives viewport coordinates, so the top is negative for rows scrolled off above. With 3 tiles to
// a row, slot 4 lies at (100, 100), and at (100, 70) once scrolled by 30.
QRect TSlideGridView::SlotRect(int slot) const
{
    const QPoint place = slidegrid::TilePlace(slot, perRow_);
    return {place.x(), place.y() - verticalScrollBar()->value(), TileSize, TileSize};
}

// The result is half-open and made of whole rows, so callers that care about columns test each
// tile as well. With 4 to a row, 10 tiles, a scroll of 250 and an area from 0 to 299, rows 2 to 5
// are touched and the result is {8, 10}.
std::pair<int, int> TSlideGridView::SlotsIn(const QRect& area) const
{
    const int top = verticalScrollBar()->value();
    const int firstRow = std::max(0, (area.top() + top) / TileSize);
    const int lastRow = std::max(0, (area.bottom() + top) / TileSize);
    return {std::min(firstRow * perRow_, TileCount()), std::min((lastRow + 1) * perRow_, TileCount())};
}

QRect TSlideGridView::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != &model_) return {};
    const int slot = SlotOf(index.row());
    return slot < 0 ? QRect() : SlotRect(slot);
}

QModelIndex TSlideGridView::indexAt(const QPoint& point) const
{
    const int y = point.y() + verticalScrollBar()->value();
    // Division truncates toward zero, so without this test a point just left of or above the grid
    // would count as column or row 0.
    if (point.x() < 0 || y < 0) return {};
    const int column = point.x() / TileSize;
    if (column >= perRow_) return {};
    // The product is computed in 64 bits so that a point far below the tiles cannot overflow
    // before the comparison with TileCount. With 4 to a row, x = 250 and y = 230 give 2 * 4 + 2 =
    // slot 10.
    const long long slot = static_cast<long long>(y / TileSize) * perRow_ + column;
    return slot < TileCount() ? model_.index(slots_[size_t(slot)]) : QModelIndex();
}

bool TSlideGridView::isIndexHidden(const QModelIndex& index) const
{
    return !index.isValid() || model_.Tile(index.row()) == TSlideTile::None;
}

void TSlideGridView::scrollTo(const QModelIndex& index, ScrollHint)
{
    const QRect rect = visualRect(index);
    if (rect.isNull()) return;
    QScrollBar* bar = verticalScrollBar();
    // Scrolls by the least that shows the tile, whatever the hint. In a viewport 300 high, a tile
    // at 250 to 349 moves the bar on by 50. The top edge is tested first, so it wins when the
    // viewport is lower than a tile.
    if (rect.top() < 0)
        bar->setValue(bar->value() + rect.top());
    else if (rect.bottom() >= viewport()->height())
        bar->setValue(bar->value() + rect.bottom() + 1 - viewport()->height());
}

QModelIndex TSlideGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    if (slots_.empty()) return {};
    // With no current slide, or one without a tile, movement counts from slot 0.
    const int current = std::max(0, SlotOf(currentIndex().row()));
    // A page is the number of whole rows in view, at least one: 350 pixels with 4 to a row make 3
    // * 4 = 12 slots.
    const int page = std::max(1, viewport()->height() / TileSize) * perRow_;
    int slot = current;
    switch (action) {
        case MoveLeft:
        case MovePrevious:
            slot = current - 1;
            break;
        case MoveRight:
        case MoveNext:
            slot = current + 1;
            break;
        case MoveUp:
            slot = current - perRow_;
            break;
        case MoveDown:
            slot = current + perRow_;
            break;
        case MovePageUp:
            slot = current - page;
            break;
        case MovePageDown:
            slot = current + page;
            break;
        case MoveHome:
            slot = 0;
            break;
        case MoveEnd:
            slot = TileCount() - 1;
            break;
    }
    // A step past either end stops at the end tile: Down from slot 5 of 8 tiles, 4 to a row, asks
    // for 9 and gets 7.
    return model_.index(slots_[size_t(std::clamp(slot, 0, TileCount() - 1))]);
}

void TSlideGridView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    QItemSelection selection;
    // From one tile to another (Shift with a key or a click) the slides between them in list order
    // are taken, as the rows read; a rectangle drawn on the empty part takes what it covers.
    const QModelIndex from = indexAt(rect.topLeft());
    // The rectangle is not normalized yet: its corners are the two ends of the range and may lie
    // in either order, which the min and max below settle.
    const QModelIndex to = indexAt(rect.bottomRight());
    if (from.isValid() && to.isValid()) {
        const int fromSlot = SlotOf(from.row());
        const int toSlot = SlotOf(to.row());
        const int first = std::min(fromSlot, toSlot);
        const int last = std::max(fromSlot, toSlot);
        for (int slot = first; slot <= last; ++slot) {
            const QModelIndex index = model_.index(slots_[size_t(slot)]);
            // Each tile is added as its own range, because one range from first to last would also
            // take the slides without tiles between them.
            selection.select(index, index);
        }
        selectionModel()->select(selection, command);
        return;
    }
    const auto [first, last] = SlotsIn(rect.normalized());
    for (int slot = first; slot < last; ++slot) {
        // SlotsIn returns full rows, so tiles beside the rectangle are dropped here.
        if (!SlotRect(slot).intersects(rect.normalized())) continue;
        const QModelIndex index = model_.index(slots_[size_t(slot)]);
        selection.select(index, index);
    }
    // An empty selection is passed on too: with a clearing command it deselects what was selected.
    selectionModel()->select(selection, command);
}

QRegion TSlideGridView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    // Only slots in the viewport are looked at, so the cost depends on the screen and not on the
    // length of the selection.
    const auto [first, last] = SlotsIn(viewport()->rect());
    for (int slot = first; slot < last; ++slot)
        if (selection.contains(model_.index(slots_[size_t(slot)]))) region += SlotRect(slot);
    return region;
}

int TSlideGridView::horizontalOffset() const
{
    return 0;
}

int TSlideGridView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

void TSlideGridView::doItemsLayout()
{
    // The rows are Arrange's, which paints again only what moved; Qt's own list layout would walk
    // every slide, and the item views' would paint every tile on screen again.
    updateGeometries();
}

void TSlideGridView::updateGeometries()
{
    // Rounds up so that a partly filled last row counts: 10 tiles at 4 to a row give 13 / 4 = 3
    // rows.
    const int rows = (TileCount() + perRow_ - 1) / perRow_;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, rows * TileSize - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(ScrollStep);
    // Skips QListView's version, which would set the scroll bars from its own item layout and undo
    // the range above.
    QAbstractItemView::updateGeometries();
}

void TSlideGridView::scrollContentsBy(int dx, int dy)
{
    // Moves the pixels already painted, so that only the strip uncovered needs a paint event.
    viewport()->scroll(dx, dy);
}

void TSlideGridView::resizeEvent(QResizeEvent* event)
{
    // Not the list view's: it would lay every slide out again after a while.
    QAbstractItemView::resizeEvent(event);
    // Room for three screens, the span DecodeAhead goes through, counting partly visible rows and
    // columns. A viewport of 1000 x 700 gives 3 * 11 * 9 = 297; one of 400 x 300 gives 75 and is
    // raised to 256.
    thumbnails_.SetCapacity(
        std::max(256, 3 * (viewport()->width() / TileSize + 1) * (viewport()->height() / TileSize + 2)));
}

void TSlideGridView::paintEvent(QPaintEvent* event)
{
    RunGuarded([&] {
        QPainter painter(viewport());
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QRect area = event->rect();
        const auto [first, last] = SlotsIn(area);
        const QStyle::State plain = option.state & ~(QStyle::State_Selected | QStyle::State_HasFocus);
        const QModelIndex current = currentIndex();
        for (int slot = first; slot < last; ++slot) {
            option.rect = SlotRect(slot);
            if (!option.rect.intersects(area)) continue;
            const QModelIndex index = model_.index(slots_[size_t(slot)]);
            // The option is reused for every tile, so the state starts afresh here; otherwise a
            // selected tile would pass its highlight on to those after it.
            option.state = plain;
            if (selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
            if (index == current && hasFocus()) option.state |= QStyle::State_HasFocus;
            painter_->paint(&painter, option, index);
        }
        // Drawn after the tiles, which would otherwise cover the bar.
        const QRect marker = DropMarkerRect();
        if (marker.intersects(area)) painter.fillRect(marker, palette().color(QPalette::Highlight));
        decodeAhead_.start();
    });
}

void TSlideGridView::DecodeAhead()
{
    const int screen = viewport()->height();
    const auto [first, last] = SlotsIn(QRect(0, -screen, viewport()->width(), 3 * screen));
    QElapsedTimer slice;
    slice.start();
    for (int slot = first; slot < last; ++slot) {
        const QModelIndex index = model_.index(slots_[size_t(slot)]);
        const std::string picture = model_.PicturePath(index);
        // Thumbnails already held are passed over before the clock is read, so a pass that finds
        // nothing left to decode ends without starting the timer again.
        if (thumbnails_.Holds(picture)) continue;
        // The time is checked between thumbnails, so a single slow one can overrun the slice. The
        // next slice works out its range again and thus follows any scrolling in between.
        if (slice.elapsed() >= DecodeAheadSliceMs) {
            decodeAhead_.start();
            return;
        }
        thumbnails_.Thumbnail(picture, model_.Tile(index.row()));
    }
}

void TSlideGridView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    // A plain press on one of several selected tiles moves only the current index, so a drag can
    // still carry them all. mouseReleaseEvent makes up for the postponed selection if no drag
    // follows.
    pressedInSelection_ = at.isValid() && event->modifiers() == Qt::NoModifier &&
                          selectionModel()->isSelected(at) && SelectedRows().size() > 1;
    if (pressedInSelection_)
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    else
        QListView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    pressPoint_ = event->position().toPoint();
    // A persistent index, so it stays with its slide if rows move before the release. It is
    // invalid after a press on the empty part, which leaves mouseMoveEvent to the base view's
    // rubber band.
    pressed_ = at;
}

void TSlideGridView::mouseMoveEvent(QMouseEvent* event)
{
    RunGuarded([&] {
        // A press on a tile is a drag or a click, never a rubber band over its neighbours.
        if ((event->buttons() & Qt::LeftButton) && pressed_.isValid()) {
            if ((event->position().toPoint() - pressPoint_).manhattanLength() >= QApplication::startDragDistance())
                StartTileDrag();
            return;
        }
        QListView::mouseMoveEvent(event);
    });
}

void TSlideGridView::mouseReleaseEvent(QMouseEvent* event)
{
    // StartTileDrag clears pressed_, so a release that follows a drag is not taken for a click.
    const bool click = pressedInSelection_ && event->button() == Qt::LeftButton && pressed_.isValid();
    pressedInSelection_ = false;
    if (click) {
        selectionModel()->setCurrentIndex(pressed_, QItemSelectionModel::ClearAndSelect);
        pressed_ = QPersistentModelIndex();
        // The base class was not given the press, so it is not given the release either.
        return;
    }
    pressed_ = QPersistentModelIndex();
    QListView::mouseReleaseEvent(event);
}

void TSlideGridView::keyPressEvent(QKeyEvent* event)
{
    RunGuarded([&] {
        const QModelIndex current = isIndexHidden(currentIndex()) ? QModelIndex() : currentIndex();
        // Keys on the number pad carry this modifier; without it they match the comparisons below
        // like their counterparts.
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        const int key = event->key();
        if (key == Qt::Key_Escape) {
            event->ignore();
            return;
        }
        if (key == Qt::Key_Menu || (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
            // Accepted even without a current slide, so that the key does not travel on to the
            // parent.
            event->accept();
            if (!current.isValid()) return;
            scrollTo(current);
            // The position is in viewport coordinates and is read after scrollTo, which may have
            // moved the tile.
            emit customContextMenuRequested(visualRect(current).center());
            return;
        }
        if (modifiers == Qt::AltModifier && (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home ||
                                             key == Qt::Key_End)) {
            event->accept();
            if (!current.isValid()) return;
            using slideselection::KeyMove;
            const KeyMove move = key == Qt::Key_Left    ? KeyMove::Back
                                 : key == Qt::Key_Right ? KeyMove::Forward
                                 : key == Qt::Key_Home  ? KeyMove::ToStart
                                                        : KeyMove::ToEnd;
            const int slot = SlotOf(current.row());
            // Neighbours are taken from the slots, so slides without a tile are stepped over; -1
            // stands for no neighbour on that side.
            const int previous = slot > 0 ? slots_[size_t(slot - 1)] : -1;
            const int next = slot + 1 < TileCount() ? slots_[size_t(slot + 1)] : -1;
            const int to = slideselection::KeyMoveIndex(move, previous, next, model_.rowCount());
            if (to >= 0) emit MoveRequested(current, to);
            return;
        }
        if (modifiers == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Delete)) {
            event->accept();
            if (!current.isValid()) return;
            if (key == Qt::Key_Delete)
                emit RemoveRequested(current);
            else
                emit FullScreenRequested(current);
            return;
        }
        QListView::keyPressEvent(event);
    });
}

void TSlideGridView::DragMovedTo(QPoint point)
{
    // The zones are half a tile deep: in a viewport 600 high, y below 50 scrolls up and y from 550
    // on scrolls down.
    const int direction = point.y() < TileSize / 2 ? -1 : point.y() >= viewport()->height() - TileSize / 2 ? 1 : 0;
    // Moving about within one zone leaves the tick count alone, so the scrolling keeps gaining
    // speed; changing zone starts again from the slowest step.
    if (direction == dragDirection_) return;
    dragDirection_ = direction;
    dragTicks_ = 0;
    if (direction == 0)
        dragScroll_.stop();
    else
        dragScroll_.start();
}

void TSlideGridView::DragEnded()
{
    DragMovedTo(QPoint(0, viewport()->height() / 2));
}

void TSlideGridView::ScrollForDrag()
{
    // The count is read before it is raised: ticks 0 to 3 move 20 pixels each, ticks 4 to 7 move
    // 40. The scroll bar itself holds the result within its range.
    const int doublings = std::min(dragTicks_++ / DragScrollTicksPerDoubling, DragScrollMaxDoublings);
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() + dragDirection_ * (ScrollStep << doublings));
}

void TSlideGridView::StartTileDrag()
{
    // The drag carries no data of its own: its source names what is dragged.
    auto* carried = new QMimeData;
    carried->setData(DragMimeType, QByteArray());
    auto* drag = new QDrag(this);
    drag->setMimeData(carried);
    // Set before exec, which returns only when the drag is over: drop handlers run inside that
    // call and read DraggedSlide.
    dragged_ = pressed_;
    pressed_ = QPersistentModelIndex();
    drag->exec(Qt::MoveAction);
    dragged_ = QPersistentModelIndex();
    // However the drag ended (a drop elsewhere, Escape), the marker goes with it.
    SetDropMarker(-1);
    DragEnded();
}
