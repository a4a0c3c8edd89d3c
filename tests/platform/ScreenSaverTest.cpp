// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/PrivateBus.h"
#include "platform/ScreenSaver.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Stands in for the desktop's screen saver service and records what it was asked.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    // One entry for each Inhibit call that reached the service, so a request sent twice would show
    // here.
    std::vector<QString> reasons;
    std::vector<uint> released;
    // Inhibit counts up before it returns, so the first cookie is 41 and a release with a default
    // 0 would not match it.
    uint lastCookie = 40;

public slots:
    // Slots are exported under their own names, so this name and its types are the D-Bus method
    // itself: two strings in, an unsigned integer out.
    uint Inhibit(const QString& application, const QString& reason)
    {
        Q_UNUSED(application);
        reasons.push_back(reason);
        return ++lastCookie;
    }
    void UnInhibit(uint cookie) { released.push_back(cookie); }
};

// The fake service on a private bus of its own, when asked.
class ScreenSaverBus {
public:
    explicit ScreenSaverBus(bool withService)
    {
        if (!bus_.Running() || !withService) return;
        QDBusConnection service = bus_.Connect("fake-screensaver");
        // The object is registered before the service name, so a client that finds the name also
        // finds the object.
        service.registerObject("/org/freedesktop/ScreenSaver", &fake, QDBusConnection::ExportAllSlots);
        service.registerService("org.freedesktop.ScreenSaver");
    }
    bool Running() const { return bus_.Running(); }
    QDBusConnection Client() { return bus_.Connect("screensaver-client"); }

    FakeScreenSaver fake;

private:
    // Declared after fake and so destroyed before it: the bus goes first, then the object
    // registered on it.
    PrivateBus bus_;
};

TEST(ScreenSaver, InhibitsOnceAndReleasesWithTheCookie)
{
    for (bool releaseBeforeTheAnswer : {false, true}) {
        SCOPED_TRACE(releaseBeforeTheAnswer ? "released before the cookie came" : "released while held");
        ScreenSaverBus bus(true);
        REQUIRE_BUS(bus);
        TScreenSaver saver(bus.Client());
        QSignalSpy answered(&saver, &TScreenSaver::Answered);
        saver.Inhibit("Slide show");
        // Sent before the first reply can be handled, yet the service may see only one request.
        // The saver must therefore remember a call under way, not just a cookie it holds.
        saver.Inhibit("Slide show");
        // No cookie is known at this point, so the release has to be kept until the answer comes
        // and then sent with the cookie it brought.
        if (releaseBeforeTheAnswer) saver.UnInhibit();
        ASSERT_TRUE(answered.wait(5000));
        EXPECT_EQ(saver.Held(), !releaseBeforeTheAnswer);
        EXPECT_EQ(bus.fake.reasons, std::vector<QString>{"Slide show"});

        // In the early case this is a second release, and the cookie must still be given back only
        // once.
        saver.UnInhibit();
        EXPECT_FALSE(saver.Held());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !bus.fake.released.empty(); }, 5000));
        EXPECT_EQ(bus.fake.released, std::vector<uint>{bus.fake.lastCookie});
    }
}

TEST(ScreenSaver, WithoutTheServiceOrWithoutABusNothingIsHeld)
{
    ScreenSaverBus bus(false);
    REQUIRE_BUS(bus);
    TScreenSaver withoutService(bus.Client());
    QSignalSpy answered(&withoutService, &TScreenSaver::Answered);
    withoutService.Inhibit("Slide show");
    // Answered has to come for a failed call too, or this wait would run out.
    ASSERT_TRUE(answered.wait(5000));
    EXPECT_FALSE(withoutService.Held());
    withoutService.UnInhibit();

    // A connection made from an unknown name is not connected, so both calls must simply return
    // with nothing held.
    TScreenSaver withoutBus(QDBusConnection(QStringLiteral("no such bus")));
    withoutBus.Inhibit("Slide show");
    EXPECT_FALSE(withoutBus.Held());
    withoutBus.UnInhibit();
}

}  // namespace

#include "ScreenSaverTest.moc"
