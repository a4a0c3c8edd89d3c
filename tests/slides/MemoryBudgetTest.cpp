// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../../tools/BigPictures.h"
#include "../../tools/ProgressiveJpeg.h"
#include "common/TestEnvironment.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "slides/MemoryBudget.h"
#include "slides/ThumbnailCache.h"
#include "slides/ThumbnailPicture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace {

constexpr std::int64_t MB = 1 << 20;

TEST(MemoryBudget, HeadroomIsTheLeastThatAnythingLeaves)
{
    using memorybudget::Facts;
    struct Case {
        const char* what;
        Facts facts;
        std::optional<std::int64_t> headroom;
    };
    const std::vector<Case> cases{
        {"nothing limits", {}, std::nullopt},
        {"the address space", {2048 * MB, 600 * MB, std::nullopt, std::nullopt}, 1448 * MB},
        {"the cgroup", {2048 * MB, 600 * MB, 900 * MB, 4096 * MB}, 900 * MB},
        {"the memory available", {std::nullopt, 600 * MB, 900 * MB, 300 * MB}, 300 * MB},
        {"an address space used up", {2048 * MB, 2100 * MB, std::nullopt, 4096 * MB}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(memorybudget::Headroom(c.facts), c.headroom) << c.what;
    // This process has memory of some kind left.
    const auto here = memorybudget::Headroom(memorybudget::ReadFacts());
    ASSERT_TRUE(here.has_value());
    EXPECT_GT(*here, 0);
}

// Who had the budget when: "+name" when a take returned, "-name" just before its hold went.
struct Ledger {
    std::mutex lock;
    std::vector<std::string> events;
    void Note(const std::string& event)
    {
        const std::lock_guard<std::mutex> hold(lock);
        events.push_back(event);
    }
};

// Takes that fit together run together; one that does not fit waits for the holds before it,
// one beyond the whole budget waits for every hold to go and keeps the others out, and takes are
// served in the order they came.
TEST(MemoryBudget, TakesWaitUntilTheyFit)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::int64_t>> takes;  // in order, each on its thread
        std::vector<std::string> events;
    };
    const std::vector<Case> cases{
        {"both fit", {{"a", 40}, {"b", 50}}, {"+a", "+b", "-a", "-b"}},
        {"the second waits", {{"a", 60}, {"b", 60}}, {"+a", "-a", "+b", "-b"}},
        {"alone beyond the budget", {{"a", 10}, {"big", 500}, {"c", 10}}, {"+a", "-a", "+big", "-big", "+c", "-c"}},
        // c would fit beside a, but not beside b, which asked first.
        {"in the order asked", {{"a", 50}, {"b", 60}, {"c", 45}}, {"+a", "-a", "+b", "-b", "+c", "-c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TMemoryBudget budget(100);
        Ledger ledger;
        std::vector<std::thread> threads;
        for (size_t i = 0; i < c.takes.size(); ++i) {
            const auto [name, bytes] = c.takes[i];
            threads.emplace_back([&, name, bytes, i] {
                // Each asks a moment after the one before; holds last long beside that, each a
                // little longer than the one before.
                std::this_thread::sleep_for(std::chrono::milliseconds(60 * i));
                const TMemoryBudget::Hold hold = budget.Take(bytes);
                ledger.Note("+" + name);
                std::this_thread::sleep_for(std::chrono::milliseconds(200 + 60 * i));
                ledger.Note("-" + name);
            });
        }
        for (std::thread& thread : threads) thread.join();
        EXPECT_EQ(ledger.events, c.events);
    }
}

// Pictures that each fit alone, made by as many workers at once, under an address-space limit that
// would not hold them all together: every one gets its thumbnail.
TEST(MemoryBudget, WorkersMakeEveryPictureThatFitsAlone)
{
    if (testenv::SanitizedBuild()) GTEST_SKIP() << "address-space limits are not tried under a sanitizer";
    const std::string folder = paths::FromQString(testenv::NewFolder("budget")) + "/";
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(qRgb(200, 40, 40));
    // All its coefficients, 384 MiB, are held while it is decoded.
    const std::string jpeg = bigpictures::WithFrameSize(
        progressivejpeg::Encode(small, {progressivejpeg::Sampling::Full}), 8192, 8192);
    std::vector<std::string> pictures;
    for (int i = 0; i < 4; ++i) {
        pictures.push_back(folder + "p" + std::to_string(i) + ".jpg");
        testenv::WriteFile(paths::ToDisplay(pictures.back()), jpeg);
    }
    ASSERT_GE(thumbnailpicture::ThumbnailMemory(pictures[0]), 384 * MB);
    const std::string made = testenv::InChildWithHeadroom(900 * MB, [&] {
        TThumbnailCache cache(folder + "cache/");
        cache.Prefetch(pictures, int(pictures.size()));
        std::string told;
        for (const std::string& picture : pictures) {
            try {
                told += cache.ThumbnailFor(picture).empty() ? "none " : "made ";
            } catch (const Exception& error) {
                told += error.Message() + " ";
            }
        }
        return told;
    });
    EXPECT_EQ(made, "made made made made ");
}

}  // namespace
