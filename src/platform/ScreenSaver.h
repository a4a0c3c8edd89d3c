// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <cstdint>

// Holds the desktop's screen saver off through org.freedesktop.ScreenSaver on a D-Bus bus. Without
// a bus or without the service nothing happens and nothing is reported. Calls do not block: the
// cookie arrives later, and a release asked for before it came is sent once it arrives.
class TScreenSaver : public QObject {
    Q_OBJECT
public:
    explicit TScreenSaver(QObject* parent = nullptr);  // the session bus
    explicit TScreenSaver(const QDBusConnection& bus, QObject* parent = nullptr);
    ~TScreenSaver() override;

    // Asks the service to keep the screen saver off until UnInhibit; a second call while held or
    // asked for does nothing.
    void Inhibit(const QString& reason);
    void UnInhibit();
    // The service has granted the inhibition and it is not released yet.
    bool Held() const { return held_; }

signals:
    // The service answered an Inhibit (granted or refused); for callers that wait on it.
    void Answered();

private:
    void Release();

    QDBusConnection bus_;
    bool wanted_ = false;
    bool pending_ = false;
    bool held_ = false;
    uint32_t cookie_ = 0;
};
