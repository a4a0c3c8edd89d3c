// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/PicturePanel.h"

#include "slides/SlideGrid.h"
#include "slides/SlideModel.h"
#include "slides/TileThumbnails.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

using slidegrid::TileSize;

namespace {

constexpr int FocusFrameWidth = 2;

}  // namespace

TPicturePanel::TPicturePanel(const TSlideModel& model, TTileThumbnails& thumbnails, QObject* parent)
    : QAbstractItemDelegate(parent), model_(model), thumbnails_(thumbnails)
{
}

QRect TPicturePanel::CaptionBox(const QFontMetrics& metrics)
{
    return {1, TileSize - metrics.height(), TileSize - 1, metrics.height()};
}

void TPicturePanel::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect tile(option.rect.topLeft(), QSize(TileSize, TileSize));
    const QPalette& palette = option.palette;
    // A selected tile takes the desktop's highlight, as selected items do in any view.
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(tile, selected ? palette.highlight() : palette.window());
    qDrawShadePanel(painter, tile, palette, false, 1);
    if (option.state & QStyle::State_HasFocus) {
        // The focus frame stands out on a selected tile and on a plain one alike; the caption is
        // written over it, so that it stays readable.
        QPen frame(palette.color(selected ? QPalette::HighlightedText : QPalette::Highlight), FocusFrameWidth);
        frame.setJoinStyle(Qt::MiterJoin);
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        const int inset = 1 + FocusFrameWidth / 2;
        painter->drawRect(tile.adjusted(inset, inset, -inset - 1, -inset - 1));
    }
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::WindowText));
    painter->setFont(option.font);
    painter->drawText(CaptionBox(option.fontMetrics).translated(tile.topLeft()), Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(Qt::DisplayRole).toString());
    const TTileThumbnails::Shown& shown = thumbnails_.Thumbnail(model_.PicturePath(index), model_.Tile(index.row()));
    // Never larger than 88 x 88, so always inside the tile.
    if (!shown.picture.isNull()) painter->drawImage(tile.topLeft() + shown.corner, shown.picture);
}

QSize TPicturePanel::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {TileSize, TileSize};
}
