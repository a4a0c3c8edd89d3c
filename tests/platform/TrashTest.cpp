// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Trash.h"

#include "common/TestEnvironment.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Points XDG_DATA_HOME somewhere for one test (nothing: unset) and puts it back afterwards.
class DataHome : public testenv::ScopedVariable {
public:
    explicit DataHome(const std::optional<std::string>& value) : ScopedVariable("XDG_DATA_HOME", value) {}
};

// Uses lstat, so a symbolic link counts as itself even if its target is gone. Any error, such as a
// missing folder on the way, reads as absent.
bool Exists(const std::string& path)
{
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

// Over the bytes of the path: Qt's file names would not carry a name that is not UTF-8.
std::string Read(const std::string& path)
{
    std::string bytes;
    // A file that cannot be opened gives an empty string, just like an empty file, so comparisons
    // with expected bytes fail on their own.
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[256];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
        std::fclose(file);
    }
    return bytes;
}

// Makes the folders on the way, then replaces the file. A failed ASSERT leaves only this function;
// the calling test goes on.
void Write(const std::string& path, const std::string& bytes)
{
    // Only the folder part passes through Qt; the file name itself reaches fopen as raw bytes.
    QDir().mkpath(QFile::decodeName(QByteArray::fromStdString(paths::ExtractFilePath(path))));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// The new folder's path as bytes, ready to be joined with names that are not UTF-8.
std::string NewFolder(const char* name)
{
    return QFile::encodeName(testenv::NewFolder(name)).toStdString();
}

TEST(Trash, MovesTheFileIntoTheHomeTrashWithItsInfo)
{
    const std::string folder = NewFolder("trash-home");
    // The trash and even the data folder do not exist yet.
    const DataHome data(folder + "/data/home");
    const std::string trash = folder + "/data/home/Trash";
    // A name that is not UTF-8, with a blank and a percent sign.
    const std::string name = "caf\xE9 100%.jpg";
    const std::string file = folder + "/pictures/" + name;
    Write(file, "picture bytes");

    // The date in the info file has no fractions of a second. A move at 10:00:00.7 is noted as
    // 10:00:00, which would lie before an exact start time of 10:00:00.6, hence a second of slack
    // on either side.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(trash::MoveToTrash(file));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    EXPECT_FALSE(Exists(file));
    EXPECT_EQ(Read(trash + "/files/" + name), "picture bytes");
    const std::string info = Read(trash + "/info/" + name + ".trashinfo");
    // The path is escaped byte by byte: \xE9 becomes %E9, the blank %20 and the percent sign %25,
    // while slashes stay. The test folder is inserted as it is, so it must hold no character that
    // needs escaping.
    const std::string start = "[Trash Info]\nPath=" + folder + "/pictures/caf%E9%20100%25.jpg\nDeletionDate=";
    // An ASSERT, because substr below throws if info is shorter than start.
    ASSERT_EQ(info.substr(0, start.size()), start);
    const QDateTime deleted =
        QDateTime::fromString(QString::fromStdString(info.substr(start.size())).trimmed(), Qt::ISODate);
    EXPECT_TRUE(deleted.isValid()) << info;
    EXPECT_LE(before, deleted);
    EXPECT_LE(deleted, after);
    struct stat status {};
    ASSERT_EQ(stat(trash.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "a trash made here is this user's alone";
    // Qt's clean-up of the test folder cannot name these.
    unlink((trash + "/files/" + name).c_str());
    unlink((trash + "/info/" + name + ".trashinfo").c_str());
}

TEST(Trash, SameNameTwiceKeepsBoth)
{
    const std::string folder = NewFolder("trash-twice");
    const DataHome data(folder + "/data");
    for (const char* bytes : {"first", "second", "third"}) {
        Write(folder + "/a/photo.jpg", bytes);
        ASSERT_TRUE(trash::MoveToTrash(folder + "/a/photo.jpg"));
    }
    const std::string trash = folder + "/data/Trash";
    // A file of the trash without an info file still holds its name.
    Write(trash + "/files/x", "stray");
    Write(folder + "/a/x", "x");
    ASSERT_TRUE(trash::MoveToTrash(folder + "/a/x"));
    EXPECT_EQ(Read(trash + "/files/x"), "stray");
    // Without an extension the number goes at the end. The stray file keeps x although no info
    // file claims it.
    EXPECT_EQ(Read(trash + "/files/x.2"), "x");
    // An info file under this name would describe the stray file, so a name found taken must leave
    // none behind.
    EXPECT_FALSE(Exists(trash + "/info/x.trashinfo"));
    EXPECT_EQ(Read(trash + "/files/photo.jpg"), "first");
    // The number goes in front of the extension, so the file keeps its type, and counting starts
    // at 2.
    EXPECT_EQ(Read(trash + "/files/photo.2.jpg"), "second");
    EXPECT_EQ(Read(trash + "/files/photo.3.jpg"), "third");
    // The numbered name exists only inside the trash: each info file must still give the original
    // path, which is where a restore would put the picture.
    for (const char* entry : {"photo.jpg", "photo.2.jpg", "photo.3.jpg"})
        EXPECT_NE(Read(trash + "/info/" + entry + ".trashinfo").find("Path=" + folder + "/a/photo.jpg\n"),
                  std::string::npos)
            << entry;
}

TEST(Trash, WithoutXdgDataHomeUsesTheHomeFolder)
{
    const std::string folder = NewFolder("trash-nodata");
    const DataHome data(std::nullopt);
    // HOME has to be set, since a std::string cannot be built from a null pointer.
    const std::string home = std::getenv("HOME");
    Write(folder + "/b.png", "b");
    ASSERT_TRUE(trash::MoveToTrash(folder + "/b.png"));
    // The data folder falls back to .local/share under HOME. The name must still be free in that
    // trash, or a number would be added to it.
    EXPECT_EQ(Read(home + "/.local/share/Trash/files/b.png"), "b");
    EXPECT_TRUE(Exists(home + "/.local/share/Trash/info/b.png.trashinfo"));
}

TEST(Trash, FileThatVanishedIsAFailure)
{
    const std::string folder = NewFolder("trash-gone");
    const DataHome data(folder + "/data");
    EXPECT_FALSE(trash::MoveToTrash(folder + "/gone.jpg"));
    // A file that is already gone is not reported as deleted; the fallback fails as well.
    EXPECT_FALSE(trash::TrashOrDelete(folder + "/gone.jpg"));
    // No info file may remain for a file that never arrived in the trash.
    EXPECT_FALSE(Exists(folder + "/data/Trash/info/gone.jpg.trashinfo"));
}

TEST(Trash, FileInAFolderTheUserCannotWriteStays)
{
    const std::string folder = NewFolder("trash-locked");
    const DataHome data(folder + "/data");
    Write(folder + "/locked/c.jpg", "c");
    ASSERT_EQ(chmod((folder + "/locked").c_str(), 0555), 0);
    // The trash can be made there by anyone: only the picture's own folder is closed.
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    {
        const testenv::AsOrdinaryUser ordinary;  // root may take a file out of any folder
        EXPECT_FALSE(trash::MoveToTrash(folder + "/locked/c.jpg"));
        EXPECT_FALSE(trash::TrashOrDelete(folder + "/locked/c.jpg"));
    }
    chmod((folder + "/locked").c_str(), 0755);
    EXPECT_EQ(Read(folder + "/locked/c.jpg"), "c");
    EXPECT_FALSE(Exists(folder + "/data/Trash/info/c.jpg.trashinfo"));
}

TEST(Trash, WhereNoTrashCanBeMadeTheFileIsDeleted)
{
    // The data folder would have to be made inside a plain file: no trash, even for root.
    const std::string folder = NewFolder("trash-none");
    Write(folder + "/plain", "");
    const DataHome data(folder + "/plain/data");
    Write(folder + "/d.jpg", "d");
    // MoveToTrash on its own never falls back to deleting: the file must be intact after the
    // failure, and only TrashOrDelete may remove it.
    EXPECT_FALSE(trash::MoveToTrash(folder + "/d.jpg"));
    EXPECT_EQ(Read(folder + "/d.jpg"), "d");
    EXPECT_TRUE(trash::TrashOrDelete(folder + "/d.jpg"));
    EXPECT_FALSE(Exists(folder + "/d.jpg"));
}

TEST(Trash, FileOnAnotherVolumeGoesToThatVolumesTrash)
{
    // Shared memory is a file system of its own on Linux.
    const std::string volume = "/dev/shm";
    struct stat shm {
    }, here{};
    // The devices are compared because on a single file system the file would belong in the home
    // trash and the volume's trash would go unused.
    if (stat(volume.c_str(), &shm) != 0 || stat(QFile::encodeName(testenv::Root()).constData(), &here) != 0 ||
        shm.st_dev == here.st_dev || access(volume.c_str(), W_OK) != 0)
        GTEST_SKIP() << "no writable second file system at " << volume;
    const DataHome data(NewFolder("trash-volume"));
    const std::string trash = volume + "/.Trash-" + std::to_string(getuid());
    // Noted before the move, because this may be a trash the user already has, which the clean-up
    // must then leave standing.
    const bool hadTrash = Exists(trash);
    // mkdtemp writes the chosen letters over the X's, so this must be a writable array; afterwards
    // it holds the real folder path.
    char pattern[] = "/dev/shm/glimora-trash-XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    const std::string folder = pattern;
    const std::string name = paths::ExtractFileName(folder);
    Write(folder + "/e f.jpg", "e");

    // Results are collected here and judged after the clean-up, since a failed ASSERT returns at
    // once and would leave the files in shared memory.
    const bool moved = trash::MoveToTrash(folder + "/e f.jpg");
    const std::string info = moved ? Read(trash + "/info/e f.jpg.trashinfo") : "";
    const std::string inTrash = moved ? Read(trash + "/files/e f.jpg") : "";
    // Only what this test made goes again.
    unlink((trash + "/files/e f.jpg").c_str());
    unlink((trash + "/info/e f.jpg.trashinfo").c_str());
    rmdir(folder.c_str());
    if (!hadTrash) {
        // The subfolders go before the trash itself because rmdir takes only empty folders; for
        // the same reason it leaves alone anything else that was put there.
        rmdir((trash + "/files").c_str());
        rmdir((trash + "/info").c_str());
        rmdir(trash.c_str());
    }
    ASSERT_TRUE(moved);
    EXPECT_EQ(inTrash, "e");
    // Named relative to the volume's top folder, so the volume may be mounted elsewhere later.
    EXPECT_NE(info.find("\nPath=" + name + "/e%20f.jpg\n"), std::string::npos) << info;
}

}  // namespace
