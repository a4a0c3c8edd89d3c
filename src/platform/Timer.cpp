// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Timer.h"

#include <QElapsedTimer>
#include <algorithm>
#include <limits>

TTimer::TTimer(int64_t interval, QObject* parent) : QObject(parent), interval_(interval)
{
    // Qt's default lets a timer this long fire up to 5 % late; a slide's interval is meant exactly.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TTimer::Timer);
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Restart();
}

void TTimer::SetInterval(int64_t milliseconds)
{
    interval_ = milliseconds;
    Restart();
}

void TTimer::Restart()
{
    if (!enabled_ || interval_ <= 0) {
        timer_.stop();
        return;
    }
    // QTimer counts in int milliseconds: a longer interval waits as long as it can (about 24 days).
    timer_.start(int(std::min<int64_t>(interval_, std::numeric_limits<int>::max())));
}

uint32_t TickCount()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return uint32_t(clock.elapsed());
}
