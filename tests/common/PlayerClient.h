// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/PrivateBus.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <string>
#include <vector>

// The show's media player as a desktop's controls reach it: gdbus against the test's private bus,
// and the changes the player tells.
namespace playerclient {

// Calls org.mpris.MediaPlayer2.METHOD ("Raise", "Player.Next"): gdbus's output, or nothing when
// the call failed.
std::optional<QString> Call(const PrivateBus& bus, const QString& method);
// What gdbus says of a property of the player, e.g. "(<'Playing'>,)"; empty when it failed.
std::string Property(const PrivateBus& bus, const QString& interface, const QString& name);

}  // namespace playerclient

// Records the PropertiesChanged signals of the player's Player interface, as a desktop's media
// controls hear them.
class TPlayerChanges : public QObject {
    Q_OBJECT
public:
    // Listens through watch, a connection the caller keeps open; false when it cannot.
    bool Listen(QDBusConnection& watch);

    std::vector<QVariantMap> changes;
    // The values told of one boolean property, in the order told.
    std::vector<bool> Flags(const QString& name) const;

public slots:
    void Changed(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
};
