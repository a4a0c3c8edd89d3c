// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/CacheFolders.h"

#include "platform/OwnFolders.h"

namespace cachefolders {

Descriptor OpenFolderOf(const std::string& cacheRoot, const std::string& fullPath)
{
    // Folders made before the cache was private may be open to others; closing "GLMcache" shuts
    // every one of them.
    Descriptor folder = ownfolders::OpenPrivateFolder(cacheRoot + "GLMcache");
    if (!folder) return Descriptor();
    const size_t nameStart = fullPath.rfind('/') + 1;
    for (size_t start = 1; start < nameStart;) {
        const size_t end = fullPath.find('/', start);
        folder = ownfolders::OpenFolder(folder.get(), fullPath.substr(start, end - start));
        if (!folder) return Descriptor();
        start = end + 1;
    }
    return folder;
}

}  // namespace cachefolders
