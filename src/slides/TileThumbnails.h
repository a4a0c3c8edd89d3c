// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "slides/SlideTile.h"

#include <QImage>
#include <QPoint>
#include <list>
#include <string>
#include <unordered_map>

class TThumbnailCache;

// The decoded thumbnails of the tiles on screen and about a screen either side, so that painting
// and scrolling never wait for a file; at most Capacity() are held, the least recently shown going
// first. Everything else of a list holds only its entries.
class TTileThumbnails {
public:
    // A thumbnail and the place of its top-left corner in its 100 x 100 tile.
    struct Shown {
        QImage picture;
        QPoint corner;
    };

    explicit TTileThumbnails(TThumbnailCache& cache) : cache_(cache) {}

    // The thumbnail of a slide's tile, decoded now when it is not held; an empty picture when it
    // cannot be had (the picture's error is not the painter's to report) or the tile failed. A thumbnail file is
    // centred as a picture in an image control of 105 x 105 that overhangs the tile by 2 pixels,
    // so an odd width or height stands one pixel further right or down than a thumbnail drawn from
    // the picture, which is centred in the tile itself.
    const Shown& Thumbnail(const std::string& picture, TSlideTile tile);
    bool Holds(const std::string& picture) const { return held_.count(picture) != 0; }

    int Capacity() const { return capacity_; }
    void SetCapacity(int capacity);
    void Clear();

    // The thumbnail drawn from the picture itself: its longer side 88, rounded, stretched plainly,
    // turned as the camera held it when the cache's rule says so.
    QImage DrawnFromPicture(const std::string& picture) const;

private:
    using Order = std::list<std::string>;
    struct Entry {
        Shown shown;
        Order::iterator used;
    };

    void Trim();

    TThumbnailCache& cache_;
    int capacity_ = 256;
    // Most recently shown first.
    Order order_;
    std::unordered_map<std::string, Entry> held_;
};
