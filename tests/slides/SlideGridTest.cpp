// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/SlideGrid.h"
#include "slides/SlideList.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

using namespace slidegrid;

TEST(SlideGrid, TilesInRows)
{
    struct Case {
        int usableWidth;
        int slot;
        QPoint place;
    };
    const std::vector<Case> cases{
        // A 618-pixel box less a 17-pixel scroll-bar allowance: rows of six.
        {601, 0, {0, 0}},
        {601, 5, {500, 0}},
        {601, 6, {0, 100}},
        {601, 13, {100, 200}},
        // Exactly six tiles wide still holds six; one pixel less holds five.
        {600, 5, {500, 0}},
        {599, 5, {0, 100}},
        {200, 1, {100, 0}},
        {199, 1, {0, 100}},
        // Narrower than a tile, or nothing left after the allowance: one tile per row.
        {99, 1, {0, 100}},
        {0, 2, {0, 200}},
        {-17, 3, {0, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.usableWidth << " slot " << c.slot);
        EXPECT_EQ(TilePlace(c.slot, TilesPerRow(c.usableWidth)), c.place);
    }
}

TEST(SlideGrid, DropIndexAndWhereTheSlideEnds)
{
    struct Case {
        int from;
        QPoint point;
        int scrollTop, windowClientWidth, count;
        int dropIndex, movedTo;
    };
    // Six columns (a 618-pixel window) over twenty slides unless a row says otherwise.
    const std::vector<Case> cases{
        {9, {149, 10}, 0, 618, 20, 1, 1},
        {9, {150, 10}, 0, 618, 20, 2, 2},
        // Slide 0 onto the left half of slide 3 stands between slides 2 and 3.
        {0, {320, 40}, 0, 618, 20, 3, 2},
        // Slide 5 onto the left half of slide 1.
        {5, {120, 40}, 0, 618, 20, 1, 1},
        // Right of the last column: the end of that row.
        {0, {590, 150}, 0, 618, 20, 12, 11},
        {0, {2000, 150}, 0, 618, 20, 12, 11},
        // Below the last row: the end of the list.
        {4, {50, 420}, 0, 618, 20, 20, 19},
        {4, {50, 5000}, 0, 618, 20, 20, 19},
        // Rows count from the top of the grid, not of the visible part.
        {0, {20, 10}, 250, 618, 20, 12, 11},
        // Just before or after the slide itself: the order stays.
        {7, {120, 150}, 0, 618, 20, 7, 7},
        {7, {180, 150}, 0, 618, 20, 8, 7},
        // Above the grid counts as its first row.
        {3, {150, -30}, 0, 618, 20, 2, 2},
        {3, {150, -250}, 0, 618, 20, 2, 2},
        // A 610-pixel window arranges rows of five (593 usable) but counts six columns: a drop on
        // the left half of slide 5, the first of the second row, asks for place 6.
        {0, {20, 150}, 0, 610, 20, 6, 5},
        // Far left of the grid still means the first place.
        {3, {-400, 10}, 0, 618, 20, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slide " << c.from << " dropped at " << c.point.x() << "," << c.point.y()
                                        << " scrolled " << c.scrollTop << " window " << c.windowClientWidth);
        const int index = DropIndex(c.point, c.scrollTop, c.windowClientWidth, c.count);
        EXPECT_EQ(index, c.dropIndex);
        EXPECT_EQ(MovedIndex(c.from, index), c.movedTo);
    }
}

TEST(SlideGrid, SortByFilenameOrder)
{
    // The user's language decides; the C locale would compare code points.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    struct Case {
        std::vector<std::string> entries;
        std::vector<int> order;
    };
    const std::vector<Case> cases{
        // Folders first, then names.
        {{"/c/0.jpg", "/b/a.jpg"}, {1, 0}},
        // Folders that differ only in case sort by the names in them.
        {{"/a/y.jpg", "/A/x.jpg"}, {1, 0}},
        {{"/p/b.jpg", "/p/A.jpg", "/p/a2.jpg"}, {1, 2, 0}},
        // By the language's order, not by bytes: é stands between e and f.
        {{"/p/f.jpg", "/p/\xc3\xa9.jpg", "/p/e.jpg"}, {2, 1, 0}},
        // The annotation counts only between equal paths.
        {{"/p/b.jpg;a", "/p/a.jpg;z", "/p/a.jpg;b"}, {2, 1, 0}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries.size() << " entries, first "
                                        << (c.entries.empty() ? "" : c.entries[0]));
        EXPECT_EQ(SortOrder(c.entries), c.order);
    }
    QLocale::setDefault(before);
}

TEST(SlideList, ReorderCarriesTilesAndReportsTheFirstChange)
{
    TSlideList list;
    list.Add("/a.jpg", TSlideTile::CacheFile);
    list.Add("/b.jpg", TSlideTile::Picture);
    list.Add("/c.jpg");
    EXPECT_EQ(list.TakeChangedFrom(), 0);
    EXPECT_EQ(list.TakeChangedFrom(), 3) << "nothing changed since the last look";

    list.Add("/d.jpg");
    EXPECT_EQ(list.TakeChangedFrom(), 3);
    list.SetTile(2, TSlideTile::CacheFile);
    list.Insert(3, "/e.jpg", TSlideTile::None);
    EXPECT_EQ(list.TakeChangedFrom(), 2);
    list.Delete(4);
    EXPECT_EQ(list.TakeChangedFrom(), 4);

    list.Reorder({1, 0, 2, 3});
    EXPECT_EQ(list.TakeChangedFrom(), 0);
    EXPECT_EQ(list.Strings(0), "/b.jpg");
    EXPECT_EQ(list.Tile(0), TSlideTile::Picture);
    EXPECT_EQ(list.Tile(1), TSlideTile::CacheFile);
    EXPECT_EQ(list.Tile(3), TSlideTile::None);
}

}  // namespace
