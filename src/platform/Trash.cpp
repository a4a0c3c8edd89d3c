// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Trash.h"

#include "platform/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace trash {
namespace {

// A trash folder and how its info files name the original: absolute for the home trash, relative
// to the volume's top folder for a volume's trash.
struct Place {
    std::string folder;
    std::string pathBase;  // "" for absolute paths, else the top folder with its final "/"
};

std::string Parent(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

std::optional<dev_t> DeviceOf(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return status.st_dev;
}

// A folder, made with room for this user only when missing.
bool MakeFolder(const std::string& path)
{
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A volume's trash folder of this user, made here or found as a real folder of this user: never a
// link or a folder that another account planted on a shared volume.
bool OwnFolder(const std::string& path)
{
    if (!MakeFolder(path)) return false;
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == getuid();
}

bool MakeFolders(const std::string& path)
{
    if (path == "/" || DeviceOf(path)) return MakeFolder(path);
    return MakeFolders(Parent(path)) && MakeFolder(path);
}

bool MakeTrashFolders(const std::string& folder)
{
    return MakeFolders(folder) && MakeFolder(folder + "/files") && MakeFolder(folder + "/info");
}

std::string DataHome()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return data;
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? std::string(home) + "/.local/share" : std::string();
}

// The device the home trash is or would be on: that of its nearest folder that exists.
std::optional<dev_t> HomeTrashDevice(const std::string& folder)
{
    for (std::string path = folder;; path = Parent(path)) {
        if (const auto device = DeviceOf(path)) return device;
        if (path == "/") return std::nullopt;
    }
}

// The highest folder above the file on the file's own device: its volume's mount point.
std::string TopFolder(const std::string& file, dev_t device)
{
    std::string top = Parent(file);
    while (top != "/") {
        const std::string up = Parent(top);
        if (DeviceOf(up) != device) break;
        top = up;
    }
    return top;
}

std::optional<Place> VolumeTrash(const std::string& file, dev_t device)
{
    const std::string top = TopFolder(file, device);
    const std::string base = top == "/" ? "/" : top + "/";
    const std::string uid = std::to_string(getuid());
    // An administrator's shared .Trash counts only as a sticky folder, never through a link.
    struct stat shared {};
    const std::string sharedTrash = base + ".Trash";
    if (lstat(sharedTrash.c_str(), &shared) == 0 && S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX)) {
        const std::string own = sharedTrash + "/" + uid;
        if (OwnFolder(own) && MakeTrashFolders(own)) return Place{own, base};
    }
    const std::string own = base + ".Trash-" + uid;
    if (OwnFolder(own) && MakeTrashFolders(own)) return Place{own, base};
    return std::nullopt;
}

std::optional<Place> TrashFor(const std::string& file, dev_t device)
{
    const std::string data = DataHome();
    if (!data.empty()) {
        const std::string home = data + "/Trash";
        if (HomeTrashDevice(home) == device) {
            if (MakeTrashFolders(home)) return Place{home, ""};
            return std::nullopt;
        }
    }
    return VolumeTrash(file, device);
}

// Percent-escapes every byte but the unreserved ones and "/", as the info file's Path wants.
std::string EscapePath(const std::string& path)
{
    static const char* const Hex = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~' ||
                           byte == '/';
        if (plain) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += Hex[byte >> 4];
            escaped += Hex[byte & 15];
        }
    }
    return escaped;
}

std::string InfoText(const std::string& originalPath)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    return "[Trash Info]\nPath=" + EscapePath(originalPath) + "\nDeletionDate=" + date + "\n";
}

// "photo.jpg", then "photo.2.jpg", "photo.3.jpg", ...
std::string NameInTrash(const std::string& name, int number)
{
    if (number == 1) return name;
    const size_t dot = name.find_last_of('.');
    const std::string suffix = "." + std::to_string(number);
    if (dot == std::string::npos || dot == 0) return name + suffix;
    return name.substr(0, dot) + suffix + name.substr(dot);
}

bool WriteAll(int file, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(file, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

// Claims a name by creating its info file first (O_EXCL), so two programs trashing files of one
// name at once never take the same one; the info file is complete before the file moves.
bool MoveInto(const Place& place, const std::string& file)
{
    const std::string name = paths::ExtractFileName(file);
    const std::string info = InfoText(place.pathBase.empty() ? file : file.substr(place.pathBase.size()));
    for (int number = 1; number < 10000; ++number) {
        const std::string entry = NameInTrash(name, number);
        const std::string infoPath = place.folder + "/info/" + entry + ".trashinfo";
        const std::string target = place.folder + "/files/" + entry;
        const int infoFile = open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (infoFile < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        struct stat existing {};
        const bool taken = lstat(target.c_str(), &existing) == 0;
        const bool written = !taken && WriteAll(infoFile, info);
        close(infoFile);
        if (taken) {
            unlink(infoPath.c_str());
            continue;
        }
        if (written && rename(file.c_str(), target.c_str()) == 0) return true;
        unlink(infoPath.c_str());
        return false;
    }
    return false;
}

}  // namespace

bool MoveToTrash(const std::string& path)
{
    const std::string file = paths::ExpandFileName(path);
    struct stat status {};
    if (lstat(file.c_str(), &status) != 0) return false;
    // A file's folder must let us take it away; the trash would otherwise keep an info file for it.
    if (access(Parent(file).c_str(), W_OK | X_OK) != 0) return false;
    const auto place = TrashFor(file, status.st_dev);
    return place && MoveInto(*place, file);
}

bool TrashOrDelete(const std::string& path)
{
    return MoveToTrash(path) || unlink(path.c_str()) == 0;
}

}  // namespace trash
