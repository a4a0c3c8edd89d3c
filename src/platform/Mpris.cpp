// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Mpris.h"

#include "platform/Guarded.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QGuiApplication>
#include <QStringList>
#include <QVariantMap>

namespace {

// The path MPRIS fixes for players; registering, unregistering and the change signal have to agree
// on it.
const QString ObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// MPRIS's own path for "no track", and ours for a slide: a track id is an object path.
QDBusObjectPath TrackId(int track)
{
    // Track 0 is a real slide, so the test is on the sign. Track 3 gives a path ending in slide/3.
    if (track < 0) return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    return QDBusObjectPath(QStringLiteral("/com/orvessa/Glimora/slide/%1").arg(track));
}

QVariantMap Metadata(const TMprisPlayer::State& state)
{
    QVariantMap metadata{{QStringLiteral("mpris:trackid"), QVariant::fromValue(TrackId(state.track))}};
    // Without a track the map holds the id alone, so no title or picture of an earlier slide is
    // reported.
    if (state.track >= 0) {
        metadata.insert(QStringLiteral("xesam:title"), state.title);
        metadata.insert(QStringLiteral("mpris:artUrl"), state.artUrl);
    }
    return metadata;
}

}  // namespace

// The root interface: who the player is and what it can do as a program.
class TMprisRoot : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ CanQuit)
    Q_PROPERTY(bool CanRaise READ CanRaise)
    Q_PROPERTY(bool HasTrackList READ HasTrackList)
    Q_PROPERTY(QString Identity READ Identity)
    Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)
public:
    // As a child of the player, the adaptor is exported and deleted along with it; owner_ is a
    // plain pointer back.
    explicit TMprisRoot(TMprisPlayer* owner) : QDBusAbstractAdaptor(owner), owner_(owner) {}
    bool CanQuit() const { return true; }
    bool CanRaise() const { return true; }
    bool HasTrackList() const { return false; }
    QString Identity() const { return QStringLiteral("Glimora"); }
    QString DesktopEntry() const { return QGuiApplication::desktopFileName(); }
    QStringList SupportedUriSchemes() const { return {}; }
    QStringList SupportedMimeTypes() const { return {}; }

public slots:
    void Raise() { owner_->Run(owner_->OnRaise); }
    void Quit() { owner_->Run(owner_->OnQuit); }

private:
    TMprisPlayer* owner_;
};

// The player: stepping, pausing, stopping, and the slide on screen as its track.
class TMprisPlayerInterface : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ PlaybackStatus)
    Q_PROPERTY(double Rate READ Rate)
    Q_PROPERTY(double MinimumRate READ Rate)
    Q_PROPERTY(double MaximumRate READ Rate)
    Q_PROPERTY(double Volume READ Rate)
    Q_PROPERTY(QVariantMap Metadata READ Metadata)
    Q_PROPERTY(qlonglong Position READ Position)
    Q_PROPERTY(bool CanGoNext READ CanGoNext)
    Q_PROPERTY(bool CanGoPrevious READ CanGoPrevious)
    Q_PROPERTY(bool CanPlay READ CanPlay)
    Q_PROPERTY(bool CanPause READ CanPause)
    Q_PROPERTY(bool CanSeek READ CanSeek)
    Q_PROPERTY(bool CanControl READ CanControl)
public:
    explicit TMprisPlayerInterface(TMprisPlayer* owner) : QDBusAbstractAdaptor(owner), owner_(owner) {}
    QString PlaybackStatus() const { return owner_->state_.playbackStatus; }
    // Read for MinimumRate, MaximumRate and Volume as well. Equal limits tell a client that the
    // speed cannot be changed.
    double Rate() const { return 1.0; }
    // The leading :: reaches the free function, which this getter's own name would otherwise hide.
    QVariantMap Metadata() const { return ::Metadata(owner_->state_); }
    qlonglong Position() const { return 0; }
    bool CanGoNext() const { return owner_->state_.canGoNext; }
    bool CanGoPrevious() const { return owner_->state_.canGoPrevious; }
    bool CanPlay() const { return owner_->state_.canPlay; }
    bool CanPause() const { return owner_->state_.canPause; }
    bool CanSeek() const { return false; }
    bool CanControl() const { return true; }

public slots:
    // As the MPRIS rules say, a method the player cannot do now has no effect.
    void Next()
    {
        // The getter reads the state last given to SetState, so a client showing an outdated
        // button cannot step where the program does not allow it.
        if (CanGoNext()) owner_->Run(owner_->OnNext);
    }
    void Previous()
    {
        if (CanGoPrevious()) owner_->Run(owner_->OnPrevious);
    }
    void Pause()
    {
        if (CanPause()) owner_->Run(owner_->OnPause);
    }
    void PlayPause()
    {
        // MPRIS ties this toggle to CanPause, not to CanPlay.
        if (CanPause()) owner_->Run(owner_->OnPlayPause);
    }
    void Play()
    {
        if (CanPlay()) owner_->Run(owner_->OnPlay);
    }
    // MPRIS has no separate flag for stopping; it falls under CanControl, which is true here.
    void Stop() { owner_->Run(owner_->OnStop); }
    // This and the next two belong to the interface and so must exist. They do nothing, in keeping
    // with CanSeek being false and the empty list of URI schemes.
    void Seek(qlonglong) {}
    void SetPosition(const QDBusObjectPath&, qlonglong) {}
    void OpenUri(const QString&) {}

signals:
    void Seeked(qlonglong position);

private:
    TMprisPlayer* owner_;
};

TMprisPlayer::TMprisPlayer(QObject* parent) : TMprisPlayer(QDBusConnection::sessionBus(), parent) {}

// Both adaptors are made here, ahead of Register, because registering the object exports the
// adaptors found among its children.
TMprisPlayer::TMprisPlayer(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus), root_(new TMprisRoot(this)), player_(new TMprisPlayerInterface(this))
{
}

TMprisPlayer::~TMprisPlayer()
{
    // Withdraws from the bus while the adaptors still live; as children they are destroyed after
    // this body.
    Unregister();
}

QString TMprisPlayer::ServiceName()
{
    // The process id keeps copies running side by side apart: process 4321 gets a name ending in
    // instance4321.
    return QStringLiteral("org.mpris.MediaPlayer2.glimora.instance%1").arg(QCoreApplication::applicationPid());
}

bool TMprisPlayer::Register()
{
    if (registered_) return true;
    if (!bus_.isConnected()) return false;
    // The object goes up before the name, so a client that sees the name appear finds the player
    // behind it.
    if (!bus_.registerObject(ObjectPath, this, QDBusConnection::ExportAdaptors)) return false;
    if (!bus_.registerService(ServiceName())) {
        // Takes the object back, or the next Register would find the path occupied and fail.
        bus_.unregisterObject(ObjectPath);
        return false;
    }
    registered_ = true;
    return true;
}

void TMprisPlayer::Unregister()
{
    if (!registered_) return;
    registered_ = false;
    // The reverse of Register: the name goes first, so it does not point to an object already
    // withdrawn.
    bus_.unregisterService(ServiceName());
    bus_.unregisterObject(ObjectPath);
}

void TMprisPlayer::SetState(const State& state)
{
    if (state == state_) return;
    // Gathers the differences from the old state, so this must precede the assignment below. The
    // keys have to equal the property names of the player interface. Stepping from slide 2 to a
    // last slide 3 sends Metadata and CanGoNext.
    QVariantMap changed;
    if (state.playbackStatus != state_.playbackStatus) changed.insert("PlaybackStatus", state.playbackStatus);
    if (state.canGoNext != state_.canGoNext) changed.insert("CanGoNext", state.canGoNext);
    if (state.canGoPrevious != state_.canGoPrevious) changed.insert("CanGoPrevious", state.canGoPrevious);
    if (state.canPlay != state_.canPlay) changed.insert("CanPlay", state.canPlay);
    if (state.canPause != state_.canPause) changed.insert("CanPause", state.canPause);
    // Metadata is a single property, so a change in one of its parts sends the whole map.
    if (state.track != state_.track || state.title != state_.title || state.artUrl != state_.artUrl)
        changed.insert("Metadata", Metadata(state));
    // Stored even while unregistered, so that a client asking after Register reads the current
    // values.
    state_ = state;
    if (!registered_) return;
    QDBusMessage signal = QDBusMessage::createSignal(ObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The signal carries the interface, the new values and the names of properties changed without
    // a value. That last list is empty because the values are sent.
    signal << PlayerInterface << changed << QStringList();
    bus_.send(signal);
}

void TMprisPlayer::Run(const std::function<void()>& handler)
{
    // Calling an empty function would throw, so an unset handler is passed over. The guard keeps a
    // handler's error from unwinding through Qt's D-Bus code.
    if (handler) RunGuarded(handler);
}

#include "Mpris.moc"
