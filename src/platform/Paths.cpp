// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Paths.h"

#include "platform/Descriptor.h"
#include "platform/Exception.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace paths {

namespace {

// Path arithmetic and small file queries on byte strings, where "/" is the only separator. The
// name helpers work on the text alone: LowerFileExt and ChangeFileExtToNone build on
// ExtractFileExt, which itself builds on ExtractFileName, so a change to how the last "/" or "."
// is found reaches them all. ExpandFileName reads the current directory only for a relative path,
// and the two user folders come from the environment at each call. Calls that hand a caller's path
// to the system for a file check or a read first refuse one holding a NUL byte. Nothing is cached
// here, so no order of calls is needed.
std::string CurrentDirectory()
{
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

}  // namespace

std::string ExpandFileName(const std::string& path)
{
    // An empty path becomes the current directory plus "/", so absolute is never empty and back()
    // below is valid.
    const std::string absolute = (!path.empty() && path[0] == '/') ? path : CurrentDirectory() + "/" + path;
    std::vector<std::string> parts;
    size_t start = 0;
    // "<=" allows one last, empty part after a closing "/"; it is skipped below, and start then
    // passes the end.
    while (start <= absolute.size()) {
        size_t end = absolute.find('/', start);
        if (end == std::string::npos) end = absolute.size();
        const std::string part = absolute.substr(start, end - start);
        if (part == "..") {
            // ".." at the root has nothing to drop and stays at the root. "/a/./b/../c/" leaves
            // the parts a and c, and gives "/a/c/".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result;
    for (const auto& part : parts) result += "/" + part;
    // A path that names a folder keeps its closing separator: it matters to the list format.
    const bool endsAsFolder = absolute.back() == '/' || absolute.ends_with("/.") || absolute.ends_with("/..");
    // With no parts left the result is the root itself, "/".
    if (result.empty() || endsAsFolder) result += "/";
    return result;
}

std::string ExtractFilePath(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExtractFileName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ExtractFileExt(const std::string& path)
{
    // Only the name part is searched, so the dot in "/a.b/c" gives no extension. A name such as
    // ".abc" is all extension.
    const std::string name = ExtractFileName(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string LowerFileExt(const std::string& path)
{
    return ToLower(ExtractFileExt(path));
}

std::string ChangeFileExtToNone(const std::string& path)
{
    // Cuts by length from the end, so the folder part stays: "/a/b.txt" loses 4 bytes and gives
    // "/a/b".
    return path.substr(0, path.size() - ExtractFileExt(path).size());
}

std::string ToLower(std::string text)
{
    // Bytes outside A to Z pass unchanged, whatever the locale, so UTF-8 sequences stay intact.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

namespace {

// A base folder of the user's: the variable when it names an absolute path, else home + fallback.
std::string UserBaseFolder(const char* variable, const char* fallback)
{
    const char* set = std::getenv(variable);
    // The base directory rules ignore a relative setting.
    std::string folder = set != nullptr && set[0] == '/' ? std::string(set) : std::string();
    if (folder.empty()) {
        const char* home = std::getenv("HOME");
        folder = std::string(home != nullptr ? home : "") + fallback;
    }
    if (!folder.ends_with('/')) folder += '/';
    return folder;
}

}  // namespace

std::string UserCacheFolder()
{
    return UserBaseFolder("XDG_CACHE_HOME", "/.cache");
}

std::string UserStateFolder()
{
    return UserBaseFolder("XDG_STATE_HOME", "/.local/state");
}

void MakePrivateFolders(const std::string& path)
{
    // The search starts at 1 to pass over the root's own "/". "/a/b/c" makes "/a" and then "/a/b",
    // parents first; "c" is not made, as no "/" follows it. The result of mkdir is not looked at,
    // so an existing folder is no obstacle and a failure shows only when the folder is used.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
}

bool HoldsNul(const std::string& path)
{
    return path.find('\0') != std::string::npos;
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    // The NUL test must come first, as c_str() would end the name at the NUL and stat would answer
    // for another file.
    return !HoldsNul(path) && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DirectoryExists(const std::string& path)
{
    struct stat info {};
    return !HoldsNul(path) && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string Shortened(std::string_view first, std::string_view second)
{
    static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
    const size_t size = first.size() + second.size();
    // Reads the two pieces as one run of bytes without joining them first.
    const auto at = [&](size_t index) { return index < first.size() ? first[index] : second[index - first.size()]; };
    const auto copy = [&](size_t from, size_t to) {
        std::string part;
        for (size_t i = from; i < to; ++i) part += at(i);
        return part;
    };
    if (size <= ShortenedBytes) return copy(0, size);
    // In UTF-8 each byte of the form 10xxxxxx continues a character, so a cut just before one
    // would split it.
    const auto continues = [&](size_t index) { return (static_cast<unsigned char>(at(index)) & 0xC0) == 0x80; };
    // (160 - 3) / 2 is 78, so head, ellipsis and tail take at most 159 bytes. For 200 ASCII bytes
    // the head is 0 to 78 and the tail 122 to 200. Moving a cut off a continuation byte shortens
    // its side, so the limit holds.
    const size_t keep = (ShortenedBytes - kEllipsis.size()) / 2;
    // Neither cut may fall inside a character.
    size_t headEnd = keep;
    while (headEnd > 0 && continues(headEnd)) --headEnd;
    size_t tailStart = size - keep;
    while (tailStart < size && continues(tailStart)) ++tailStart;
    return copy(0, headEnd) + std::string(kEllipsis) + copy(tailStart, size);
}

QString ShownPath(std::string_view path)
{
    return ToDisplay(Shortened(path));
}

QString ToDisplay(const std::string& bytes)
{
    return QString::fromLocal8Bit(bytes.data(), qsizetype(bytes.size()));
}

std::string FromQString(const QString& text)
{
    const QByteArray bytes = QFile::encodeName(text);
    return std::string(bytes.constData(), size_t(bytes.size()));
}

namespace {

// Reads the file open gave (or fails as it left errno, when fd is -1), naming path in an error.
std::optional<ReadEnd> ReadOpened(int fd, const std::string& path, const std::function<bool(std::string_view)>& take)
{
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw Exception("Cannot read file " + Shortened(path) + ": " + std::strerror(errno));
    }
    const Descriptor file(fd);
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n == 0) return ReadEnd::Whole;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadEnd::Failed;
        if (!take(std::string_view(buffer.data(), size_t(n)))) return ReadEnd::Stopped;
    }
}

}  // namespace

std::optional<ReadEnd> ReadRegularFile(const std::string& path, const std::function<bool(std::string_view)>& take)
{
    if (HoldsNul(path)) return std::nullopt;
    // Without blocking, so that a FIFO given for a file cannot hold the program up.
    return ReadOpened(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), path, take);
}

std::optional<ReadEnd> ReadRegularFileAt(int folder, const std::string& name,
                                         const std::function<bool(std::string_view)>& take, const std::string& shown)
{
    if (name.empty() || name.find('/') != std::string::npos || HoldsNul(name)) return std::nullopt;
    const int fd = openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    // A link, never followed here, is no regular file either.
    if (fd < 0 && errno == ELOOP) return std::nullopt;
    return ReadOpened(fd, shown, take);
}

}  // namespace paths
