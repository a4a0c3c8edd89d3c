// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/TileThumbnails.h"

#include "slides/SlideGrid.h"
#include "slides/ThumbnailCache.h"
#include "slides/ThumbnailPicture.h"

namespace {

using slidegrid::TileSize;

// The image control that shows a thumbnail file: its own size, and where it stands on the tile.
constexpr int ImageControlSize = 105;
constexpr int ImageControlLeft = (TileSize - ImageControlSize) / 2;

TTileThumbnails::Shown Made(const std::string& picture, TSlideTile tile, TThumbnailCache& cache)
{
    TTileThumbnails::Shown shown;
    if (tile == TSlideTile::CacheFile) shown.picture = cache.ShownThumbnail(picture);
    if (!shown.picture.isNull()) {
        // Integer division toward zero, as the control's own centring does.
        shown.corner = QPoint(ImageControlLeft + (ImageControlSize - shown.picture.width()) / 2,
                              ImageControlLeft + (ImageControlSize - shown.picture.height()) / 2);
        return shown;
    }
    shown.picture = thumbnailpicture::TilePicture(picture, cache.AutoRotate());
    shown.corner = QPoint((TileSize - shown.picture.width()) / 2, (TileSize - shown.picture.height()) / 2);
    return shown;
}

}  // namespace

QImage TTileThumbnails::DrawnFromPicture(const std::string& picture) const
{
    return thumbnailpicture::TilePicture(picture, cache_.AutoRotate());
}

const TTileThumbnails::Shown& TTileThumbnails::Thumbnail(const std::string& picture, TSlideTile tile)
{
    // A tile that failed shows none, and its picture is not read again. Nothing is held for it: a
    // slide of the same picture added later may well have a thumbnail.
    static const Shown none;
    if (tile == TSlideTile::Failed) return none;
    if (const auto held = held_.find(picture); held != held_.end()) {
        order_.splice(order_.begin(), order_, held->second.used);
        return held->second.shown;
    }
    Shown shown;
    try {
        shown = Made(picture, tile, cache_);
    } catch (const std::exception&) {
        // Kept empty, so a picture that fails is not read again at every paint.
    }
    order_.push_front(picture);
    held_[picture] = {std::move(shown), order_.begin()};
    // The one just made is the most recent, so it stays.
    Trim();
    return held_.at(picture).shown;
}

void TTileThumbnails::SetCapacity(int capacity)
{
    capacity_ = std::max(1, capacity);
    Trim();
}

void TTileThumbnails::Trim()
{
    while (int(held_.size()) > capacity_) {
        held_.erase(order_.back());
        order_.pop_back();
    }
}

void TTileThumbnails::Clear()
{
    held_.clear();
    order_.clear();
}
