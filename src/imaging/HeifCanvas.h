// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>

#include <optional>
#include <string_view>

// The canvas a HEIF item that is put together from others (a grid of tiles, an overlay) is drawn
// on. libheif takes that size from the item's own description, not from the size the file
// declares for the item, and allocates it before decoding a tile: a file claiming a small picture
// could make it hold gigabytes. Reading the description first lets the pixel limit refuse it.
namespace heifcanvas {

// The largest canvas (by pixels) of the file's grids and overlays, as libheif reads their
// descriptions. Every one counts, whichever picture is decoded: a damaged file can make any item
// part of any other in ways libheif follows, so only the whole file's largest is safe to go by.
// Nothing when the file has no grid or overlay, or when their descriptions are damaged (libheif
// refuses those itself).
std::optional<QSize> LargestCanvas(std::string_view file);

}  // namespace heifcanvas
