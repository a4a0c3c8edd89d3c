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
    settings_ = std::make_unique<QSettings>(file, QSettings::IniFormat);
    return true;
}

int TRegistry::ReadInteger(const QString& name) const
{
    if (!settings_ || settings_->status() != QSettings::NoError || !settings_->contains(name))
        throw Exception("Invalid data type for '" + name.toStdString() + "'");
    bool ok = false;
    const int value = settings_->value(name).toString().trimmed().toInt(&ok);
    if (!ok) throw Exception("Invalid data type for '" + name.toStdString() + "'");
    return value;
}

void TRegistry::WriteInteger(const QString& name, int value)
{
    if (!settings_) throw Exception("Failed to set data for '" + name.toStdString() + "'");
    if (settings_->status() == QSettings::FormatError) {
        // A damaged file is replaced by a good one rather than left to block every write.
        const QString file = settings_->fileName();
        settings_.reset();
        QFile::remove(file);
        settings_ = std::make_unique<QSettings>(file, QSettings::IniFormat);
    }
    settings_->setValue(name, value);
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        throw Exception("Failed to set data for '" + name.toStdString() + "'");
}
