// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/PicturePanel.h"

#include "platform/Paths.h"
#include "slides/SlideGrid.h"
#include "slides/SlideModel.h"
#include "slides/TileThumbnails.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QStyle>
#include <iterator>

using slidegrid::TileSize;

namespace {

constexpr int FocusFrameWidth = 2;

// The mark of a picture that cannot be shown, as file managers draw a broken picture: a landscape
// in a frame split by a crack, with a red badge at its corner, over the middle of the upper tile.
constexpr QRect MarkFrame(28, 12, 44, 34);
constexpr int BadgeRadius = 8;
// The file name's line, under the mark and over the caption.
constexpr int NameTop = 54;
constexpr int NameMargin = 4;

void PaintCannotShowMark(QPainter& painter, QPoint tile, const QColor& ink, const QColor& ground)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(tile);
    const QRectF frame = QRectF(MarkFrame).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(ink, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, 3, 3);
    // A sun and two hills, as a picture's placeholder.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(frame.left() + 10, frame.top() + 9), 3.5, 3.5);
    const QPointF hills[] = {{frame.left() + 3, frame.bottom() - 3},
                             {frame.left() + 14, frame.top() + 15},
                             {frame.left() + 22, frame.top() + 23},
                             {frame.left() + 29, frame.top() + 17},
                             {frame.right() - 3, frame.bottom() - 3}};
    painter.drawPolygon(hills, int(std::size(hills)));
    // The crack, in the tile's own colour, splits frame and picture.
    const QPointF crack[] = {{frame.center().x() + 3, frame.top() - 2},
                             {frame.center().x() - 2, frame.top() + 10},
                             {frame.center().x() + 4, frame.top() + 17},
                             {frame.center().x() - 3, frame.top() + 25},
                             {frame.center().x() + 1, frame.bottom() + 2}};
    painter.setPen(QPen(ground, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(crack, int(std::size(crack)));
    // The badge: a white cross on red, ringed in the tile's colour so that it stands off the frame.
    const QPointF badge = frame.bottomRight() - QPointF(1, 1);
    painter.setPen(QPen(ground, 2));
    painter.setBrush(QColor(0xd0, 0x2b, 0x2b));
    painter.drawEllipse(badge, BadgeRadius, BadgeRadius);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    const qreal arm = BadgeRadius / 2.5;
    painter.drawLine(badge + QPointF(-arm, -arm), badge + QPointF(arm, arm));
    painter.drawLine(badge + QPointF(-arm, arm), badge + QPointF(arm, -arm));
    painter.restore();
}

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
    if (model_.Tile(index.row()) == TSlideTile::Failed) {
        const QColor ink = palette.color(selected ? QPalette::HighlightedText : QPalette::WindowText);
        const QColor ground = selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Window);
        // The mark in the colour between text and ground, so that it reads as a placeholder.
        QColor faint = ink;
        faint.setAlphaF(0.55);
        PaintCannotShowMark(*painter, tile.topLeft(), faint, ground);
        const QRect nameBox(tile.left() + NameMargin, tile.top() + NameTop, TileSize - 2 * NameMargin,
                            option.fontMetrics.height());
        const QString name = paths::ToDisplay(paths::ExtractFileName(model_.PicturePath(index)));
        painter->setPen(ink);
        painter->drawText(nameBox, Qt::AlignHCenter | Qt::AlignVCenter,
                          option.fontMetrics.elidedText(name, Qt::ElideMiddle, nameBox.width()));
        return;
    }
    const TTileThumbnails::Shown& shown = thumbnails_.Thumbnail(model_.PicturePath(index), model_.Tile(index.row()));
    // Never larger than 88 x 88, so always inside the tile.
    if (!shown.picture.isNull()) painter->drawImage(tile.topLeft() + shown.corner, shown.picture);
}

QSize TPicturePanel::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {TileSize, TileSize};
}
