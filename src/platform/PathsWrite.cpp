// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing whole files: through a temporary beside the target, renamed over it once every byte is
// on disk. Special files are written into, and a folder that takes no new file is worked around.
#include "platform/Paths.h"

#include "platform/Descriptor.h"
#include "platform/Exception.h"
#include "platform/WriteCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <random>
#include <unordered_set>

namespace paths {

namespace {

// Temporaries are hidden, short (a list name of 255 bytes still leaves room for them) and
// recognisable, so that one left by a crash can be found and removed later.
constexpr char kTemporaryPrefix[] = ".glimora-";
constexpr size_t kTemporaryRandom = 6;

[[noreturn]] void Fail(const char* what, const std::string& path, int error)
{
    // A message is a C string too: a NUL in the path is spelled out so the reason still shows.
    std::string shown;
    for (char c : path) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    throw Exception(std::string(what) + " " + Shortened(shown) + ": " + std::strerror(error));
}

// A reader that goes away turns a write into EPIPE instead of a signal that ends the program.
class SigpipeHeld {
public:
    SigpipeHeld()
    {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe, &previous_);
    }
    ~SigpipeHeld()
    {
        sigset_t pending;
        sigpending(&pending);
        if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            const timespec now{0, 0};
            sigtimedwait(&pipe, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

private:
    sigset_t previous_;
    bool wasPending_ = false;
};

void WriteAll(int fd, const std::string& bytes, const std::string& path, off_t offset = -1)
{
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = offset < 0
                              ? write(fd, bytes.data() + written, bytes.size() - written)
                              : pwrite(fd, bytes.data() + written, bytes.size() - written, offset + off_t(written));
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot write file", path, errno);
        }
        written += size_t(n);
    }
}

// Where a save lands: a symbolic link's target, so the link stays a link as an editor keeps it.
// A link that leads nowhere, or round in a loop, is an error rather than a file put in its place.
std::string Destination(const std::string& path)
{
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0) {
        if (errno == ENOENT) return path;
        Fail("Cannot create file", path, errno);
    }
    if (!S_ISLNK(link.st_mode)) return path;
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) Fail("Cannot create file", path, errno);
    std::string target = real;
    free(real);
    return target;
}

// FIFOs and devices are written into: replacing them would put a plain file where the user
// expects a pipe or a device. Opening without blocking makes a FIFO with no reader an error.
void WriteIntoSpecialFile(const std::string& target, const std::string& bytes, const std::string& path)
{
    Descriptor fd(open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) Fail("Cannot write file", path, errno);
    // Once a reader is there, a full pipe waits for it rather than failing.
    fcntl(fd.get(), F_SETFL, fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    {
        SigpipeHeld held;
        WriteAll(fd.get(), bytes, path);
    }
    if (fd.Close() != 0) Fail("Cannot write file", path, errno);
}

// For a file the user may write in a folder that takes no new file: not whole-or-nothing, so only
// then. The room is taken first, so a full disk fails before any byte of the old list changes.
void WriteInPlace(const std::string& target, const std::string& bytes, const std::string& path, int folderError)
{
    Descriptor fd(open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (!fd) Fail("Cannot create file", path, folderError);
    struct stat info {};
    if (fstat(fd.get(), &info) == 0 && off_t(bytes.size()) > info.st_size &&
        fallocate(fd.get(), 0, 0, off_t(bytes.size())) != 0 && errno != EOPNOTSUPP)
        Fail("Cannot write file", path, errno);
    WriteAll(fd.get(), bytes, path, 0);
    if (ftruncate(fd.get(), off_t(bytes.size())) != 0 || fsync(fd.get()) != 0) Fail("Cannot write file", path, errno);
    if (fd.Close() != 0) Fail("Cannot write file", path, errno);
}

bool IsTemporaryName(const char* name)
{
    return std::strncmp(name, kTemporaryPrefix, sizeof kTemporaryPrefix - 1) == 0 &&
           std::strlen(name) == sizeof kTemporaryPrefix - 1 + kTemporaryRandom;
}

std::string RandomTemporaryName()
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string name = kTemporaryPrefix;
    for (size_t i = 0; i < kTemporaryRandom; ++i) name += kLetters[pick(random)];
    return name;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A temporary of ours in a folder, removed again unless it was renamed over the target.
struct Temporary {
    int folder = -1;
    Descriptor fd;
    std::string name;  // "" while the file is anonymous
    bool renamed = false;
    ~Temporary()
    {
        if (!renamed && !name.empty()) unlinkat(folder, name.c_str(), 0);
    }
};

// A file with no name until it is whole, so a crash while writing leaves nothing behind. Empty
// when the file system (or the kernel) has no anonymous files, or there is no /proc to name one.
Descriptor CreateAnonymous(int folder, mode_t mode, int& error)
{
    error = 0;
    if (access("/proc/self/fd", X_OK) != 0) return Descriptor();
    Descriptor fd(openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (!fd && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) error = errno;
    return fd;
}

// A new file under a free temporary name, locked. Between its making and its lock a sweep may
// take it for a crash's and remove it; then it is made again. The kernel applies the umask.
void CreateNamed(Temporary& temporary, mode_t mode, int& error)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = RandomTemporaryName();
        Descriptor fd(openat(temporary.folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!fd) {
            if (errno == EEXIST) continue;
            break;
        }
        flock(fd.get(), LOCK_EX);
        struct stat made {};
        struct stat named {};
        if (fstat(fd.get(), &made) == 0 && fstatat(temporary.folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(made, named)) {
            temporary.fd = std::move(fd);
            temporary.name = name;
            return;
        }
    }
    error = errno;
}

// Gives the anonymous file a temporary name beside the target, ready to be renamed over it.
int NameAnonymous(Temporary& temporary)
{
    const std::string self = "/proc/self/fd/" + std::to_string(temporary.fd.get());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = RandomTemporaryName();
        if (AtomicWriteCalls().linkat(AT_FDCWD, self.c_str(), temporary.folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary.name = name;
            return 0;
        }
        if (errno != EEXIST) break;
    }
    return errno;
}

// The sweep of RemoveStaleTemporaries over an open folder, once per run for the folder's name.
void RemoveStaleTemporariesAt(int folderFd, const std::string& folder)
{
    static std::mutex mutex;
    static std::unordered_set<std::string> looked;
    {
        const std::lock_guard lock(mutex);
        if (!looked.insert(folder).second) return;
    }
    const int listed = dup(folderFd);
    DIR* dir = listed >= 0 ? fdopendir(listed) : nullptr;
    if (dir == nullptr) {
        if (listed >= 0) close(listed);
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        if (!IsTemporaryName(entry->d_name)) continue;
        struct stat info {};
        if (fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != geteuid())
            continue;
        Descriptor file(openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!file || flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
        // Only the very file whose lock is held: a writer may have renamed it away meanwhile.
        struct stat held {};
        struct stat named {};
        if (fstat(file.get(), &held) == 0 && fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(held, named))
            unlinkat(folderFd, entry->d_name, 0);
    }
    closedir(dir);
}

// A new file's mode as the umask leaves 0666.
constexpr mode_t kUmaskDecides = ~mode_t(0);

// Puts bytes in place of the folder's entry name (a link there is replaced, never followed) by
// way of a temporary that is renamed over it once every byte is on disk. mode is the file's mode
// exactly, whatever the umask, unless it is kUmaskDecides. 0 when done; the error of making the temporary
// when none could be made, with nothing written; other failures throw, naming shown.
int ReplaceThroughTemporary(int folder, const std::string& name, const std::string& bytes,
                            mode_t mode, const std::string& shown)
{
    int error = 0;
    Temporary temporary;
    temporary.folder = folder;
    const mode_t createMode = mode == kUmaskDecides ? 0666 : mode;
    temporary.fd = CreateAnonymous(folder, createMode, error);
    const bool anonymous = bool(temporary.fd);
    // An anonymous file is locked before it has a name, so no sweep ever takes it for a crash's.
    if (anonymous) flock(temporary.fd.get(), LOCK_EX);
    if (!anonymous && error == 0) CreateNamed(temporary, createMode, error);
    if (!temporary.fd) return error;
    if (mode != kUmaskDecides && fchmod(temporary.fd.get(), mode) != 0) Fail("Cannot write file", shown, errno);
    WriteAll(temporary.fd.get(), bytes, shown);
    if (AtomicWriteCalls().fsync(temporary.fd.get()) != 0) Fail("Cannot write file", shown, errno);
    if (anonymous && (error = NameAnonymous(temporary)) != 0) Fail("Cannot create file", shown, error);
    if (AtomicWriteCalls().renameat(folder, temporary.name.c_str(), folder, name.c_str()) != 0)
        Fail("Cannot create file", shown, errno);
    temporary.renamed = true;
    // The rename is only as lasting as the folder's own record of it; some file systems refuse
    // to sync a folder, and the file itself is on disk already.
    fsync(folder);
    return 0;
}

}  // namespace

WriteCalls& AtomicWriteCalls()
{
    static WriteCalls calls{::fsync, ::linkat, ::renameat};
    return calls;
}

void RemoveStaleTemporaries(const std::string& folder)
{
    const Descriptor folderFd(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd) RemoveStaleTemporariesAt(folderFd.get(), folder);
}

void WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    if (path.empty()) Fail("Cannot create file", path, ENOENT);
    if (HoldsNul(path)) Fail("Cannot create file", path, EINVAL);
    const std::string target = Destination(path);
    struct stat existing {};
    const bool replacing = stat(target.c_str(), &existing) == 0;
    if (replacing && S_ISDIR(existing.st_mode)) Fail("Cannot create file", path, EISDIR);
    if (replacing && !S_ISREG(existing.st_mode)) return WriteIntoSpecialFile(target, bytes, path);

    const std::string folder = ExtractFilePath(target);
    const char* folderName = folder.empty() ? "." : folder.c_str();
    Descriptor folderFd(open(folderName, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that may be written but not read still takes the file; it is neither swept nor synced.
    if (!folderFd && errno == EACCES) folderFd = Descriptor(open(folderName, O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folderFd) Fail("Cannot create file", path, errno);
    RemoveStaleTemporariesAt(folderFd.get(), folder);
    const mode_t mode = replacing ? existing.st_mode & 07777 : kUmaskDecides;
    const int error = ReplaceThroughTemporary(folderFd.get(), ExtractFileName(target), bytes, mode, path);
    if (error == 0) return;
    if (replacing && (error == EACCES || error == EPERM)) return WriteInPlace(target, bytes, path, error);
    Fail("Cannot create file", path, error);
}

void WriteFileAtomicallyAt(int folder, const std::string& name, const std::string& bytes, unsigned mode,
                           const std::string& shown)
{
    if (name.empty() || name.find('/') != std::string::npos || HoldsNul(name)) Fail("Cannot create file", shown, EINVAL);
    RemoveStaleTemporariesAt(folder, ExtractFilePath(shown));
    const int error = ReplaceThroughTemporary(folder, name, bytes, mode, shown);
    if (error != 0) Fail("Cannot create file", shown, error);
}

}  // namespace paths
