// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/DestroyedWindow.h"

#include "platform/Guarded.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdint>
#include <cstring>

namespace {

// What of the X protocol's events is read here (X11 core protocol, "Events" and "Errors"): every
// event is 32 bytes, its type in the first byte (the top bit marks one sent by a client), 0 for an
// error. A DestroyNotify (17) names the window destroyed at byte 8; an error names the resource
// it is about at byte 4, with its code at byte 1.
constexpr std::uint8_t DestroyNotify = 17;
constexpr std::uint8_t ErrorReply = 0;
constexpr std::uint8_t BadWindow = 3;
constexpr std::uint8_t BadDrawable = 9;
constexpr std::size_t DestroyedWindowAt = 8;
constexpr std::size_t ErrorResourceAt = 4;

std::uint32_t Card32At(const std::uint8_t* event, std::size_t offset)
{
    std::uint32_t value;
    std::memcpy(&value, event + offset, sizeof value);
    return value;
}

}  // namespace

TDestroyedWindowWatch::TDestroyedWindowWatch(QWidget& window, std::function<void()> destroyed)
    : window_(&window), destroyed_(std::move(destroyed))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TDestroyedWindowWatch::~TDestroyedWindowWatch()
{
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeNativeEventFilter(this);
}

bool TDestroyedWindowWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !window_) return false;
    const auto* event = static_cast<const std::uint8_t*>(message);
    const std::uint8_t type = event[0] & 0x7f;
    if (type == ErrorReply)
        return gone_ != 0 && (event[1] == BadWindow || event[1] == BadDrawable) &&
               Card32At(event, ErrorResourceAt) == gone_;
    // Qt destroys its own windows only once the widget has let go of them, so a window still held
    // was destroyed by someone else.
    const WId held = window_->internalWinId();
    if (type != DestroyNotify || held == 0 || Card32At(event, DestroyedWindowAt) != held) return false;
    gone_ = held;
    // Not from inside the X connection's event handling: what it runs may ask questions.
    QTimer::singleShot(0, window_, Guarded([this] { destroyed_(); }));
    return false;
}
