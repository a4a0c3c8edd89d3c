// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>

class TMprisRoot;
class TMprisPlayerInterface;

// A media player for the desktop on a D-Bus bus (MPRIS 2: org.mpris.MediaPlayer2 and its .Player),
// so media keys, the desktop's media controls and phone remotes reach whoever registers it. Each
// process has a name of its own, org.mpris.MediaPlayer2.glimora.instance<pid>, so two programs
// never clash. Without a bus, or when the name cannot be had, nothing is registered and nothing
// is reported.
class TMprisPlayer : public QObject {
    Q_OBJECT
public:
    // What the player shows of the one who registers it.
    struct State {
        QString playbackStatus = QStringLiteral("Stopped");  // "Playing", "Paused" or "Stopped"
        bool canGoNext = false;
        bool canGoPrevious = false;
        bool canPlay = false;
        bool canPause = false;
        int track = -1;     // the slide's index; -1 for none
        QString title;      // its file name
        QString artUrl;     // the picture's file URL
        bool operator==(const State&) const = default;
    };

    explicit TMprisPlayer(QObject* parent = nullptr);  // the session bus
    explicit TMprisPlayer(const QDBusConnection& bus, QObject* parent = nullptr);
    ~TMprisPlayer() override;

    // Puts the player on the bus; false (quietly) when there is no bus or the name is taken.
    bool Register();
    // Takes it off again; nothing happens when it is not on.
    void Unregister();
    bool Registered() const { return registered_; }
    static QString ServiceName();

    const State& CurrentState() const { return state_; }
    // Tells the desktop what changed (PropertiesChanged), when the player is on the bus.
    void SetState(const State& state);

    // What the desktop asks for. Each runs guarded; an empty one does nothing.
    std::function<void()> OnNext, OnPrevious, OnPlayPause, OnPlay, OnPause, OnStop, OnRaise, OnQuit;

private:
    friend class TMprisRoot;
    friend class TMprisPlayerInterface;
    void Run(const std::function<void()>& handler);

    QDBusConnection bus_;
    TMprisRoot* root_;
    TMprisPlayerInterface* player_;
    State state_;
    bool registered_ = false;
};
