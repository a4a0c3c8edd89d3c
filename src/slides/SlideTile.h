// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// What the grid keeps of a slide's tile besides the slide's entry: whether the slide has a tile,
// and where its thumbnail comes from, which also sets where the thumbnail stands in the tile. The
// thumbnail itself is decoded only while its tile is on screen (TTileThumbnails). One byte, so a
// list of 100,000 slides costs the grid little more than the entries themselves.
enum class TSlideTile : std::uint8_t {
    // No tile yet: the list is still being opened.
    None,
    // The thumbnail cache's file for the picture.
    CacheFile,
    // No cache file could be had: the thumbnail is drawn from the picture itself.
    Picture,
    // The picture's thumbnail could not be made: a plain tile marked so, which is seen, selected,
    // moved and removed as any other; the model keeps its error.
    Failed,
};
