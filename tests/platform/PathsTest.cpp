// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/TestEnvironment.h"
#include "platform/CdRom.h"
#include "platform/Executable.h"
#include "platform/Paths.h"
#include "platform/WriteCalls.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <clocale>
#include <csignal>
#include <functional>
#include <thread>

namespace {

// Tests the handling of path text, the search for a mounted disc, the stored name of the
// executable and, at most length, paths::WriteFileAtomically. The writing tests set up real links,
// modes, FIFOs, locks or a child process, run one save, and then look at the contents, the mode
// and any temporaries left behind. ErrorOf turns an exception into text, so success and failure
// are compared in the same way. Tests that change the file mode mask, the environment or the table
// of write calls put them back, since the whole process shares these.
TEST(Paths, ExpandMakesAbsoluteAndNormalWithoutResolvingLinks)
{
    const std::string cwd = paths::FromQString(QDir::currentPath());
    // Only the text is worked on: x/.. disappears although no such folder exists, and .. at the
    // root stays at the root. A trailing slash is kept, and spaces count as part of the name. The
    // empty path gives the current folder with a slash.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/photos/a.jpg", "/photos/a.jpg"},
        {"/photos//x/../a.jpg", "/photos/a.jpg"},
        {"/photos/./a.jpg", "/photos/a.jpg"},
        {"/../a.jpg", "/a.jpg"},
        {"/photos/", "/photos/"},
        {"a.jpg", cwd + "/a.jpg"},
        {"  a.jpg  ", cwd + "/  a.jpg  "},
        {"../a.jpg", paths::ExtractFilePath(cwd) + "a.jpg"},
        {"", cwd + "/"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(paths::ExpandFileName(in), out) << in;
}

TEST(Paths, SplitsFolderNameAndExtension)
{
    struct Case {
        std::string path, folder, name, ext;
    };
    const std::vector<Case> cases = {
        {"/photos/a.jpg", "/photos/", "a.jpg", ".jpg"}, {"/photos/", "/photos/", "", ""},
        {"a.tar.JPG", "", "a.tar.JPG", ".JPG"},         {"/dot.d/name", "/dot.d/", "name", ""},
        {"/x/.hidden", "/x/", ".hidden", ".hidden"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paths::ExtractFilePath(c.path), c.folder) << c.path;
        EXPECT_EQ(paths::ExtractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(paths::ExtractFileExt(c.path), c.ext) << c.path;
    }
}

TEST(CdRom, FindsTheFirstMountedOpticalDrive)
{
    // The tables have the layout of /proc/mounts: device, mount point, file system type, options.
    // The first match wins, so sr0 comes before sr1. A loop device with a udf disc counts, while a
    // vfat stick does not. A space in a mount point is written there as the octal escape \040 and
    // has to be turned back.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/dev/vda / ext4 rw 0 0\nproc /proc proc rw 0 0\n", ""},
        {"/dev/vda / ext4 rw 0 0\n/dev/sr0 /media/cdrom0 iso9660 ro 0 0\n/dev/sr1 /media/cdrom1 udf ro 0 0\n",
         "/media/cdrom0"},
        {"/dev/sdb1 /media/usb vfat rw 0 0\n/dev/loop3 /mnt/My\\040Disc udf ro 0 0\n", "/mnt/My Disc"},
        {"", ""},
    };
    for (const auto& [table, mountPoint] : cases) EXPECT_EQ(cdrom::FirstMountPointIn(table), mountPoint) << table;
}

TEST(Executable, StoredNameKeepsTheFileSystemsSpelling)
{
    const std::string folder = paths::FromQString(testenv::NewFolder("exe")) + "/";
    testenv::WriteFile(QString::fromStdString(folder + "Glimora2"), "");
    EXPECT_EQ(executable::StoredName(folder + "Glimora2"), "Glimora2");
    // The name is found without regard to case, but the answer is spelled as the folder holds it.
    EXPECT_EQ(executable::StoredName(folder + "glimora2"), "Glimora2");
    EXPECT_EQ(executable::StoredName(folder + "absent"), "");
    // Run on the test program itself, whose path should already have the stored spelling.
    EXPECT_EQ(executable::StoredName(executable::Path()), paths::ExtractFileName(executable::Path()));
}

// Lists the names in a folder that begin like the writer's temporaries. They start with a dot, so
// the Hidden flag is needed to see them at all. QDir sorts by name unless told otherwise, which
// lets a test compare the whole list.
std::vector<QString> Temporaries(const std::string& folder)
{
    std::vector<QString> names;
    for (const QString& name :
         QDir(QString::fromStdString(folder)).entryList({".glimora-*"}, QDir::Files | QDir::Hidden))
        names.push_back(name);
    return names;
}

using testenv::ErrorOf;
// Stands for a call that threw nothing, so an expected success fits in the same column as an
// expected message.
constexpr char kNoError[] = "(no exception)";

TEST(Paths, AtomicWriteLandsWhereTheUserMeantOrSaysWhyNot)
{
    const testenv::ScopedLocale englishErrors(LC_MESSAGES, "C");  // the system error texts below
    const std::string folder = paths::FromQString(testenv::NewFolder("atomic")) + "/";
    const std::string locked = folder + "locked/";
    const std::string name255(255, 'n');
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string path;
        std::string error;            // kNoError when the write succeeds
        std::function<void()> check;  // after the write
        bool ordinary = false;        // written with an ordinary user's rights
    };
    auto contentsOf = [](const std::string& path) { return testenv::ReadFile(QString::fromStdString(path)); };
    auto statOf = [](const std::string& path) {
        struct stat info {};
        lstat(path.c_str(), &info);
        return info;
    };
    auto modeOf = [&](const std::string& path) { return statOf(path).st_mode; };
    ino_t inPlaceInode = 0;
    const std::vector<Case> cases = {
        {"a new file takes the usual mode", [] {}, folder + "new", kNoError,
         [&] {
             EXPECT_EQ(contentsOf(folder + "new"), "bytes");
             EXPECT_EQ(modeOf(folder + "new") & 0777, 0666u & ~0022u);
         }},
        {"a file replaced keeps its mode",
         [&] {
             testenv::WriteFile(QString::fromStdString(folder + "private"), "old");
             chmod((folder + "private").c_str(), 0600);
         },
         folder + "private", kNoError,
         [&] {
             EXPECT_EQ(contentsOf(folder + "private"), "bytes");
             EXPECT_EQ(modeOf(folder + "private") & 0777, 0600u);
         }},
        {"a link is written through and stays a link",
         [&] {
             testenv::WriteFile(QString::fromStdString(folder + "target"), "old");
             symlink("target", (folder + "link").c_str());
         },
         folder + "link", kNoError,
         [&] {
             EXPECT_EQ(contentsOf(folder + "target"), "bytes");
             EXPECT_TRUE(S_ISLNK(modeOf(folder + "link")));
         }},
        {"a link that leads nowhere is not replaced", [&] { symlink("gone", (folder + "dangling").c_str()); },
         folder + "dangling", "Cannot create file " + folder + "dangling: No such file or directory",
         [&] {
             EXPECT_TRUE(S_ISLNK(modeOf(folder + "dangling")));
             EXPECT_FALSE(paths::FileExists(folder + "gone"));
         }},
        {"a link loop",
         [&] {
             symlink("loop2", (folder + "loop1").c_str());
             symlink("loop1", (folder + "loop2").c_str());
         },
         folder + "loop1", "Cannot create file " + folder + "loop1: Too many levels of symbolic links",
         [&] { EXPECT_TRUE(S_ISLNK(modeOf(folder + "loop1"))); }},
        {"a folder", [] {}, folder, "Cannot create file " + folder + ": Is a directory", [] {}},
        {"a missing folder", [] {}, folder + "none/x",
         "Cannot create file " + folder + "none/x: No such file or directory", [] {}},
        {"a NUL cuts no shorter name out of the path", [] {}, folder + std::string("cut\0/x", 6),
         "Cannot create file " + folder + "cut\\0/x: Invalid argument",
         [&] { EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder + "cut"))); }},
        // The longest name a folder can hold leaves no room for a long temporary beside it.
        {"a name of 255 bytes", [] {}, folder + name255, kNoError,
         [&] { EXPECT_EQ(contentsOf(folder + name255), "bytes"); }},
        {"a writable file in a folder that takes no new file is rewritten in place",
         [&] {
             testenv::WriteFile(QString::fromStdString(locked + "list"), std::string(10000, 'o'));
             chmod((locked + "list").c_str(), 0666);
             inPlaceInode = statOf(locked + "list").st_ino;
             chmod(locked.c_str(), 0555);
         },
         locked + "list", kNoError,
         [&] {
             EXPECT_EQ(contentsOf(locked + "list"), "bytes");
             EXPECT_EQ(statOf(locked + "list").st_ino, inPlaceInode);
         },
         true},
        {"no new file in that folder", [] {}, locked + "other",
         "Cannot create file " + locked + "other: Permission denied", [] {}, true},
        {"a FIFO with no reader", [&] { mkfifo((folder + "fifo").c_str(), 0600); }, folder + "fifo",
         "Cannot write file " + folder + "fifo: No such device or address",
         [&] { EXPECT_TRUE(S_ISFIFO(modeOf(folder + "fifo"))); }},
        {"a device is written into", [] {}, "/dev/null", kNoError, [&] { EXPECT_TRUE(S_ISCHR(modeOf("/dev/null"))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        {
            std::optional<testenv::AsOrdinaryUser> ordinary;
            if (c.ordinary) ordinary.emplace();
            EXPECT_EQ(ErrorOf([&] { paths::WriteFileAtomically(c.path, "bytes"); }), c.error);
        }
        c.check();
        EXPECT_TRUE(Temporaries(folder).empty());
        EXPECT_TRUE(Temporaries(locked).empty());
    }
    chmod(locked.c_str(), 0755);
}

TEST(Paths, AtomicWriteFeedsAFifoThatHasAReader)
{
    const testenv::ScopedLocale englishErrors(LC_MESSAGES, "C");  // the system error texts below
    const std::string fifo = paths::FromQString(testenv::NewFolder("fifo")) + "/list.glm";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    paths::WriteFileAtomically(fifo, "through the pipe");
    char buffer[64] = {};
    EXPECT_EQ(read(reader, buffer, sizeof buffer), ssize_t(16));
    EXPECT_EQ(std::string(buffer), "through the pipe");
    close(reader);

    // A reader that leaves while a long list still fills the pipe fails the write; the signal that
    // would end the program is held back.
    const int leaver = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(leaver, 0);
    std::thread leaving([leaver] {
        pollfd ready{leaver, POLLIN, 0};
        poll(&ready, 1, 10000);
        char byte;
        (void)read(leaver, &byte, 1);
        close(leaver);
    });
    EXPECT_EQ(ErrorOf([&] { paths::WriteFileAtomically(fifo, std::string(1 << 20, 'x')); }),
              "Cannot write file " + fifo + ": Broken pipe");
    leaving.join();
    struct stat info {};
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));  // written into, never replaced by a file
}

// A save killed while it writes leaves the old file whole and no temporary behind.
TEST(Paths, AtomicWriteKilledMidwayLeavesNothingBehind)
{
    const std::string folder = paths::FromQString(testenv::NewFolder("killed")) + "/";
    // An anonymous file disappears with the process that holds it. Where the file system has none,
    // a killed save cannot be expected to clean up after itself, so the test is skipped.
    const int probe = open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0) GTEST_SKIP() << "this file system has no anonymous files";
    close(probe);
    testenv::WriteFile(QString::fromStdString(folder + "list.glm"), "old");
    // 64 MiB, which makes it likely that the save is still running when the signal comes.
    const std::string large(64 << 20, 'n');
    int started[2];
    // The child sends one byte through this pipe just before it saves, so the delay below counts
    // from that moment and not from the fork.
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        (void)write(started[1], "s", 1);
        paths::WriteFileAtomically(folder + "list.glm", large);
        // Leaves at once, so the child neither goes on with the parent's tests nor runs its
        // cleanup.
        _exit(0);
    }
    char byte;
    ASSERT_EQ(read(started[0], &byte, 1), 1);
    usleep(20000);
    kill(child, SIGKILL);
    int status = 0;
    // The child has to be gone before the folder is read. Until then it could still be writing or
    // hold its temporary.
    waitpid(child, &status, 0);
    close(started[0]);
    close(started[1]);
    const std::string now = testenv::ReadFile(QString::fromStdString(folder + "list.glm"));
    // The kill may come before or after the new file is put in place, so both whole versions are
    // accepted. Anything between them is a torn file.
    EXPECT_TRUE(now == "old" || now == large) << now.size() << " bytes";
    EXPECT_TRUE(Temporaries(folder).empty());
}

// A temporary left by a killed save is removed by the next save in its folder, however young; one
// still locked by a running writer stays, and so does what is not ours.
TEST(Paths, AtomicWriteRemovesOnlyStaleTemporaries)
{
    const std::string folder = paths::FromQString(testenv::NewFolder("stale")) + "/";
    auto make = [&](const char* name, time_t age) {
        const std::string path = folder + name;
        testenv::WriteFile(QString::fromStdString(path), "half");
        const timespec times[2] = {{time(nullptr) - age, 0}, {time(nullptr) - age, 0}};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
        return path;
    };
    make(".glimora-crash1", 3600);
    make(".glimora-young1", 0);
    const int held = open(make(".glimora-held01", 3600).c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    make(".glimora-longer-name", 3600);  // not a name of ours
    make("holiday.glm", 3600);
    ASSERT_EQ(symlink("holiday.glm", (folder + ".glimora-link01").c_str()), 0);

    paths::WriteFileAtomically(folder + "list.glm", "new");
    EXPECT_EQ(Temporaries(folder),
              (std::vector<QString>{".glimora-held01", ".glimora-link01", ".glimora-longer-name"}));
    EXPECT_TRUE(paths::FileExists(folder + "holiday.glm"));
    close(held);
}

// Each step that puts a written file in place may fail: the save says why, the old list stays as it
// was, and no temporary is left beside it.
TEST(Paths, AtomicWriteFailingAtAnyStepKeepsTheOldFile)
{
    const testenv::ScopedLocale englishErrors(LC_MESSAGES, "C");  // the system error texts below
    struct Restore {
        paths::WriteCalls saved = paths::AtomicWriteCalls();
        ~Restore() { paths::AtomicWriteCalls() = saved; }
    } restore;
    const std::string probeFolder = paths::FromQString(testenv::NewFolder("faults-probe"));
    const int probe = open(probeFolder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    const bool anonymous = probe >= 0 && access("/proc/self/fd", X_OK) == 0;
    if (probe >= 0) close(probe);

    struct Case {
        const char* what;
        std::function<void(paths::WriteCalls&)> fault;
        std::string message;  // after the path
        bool needsAnonymous = false;
    };
    const std::vector<Case> cases{
        {"the flush", [](paths::WriteCalls& calls) { calls.fsync = [](int) { return errno = EIO, -1; }; },
         ": Input/output error"},
        {"the naming",
         [](paths::WriteCalls& calls) {
             calls.linkat = [](int, const char*, int, const char*, int) { return errno = ENOSPC, -1; };
         },
         ": No space left on device", true},
        {"the rename",
         [](paths::WriteCalls& calls) {
             calls.renameat = [](int, const char*, int, const char*) { return errno = EXDEV, -1; };
         },
         ": Invalid cross-device link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsAnonymous && !anonymous) continue;
        const std::string folder = paths::FromQString(testenv::NewFolder("faults")) + "/";
        testenv::WriteFile(QString::fromStdString(folder + "list.glm"), "old");
        c.fault(paths::AtomicWriteCalls());
        const std::string replacing = ErrorOf([&] { paths::WriteFileAtomically(folder + "list.glm", "new"); });
        const std::string making = ErrorOf([&] { paths::WriteFileAtomically(folder + "new.glm", "new"); });
        paths::AtomicWriteCalls() = restore.saved;

        EXPECT_TRUE(replacing.starts_with("Cannot ") && replacing.ends_with(folder + "list.glm" + c.message))
            << replacing;
        EXPECT_TRUE(making.ends_with(folder + "new.glm" + c.message)) << making;
        EXPECT_EQ(testenv::ReadFile(QString::fromStdString(folder + "list.glm")), "old");
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder + "new.glm")));
        EXPECT_TRUE(Temporaries(folder).empty());
    }
}

TEST(Paths, ReadsRegularFilesWholeAndTellsWhyNot)
{
    const testenv::ScopedLocale englishErrors(LC_MESSAGES, "C");  // the system error texts below
    const std::string folder = paths::FromQString(testenv::NewFolder("read")) + "/";
    testenv::WriteFile(QString::fromStdString(folder + "list"), "a\r\nb");
    testenv::WriteFile(QString::fromStdString(folder + "closed"), "secret");
    chmod((folder + "closed").c_str(), 0);
    mkfifo((folder + "fifo").c_str(), 0644);
    struct Case {
        std::string path;
        std::optional<std::string> bytes;  // nothing: no regular file there
        std::string error;
    };
    const std::vector<Case> cases = {
        {folder + "list", "a\r\nb", kNoError},
        {folder + "absent", std::nullopt, kNoError},
        {folder + "list/below", std::nullopt, kNoError},
        {folder, std::nullopt, kNoError},
        {folder + "fifo", std::nullopt, kNoError},  // never waits for a writer
        {folder + std::string("list\0x", 6), std::nullopt, kNoError},
        {folder + "closed", std::nullopt, "Cannot read file " + folder + "closed: Permission denied"},
    };
    testenv::AsOrdinaryUser ordinary;
    for (const Case& c : cases) {
        std::string bytes;
        std::optional<paths::ReadEnd> end;
        EXPECT_EQ(ErrorOf([&] {
                      end = paths::ReadRegularFile(c.path, [&](std::string_view piece) {
                          bytes += piece;
                          return true;
                      });
                  }),
                  c.error)
            << c.path;
        ASSERT_EQ(end.has_value(), c.bytes.has_value()) << c.path;
        if (end) {
            EXPECT_EQ(bytes, *c.bytes);
            EXPECT_EQ(*end, paths::ReadEnd::Whole);
        }
    }
}

TEST(Paths, WritersOnManyThreadsKeepTheFileModeMask)
{
    // Memory-backed when the machine has it: many writes in little time, so a race shows.
    QTemporaryDir memory("/dev/shm/glimora-test-XXXXXX");
    const std::string folder =
        paths::FromQString(memory.isValid() ? memory.path() : testenv::NewFolder("masked")) + "/";
    // The mask belongs to the whole process. If a writer changed it even briefly, files made by
    // other threads at that moment would get the wrong mode.
    const mode_t before = umask(022);
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t)
        writers.emplace_back([&, t] {
            // Thread t writes the names from t * 1000 to t * 1000 + 499, so no two threads share a
            // file.
            for (int i = 0; i < 500; ++i) paths::WriteFileAtomically(folder + std::to_string(t * 1000 + i), "x");
        });
    for (std::thread& writer : writers) writer.join();
    // Puts the old mask back and, in the same call, returns the one in force, which must still be
    // 022.
    EXPECT_EQ(umask(before), mode_t(022));
    struct stat info {};
    // The last file of the last thread: 7 * 1000 + 499. With a mask of 022 the usual 0666 becomes
    // 0644.
    ASSERT_EQ(stat((folder + "7499").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, mode_t(0644));
}

TEST(Paths, UserCacheFolderFollowsTheBaseDirectoryRules)
{
    // The fallback is expected under the home folder of the environment the tests run in.
    const QByteArray home = qgetenv("HOME");
    struct Case {
        std::optional<std::string> cacheHome;  // nothing: unset
        std::string folder;
    };
    // The result ends in exactly one slash, whether or not the setting had one.
    const std::vector<Case> cases = {
        {"/var/cache/me", "/var/cache/me/"},
        {"/var/cache/me/", "/var/cache/me/"},
        // A relative setting is ignored, as is an empty one.
        {"cache", home.toStdString() + "/.cache/"},
        {"", home.toStdString() + "/.cache/"},
        {std::nullopt, home.toStdString() + "/.cache/"},
    };
    for (const Case& c : cases) {
        const testenv::ScopedVariable cacheHome("XDG_CACHE_HOME", c.cacheHome);
        EXPECT_EQ(paths::UserCacheFolder(), c.folder) << c.cacheHome.value_or("(unset)");
    }
}

}  // namespace

// A path in a message keeps its beginning and its end; what a message can show whole stays whole.
TEST(Paths, ShortenedKeepsBothEndsOfALongPath)
{
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string head(78, 'h');
    const std::string tail(78, 't');
    // A 3-byte character astride where the beginning is cut, and one astride where the end is.
    const std::string euro = "\xE2\x82\xAC";
    struct Case {
        const char* what;
        std::string first;
        std::string second;
        std::string shown;
    };
    const std::vector<Case> cases{
        {"empty", "", "", ""},
        {"short", "/photos/a.jpg", "", "/photos/a.jpg"},
        {"as long as may be shown", std::string(160, 'p'), "", std::string(160, 'p')},
        {"one byte longer", head + "xxxxx" + tail, "", head + ellipsis + tail},
        {"ten megabytes", head + std::string(10 << 20, 'x') + tail, "", head + ellipsis + tail},
        {"characters are not cut", std::string(77, 'h') + euro + std::string(10, 'x') + euro + std::string(76, 't'), "",
         std::string(77, 'h') + ellipsis + std::string(76, 't')},
        {"a folder and a name", head + std::string(3000, 'x'), std::string(4000, 'y') + tail, head + ellipsis + tail},
        {"a name within the end", head + std::string(3000, 'x'), "a.jpg",
         head + ellipsis + std::string(73, 'x') + "a.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shown = paths::Shortened(c.first, c.second);
        EXPECT_LE(shown.size(), paths::ShortenedBytes);
        EXPECT_TRUE(shown == c.shown) << shown.substr(0, 200);
        EXPECT_EQ(paths::ShownPath(c.first + c.second), paths::ToDisplay(paths::Shortened(c.first + c.second)));
    }
}
