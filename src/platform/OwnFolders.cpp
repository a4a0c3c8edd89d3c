// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/OwnFolders.h"

#include "platform/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace ownfolders {

namespace {

constexpr mode_t kPrivate = 0700;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A missing part is made private, as the base-directory rules ask of what a program makes there.
Descriptor OpenUsersFolder(const std::string& path)
{
    Descriptor folder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder || errno != ENOENT) return folder;
    paths::MakePrivateFolders(path);
    return Descriptor(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

}  // namespace

Descriptor OpenFolder(int parent, const std::string& name)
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

Descriptor OpenPrivateFolder(const std::string& path)
{
    std::string own = path;
    while (own.size() > 1 && own.ends_with('/')) own.pop_back();
    const std::string name = paths::ExtractFileName(own);
    if (name.empty() || name == "." || name == ".." || paths::HoldsNul(own)) return Descriptor();
    const std::string above = paths::ExtractFilePath(own);
    const Descriptor parent = OpenUsersFolder(above.empty() ? "./" : above);
    if (!parent) return Descriptor();
    Descriptor folder = OpenFolder(parent.get(), name);
    struct stat info {};
    if (!folder || fstat(folder.get(), &info) != 0 ||
        ((info.st_mode & 077) != 0 && fchmod(folder.get(), kPrivate) != 0))
        return Descriptor();
    return folder;
}

}  // namespace ownfolders
