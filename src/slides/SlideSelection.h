// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

// Where the grid's keys and block drags put slides. Pure functions over list positions, so that
// the rules are tested without widgets.
namespace slideselection {

// The order (new position i holds old row order[i]) that takes the `selected` slides (ascending,
// distinct) out of a list of `count` and puts them, in their order, before the slide a drop names
// at `dropIndex` (count: at the end). Where that slide is itself selected, the block goes before
// the first unselected slide after it, so that a single selected slide moves as a drop moves it.
std::vector<int> BlockMoveOrder(int count, const std::vector<int>& selected, int dropIndex);

// The keys that move the focused slide: one place towards the start or the end, or to either end.
enum class KeyMove { Back, Forward, ToStart, ToEnd };

// The drop index (as a drop gives it: the slide is put before the slide there) that moves a slide
// by `move` in a list of `count`, where its neighbouring slides with tiles are `previousRow` and
// `nextRow` (-1 where there is none); -1 where it cannot move that way.
int KeyMoveIndex(KeyMove move, int previousRow, int nextRow, int count);

}  // namespace slideselection
