// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Mouse events go through the window, as the window system delivers them, so a click on the
// picture and one on the black border both find their way to the show's handlers.
#define QTEST_QPA_MOUSE_HANDLING
#include "show/SlideShowFixture.h"

#include "common/FormatPictures.h"
#include "imaging/JpegEncoder.h"
#include "platform/AppCursor.h"
#include "platform/Paths.h"
#include "show/RunSlidePreview.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

using namespace showtest;

namespace {

// Runs the slide show and its preview on generated picture files and checks what ends up on the
// display. Most tests write solid-colour slides and a list file, set the show's options, open the
// window, and call the timer handler directly, so that a tick happens at a known moment. Keys and
// clicks then move the show on, and the colour of the centre pixel tells which slide is up.
// Options have to be set before the first tick, and pictures are spoiled or removed after the list
// is read when the reading itself is to fail. Closed is -2 to stay apart from the -1 that
// ShownSlide gives for no match.
constexpr int Closed = -2;

struct Key {
    Qt::Key key;
    // Keypad digits differ from the digits of the main row by this modifier alone.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

const Key PageUp{Qt::Key_PageUp}, PageDown{Qt::Key_PageDown}, Left{Qt::Key_Left}, Right{Qt::Key_Right};

// The slide on screen after a key, or Closed.
int AfterKey(TFormRunSlideShow& show, const Key& key, int count)
{
    // The key event is handled before keyClick returns, so the result can be read straight away.
    // Visibility is asked first: a show that has ended counts as Closed whatever picture its
    // display still holds.
    QTest::keyClick(&show, key.key, key.modifiers);
    return show.isVisible() ? ShownSlide(show, count) : Closed;
}

struct ManualCase {
    const char* what;
    // Also picks the list: 1 takes the one-slide list, any other value the list of twenty.
    int count;
    int startIndex;
    std::vector<Key> keys;
    // Runs parallel to keys, one entry for each, so both lists must have the same length.
    std::vector<int> expected;  // the slide shown after each key, or Closed
};

// Single steps move by one and page steps by ten. A page step that would overshoot lands on the
// end slide, as 14 + 10 = 24 becomes 19 and 4 - 10 = -6 becomes 0. A step outwards from the end
// slide itself closes the show, which is why any step in a list of one ends it.
TEST(SlideShowManual, KeysStepAndClampAtBothEnds)
{
    ScriptedPrompts prompts;
    const Slides twenty(20, "manual20");
    const Slides one(1, "manual1");
    // On the keypad 9 and 3 stand for Page Up and Page Down, 4 and 6 for Left and Right. From
    // slide 10 that gives 0, 10, 9, 10.
    const Key pad9{Qt::Key_9, Qt::KeypadModifier}, pad3{Qt::Key_3, Qt::KeypadModifier};
    const Key pad4{Qt::Key_4, Qt::KeypadModifier}, pad6{Qt::Key_6, Qt::KeypadModifier};
    const std::vector<ManualCase> cases = {
        {"one slide: Right ends", 1, 0, {Right}, {Closed}},
        {"one slide: Space ends", 1, 0, {{Qt::Key_Space}}, {Closed}},
        {"one slide: Left ends", 1, 0, {Left}, {Closed}},
        {"one slide: Page Up ends", 1, 0, {PageUp}, {Closed}},
        {"one slide: Page Down ends", 1, 0, {PageDown}, {Closed}},
        {"five before the end: Page Down lands on the last, then ends", 20, 14, {PageDown, PageDown}, {19, Closed}},
        {"Page Up on the first slide ends", 20, 0, {PageUp}, {Closed}},
        {"Page Up from index 4 lands on 0", 20, 4, {PageUp}, {0}},
        {"ten steps inside the list", 20, 3, {PageDown, PageUp}, {13, 3}},
        {"Left on the first slide ends", 20, 0, {Left}, {Closed}},
        {"Right on the last slide ends", 20, 19, {Right}, {Closed}},
        {"Left turns round, Right turns back", 20, 5, {Left, Right, Right}, {4, 5, 6}},
        {"Backspace, Enter and Return step",
         20,
         5,
         {{Qt::Key_Backspace}, {Qt::Key_Return}, {Qt::Key_Enter}},
         {4, 5, 6}},
        {"keypad 9, 3, 4 and 6 step", 20, 10, {pad9, pad3, pad4, pad6}, {0, 10, 9, 10}},
        {"digits off the keypad and other keys do nothing",
         20,
         10,
         {{Qt::Key_9}, {Qt::Key_3}, {Qt::Key_4}, {Qt::Key_6}, {Qt::Key_A}, {Qt::Key_Up}},
         {10, 10, 10, 10, 10, 10}},
        {"Escape ends", 20, 10, {{Qt::Key_Escape}}, {Closed}},
    };
    for (const ManualCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new show for each case, since many of the cases end with the window closed.
        TFormRunSlideShow show;
        show.StartIndex = c.startIndex;
        Start(show, c.count == 1 ? one : twenty);
        // A wrong starting slide would make every later expectation meaningless, so the test stops
        // here.
        ASSERT_EQ(ShownSlide(show, c.count), c.startIndex);
        for (size_t i = 0; i < c.keys.size(); ++i) {
            const int shown = AfterKey(show, c.keys[i], c.count);
            EXPECT_EQ(shown, c.expected[i]) << "after key " << i;
            // The index is compared only while the show is up; the table says nothing about its
            // value after closing.
            if (shown != Closed) {
                EXPECT_EQ(show.CurrentIndex, shown);
            }
        }
    }
}

// Left steps forward and right steps back, on the picture and on the border alike, while the
// middle button leaves the slide alone. From slide 2 the five clicks give 3, 4, 3, 3, 2.
TEST(SlideShowManual, LeftAndRightButtonsStepOverThePictureAndTheBorder)
{
    ScriptedPrompts prompts;
    const Slides slides(5, "buttons");
    TFormRunSlideShow show;
    show.StartIndex = 2;
    Start(show, slides);
    // Mouse events travel through the window system here, so the window has to be exposed before
    // the first click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&show));
    const QPoint picture = show.rect().center();
    const QPoint border(2, 2);
    // The 8 by 6 picture is not enlarged, so a point near the corner should lie on the border.
    // Without this check the border clicks could be testing the picture a second time.
    ASSERT_FALSE(show.ImageDisplay->PictureArea().contains(border));

    QTest::mouseClick(&show, Qt::LeftButton, {}, picture);
    EXPECT_EQ(ShownSlide(show, 5), 3);
    QTest::mouseClick(&show, Qt::LeftButton, {}, border);
    EXPECT_EQ(ShownSlide(show, 5), 4);
    QTest::mouseClick(&show, Qt::RightButton, {}, border);
    EXPECT_EQ(ShownSlide(show, 5), 3);
    QTest::mouseClick(&show, Qt::MiddleButton, {}, picture);
    EXPECT_EQ(ShownSlide(show, 5), 3);
    QTest::mouseClick(&show, Qt::RightButton, {}, picture);
    EXPECT_EQ(ShownSlide(show, 5), 2);
}

TEST(SlideShowManual, OneSlideListEndsOnAClick)
{
    ScriptedPrompts prompts;
    const Slides slides(1, "click1");
    TFormRunSlideShow show;
    Start(show, slides);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&show));
    // With no position given, the click lands in the middle of the window.
    QTest::mouseClick(&show, Qt::LeftButton);
    EXPECT_FALSE(show.isVisible());
}

struct StartCase {
    const char* what;
    int startIndex;
    bool randomOrder;
    // -1 leaves the first slide unchecked, because a random order may begin with any of them.
    int firstShown;
    // Whether RandomOrder is still set after the first tick, since the show itself may clear it.
    bool randomAfter;
};

// A start index from 1 to count - 1 counts as a chosen slide: the show begins there and drops
// random order. Index 0 begins at the first slide in list order but leaves random order on, and an
// index outside the list, such as 4 or -1 for four slides, is treated like 0.
TEST(SlideShowStart, StartIndexIsHonouredOnlyInsideTheList)
{
    ScriptedPrompts prompts;
    const Slides slides(4, "start");
    const std::vector<StartCase> cases = {
        {"0 starts at the first", 0, false, 0, false},
        {"the last index starts at the last", 3, false, 3, false},
        {"the count starts at the first", 4, false, 0, false},
        {"beyond the count starts at the first", 40, false, 0, false},
        {"a negative index starts at the first", -1, false, 0, false},
        {"a start inside the list turns random order off", 2, true, 2, false},
        {"start 0 keeps random order", 0, true, -1, true},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        TFormRunSlideShow show;
        show.StartIndex = c.startIndex;
        show.RandomOrder = c.randomOrder;
        // The cases with random order also advance automatically; the others run as manual shows.
        show.AutoAdvance = c.randomOrder;
        Start(show, slides);
        if (c.firstShown >= 0) {
            EXPECT_EQ(ShownSlide(show, 4), c.firstShown);
        }
        EXPECT_EQ(show.RandomOrder, c.randomAfter);
    }
}

// Three slides take four ticks: the first three each show a slide, and the fourth finds the list
// used up and closes the window.
TEST(SlideShowAutomatic, ListOrderOnceThroughThenTheWindowCloses)
{
    ScriptedPrompts prompts;
    const Slides slides(3, "sequence");
    TFormRunSlideShow show;
    show.AutoAdvance = true;
    Start(show, slides);
    EXPECT_EQ(ShownSlide(show, 3), 0);
    EXPECT_TRUE(show.TimerNextPicture.Enabled());
    show.TimerNextPictureTimer();
    EXPECT_EQ(ShownSlide(show, 3), 1);
    show.TimerNextPictureTimer();
    EXPECT_EQ(ShownSlide(show, 3), 2);
    EXPECT_TRUE(show.isVisible()) << "the last slide stays up for its interval";
    show.TimerNextPictureTimer();
    EXPECT_FALSE(show.isVisible());
}

// A looping random show goes through all seven slides, spends one tick on a pause, and then draws
// a new order. The loop sorts the ticks into cycles by looking at ShownCount before each one.
TEST(SlideShowAutomatic, RandomOrderShowsEveryCycleAsAFreshPermutation)
{
    ScriptedPrompts prompts;
    const int count = 7;
    const Slides slides(count, "random");
    TFormRunSlideShow show;
    show.AutoAdvance = show.RandomOrder = show.LoopShow = true;
    Start(show, slides);
    // Start has already run the first tick, so the first cycle begins with the slide that tick
    // showed.
    std::vector<std::vector<int>> cycles(1, {ShownSlide(show, count)});
    // Runs until five cycles are complete and a sixth has been opened. That takes 7 ticks for the
    // first cycle, pause included, and 8 for each of the other four, 39 in all, so the limit of
    // 100 just stops a show that never finishes a cycle.
    for (int tick = 0; cycles.size() <= 5; ++tick) {
        ASSERT_LT(tick, 100);
        // Has to be read before the tick, because the tick that follows a full cycle sets
        // ShownCount back to 0.
        const bool cycleDone = show.ShownCount == count;
        show.TimerNextPictureTimer();
        ASSERT_TRUE(show.isVisible());
        ASSERT_TRUE(show.TimerNextPicture.Enabled());
        if (cycleDone) {
            EXPECT_EQ(show.TimerNextPicture.Interval(), 50) << "a short pause between cycles";
            EXPECT_EQ(show.ShownCount, 0);
            // The pause tick shows no new slide, so nothing is recorded for it; the next tick
            // fills the new cycle.
            cycles.emplace_back();
        } else {
            cycles.back().push_back(ShownSlide(show, count));
        }
    }
    // The last entry was opened by the final pause and is still empty.
    cycles.pop_back();
    std::set<std::vector<int>> orders;
    for (const std::vector<int>& cycle : cycles) {
        // Sorts a copy, because the drawn order itself is needed for the comparison between
        // cycles.
        std::vector<int> sorted = cycle;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, std::vector<int>({0, 1, 2, 3, 4, 5, 6})) << "every slide once per cycle";
        orders.insert(cycle);
    }
    // Five cycles of seven slides drawing the same order: about one chance in 10^18.
    EXPECT_GT(orders.size(), 1u) << "a new order each cycle";
}

// The start index turns random order off, and the first cycle runs from slide 2 to the end only.
// The next one begins at slide 0, not at the start index.
TEST(SlideShowAutomatic, StartFromATileRunsInListOrderAndLoopsFromTheFirst)
{
    ScriptedPrompts prompts;
    const Slides slides(4, "tile");
    TFormRunSlideShow show;
    show.AutoAdvance = show.RandomOrder = show.LoopShow = true;
    show.StartIndex = 2;
    Start(show, slides);
    std::vector<int> shown = {ShownSlide(show, 4)};
    for (int tick = 0; tick < 6; ++tick) {
        show.TimerNextPictureTimer();
        // ShownCount is 0 after the pause tick, when the previous slide is still up and must not
        // be counted twice. Six ticks thus add five slides to the first: 3, then the pause, then
        // 0, 1, 2, 3.
        if (show.ShownCount > 0) shown.push_back(ShownSlide(show, 4));
    }
    EXPECT_EQ(shown, std::vector<int>({2, 3, 0, 1, 2, 3}));
}

// In an automatic show a step key acts like an early tick, whichever direction it names. After the
// last slide it therefore closes a show that runs once, and begins the 50 ms pause in a looping
// one.
TEST(SlideShowAutomatic, KeysShowTheNextOfTheAutomaticOrder)
{
    ScriptedPrompts prompts;
    const Slides slides(3, "autokeys");
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once through");
        TFormRunSlideShow show;
        show.AutoAdvance = true;
        show.LoopShow = loop;
        Start(show, slides);
        EXPECT_EQ(AfterKey(show, Left, 3), 1) << "Left goes on, not back";
        EXPECT_EQ(AfterKey(show, PageUp, 3), 2);
        // A key step must leave the countdown running, or the show would stop advancing by itself.
        EXPECT_TRUE(show.TimerNextPicture.Active());
        const int afterLast = AfterKey(show, Right, 3);
        if (!loop) {
            EXPECT_EQ(afterLast, Closed);
            continue;
        }
        EXPECT_TRUE(show.TimerNextPicture.Active());
        EXPECT_EQ(show.TimerNextPicture.Interval(), 50) << "the next cycle follows 50 ms later";
        show.TimerNextPictureTimer();
        EXPECT_EQ(ShownSlide(show, 3), 0);
    }
}

struct DelayCase {
    const char* what;
    int seconds;
    // 32-bit tick counts in milliseconds, which wrap round to 0.
    uint32_t started, finished;  // clock readings around the slide's work
    // Expected timer interval in milliseconds; 0 means the timer does not run.
    int64_t delay;
};

// The time spent on a slide is taken off its interval: 3000 - 1000 leaves 2000. A remainder under
// 50 is raised to 50, so 3000 - 2980 = 20 waits 50. Work longer than the interval waits a whole
// new one, as with 4000 against 3000. Across the wrap, 0x100 - 0xFFFFFF00 is 512 in unsigned
// arithmetic, which leaves 2488.
TEST(SlideShowAutomatic, NextTickComesOneIntervalAfterTheSlideBegan)
{
    ScriptedPrompts prompts;
    const Slides slides(2, "delay");
    const std::vector<DelayCase> cases = {
        {"1 s of work leaves 2 s", 3, 5000, 6000, 2000},
        {"2.98 s of work leaves the 50 ms minimum", 3, 5000, 7980, 50},
        {"exactly the interval leaves the minimum", 3, 5000, 8000, 50},
        {"4 s of work waits a whole interval", 3, 5000, 9000, 3000},
        {"no time spent waits the interval", 3, 5000, 5000, 3000},
        {"the tick count wraps during the work", 3, 0xFFFFFF00u, 0x100u, 3000 - 512},
        {"99 s interval", 99, 0, 250, 98750},
        {"an interval of 0 never fires", 0, 0, 10, 0},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.what);
        TFormRunSlideShow show;
        // The tick in Start uses up both readings; later ones repeat the second.
        ScriptedClock clock{{c.started, c.finished}};
        // Captured by reference, so that each call takes its reading from the one script.
        show.Clock = [&clock] { return clock(); };
        show.AutoAdvance = true;
        show.AdvanceSeconds = c.seconds;
        Start(show, slides);
        EXPECT_EQ(show.TimerNextPicture.Interval(), c.delay);
        EXPECT_TRUE(show.TimerNextPicture.Enabled());
        // Enabled and Active differ for an interval of 0: the timer stays switched on but has no
        // countdown running.
        EXPECT_EQ(show.TimerNextPicture.Active(), c.delay > 0);
    }
}

// With an interval of 0 the event loop brings no tick, yet the show is still automatic and a key
// moves it on.
TEST(SlideShowAutomatic, ZeroIntervalKeepsTheFirstSlideUntilAKey)
{
    ScriptedPrompts prompts;
    const Slides slides(2, "zero");
    TFormRunSlideShow show;
    show.AutoAdvance = true;
    show.AdvanceSeconds = 0;
    Start(show, slides);
    // Gives a timer that wrongly fires at 0 ms several chances to show it.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(ShownSlide(show, 2), 0);
    EXPECT_EQ(AfterKey(show, Right, 2), 1);
}

// Files are deleted or rewritten between steps, so what appears tells whether a step used the
// picture in memory or read the disk.
TEST(SlideShowPreload, EachStepReadsOnlyThePictureItDoesNotHold)
{
    ScriptedPrompts prompts;
    Slides slides(3, "preload");
    TFormRunSlideShow show;
    Start(show, slides);
    WaitForReadAhead(show);

    // Gone from disk once it was read ahead: the step shows it without a read.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(slides.paths[1])));
    EXPECT_EQ(AfterKey(show, Right, 3), 1);
    WaitForReadAhead(show);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(slides.paths[2])));
    EXPECT_EQ(AfterKey(show, Right, 3), 2);
    // A step that had gone to the deleted file would have failed and left a message.
    EXPECT_TRUE(prompts.messages.empty());

    // Turning round reads the slide behind, which nothing read ahead, from the file as it is now.
    Slides::WritePicture(slides.paths[1], SlideColour(0));
    // AfterKey does not fit here, since position and colour differ on purpose: index 1 with the
    // colour of slide 0 proves that the rewritten file was read.
    QTest::keyClick(&show, Qt::Key_Left);
    EXPECT_EQ(show.CurrentIndex, 1);
    EXPECT_EQ(ShownSlide(show, 3), 0);
    EXPECT_TRUE(prompts.messages.empty());
}

// Every automatic tick after the first shows a picture read ahead while the slide before was up:
// the show's own loader reads nothing more, whatever the order.
TEST(SlideShowPreload, AutomaticTicksShowPicturesReadAhead)
{
    struct Case {
        const char* what;
        bool random, loop;
        // Upper limit, counting the tick in Start. With four slides, 9 covers two full cycles and
        // the pause between them, and 14 covers three cycles and two pauses; 5 lets the show that
        // runs once reach its closing tick.
        int ticks;
    };
    const std::vector<Case> cases = {
        {"list order", false, false, 5},
        {"list order, looping into the next cycle", false, true, 9},
        {"random order, looping into the next cycles", true, true, 14},
    };
    ScriptedPrompts prompts;
    const int count = 4;
    const Slides slides(count, "autoahead");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFormRunSlideShow show;
        show.AutoAdvance = true;
        show.RandomOrder = c.random;
        show.LoopShow = c.loop;
        Start(show, slides);
        // The loader keeps the name of the file it read last. If the name never changes after the
        // first tick, every later picture came from the preloader.
        const std::string first = show.Loader->FileName();
        std::vector<int> shown = {ShownSlide(show, count)};
        for (int tick = 1; tick < c.ticks && show.isVisible(); ++tick) {
            // Without this wait a tick could arrive before its picture is ready, and the check on
            // the loader would depend on timing.
            WaitForReadAhead(show);
            // Taken before the tick, to tell a pause, which shows nothing new, from a slide.
            const bool cycleDone = show.ShownCount == count;
            show.TimerNextPictureTimer();
            if (!show.isVisible()) break;
            EXPECT_EQ(show.Loader->FileName(), first) << "tick " << tick << " read its picture itself";
            if (!cycleDone) shown.push_back(ShownSlide(show, count));
        }
        EXPECT_TRUE(prompts.messages.empty());
        EXPECT_EQ(show.isVisible(), c.loop);
        EXPECT_GE(shown.size(), size_t(count));
        // Walks over whole cycles only; slides of a cycle that has just begun would be left out.
        for (size_t cycle = 0; cycle + count <= shown.size(); cycle += count) {
            std::vector<int> order(shown.begin() + long(cycle), shown.begin() + long(cycle + count));
            // A random cycle is compared as a set of slides, a list-order cycle by its exact
            // sequence.
            if (c.random) std::sort(order.begin(), order.end());
            EXPECT_EQ(order, std::vector<int>({0, 1, 2, 3})) << "every slide once per cycle";
        }
    }
}

// A read ahead that cannot go on (a pipe nobody writes to yet) holds a key up only when the key
// wants that very picture: turning round shows the slide behind at once.
TEST(SlideShowPreload, KeysWaitOnlyForTheirOwnPicture)
{
    ScriptedPrompts prompts;
    Slides slides(4, "pipe");
    TFormRunSlideShow show;
    show.StartIndex = 1;
    // Open without a tick leaves a gap between reading the list and reading ahead, and the pipe
    // has to be put in place in that gap.
    Open(show, slides);
    // The slide ahead becomes a pipe once the list has been read (which takes only plain files).
    const QByteArray pipe = QFile::encodeName(QString::fromStdString(slides.paths[2]));
    // Keeps the real picture bytes, to be sent through the pipe later.
    const std::string picture = testenv::ReadFile(QString::fromStdString(slides.paths[2]));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(slides.paths[2])));
    ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
    show.TimerNextPictureTimer();
    ASSERT_EQ(ShownSlide(show, 4), 1);

    // Once the read ahead has opened the pipe, a writer can open it without waiting.
    int writer = -1;
    // Opening a pipe for writing without blocking fails until some reader has it open. Success
    // therefore proves that the read ahead has reached the pipe, and the open writer keeps that
    // read waiting for data.
    const auto readAheadWaits = [&] { return (writer = open(pipe.constData(), O_WRONLY | O_NONBLOCK)) >= 0; };
    ASSERT_TRUE(QTest::qWaitFor(readAheadWaits, 5000));
    EXPECT_EQ(AfterKey(show, Left, 4), 0);
    EXPECT_TRUE(show.Preloader.Reading()) << "the key waited for the read ahead";
    close(writer);  // the read nobody wants any more ends in an error nobody is told of
    WaitForReadAhead(show);
    EXPECT_TRUE(prompts.messages.empty());

    // Stepping onto the picture being read waits for that read instead of reading the pipe again.
    EXPECT_EQ(AfterKey(show, Right, 4), 1);
    ASSERT_TRUE(QTest::qWaitFor(readAheadWaits, 5000));
    // The key press below blocks this thread until the picture arrives, so the bytes have to come
    // from another one.
    std::thread feeder([&] {
        // Gives the key press time to start waiting, so that it meets a read still in progress.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The descriptor does not block, so the picture must fit into the pipe in one go, which a
        // tiny solid picture does.
        EXPECT_EQ(write(writer, picture.data(), picture.size()), ssize_t(picture.size()));
        close(writer);
    });
    EXPECT_EQ(AfterKey(show, Right, 4), 2);
    feeder.join();
    EXPECT_NE(show.Loader->FileName(), slides.paths[2]) << "the step read the picture itself";
    EXPECT_TRUE(prompts.messages.empty());
}

// In an automatic show a failed read ahead stays silent until the slide's turn. The tick then
// reports it once and stops the timer, but the window stays open and keys go on from the slide
// after the bad one.
TEST(SlideShowErrors, APictureThatCannotBeReadStopsTheTimerOnItsTurnAndKeysGoOn)
{
    struct Case {
        const char* what;
        // Applied after the list is read and before the first tick, so the fault meets the read
        // ahead and not the check of the list.
        std::function<void(const std::string&)> spoil;
        const char* text;  // before the picture's path
    };
    const std::vector<Case> cases = {
        {"vanished", [](const std::string& path) { ASSERT_TRUE(QFile::remove(QString::fromStdString(path))); },
         "Error Opening File "},
        {"undecodable",
         [](const std::string& path) { testenv::WriteFile(QString::fromStdString(path), "not a picture"); },
         "Error Reading File!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts prompts;
        Slides slides(4, "unreadable");
        TFormRunSlideShow show;
        show.AutoAdvance = true;
        Open(show, slides);
        c.spoil(slides.paths[1]);
        show.TimerNextPictureTimer();
        WaitForReadAhead(show);
        EXPECT_TRUE(prompts.messages.empty()) << "the failed read ahead is told of when the slide's turn comes";

        // The timer's own tick, brought forward, so the error travels the way it does in a show.
        ASSERT_TRUE(show.TimerNextPicture.Enabled());
        // Shortens the wait for the next tick to 1 ms.
        show.TimerNextPicture.SetInterval(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.messages.empty(); }, 5000));
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(prompts.messages[0].text.startsWith(c.text)) << prompts.messages[0].text.toStdString();
        EXPECT_TRUE(prompts.messages[0].text.contains(QString::fromStdString(slides.paths[1])));
        EXPECT_FALSE(show.TimerNextPicture.Enabled());
        EXPECT_TRUE(show.isVisible());

        EXPECT_EQ(AfterKey(show, Right, 4), 2) << "the failed slide is passed over";
        EXPECT_EQ(AfterKey(show, Right, 4), 3);
        // Stepping on by key does not start the stopped timer again.
        EXPECT_FALSE(show.TimerNextPicture.Enabled());
    }
}

// In a manual show the failed read ahead is reported at once, and stepping onto the slide reports
// it a second time. The old picture stays up, yet the position has moved on, so the next Right
// reaches slide 2 and does not try slide 1 again.
TEST(SlideShowErrors, APictureThatFailedToPreloadIsReportedAgainWhenItsTurnComes)
{
    ScriptedPrompts prompts;
    Slides slides(3, "badpreload");
    testenv::WriteFile(QString::fromStdString(slides.paths[1]), "not a picture");
    TFormRunSlideShow show;
    show.SlideListFileName = slides.listFile;
    show.show();
    // Queued, so the tick runs from the event loop and is not called directly by the test.
    QMetaObject::invokeMethod(
        &show, [&show] { show.TimerNextPictureTimer(); }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownSlide(show, 3), 0);
    WaitForReadAhead(show);
    ASSERT_EQ(prompts.messages.size(), 1u) << "the read ahead reports the bad picture";
    EXPECT_EQ(prompts.messages[0].text, QString::fromStdString("Error Reading File!\n" + slides.paths[1]));

    QTest::keyClick(&show, Qt::Key_Right);
    EXPECT_EQ(prompts.messages.size(), 2u) << "stepping onto it reports it again instead of showing nothing";
    EXPECT_EQ(ShownSlide(show, 3), 0);
    EXPECT_EQ(AfterKey(show, Right, 3), 2);
}

// A slide that cannot be read still counts as drawn. Three ticks draw and report the three slides
// in some order, and the fourth closes the window.
TEST(SlideShowErrors, RandomOrderWithAVanishedPictureStillEndsItsCycle)
{
    ScriptedPrompts prompts;
    Slides slides(3, "vanishedrandom");
    TFormRunSlideShow show;
    show.AutoAdvance = show.RandomOrder = true;
    show.SlideListFileName = slides.listFile;
    show.show();
    // Deleted after the list is read; files gone before that would be asked about and dropped from
    // the list.
    for (const std::string& path : slides.paths) ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
    std::set<int> drawn;
    for (int key = 0; key < 4 && show.isVisible(); ++key) {
        QMetaObject::invokeMethod(
            &show, [&show] { show.TimerNextPictureTimer(); }, Qt::QueuedConnection);
        QCoreApplication::processEvents();
        if (show.isVisible()) drawn.insert(show.CurrentIndex);
    }
    EXPECT_EQ(drawn, std::set<int>({0, 1, 2}));
    EXPECT_EQ(prompts.messages.size(), 3u);
    EXPECT_FALSE(show.isVisible()) << "the cycle is over once every slide was drawn";
}

// With no slides, the first tick closes every show except an automatic looping one, which stays
// open and tries again every 50 ms. A list file that does not exist also gives one message, while
// an empty one gives none.
TEST(SlideShowErrors, EmptyOrMissingListsEndOrWaitAsTheModeSays)
{
    const QString folder = testenv::NewFolder("emptylist");
    const std::string empty = (folder + "/empty.glm").toStdString();
    testenv::WriteFile(QString::fromStdString(empty), "");
    const std::string missing = (folder + "/missing.glm").toStdString();
    struct Case {
        const char* what;
        std::string list;
        bool automatic, loop, staysOpen;
    };
    const std::vector<Case> cases = {
        {"empty list, manual", empty, false, false, false},
        {"empty list, automatic once through", empty, true, false, false},
        {"empty list, automatic looping", empty, true, true, true},
        {"missing list, manual", missing, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts prompts;
        TFormRunSlideShow show;
        show.SlideListFileName = c.list;
        show.AutoAdvance = c.automatic;
        show.LoopShow = c.loop;
        show.show();
        EXPECT_EQ(show.SlideCount, 0);
        show.TimerNextPictureTimer();
        EXPECT_EQ(show.isVisible(), c.staysOpen);
        if (c.staysOpen) {
            EXPECT_TRUE(show.TimerNextPicture.Active());
            EXPECT_EQ(show.TimerNextPicture.Interval(), 50);
        }
        if (c.list == missing) {
            ASSERT_EQ(prompts.messages.size(), 1u);
            EXPECT_EQ(prompts.messages[0].text, QString::fromStdString("File: " + missing + " does not exist."));
        } else {
            EXPECT_TRUE(prompts.messages.empty());
        }
    }
}

// Answers every question with its default button, noting whether the show was on screen.
class WatchingPrompts final : public Prompts {
public:
    // Installs itself for its own lifetime; the destructor takes the pointer out again so that no
    // later prompt reaches a destroyed object.
    explicit WatchingPrompts(const QWidget& window) : window_(window) { Prompts::Install(this); }
    ~WatchingPrompts() override { Prompts::Install(nullptr); }
    int Message(const MessageRequest& request) override
    {
        captions.push_back(request.caption);
        // Grows together with captions, so the same index in both belongs to the same question.
        shownWhenAsked.push_back(window_.isVisible());
        // A default of No is answered with No, any other default with OK.
        return request.defaultButton == mbNo ? mrNo : mrOk;
    }
    // Both file dialogs answer as though nothing had been chosen.
    std::optional<std::string> FileDialog(const FileDialogRequest&) override { return std::nullopt; }
    std::vector<std::string> FilesDialog(const FileDialogRequest&) override { return {}; }

    std::vector<QString> captions;
    std::vector<bool> shownWhenAsked;

private:
    // Not owned: the window must outlive this object, so the show is declared first where the two
    // are used together.
    const QWidget& window_;
};

// The question about a picture that is gone comes while the list is read, before the window is
// visible. The entry is then left out, which leaves two slides.
TEST(SlideShowErrors, MissingPicturesAreAskedAboutBeforeTheWindowCoversTheScreen)
{
    Slides slides(3, "askfirst");
    ASSERT_TRUE(QFile::remove(QString::fromStdString(slides.paths[1])));
    TFormRunSlideShow show;
    WatchingPrompts prompts(show);
    Open(show, slides);
    ASSERT_EQ(prompts.captions.size(), 1u);
    EXPECT_EQ(prompts.captions[0], QString::fromStdString("Cannot find file in " + slides.listFile));
    EXPECT_FALSE(prompts.shownWhenAsked[0]) << "a question beneath the show would never be seen";
    EXPECT_EQ(show.SlideCount, 2);
    show.TimerNextPictureTimer();
    // Looks among three colours although the show holds two slides, because the file now at index
    // 1 still has the colour of slide 2.
    EXPECT_EQ(AfterKey(show, Right, 3), 2) << "the missing picture is left out";
}

// Follows the pointer through a whole show: hidden at the start, a hand once the mouse moves,
// hidden again by the timer, a key or a button, and back to the default when the show ends.
TEST(SlideShowCursor, PointerHiddenDuringTheShowHandOnMovementRestoredAfter)
{
    ScriptedPrompts prompts;
    const Slides slides(3, "cursor");
    SetApplicationCursor(crDefault);  // other tests leave their shows up when they end
    TFormRunSlideShow show;
    Start(show, slides);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&show));
    EXPECT_EQ(ApplicationCursor(), crNone);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BlankCursor);

    QTest::mouseMove(&show, {10, 10});
    QTest::mouseMove(&show, {20, 20});
    EXPECT_EQ(ApplicationCursor(), crHandPoint);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(show.TimerHideCursor.Active());
    EXPECT_EQ(show.TimerHideCursor.Interval(), 7000);
    // Further movement does not put the countdown back: the hand goes 7 s after the first move.
    QTest::qWait(60);
    const int left = show.TimerHideCursor.RemainingTime();
    QTest::mouseMove(&show, {30, 30});
    // A countdown restarted by the movement would be back near 7000 ms, above the value read
    // before it.
    EXPECT_LE(show.TimerHideCursor.RemainingTime(), left);
    EXPECT_LT(left, 6950);

    // Calls the handler directly instead of waiting out the 7 s.
    show.TimerHideCursorTimer();
    EXPECT_EQ(ApplicationCursor(), crNone);
    EXPECT_FALSE(show.TimerHideCursor.Enabled());

    // Every key and button hides the pointer, also one that does nothing else.
    const std::vector<std::function<void()>> hiders = {
        [&] { QTest::keyClick(&show, Qt::Key_A); },
        [&] {
            QTest::mousePress(&show, Qt::MiddleButton, {}, {30, 30});
        },
        [&] {
            QTest::mouseRelease(&show, Qt::MiddleButton, {}, {30, 30});
        },
    };
    int place = 40;
    for (const auto& hide : hiders) {
        place += 10;  // a movement to where the pointer already is would not count
        QTest::mouseMove(&show, {place, place});
        ASSERT_EQ(ApplicationCursor(), crHandPoint);
        hide();
        EXPECT_EQ(ApplicationCursor(), crNone);
    }

    QTest::keyClick(&show, Qt::Key_Escape);
    EXPECT_FALSE(show.isVisible());
    EXPECT_EQ(ApplicationCursor(), crDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The frameless window takes up the whole screen, and the loader's box is the full screen size, so
// pictures are fitted to the screen.
TEST(SlideShowWindow, FullScreenShowCoversTheScreenAndFitsToIt)
{
    ScriptedPrompts prompts;
    const Slides slides(2, "cover", {40, 30});
    TFormRunSlideShow show;
    show.SlideListFileName = slides.listFile;
    show.Enlarge = true;
    show.show();
    show.TimerNextPictureTimer();
    const QRect screen = show.screen()->geometry();
    EXPECT_EQ(show.geometry(), screen);
    EXPECT_TRUE(show.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(show.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(show.ImageDisplay->geometry(), show.rect());
    EXPECT_EQ(show.Loader->BoxWidth(), screen.width());
    EXPECT_EQ(show.Loader->BoxHeight(), screen.height());
    EXPECT_EQ(show.windowTitle(), QString::fromStdString(slides.paths[0] + " - Slideshow preview"));
}

// The preview keeps its frame and fits pictures to its own area. After the resize, slide 1 still
// has the size it was read ahead with, and slide 2 is the first one read for 640 by 480.
TEST(SlideShowWindow, PreviewFitsToItsClientAreaAndANewSizeCountsFromTheNextRead)
{
    ScriptedPrompts prompts;
    const Slides slides(3, "preview", {40, 30});
    TFormRunSlideShowPreview preview;
    EXPECT_EQ(preview.windowTitle(), "Glimora Preview");
    EXPECT_FALSE(preview.windowFlags() & Qt::FramelessWindowHint);
    preview.SlideListFileName = slides.listFile;
    preview.Enlarge = true;
    preview.show();
    preview.TimerNextPictureTimer();
    EXPECT_EQ(preview.ImageDisplay->Picture().size(), QSize(480, 360));
    WaitForReadAhead(preview);

    // Both steps follow without a wait, which leaves no pause in the resizing for the preview to
    // refit its picture.
    preview.resize(640, 480);
    EXPECT_EQ(AfterKey(preview, Right, 3), 1);
    EXPECT_EQ(preview.ImageDisplay->Picture().size(), QSize(480, 360)) << "preloaded with the old fit";
    EXPECT_EQ(preview.ImageDisplay->geometry(), preview.rect());
    EXPECT_EQ(AfterKey(preview, Right, 3), 2);
    EXPECT_EQ(preview.ImageDisplay->Picture().size(), QSize(640, 480));
}

// The slide whose colour the display shows, allowing for a lossy codec's error; -1 for none.
int NearSlide(const TFormRunSlideShow& show, int count)
{
    const QImage& picture = show.ImageDisplay->Picture();
    if (picture.isNull()) return -1;
    const QRgb pixel = picture.pixel(picture.width() / 2, picture.height() / 2);
    for (int i = 0; i < count; ++i) {
        const QRgb colour = SlideColour(i);
        // A tolerance of 8 per channel cannot confuse two slides here: the blue values of
        // neighbours lie 37 apart, more than the 16 that two matches could span.
        if (std::abs(qRed(pixel) - qRed(colour)) <= 8 && std::abs(qGreen(pixel) - qGreen(colour)) <= 8 &&
            std::abs(qBlue(pixel) - qBlue(colour)) <= 8)
            return i;
    }
    return -1;
}

TEST(SlideShowWindow, ShowsEveryKindOfPictureAndReadsEachAhead)
{
    ScriptedPrompts prompts;
    const QString folder = testenv::NewFolder("kinds");
    formatpictures::HeifOptions avif;
    avif.avif = true;
    const auto solid = [](int index) {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(SlideColour(index));
        return picture;
    };
    const std::string png = formatpictures::Encoded(solid(4), ".png").value();
    const std::vector<std::pair<QString, std::string>> files{
        {"slide0.webp", formatpictures::Webp(solid(0))},
        {"slide1.heic", formatpictures::Heif(solid(1))},
        {"slide2.avif", formatpictures::Heif(solid(2), avif)},
        {"slide3.jpeg", EncodeJpeg(solid(3))},
        {"slide4.jpg", png},
    };
    std::string list;
    for (const auto& [name, bytes] : files) {
        testenv::WriteFile(folder + "/" + name, bytes);
        list += paths::FromQString(folder + "/" + name) + "\r\n";
    }
    testenv::WriteFile(folder + "/kinds.glm", list);
    const int count = static_cast<int>(files.size());
    TFormRunSlideShow show;
    TFormRunSlideShowPreview preview;
    for (TFormRunSlideShow* window : std::vector<TFormRunSlideShow*>{&show, &preview}) {
        SCOPED_TRACE(window == &show ? "show" : "preview");
        window->SlideListFileName = paths::FromQString(folder + "/kinds.glm");
        window->Enlarge = true;
        window->show();
        window->TimerNextPictureTimer();
        EXPECT_EQ(NearSlide(*window, count), 0);
        for (int i = 1; i < count; ++i) {
            WaitForReadAhead(*window);
            QTest::keyClick(window, Qt::Key_Right);
            EXPECT_EQ(NearSlide(*window, count), i);
        }
        EXPECT_TRUE(prompts.messages.empty());
        window->close();
    }
}

// A resize does not refit the picture at once but restarts a pause timer, and when that runs out
// the current file is read again at the new size. The current index stays where it is throughout.
TEST(SlideShowWindow, PreviewRefitsItsPictureOnceTheResizingPauses)
{
    ScriptedPrompts prompts;
    Slides slides(3, "refit", {40, 30});
    TFormRunSlideShowPreview preview;
    preview.SlideListFileName = slides.listFile;
    preview.Enlarge = true;
    preview.show();
    preview.TimerNextPictureTimer();
    WaitForReadAhead(preview);
    ASSERT_EQ(preview.ImageDisplay->Picture().size(), QSize(480, 360));

    // Each step of a drag puts the refit off; nothing is read while the drag goes on.
    for (int width : {500, 560, 600}) {
        preview.resize(width, width * 3 / 4);
        // Three waits of a third add up to about one whole interval since the first resize. A
        // timer that the later resizes did not restart would be due by the end of the loop.
        QTest::qWait(preview.TimerRefit.Interval() / 3);
        EXPECT_EQ(preview.ImageDisplay->Picture().size(), QSize(480, 360)) << width;
    }
    // Read again, not scaled: a picture changed on disk meanwhile shows its new colour.
    Slides::WritePicture(slides.paths[0], SlideColour(2), {40, 30});
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.ImageDisplay->Picture().size() == QSize(600, 450); }, 5000));
    // Colour 2 at index 0 can only come from the rewritten file.
    EXPECT_EQ(ShownSlide(preview, 3), 2);
    EXPECT_EQ(preview.CurrentIndex, 0);
    EXPECT_TRUE(prompts.messages.empty());

    // What was read ahead was fitted to the old size and is read again for the new one.
    WaitForReadAhead(preview);
    EXPECT_EQ(AfterKey(preview, Right, 3), 1);
    EXPECT_EQ(preview.ImageDisplay->Picture().size(), QSize(600, 450));

    // A step before the pause shows the picture read ahead with its old fit; the pause then fits it.
    WaitForReadAhead(preview);
    preview.resize(640, 480);
    EXPECT_EQ(AfterKey(preview, Right, 3), 2);
    EXPECT_EQ(preview.ImageDisplay->Picture().size(), QSize(600, 450));
    ASSERT_TRUE(QTest::qWaitFor([&] { return preview.ImageDisplay->Picture().size() == QSize(640, 480); }, 5000));
    EXPECT_EQ(preview.CurrentIndex, 2);
}

// The list names one file twice, so the second step can reuse the loader's picture. That works
// only if the annotation was drawn on a copy and the loader's picture stayed plain.
TEST(SlideShowWindow, AnnotationIsDrawnOnTheDisplaysCopyOnce)
{
    ScriptedPrompts prompts;
    const QString folder = testenv::NewFolder("annotate");
    const std::string path = (folder + "/grey.png").toStdString();
    Slides::WritePicture(path, qRgb(128, 128, 128), {200, 60});
    const std::string list = (folder + "/twice.glm").toStdString();
    testenv::WriteFile(QString::fromStdString(list), path + "\r\n" + path + "\r\n");

    TFormRunSlideShow show;
    show.SlideListFileName = list;
    // Without enlarging, the loader's picture keeps its 200 by 60 pixels and can be compared with
    // a plain image of that size.
    show.Enlarge = false;
    show.Annotate = true;
    show.show();
    show.TimerNextPictureTimer();
    // A QImage copy keeps its pixels when the display later gets another picture, so it can serve
    // as the reference at the end.
    const QImage first = show.ImageDisplay->Picture();
    EXPECT_NE(first, show.Loader->Picture()) << "the overlay is on the display";
    QImage plain(200, 60, QImage::Format_RGB32);
    plain.fill(qRgb(128, 128, 128));
    // Brought to one format first, because images in different formats do not compare equal even
    // when they look the same.
    EXPECT_EQ(show.Loader->Picture().convertToFormat(QImage::Format_RGB32), plain) << "and not on the loader's picture";

    // The same file again comes from the loader without a read and carries one overlay, not two.
    QTest::keyClick(&show, Qt::Key_Right);
    EXPECT_EQ(show.CurrentIndex, 1);
    EXPECT_EQ(show.ImageDisplay->Picture(), first);
}

}  // namespace
