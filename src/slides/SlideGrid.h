// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <string>
#include <vector>

// The slide grid's arithmetic: where tiles stand, where a drop puts a slide, and the order of
// "Sort by filename". Pure functions, so the rules are tested without widgets.
namespace slidegrid {

// Tiles are square and touch each other.
constexpr int TileSize = 100;

// How many tiles a row of the given usable width holds: every tile that fits entirely, and at
// least one, whose right part is then cut off.
int TilesPerRow(int usableWidth);

// The place of the tile that is the slot-th one holding a tile (entries without a tile take no
// place), in the coordinates of the unscrolled grid.
QPoint TilePlace(int slot, int tilesPerRow);

// The list position a drop at `point` (in the visible coordinates of the grid) asks for, in a list
// of `count` slides. The row comes from the grid's rows, but the number of columns from the main
// window's client width: where that width's remainder after whole tiles is smaller than the
// scroll-bar allowance, a row is counted one tile longer than it is, so a drop in a lower row lands
// further along the list than the tile it was dropped on.
int DropIndex(QPoint point, int scrollTop, int windowClientWidth, int count);

// Where a slide taken from `from` and inserted before the slide at `dropIndex` ends: after taking
// it out, the slides behind it move up by one.
int MovedIndex(int from, int dropIndex);

// The order of "Sort by filename": entries compared as text, case-insensitively and by the user's
// locale. Returns, for each new position, the index the entry had before; equal entries keep
// their order.
std::vector<int> SortOrder(const std::vector<std::string>& entries);

}  // namespace slidegrid
