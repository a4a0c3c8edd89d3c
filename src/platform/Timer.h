// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>

// A repeating timer whose enabled flag and interval are set apart, as the windows are written
// with: an enabled timer with an interval of 0 (or less) never fires, where a bare QTimer would
// fire at once. Enabling an enabled timer keeps its countdown; a new interval restarts it.
class TTimer : public QObject {
    Q_OBJECT
public:
    explicit TTimer(int64_t interval, QObject* parent = nullptr);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int64_t Interval() const { return interval_; }
    void SetInterval(int64_t milliseconds);
    // Counting down: enabled with a positive interval.
    bool Active() const { return timer_.isActive(); }
    // Milliseconds left of the countdown; -1 when not counting down.
    int RemainingTime() const { return timer_.remainingTime(); }

signals:
    void Timer();

private:
    void Restart();

    QTimer timer_;
    bool enabled_ = false;
    int64_t interval_;
};

// Milliseconds from an arbitrary start, steady, wrapping at 2^32 like a tick counter: the
// difference of two readings in unsigned arithmetic is the time between them.
uint32_t TickCount();
