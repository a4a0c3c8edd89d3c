// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/SlideGrid.h"
#include "slides/SlideSelection.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace slideselection;

// Checks the arithmetic of moving slides within a list, by a drop or by a key. BlockMoveOrder
// returns the old indices in their new order, with the drop index counted in the list before the
// move, and its results for a single slide must agree with the grid's MovedIndex. KeyMoveIndex
// turns a key into such a drop index.
TEST(SlideSelection, BlockGoesBeforeTheDropsSlideInItsOrder)
{
    struct Case {
        const char* what;
        int count;
        std::vector<int> selected;
        int dropIndex;
        std::vector<int> order;
    };
    const std::vector<Case> cases{
        {"forwards past the gap between them", 8, {1, 3}, 6, {0, 2, 4, 5, 1, 3, 6, 7}},
        {"backwards to the start", 8, {4, 6}, 0, {4, 6, 0, 1, 2, 3, 5, 7}},
        {"to the end", 5, {0, 2}, 5, {1, 3, 4, 0, 2}},
        {"before one of its own: before the next unselected", 6, {1, 2, 4}, 2, {0, 1, 2, 4, 3, 5}},
        {"before its own last: after it, at the end", 4, {2, 3}, 3, {0, 1, 2, 3}},
        {"beyond the list: at the end", 4, {0}, 9, {1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BlockMoveOrder(c.count, c.selected, c.dropIndex), c.order);
    }
}

TEST(SlideSelection, SingleSlideBlockEndsWhereADropPutsIt)
{
    // All 30 pairs of slide and drop place are tried. Slide 1 dropped at 4 gives 0, 2, 3, 1, 4, so
    // it ends at 3: taking it out moves the later ones up.
    for (int from = 0; from < 5; ++from)
        for (int drop = 0; drop <= 5; ++drop) {
            SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(drop));
            const std::vector<int> order = BlockMoveOrder(5, {from}, drop);
            const int at = int(std::find(order.begin(), order.end(), from) - order.begin());
            EXPECT_EQ(at, slidegrid::MovedIndex(from, drop));
        }
}

TEST(SlideSelection, KeyMovesTakeTheNeighboursWithTiles)
{
    struct Case {
        const char* what;
        KeyMove move;
        int previousRow;
        int nextRow;
        int count;
        int dropIndex;
    };
    // A neighbour of -1 means there is none on that side, and a result of -1 means no move.
    // Forward drops after the next tile, so a next row of 5 gives 6.
    const std::vector<Case> cases{
        {"back: before the previous", KeyMove::Back, 3, 5, 8, 3},
        {"forward: after the next", KeyMove::Forward, 3, 5, 8, 6},
        {"forward over a slide without a tile", KeyMove::Forward, 1, 4, 8, 5},
        {"to the start", KeyMove::ToStart, 3, 5, 8, 0},
        {"to the end", KeyMove::ToEnd, 3, 5, 8, 8},
        {"back from the first", KeyMove::Back, -1, 1, 8, -1},
        {"to the start from the first", KeyMove::ToStart, -1, 1, 8, -1},
        {"forward from the last", KeyMove::Forward, 6, -1, 8, -1},
        {"to the end from the last", KeyMove::ToEnd, 6, -1, 8, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KeyMoveIndex(c.move, c.previousRow, c.nextRow, c.count), c.dropIndex);
    }
}

}  // namespace
