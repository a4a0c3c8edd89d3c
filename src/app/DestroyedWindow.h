// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>
#include <functional>

// Tells when another X client destroys a window of ours (XDestroyWindow, as `xdotool windowclose`
// does). Qt takes no notice of it: the widget would go on as if it were on screen, and a program
// waiting for its main window to close would wait for ever. `destroyed` runs from the event loop,
// once for each native window that goes; the X errors of Qt's own later requests to that window
// are kept from the log, since nothing is wrong but that the window is gone.
class TDestroyedWindowWatch final : public QAbstractNativeEventFilter {
public:
    TDestroyedWindowWatch(QWidget& window, std::function<void()> destroyed);
    ~TDestroyedWindowWatch() override;
    TDestroyedWindowWatch(const TDestroyedWindowWatch&) = delete;
    TDestroyedWindowWatch& operator=(const TDestroyedWindowWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWidget> window_;
    std::function<void()> destroyed_;
    // The native window that was destroyed last, or 0.
    WId gone_ = 0;
};
