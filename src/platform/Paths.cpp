#include "platform/Paths.h"

#include "platform/Exception.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace paths {

namespace {

std::string CurrentDirectory()
{
    std::vector<char> buffer(4096);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return "/";
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

std::string SystemError(const std::string& what, const std::string& path, int error)
{
    return what + " " + path + ". " + std::strerror(error);
}

// The process's file mode mask. Reading it means setting it for a moment, which would race with
// other threads writing files (one of them could restore a mask of 0 for good); nothing in the
// program changes the mask, so it is read once.
mode_t FileModeMask()
{
    static const mode_t mask = [] {
        const mode_t current = umask(0);
        umask(current);
        return current;
    }();
    return mask;
}

}  // namespace

std::string ExpandFileName(const std::string& path)
{
    const std::string absolute = (!path.empty() && path[0] == '/') ? path : CurrentDirectory() + "/" + path;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= absolute.size()) {
        size_t end = absolute.find('/', start);
        if (end == std::string::npos) end = absolute.size();
        const std::string part = absolute.substr(start, end - start);
        if (part == "..") {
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
    const std::string name = ExtractFileName(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string ChangeFileExtToNone(const std::string& path)
{
    return path.substr(0, path.size() - ExtractFileExt(path).size());
}

std::string ToLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

std::string UserCacheFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // The base directory rules ignore a relative setting.
    std::string folder = cache != nullptr && cache[0] == '/' ? std::string(cache) : std::string();
    if (folder.empty()) {
        const char* home = std::getenv("HOME");
        folder = std::string(home != nullptr ? home : "") + "/.cache";
    }
    if (!folder.ends_with('/')) folder += '/';
    return folder;
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ReadableFileExists(const std::string& path)
{
    return FileExists(path) && access(path.c_str(), R_OK) == 0;
}

bool DirectoryExists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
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

void WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    // Write through a link to its target, as an editor would, rather than replacing the link.
    std::string target = path;
    if (char* real = realpath(path.c_str(), nullptr)) {
        target = real;
        free(real);
    }
    struct stat existing {};
    const bool replacing = stat(target.c_str(), &existing) == 0;
    if (replacing && S_ISDIR(existing.st_mode)) throw Exception(SystemError("Cannot create file", path, EISDIR));

    std::string temporary = target + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) throw Exception(SystemError("Cannot create file", path, errno));
    auto fail = [&](int error) {
        close(fd);
        unlink(temporary.c_str());
        throw Exception(SystemError("Cannot write file", path, error));
    };
    if (fchmod(fd, replacing ? (existing.st_mode & 07777) : (0666 & ~FileModeMask())) != 0) fail(errno);
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        written += size_t(n);
    }
    if (fsync(fd) != 0) fail(errno);
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        throw Exception(SystemError("Cannot write file", path, error));
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        throw Exception(SystemError("Cannot create file", path, error));
    }
}

}  // namespace paths
