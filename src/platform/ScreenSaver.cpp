// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ScreenSaver.h"

#include "platform/Guarded.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

// Asks for a screen saver inhibition and releases it through asynchronous D-Bus calls. wanted_ is
// what the caller last asked for, pending_ an Inhibit still unanswered, and held_ a grant whose
// cookie_ the release must send back. The reply handler checks wanted_ again, since it may have
// changed meanwhile.
const QString Service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString Path = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString Interface = QStringLiteral("org.freedesktop.ScreenSaver");

}  // namespace

TScreenSaver::TScreenSaver(QObject* parent) : TScreenSaver(QDBusConnection::sessionBus(), parent) {}

TScreenSaver::TScreenSaver(const QDBusConnection& bus, QObject* parent) : QObject(parent), bus_(bus) {}

TScreenSaver::~TScreenSaver()
{
    UnInhibit();
}

void TScreenSaver::Inhibit(const QString& reason)
{
    if (wanted_) return;
    wanted_ = true;
    // Inhibit, UnInhibit and Inhibit again before the first answer send one call: its reply finds
    // wanted_ true and keeps the grant.
    if (held_ || pending_ || !bus_.isConnected()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Inhibit"));
    // The program's name, not its title, which names the open list.
    call << QStringLiteral("Glimora") << reason;
    pending_ = true;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, Guarded([this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        pending_ = false;
        const QDBusPendingReply<uint32_t> reply = *finished;
        if (reply.isValid()) {
            cookie_ = reply.value();
            held_ = true;
            if (!wanted_) Release();
        }
        // Comes after held_ is settled, so a listener can read Held() at once.
        emit Answered();
    }));
}

void TScreenSaver::UnInhibit()
{
    wanted_ = false;
    if (held_) Release();
}

void TScreenSaver::Release()
{
    held_ = false;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("UnInhibit"));
    call << cookie_;
    // Keeps the bus from starting the service merely to receive a release.
    call.setAutoStartService(false);
    bus_.send(call);
}
