// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/PicturePanel.h"

#include "slides/SlideGrid.h"
#include "slides/SlideModel.h"
#include "slides/TileThumbnails.h"

#include <QPainter>
#include <qdrawutil.h>

using slidegrid::TileSize;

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
    painter->fillRect(tile, palette.window());
    qDrawShadePanel(painter, tile, palette, false, 1);
    painter->setPen(palette.color(QPalette::WindowText));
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
