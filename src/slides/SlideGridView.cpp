// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/SlideGridView.h"

#include "platform/Guarded.h"
#include "slides/PicturePanel.h"
#include "slides/SlideGrid.h"
#include "slides/SlideModel.h"

#include <QApplication>
#include <QDrag>
#include <QElapsedTimer>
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
constexpr int DragScrollTicksPerDoubling = 4;
constexpr int DragScrollMaxDoublings = 14;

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
    setSelectionMode(NoSelection);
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
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        thumbnails_.Clear();
        Arrange(perRow_, 0);
    });
    connect(&model_, &QAbstractItemModel::layoutChanged, this, [this] { Arrange(perRow_, 0); });
    connect(&model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int) { Arrange(perRow_, first); });
    connect(&model_, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int) { Arrange(perRow_, first); });
    connect(&model_, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int first, int, const QModelIndex&, int to) {
                Arrange(perRow_, std::min(first, to));
            });
}

TSlideGridView::~TSlideGridView() = default;

void TSlideGridView::Arrange(int perRow, int from)
{
    const auto kept = std::lower_bound(slots_.begin(), slots_.end(), from);
    const int firstChanged = perRow == perRow_ ? int(kept - slots_.begin()) : 0;
    slots_.erase(kept, slots_.end());
    const int count = model_.rowCount();
    for (int row = from; row < count; ++row)
        if (model_.Tile(row) != TSlideTile::None) slots_.push_back(row);
    perRow_ = perRow;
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
    return !over.isValid() || over != dragged;
}

int TSlideGridView::SlotOf(int row) const
{
    const auto slot = std::lower_bound(slots_.begin(), slots_.end(), row);
    return slot != slots_.end() && *slot == row ? int(slot - slots_.begin()) : -1;
}

QRect TSlideGridView::SlotRect(int slot) const
{
    const QPoint place = slidegrid::TilePlace(slot, perRow_);
    return {place.x(), place.y() - verticalScrollBar()->value(), TileSize, TileSize};
}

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
    if (point.x() < 0 || y < 0) return {};
    const int column = point.x() / TileSize;
    if (column >= perRow_) return {};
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
    if (rect.top() < 0)
        bar->setValue(bar->value() + rect.top());
    else if (rect.bottom() >= viewport()->height())
        bar->setValue(bar->value() + rect.bottom() + 1 - viewport()->height());
}

QModelIndex TSlideGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    if (slots_.empty()) return {};
    const int current = std::max(0, SlotOf(currentIndex().row()));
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
    return model_.index(slots_[size_t(std::clamp(slot, 0, TileCount() - 1))]);
}

void TSlideGridView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    QItemSelection selection;
    const auto [first, last] = SlotsIn(rect.normalized());
    for (int slot = first; slot < last; ++slot) {
        if (!SlotRect(slot).intersects(rect.normalized())) continue;
        const QModelIndex index = model_.index(slots_[size_t(slot)]);
        selection.select(index, index);
    }
    selectionModel()->select(selection, command);
}

QRegion TSlideGridView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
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
    const int rows = (TileCount() + perRow_ - 1) / perRow_;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, rows * TileSize - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(ScrollStep);
    QAbstractItemView::updateGeometries();
}

void TSlideGridView::scrollContentsBy(int dx, int dy)
{
    viewport()->scroll(dx, dy);
}

void TSlideGridView::resizeEvent(QResizeEvent* event)
{
    // Not the list view's: it would lay every slide out again after a while.
    QAbstractItemView::resizeEvent(event);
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
        for (int slot = first; slot < last; ++slot) {
            option.rect = SlotRect(slot);
            if (!option.rect.intersects(area)) continue;
            painter_->paint(&painter, option, model_.index(slots_[size_t(slot)]));
        }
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
        if (thumbnails_.Holds(picture)) continue;
        if (slice.elapsed() >= DecodeAheadSliceMs) {
            decodeAhead_.start();
            return;
        }
        thumbnails_.Thumbnail(picture, model_.Tile(index.row()));
    }
}

void TSlideGridView::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    pressPoint_ = event->position().toPoint();
    pressed_ = indexAt(pressPoint_);
}

void TSlideGridView::mouseMoveEvent(QMouseEvent* event)
{
    RunGuarded([&] {
        if ((event->buttons() & Qt::LeftButton) && pressed_.isValid() &&
            (event->position().toPoint() - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
            StartTileDrag();
            return;
        }
        QListView::mouseMoveEvent(event);
    });
}

void TSlideGridView::DragMovedTo(QPoint point)
{
    const int direction = point.y() < TileSize / 2 ? -1 : point.y() >= viewport()->height() - TileSize / 2 ? 1 : 0;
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
    dragged_ = pressed_;
    pressed_ = QPersistentModelIndex();
    drag->exec(Qt::MoveAction);
    dragged_ = QPersistentModelIndex();
    DragEnded();
}
