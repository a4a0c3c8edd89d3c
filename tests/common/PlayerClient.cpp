// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/PlayerClient.h"

#include "platform/Mpris.h"

namespace {

const QString Path = "/org/mpris/MediaPlayer2";
const QString PlayerInterface = "org.mpris.MediaPlayer2.Player";

}  // namespace

namespace playerclient {

std::optional<QString> Call(const PrivateBus& bus, const QString& method)
{
    return bus.Gdbus({"call", "--dest", TMprisPlayer::ServiceName(), "--object-path", Path, "--method",
                      "org.mpris.MediaPlayer2." + method});
}

std::string Property(const PrivateBus& bus, const QString& interface, const QString& name)
{
    return bus
        .Gdbus({"call", "--dest", TMprisPlayer::ServiceName(), "--object-path", Path, "--method",
                "org.freedesktop.DBus.Properties.Get", interface, name})
        .value_or(QString())
        .toStdString();
}

}  // namespace playerclient

bool TPlayerChanges::Listen(QDBusConnection& watch)
{
    return watch.connect(TMprisPlayer::ServiceName(), Path, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                         this, SLOT(Changed(QString, QVariantMap, QStringList)));
}

std::vector<bool> TPlayerChanges::Flags(const QString& name) const
{
    std::vector<bool> told;
    for (const QVariantMap& changed : changes)
        if (changed.contains(name)) told.push_back(changed.value(name).toBool());
    return told;
}

void TPlayerChanges::Changed(const QString& interface, const QVariantMap& changed, const QStringList&)
{
    if (interface == PlayerInterface) changes.push_back(changed);
}
