// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractItemDelegate>

class TSlideModel;
class TTileThumbnails;

// One tile of the slide grid, painted: a raised 100 x 100 panel with the slide's thumbnail (at most
// 88 pixels on its longer side, centred as TTileThumbnails places it), drawn over the caption (the
// slide's index) in the bottom-left corner. The grid's view paints a tile only while it is on
// screen; the picture's file name is its tooltip (the model's tooltip text). A slide whose
// thumbnail cannot be made keeps a tile of its own: its caption, a broken-picture mark and its file
// name, so that it can be found, moved and removed.
class TPicturePanel : public QAbstractItemDelegate {
    Q_OBJECT
public:
    TPicturePanel(const TSlideModel& model, TTileThumbnails& thumbnails, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The caption's box in a tile: from x 1 to the right edge, its bottom on the tile's, one line high.
    static QRect CaptionBox(const QFontMetrics& metrics);

private:
    const TSlideModel& model_;
    TTileThumbnails& thumbnails_;
};
