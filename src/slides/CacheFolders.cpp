// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/CacheFolders.h"

#include "platform/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace cachefolders {

namespace {

constexpr mode_t kPrivate = 0700;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The user's own cache folder is taken as the user set it up, links included; a missing part of it
// is made private, as the base-directory rules ask.
Descriptor OpenRoot(const std::string& root)
{
    Descriptor folder(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder || errno != ENOENT) return folder;
    paths::MakePrivateFolders(root);
    return Descriptor(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// The folder name inside parent: made when missing, made in place of a link. Another thread or
// program making it at the same moment is no failure.
Descriptor OpenStep(int parent, const std::string& name)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        Descriptor folder(openat(parent, name.c_str(), kFolderFlags));
        if (folder) {
            struct stat info {};
            if (fstat(folder.get(), &info) != 0 || info.st_uid != geteuid()) return Descriptor();
            return folder;
        }
        if (errno == ELOOP || errno == ENOTDIR) {
            struct stat found {};
            if (fstatat(parent, name.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(found.st_mode) ||
                unlinkat(parent, name.c_str(), 0) != 0)
                return Descriptor();
        } else if (errno != ENOENT) {
            return Descriptor();
        }
        if (mkdirat(parent, name.c_str(), kPrivate) != 0 && errno != EEXIST) return Descriptor();
    }
    return Descriptor();
}

}  // namespace

Descriptor OpenFolderOf(const std::string& cacheRoot, const std::string& fullPath)
{
    const Descriptor root = OpenRoot(cacheRoot);
    if (!root) return Descriptor();
    Descriptor folder = OpenStep(root.get(), "GLMcache");
    if (!folder) return Descriptor();
    // Folders made before the cache was private may be open to others; closing this one shuts
    // every one of them.
    struct stat info {};
    if (fstat(folder.get(), &info) != 0 || ((info.st_mode & 077) != 0 && fchmod(folder.get(), kPrivate) != 0))
        return Descriptor();
    const size_t nameStart = fullPath.rfind('/') + 1;
    for (size_t start = 1; start < nameStart;) {
        const size_t end = fullPath.find('/', start);
        folder = OpenStep(folder.get(), fullPath.substr(start, end - start));
        if (!folder) return Descriptor();
        start = end + 1;
    }
    return folder;
}

}  // namespace cachefolders
