// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Registry.h"

#include "platform/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// "\Software\Orvessa\Glimora" -> "Orvessa/Glimora"; "\Software\Orvessa\" -> "Orvessa".
QString RelativeName(const QString& key)
{
    QString name = key;
    name.replace('\\', '/');
    if (name.startsWith("/Software/", Qt::CaseInsensitive)) name = name.mid(int(qstrlen("/Software/")));
    while (name.endsWith('/')) name.chop(1);
    while (name.startsWith('/')) name.remove(0, 1);
    return name;
}

// Qt's own INI reader lets one damaged line spoil others: "[Notes" takes every following value
// into a section of that name, an open quote or a closing backslash runs on into the next
// lines, and the first reader of such a file is told only that it is damaged. Here every line
// stands alone, so a damaged line costs that line and nothing more.
bool ReadLines(QIODevice& device, QSettings::SettingsMap& map)
{
    QString section;
    for (const QByteArray& raw : device.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#')) continue;
        if (line.startsWith('[')) {
            // A header without its closing bracket is skipped: the values after it stay where they were.
            if (line.endsWith(']')) section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0) continue;
        const QString name = line.left(equals).trimmed();
        const bool general = section.isEmpty() || section.compare("General", Qt::CaseInsensitive) == 0;
        map.insert(general ? name : section + "/" + name, line.mid(equals + 1).trimmed());
    }
    return true;
}

bool WriteLines(QIODevice& device, const QSettings::SettingsMap& map)
{
    QString general = "[General]\n";
    QMap<QString, QString> sections;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const qsizetype slash = it.key().indexOf('/');
        const QString line = it.key().mid(slash + 1) + "=" + it.value().toString() + "\n";
        if (slash < 0)
            general += line;
        else
            sections[it.key().left(slash)] += line;
    }
    QString text = general;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) text += "\n[" + it.key() + "]\n" + it.value();
    return device.write(text.toUtf8()) >= 0;
}

QSettings::Format SettingsFormat()
{
    static const QSettings::Format format = QSettings::registerFormat("conf", ReadLines, WriteLines);
    return format;
}

}  // namespace

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

QString TRegistry::FileOfKey(const QString& key)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" + RelativeName(key) + ".conf";
}

bool TRegistry::KeyExists(const QString& key) const
{
    return QFileInfo(FileOfKey(key)).isFile();
}

bool TRegistry::OpenKey(const QString& key, bool canCreate)
{
    const QString file = FileOfKey(key);
    if (!QFileInfo(file).isFile()) {
        if (!canCreate || !QDir().mkpath(QFileInfo(file).absolutePath())) return false;
    } else if (!QFileInfo(file).isReadable()) {
        return false;
    }
    settings_ = std::make_unique<QSettings>(file, SettingsFormat());
    return true;
}

int TRegistry::ReadInteger(const QString& name) const
{
    bool ok = false;
    const int value = ReadString(name).trimmed().toInt(&ok);
    if (!ok) throw Exception("Invalid data type for '" + name.toStdString() + "'");
    return value;
}

void TRegistry::WriteInteger(const QString& name, int value)
{
    WriteValue(name, value);
}

QString TRegistry::ReadString(const QString& name) const
{
    if (!settings_ || settings_->status() != QSettings::NoError || !settings_->contains(name))
        throw Exception("Invalid data type for '" + name.toStdString() + "'");
    return settings_->value(name).toString();
}

void TRegistry::WriteString(const QString& name, const QString& value)
{
    // One line each: a line break would end the value and begin a line of its own in the file.
    if (value.contains('\n') || value.contains('\r'))
        throw Exception("Failed to set data for '" + name.toStdString() + "'");
    WriteValue(name, value);
}

void TRegistry::WriteValue(const QString& name, const QVariant& value)
{
    if (!settings_) throw Exception("Failed to set data for '" + name.toStdString() + "'");
    settings_->setValue(name, value);
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        throw Exception("Failed to set data for '" + name.toStdString() + "'");
}
