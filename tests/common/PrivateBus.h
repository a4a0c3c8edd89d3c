// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

#include <optional>

// A message bus of the test's own (dbus-daemon), so services and their callers meet there and
// never on the user's session bus. Not Running() where dbus-daemon is not installed.
class PrivateBus {
public:
    PrivateBus()
    {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty()) return;
        process_.start(daemon, {"--session", "--nofork", "--print-address=1"});
        if (!process_.waitForStarted(5000) || !process_.waitForReadyRead(5000)) return;
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        for (const QString& name : names_) QDBusConnection::disconnectFromBus(name);
        process_.kill();
        process_.waitForFinished(5000);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool Running() const { return !address_.isEmpty(); }
    const QString& Address() const { return address_; }
    // A connection of its own to the bus, under a name unique to this bus.
    QDBusConnection Connect(const QString& name)
    {
        names_.append(name);
        return QDBusConnection::connectToBus(address_, name);
    }

    // Runs gdbus against the bus while the event loop goes on (the service answering may be in
    // this very process); gives its output, or nothing when it failed or is not installed.
    std::optional<QString> Gdbus(const QStringList& arguments) const
    {
        const QString gdbus = QStandardPaths::findExecutable("gdbus");
        if (gdbus.isEmpty()) return std::nullopt;
        QProcess call;
        call.start(gdbus, QStringList{arguments.front(), "--address", address_} + arguments.mid(1));
        if (!call.waitForStarted(5000)) return std::nullopt;
        if (!QTest::qWaitFor([&] { return call.state() == QProcess::NotRunning; }, 10000)) return std::nullopt;
        if (call.exitStatus() != QProcess::NormalExit || call.exitCode() != 0) return std::nullopt;
        return QString::fromUtf8(call.readAllStandardOutput()).trimmed();
    }

private:
    QProcess process_;
    QString address_;
    QStringList names_;
};

#define REQUIRE_BUS(bus) \
    if (!(bus).Running()) GTEST_SKIP() << "dbus-daemon is not available"
