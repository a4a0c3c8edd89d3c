// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/SlideOrder.h"

#include "common/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>

namespace {

using namespace slideorder;

TEST(SlideOrder, ByTimeOldestFirst)
{
    const FileTime none;
    struct Case {
        const char* what;
        std::vector<FileTime> times;
        std::vector<int> order;
    };
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"already in order", {{1}, {2}, {3}}, {0, 1, 2}},
        {"reversed", {{30}, {20}, {10}}, {2, 1, 0}},
        // Pictures copied in one go share a second; their nanoseconds still tell them apart.
        {"within one second", {{1'000'000'002}, {1'000'000'001}}, {1, 0}},
        {"equal times keep their order", {{5}, {1}, {5}, {1}}, {1, 3, 0, 2}},
        {"unreadable last, in their order", {none, {7}, none, {3}}, {3, 1, 0, 2}},
        {"before the epoch", {{0}, {-5}}, {1, 0}},
        {"nothing readable", {none, none}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ByTime(c.times), c.order);
    }
}

void SetTime(const std::string& path, time_t seconds, long nanoseconds)
{
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

TEST(SlideOrder, ModificationTimesOfFiles)
{
    const std::string folder = testenv::NewFolder("times").toStdString() + "/";
    for (const char* name : {"a.jpg", "b.jpg"}) testenv::WriteFile(QString::fromStdString(folder + name), "x");
    SetTime(folder + "a.jpg", 1'700'000'000, 250);
    SetTime(folder + "b.jpg", 1'600'000'000, 0);
    ASSERT_EQ(symlink((folder + "a.jpg").c_str(), (folder + "link.jpg").c_str()), 0);
    SetTime(folder + "link.jpg", 1'700'000'000, 250);

    const std::vector<FileTime> times =
        ModificationTimes({folder + "a.jpg", folder + "missing.jpg", folder + "b.jpg", folder + "link.jpg"});
    const std::vector<FileTime> expected = {
        1'700'000'000'000'000'250, std::nullopt, 1'600'000'000'000'000'000, 1'700'000'000'000'000'250};
    EXPECT_EQ(times, expected);
}

TEST(SlideOrder, ShuffleIsAnOrderOfAllTheSlides)
{
    std::mt19937_64 random(7);
    for (int count : {0, 1, 2, 9, 100}) {
        SCOPED_TRACE(count);
        std::vector<int> order = Shuffled(count, random);
        std::sort(order.begin(), order.end());
        std::vector<int> all(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) all[size_t(i)] = i;
        EXPECT_EQ(order, all);
    }
    EXPECT_TRUE(Shuffled(-1, random).empty());
}

// Every order of three slides comes up equally often. A draw that swaps each slide with any other
// (not only with those after it) favours some orders by a quarter and fails here by far.
TEST(SlideOrder, ShuffleMakesEveryOrderEquallyLikely)
{
    std::mt19937_64 random(2026);
    constexpr int Draws = 60000;
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < Draws; ++i) ++seen[Shuffled(3, random)];
    ASSERT_EQ(seen.size(), 6u);
    double chiSquare = 0;
    for (const auto& [order, times] : seen) {
        const double expected = Draws / 6.0;
        chiSquare += (times - expected) * (times - expected) / expected;
    }
    // The 0.1 % bound for five degrees of freedom; the seed is fixed, so the run is repeatable.
    EXPECT_LT(chiSquare, 20.5);
}

TEST(SlideOrder, InverseTakesAnOrderBack)
{
    struct Case {
        const char* what;
        std::vector<int> order;
        std::vector<int> inverse;
    };
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"one", {0}, {0}},
        {"unchanged", {0, 1, 2}, {0, 1, 2}},
        {"a swap is its own inverse", {1, 0, 2}, {1, 0, 2}},
        // The first slide goes last (to position 3), each other one up a place.
        {"a rotation turns the other way", {1, 2, 3, 0}, {3, 0, 1, 2}},
        {"reversed", {3, 2, 1, 0}, {3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Inverse(c.order), c.inverse);
        // Applying the inverse after the order puts every slide back.
        const std::vector<int> inverse = Inverse(c.order);
        for (std::size_t i = 0; i < c.order.size(); ++i) EXPECT_EQ(inverse[std::size_t(c.order[i])], int(i));
    }
}

}  // namespace
