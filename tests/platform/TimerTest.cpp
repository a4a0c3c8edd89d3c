// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <limits>

namespace {

// Checks when a TTimer really counts down: only while it is enabled and its interval is above
// zero. Enabled() and Interval() report what was set and Active() whether a countdown runs, so the
// three are compared separately. The first test walks a table of TimerCase, the second changes one
// living timer and waits for it to fire.
struct TimerCase {
    const char* what;
    int64_t interval;
    bool enabled;
    bool counting;
};

TEST(Timer, CountsDownOnlyWhenEnabledWithAPositiveInterval)
{
    // About 6.4 billion milliseconds, or 74 days. The cast comes before the multiplication, which
    // would overflow in int.
    const int64_t beyondInt = int64_t(std::numeric_limits<int>::max()) * 3;
    const std::vector<TimerCase> cases = {
        {"enabled, positive", 5000, true, true},
        {"disabled", 5000, false, false},
        {"enabled, zero", 0, true, false},
        {"enabled, negative", -3000, true, false},
        {"longer than Qt's int milliseconds", beyondInt, true, true},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.what);
        TTimer timer(c.interval);
        QSignalSpy fired(&timer, &TTimer::Timer);
        timer.SetEnabled(c.enabled);
        // A few turns of the event loop give a timer wrongly started with a zero or negative
        // interval the chance to fire.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(timer.Active(), c.counting);
        EXPECT_EQ(timer.Enabled(), c.enabled);
        EXPECT_EQ(timer.Interval(), c.interval);
        EXPECT_EQ(fired.count(), 0);
    }
}

TEST(Timer, EnabledTimerStartsWhenItGetsAnIntervalAndStopsWhenDisabled)
{
    TTimer timer(0);
    QSignalSpy fired(&timer, &TTimer::Timer);
    timer.SetEnabled(true);
    EXPECT_FALSE(timer.Active());
    timer.SetInterval(1);
    EXPECT_TRUE(timer.Active());
    ASSERT_TRUE(fired.wait(5000));
    // Losing the interval stops the countdown but not the enabled state, so a later positive
    // interval can start it again.
    timer.SetInterval(0);
    EXPECT_FALSE(timer.Active());
    EXPECT_TRUE(timer.Enabled());
    timer.SetInterval(1000);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Active());
}

}  // namespace
