// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/DroppedFiles.h"

#include "imaging/PictureKind.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "slides/SlideList.h"

#include <dirent.h>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace droppedfiles {

std::vector<std::string> FolderPictures(const std::string& folder, bool everyKind)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) throw Exception("Cannot read folder " + folder + ": " + std::strerror(errno));
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (everyKind ? picturekind::OfName(name) != picturekind::Kind::None : paths::LowerFileExt(name) == ".jpg")
            names.push_back(name);
    }
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    std::vector<std::string> pictures = InFolderOrder(std::move(names));
    for (std::string& picture : pictures) picture.insert(0, prefix);
    return pictures;
}

std::vector<std::string> InFolderOrder(std::vector<std::string> names)
{
    struct Found {
        QString key;
        std::string name;
    };
    std::vector<Found> found;
    found.reserve(names.size());
    // The key must be made first: braces evaluate left to right, so the name is still whole when
    // ToDisplay reads it and is moved only afterwards.
    for (std::string& name : names) found.push_back({paths::ToDisplay(name).toUpper(), std::move(name)});
    // Names equal but for case cannot stand side by side there; here their bytes decide.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // "b.jpg" follows "A.jpg", since B comes after A; "A.jpg" and "a.jpg" share a key, and the
        // smaller byte of "A" puts it first.
        const int order = QString::compare(a.key, b.key, Qt::CaseSensitive);
        return order != 0 ? order < 0 : a.name < b.name;
    });
    std::vector<std::string> ordered;
    ordered.reserve(found.size());
    for (Found& f : found) ordered.push_back(std::move(f.name));
    return ordered;
}

bool ListCanHold(const std::string& path)
{
    // Line breaks are tested apart from the round trip through ExtractSlidePath, which must give
    // back the very same path.
    return path.find_first_of("\r\n") == std::string::npos && ExtractSlidePath(path) == path;
}

}  // namespace droppedfiles
