// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ScreenSaver.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Stands in for the desktop's screen saver service and records what it was asked.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    std::vector<QString> reasons;
    std::vector<uint> released;
    uint lastCookie = 40;

public slots:
    uint Inhibit(const QString& application, const QString& reason)
    {
        Q_UNUSED(application);
        reasons.push_back(reason);
        return ++lastCookie;
    }
    void UnInhibit(uint cookie) { released.push_back(cookie); }
};

// A private message bus for one test, with the fake service on it when asked.
class PrivateBus {
public:
    explicit PrivateBus(bool withService)
    {
        const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
        if (daemon.isEmpty()) return;
        process_.start(daemon, {"--session", "--nofork", "--print-address=1"});
        if (!process_.waitForStarted(5000) || !process_.waitForReadyRead(5000)) return;
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
        if (withService) {
            QDBusConnection service = QDBusConnection::connectToBus(address_, "fake-screensaver");
            service.registerObject("/org/freedesktop/ScreenSaver", &fake, QDBusConnection::ExportAllSlots);
            service.registerService("org.freedesktop.ScreenSaver");
        }
    }
    ~PrivateBus()
    {
        QDBusConnection::disconnectFromBus("fake-screensaver");
        QDBusConnection::disconnectFromBus("screensaver-client");
        process_.kill();
        process_.waitForFinished(5000);
    }
    bool Running() const { return !address_.isEmpty(); }
    QDBusConnection Client() const { return QDBusConnection::connectToBus(address_, "screensaver-client"); }

    FakeScreenSaver fake;

private:
    QProcess process_;
    QString address_;
};

#define REQUIRE_BUS(bus) \
    if (!(bus).Running()) GTEST_SKIP() << "dbus-daemon is not available"

TEST(ScreenSaver, InhibitsOnceAndReleasesWithTheCookie)
{
    for (bool releaseBeforeTheAnswer : {false, true}) {
        SCOPED_TRACE(releaseBeforeTheAnswer ? "released before the cookie came" : "released while held");
        PrivateBus bus(true);
        REQUIRE_BUS(bus);
        TScreenSaver saver(bus.Client());
        QSignalSpy answered(&saver, &TScreenSaver::Answered);
        saver.Inhibit("Slide show");
        saver.Inhibit("Slide show");
        if (releaseBeforeTheAnswer) saver.UnInhibit();
        ASSERT_TRUE(answered.wait(5000));
        EXPECT_EQ(saver.Held(), !releaseBeforeTheAnswer);
        EXPECT_EQ(bus.fake.reasons, std::vector<QString>{"Slide show"});

        saver.UnInhibit();
        EXPECT_FALSE(saver.Held());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !bus.fake.released.empty(); }, 5000));
        EXPECT_EQ(bus.fake.released, std::vector<uint>{bus.fake.lastCookie});
    }
}

TEST(ScreenSaver, WithoutTheServiceOrWithoutABusNothingIsHeld)
{
    PrivateBus bus(false);
    REQUIRE_BUS(bus);
    TScreenSaver withoutService(bus.Client());
    QSignalSpy answered(&withoutService, &TScreenSaver::Answered);
    withoutService.Inhibit("Slide show");
    ASSERT_TRUE(answered.wait(5000));
    EXPECT_FALSE(withoutService.Held());
    withoutService.UnInhibit();

    TScreenSaver withoutBus(QDBusConnection(QStringLiteral("no such bus")));
    withoutBus.Inhibit("Slide show");
    EXPECT_FALSE(withoutBus.Held());
    withoutBus.UnInhibit();
}

}  // namespace

#include "ScreenSaverTest.moc"
