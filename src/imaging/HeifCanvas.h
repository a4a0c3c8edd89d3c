// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>

#include <cstdint>
#include <optional>
#include <string_view>

// The canvas a HEIF item that is put together from others (a grid of tiles, an overlay) is drawn
// on. libheif takes that size from the item's own description, not from the size the file
// declares for the item, and allocates it before decoding a tile: a file claiming a small picture
// could make it hold gigabytes. Reading the description first lets the pixel limit refuse it.
namespace heifcanvas {

// The largest canvas (by pixels) that decoding the item makes libheif allocate: the item's own
// grid or overlay output size and those of the grids and overlays it is made of, as libheif reads
// them. Nothing when none of them is a grid or an overlay, or when their descriptions are damaged
// (libheif refuses those itself).
std::optional<QSize> LargestCanvas(std::string_view file, std::uint32_t itemId);

}  // namespace heifcanvas
