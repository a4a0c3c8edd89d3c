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
// descriptions; 0 x 0 when it has none. Every one counts, whichever picture is decoded: a damaged
// file can make any item part of any other in ways libheif follows, so only the whole file's
// largest is safe to go by.
// Nothing when the file cannot be measured as libheif will read it, so that it must be refused:
// its boxes are read here as libheif 1.15 reads them, and wherever the two readings could part or
// this one cannot follow (a second meta box, an item table, location or reference box that does
// not read whole, an iloc whose extents carry an index, which libheif skips in version 1, field
// sizes other than 0, 4 or 8, a grid or overlay whose description cannot be found or read) the
// file is not measured. Nor is one with a derived picture (iden, iovl, grid) made of an item that
// is no picture, on which libheif stops the program, or made of itself through others.
std::optional<QSize> LargestCanvas(std::string_view file);

}  // namespace heifcanvas
