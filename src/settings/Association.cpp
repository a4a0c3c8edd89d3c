// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/Association.h"

#include "platform/Paths.h"
#include "settings/MimeApps.h"

#include "embedded/MimePackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace association {

namespace {

constexpr char ShowArgument[] = "show";
constexpr int DatabaseUpdateMilliseconds = 30000;

std::string DataFolder(const char* relative)
{
    return paths::FromQString(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) + "/" + relative;
}

std::string MimeFolder()
{
    return DataFolder("mime");
}
std::string PackagesFolder()
{
    return DataFolder("mime/packages");
}
std::string ApplicationsFolder()
{
    return DataFolder("applications");
}
std::string MimeAppsFile()
{
    return paths::FromQString(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) +
           "/mimeapps.list";
}

// A folder we may write into, made when missing.
bool UsableFolder(const std::string& folder)
{
    const QString path = paths::ToDisplay(folder);
    if (!QDir().mkpath(path)) return false;
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

// An argument of an Exec value by the desktop-entry rules: quoted only when it holds a reserved
// character, since simpler launchers (xdg-open without a desktop) split Exec at blanks and take
// quotes literally; inside quotes the characters that stay special there are escaped. "%" is
// doubled either way, so no path is taken for a field code.
std::string ExecArgument(const std::string& argument)
{
    const bool quoted = argument.empty() || argument.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string::npos;
    std::string written = quoted ? "\"" : "";
    for (const char c : argument) {
        if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\')) written += '\\';
        if (c == '%') written += '%';
        written += c;
    }
    return quoted ? written + "\"" : written;
}

// A desktop entry's string value: backslashes and control characters escaped, so the entry
// reads back as the text that was meant.
std::string EscapedValue(const std::string& value)
{
    std::string escaped;
    for (const char c : value) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string DesktopEntry(const std::string& name, const std::string& exec)
{
    // Not shown in menus: these entries open lists; the program's own entry starts it.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           name +
           "\n"
           "Icon=com.orvessa.Glimora\n"
           "Exec=" +
           EscapedValue(exec) +
           "\n"
           "MimeType=" +
           MimeType +
           ";\n"
           "NoDisplay=true\n"
           "Terminal=false\n";
}

std::string ReadIfPresent(const std::string& path)
{
    QFile file(paths::ToDisplay(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

void RunTool(const char* tool, const std::string& folder)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) return;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, {paths::ToDisplay(folder)});
    if (!process.waitForFinished(DatabaseUpdateMilliseconds)) process.kill();
}

// The caches the desktop reads instead of the packages and entries themselves.
void UpdateDatabases()
{
    if (paths::DirectoryExists(MimeFolder())) RunTool("update-mime-database", MimeFolder());
    if (paths::DirectoryExists(ApplicationsFolder())) RunTool("update-desktop-database", ApplicationsFolder());
}

bool Remove(const std::string& path)
{
    return QFile::remove(paths::ToDisplay(path));
}

}  // namespace

std::string ExecLine(const std::string& executablePath, const std::string& extraArgument)
{
    std::string line = ExecArgument(executablePath) + " %f";
    if (!extraArgument.empty()) line += " " + extraArgument;
    return line;
}

bool IsRegistered()
{
    return paths::FileExists(ApplicationsFolder() + "/" + ShowEntry);
}

void Register(const std::string& executablePath)
{
    if (!UsableFolder(PackagesFolder())) return;
    paths::WriteFileAtomically(PackagesFolder() + "/" + PackageFile, MimePackage);
    if (UsableFolder(ApplicationsFolder())) {
        paths::WriteFileAtomically(ApplicationsFolder() + "/" + OpenEntry,
                                   DesktopEntry("Glimora", ExecLine(executablePath)));
        paths::WriteFileAtomically(ApplicationsFolder() + "/" + ShowEntry,
                                   DesktopEntry("Glimora slide show", ExecLine(executablePath, ShowArgument)));
        if (UsableFolder(paths::ExtractFilePath(MimeAppsFile())))
            paths::WriteFileAtomically(MimeAppsFile(),
                                       mimeapps::SetDefault(ReadIfPresent(MimeAppsFile()), MimeType, OpenEntry));
    }
    UpdateDatabases();
}

void Unregister()
{
    bool changed = Remove(ApplicationsFolder() + "/" + OpenEntry);
    changed = Remove(ApplicationsFolder() + "/" + ShowEntry) || changed;
    changed = Remove(PackagesFolder() + "/" + PackageFile) || changed;
    const std::string defaults = ReadIfPresent(MimeAppsFile());
    const std::string cleared = mimeapps::RemoveDefault(defaults, MimeType, OpenEntry);
    if (cleared != defaults) {
        try {
            paths::WriteFileAtomically(MimeAppsFile(), cleared);
        } catch (const std::exception&) {
            // A default that cannot be taken away stays, like a key that cannot be deleted.
        }
    }
    if (changed) UpdateDatabases();
}

}  // namespace association
