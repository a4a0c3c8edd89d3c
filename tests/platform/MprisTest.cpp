// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/PlayerClient.h"
#include "common/PrivateBus.h"
#include "platform/Mpris.h"

#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QTest>

#include <vector>

namespace {

using playerclient::Call;
using playerclient::Property;

TEST(Mpris, ThePlayerAnswersGdbusAndTellsOfEveryChange)
{
    PrivateBus bus;
    REQUIRE_BUS(bus);
    if (!bus.Gdbus({"introspect", "--dest", "org.freedesktop.DBus", "--object-path", "/"}))
        GTEST_SKIP() << "gdbus is not available";
    QGuiApplication::setDesktopFileName("com.orvessa.Glimora");
    TMprisPlayer player(bus.Connect("mpris-player"));
    std::vector<QString> asked;
    for (auto [handler, name] : {std::pair{&player.OnNext, "Next"},
                                 {&player.OnPrevious, "Previous"},
                                 {&player.OnPlayPause, "PlayPause"},
                                 {&player.OnPlay, "Play"},
                                 {&player.OnPause, "Pause"},
                                 {&player.OnStop, "Stop"},
                                 {&player.OnRaise, "Raise"},
                                 {&player.OnQuit, "Quit"}})
        *handler = [&asked, name = QString(name)] { asked.push_back(name); };
    ASSERT_TRUE(player.Register());
    EXPECT_TRUE(bus.Connect("mpris-watch").interface()->isServiceRegistered(TMprisPlayer::ServiceName()));
    EXPECT_TRUE(TMprisPlayer::ServiceName().startsWith("org.mpris.MediaPlayer2.glimora.instance"));

    TPlayerChanges listener;
    QDBusConnection watch = bus.Connect("mpris-watch");
    ASSERT_TRUE(listener.Listen(watch));

    const std::vector<std::pair<QString, QString>> root = {
        {"Identity", "(<'Glimora'>,)"}, {"DesktopEntry", "(<'com.orvessa.Glimora'>,)"},
        {"CanQuit", "(<true>,)"},       {"CanRaise", "(<true>,)"},
        {"HasTrackList", "(<false>,)"},
    };
    for (const auto& [name, value] : root)
        EXPECT_EQ(Property(bus, "org.mpris.MediaPlayer2", name), value.toStdString()) << name.toStdString();
    EXPECT_EQ(Property(bus, "org.mpris.MediaPlayer2.Player", "Metadata"),
              "(<{'mpris:trackid': <objectpath '/org/mpris/MediaPlayer2/TrackList/NoTrack'>}>,)");

    // A manual show: stepping both ways, nothing to pause.
    TMprisPlayer::State manual{"Playing", true, true, false, false, 7, "beach.jpg", "file:///photos/beach.jpg"};
    player.SetState(manual);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listener.changes.empty(); }, 5000));
    const QVariantMap& first = listener.changes.back();
    EXPECT_EQ(first.value("PlaybackStatus").toString(), "Playing");
    EXPECT_TRUE(first.value("CanGoPrevious").toBool());
    EXPECT_TRUE(first.contains("Metadata"));
    EXPECT_EQ(Property(bus, "org.mpris.MediaPlayer2.Player", "Metadata"),
              "(<{'mpris:artUrl': <'file:///photos/beach.jpg'>, 'mpris:trackid': "
              "<objectpath '/com/orvessa/Glimora/slide/7'>, 'xesam:title': <'beach.jpg'>}>,)");
    EXPECT_EQ(Property(bus, "org.mpris.MediaPlayer2.Player", "Rate"), "(<1.0>,)");
    EXPECT_EQ(Property(bus, "org.mpris.MediaPlayer2.Player", "CanControl"), "(<true>,)");
    for (const char* method : {"Player.Next", "Player.Previous", "Player.PlayPause", "Player.Pause", "Player.Play",
                               "Player.Stop", "Raise", "Quit"})
        EXPECT_TRUE(Call(bus, method)) << method;
    // What cannot be done now has no effect.
    EXPECT_EQ(asked, (std::vector<QString>{"Next", "Previous", "Stop", "Raise", "Quit"}));

    // An automatic show, paused: onwards only, and playing and pausing both go.
    asked.clear();
    const size_t before = listener.changes.size();
    player.SetState({"Paused", true, false, true, true, 8, "dune.jpg", "file:///photos/dune.jpg"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.changes.size() > before; }, 5000));
    EXPECT_EQ(listener.changes.back().value("PlaybackStatus").toString(), "Paused");
    EXPECT_EQ(Property(bus, "org.mpris.MediaPlayer2.Player", "PlaybackStatus"), "(<'Paused'>,)");
    for (const char* method : {"Player.Previous", "Player.PlayPause", "Player.Play", "Player.Pause", "Player.Next"})
        EXPECT_TRUE(Call(bus, method)) << method;
    EXPECT_EQ(asked, (std::vector<QString>{"PlayPause", "Play", "Pause", "Next"}));

    // The same state again tells nothing.
    const size_t settled = listener.changes.size();
    player.SetState(player.CurrentState());
    QTest::qWait(100);
    EXPECT_EQ(listener.changes.size(), settled);

    player.Unregister();
    EXPECT_FALSE(player.Registered());
    EXPECT_FALSE(bus.Connect("mpris-watch").interface()->isServiceRegistered(TMprisPlayer::ServiceName()));
    EXPECT_FALSE(Call(bus, "Player.Next"));
}

TEST(Mpris, WithoutABusOrWithItsNameTakenNothingIsRegistered)
{
    // A connection name that was never opened gives a disconnected connection. Register reports
    // that by returning false, and the calls after it have to cope with a player that was never
    // registered.
    TMprisPlayer withoutBus(QDBusConnection(QStringLiteral("no such bus")));
    EXPECT_FALSE(withoutBus.Register());
    withoutBus.SetState({"Playing", true, true, false, false, 1, "a.jpg", "file:///a.jpg"});
    withoutBus.Unregister();

    PrivateBus bus;
    REQUIRE_BUS(bus);
    TMprisPlayer first(bus.Connect("mpris-first"));
    ASSERT_TRUE(first.Register());
    // Both players ask for the same service name over separate connections, and the first is still
    // alive and holds it.
    TMprisPlayer second(bus.Connect("mpris-second"));
    EXPECT_FALSE(second.Register()) << "the name is the first one's";
    EXPECT_FALSE(second.Registered());
}

}  // namespace
