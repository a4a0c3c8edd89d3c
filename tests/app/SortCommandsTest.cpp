// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SorterFixture.h"

#include <QAction>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

namespace {

// Each tile travels with its slide and is numbered by its new place.
void ExpectTilesFollow(const TFormMain& form)
{
    for (int i = 0; i < form.SlideList.Count(); ++i) {
        const auto* tile = static_cast<const TPicturePanel*>(form.SlideList.Objects(i));
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_EQ(tile->ImageFileName(), form.SlideList.Strings(i)) << i;
        EXPECT_EQ(tile->ImageCaption(), QString::number(i)) << i;
    }
}

TEST_F(Sorter, SortByModificationTimeOldestFirst)
{
    Open(4);
    // Seconds apart for p2, p0, p3; p1 shares p0's second and is one nanosecond later.
    const std::vector<std::pair<int, timespec>> times = {
        {0, {1'500'000'100, 0}}, {1, {1'500'000'100, 1}}, {2, {1'400'000'000, 0}}, {3, {1'600'000'000, 0}}};
    for (const auto& [index, time] : times) {
        const timespec both[2] = {time, time};
        ASSERT_EQ(utimensat(AT_FDCWD, PicturePath(index).c_str(), both, 0), 0);
    }
    form->SortByModified1->trigger();
    EXPECT_EQ(Order(), (std::vector<int>{2, 0, 1, 3}));
    EXPECT_TRUE(form->ListChanged);
    ExpectTilesFollow(*form);
    EXPECT_EQ(form->SortByModified1->text(), "Sort by modification time");
}

TEST_F(Sorter, ShuffleKeepsEverySlideAndItsTile)
{
    Open(12);
    form->Shuffle1->trigger();
    std::vector<int> order = Order();
    EXPECT_TRUE(form->ListChanged);
    ExpectTilesFollow(*form);
    // Twelve slides left in their own order: one chance in 479 million.
    EXPECT_FALSE(std::is_sorted(order.begin(), order.end()));
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(form->Shuffle1->text(), "Shuffle");
}

}  // namespace
