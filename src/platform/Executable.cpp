// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Executable.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace executable {

std::string Path()
{
    // Qt needs the application object to exist before it can tell this path.
    return paths::FromQString(QCoreApplication::applicationFilePath());
}

std::string Folder()
{
    return paths::ExtractFilePath(Path());
}

std::string DataFolder(const std::string& kind)
{
    return DataFolderFor(Folder(), kind);
}

std::string DataFolderFor(const std::string& executableFolder, const std::string& kind)
{
    const QString name = paths::ToDisplay(kind);
    QStringList candidates = {paths::ToDisplay(executableFolder) + name,
                              paths::ToDisplay(executableFolder) + GLIMORA_SHARE_FROM_BIN "/" + name};
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        candidates << data + "/glimora/" + name;
    // The first existing directory wins; a plain file of that name is passed over. cleanPath
    // resolves the parent steps and drops a closing slash, so one is added back: /a/bin/../b
    // becomes /a/b/.
    for (const QString& candidate : candidates)
        if (QFileInfo(candidate).isDir()) return paths::FromQString(QDir::cleanPath(candidate)) + "/";
    return {};
}

std::string StoredName(const std::string& path)
{
    // Matched without regard to case, as a directory search would, so the stored spelling wins.
    const QString wanted = paths::ToDisplay(paths::ExtractFileName(path));
    // A bare file name has no folder part and is looked for in the current directory.
    const QDir folder(paths::ToDisplay(paths::ExtractFilePath(path).empty() ? "." : paths::ExtractFilePath(path)));
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The exact spelling is sought through the whole listing first: a folder may hold both Show
    // and show, and a single caseless pass could return the wrong one.
    for (const QString& entry : entries)
        if (entry == wanted) return paths::FromQString(entry);
    for (const QString& entry : entries)
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0) return paths::FromQString(entry);
    return {};
}

}  // namespace executable
