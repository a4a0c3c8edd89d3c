// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MySlidePreview.h"

#include "slides/ThumbnailCache.h"

// Hands the base panel thumbnail names from a cache held only by reference, so the cache must
// outlive the tile.
TMySlidePreview::TMySlidePreview(QWidget* owner, TThumbnailCache& cache) : TPicturePanel(owner), cache_(cache) {}

std::string TMySlidePreview::GetThumbnailFileName(const std::string& imageFile)
{
    return cache_.ThumbnailFor(imageFile);
}
