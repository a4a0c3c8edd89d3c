#include "common/TestEnvironment.h"
#include "platform/CdRom.h"
#include "platform/Executable.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(Paths, ExpandMakesAbsoluteAndNormalWithoutResolvingLinks)
{
    const std::string cwd = paths::FromQString(QDir::currentPath());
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
        {"/photos/a.jpg", "/photos/", "a.jpg", ".jpg"},
        {"/photos/", "/photos/", "", ""},
        {"a.tar.JPG", "", "a.tar.JPG", ".JPG"},
        {"/dot.d/name", "/dot.d/", "name", ""},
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
    EXPECT_EQ(executable::StoredName(folder + "glimora2"), "Glimora2");
    EXPECT_EQ(executable::StoredName(folder + "absent"), "");
    EXPECT_EQ(executable::StoredName(executable::Path()), paths::ExtractFileName(executable::Path()));
}

TEST(Paths, AtomicWriteReplacesWholeFilesOnly)
{
    const std::string folder = paths::FromQString(testenv::NewFolder("atomic")) + "/";
    paths::WriteFileAtomically(folder + "f", "first");
    paths::WriteFileAtomically(folder + "f", "second");
    EXPECT_EQ(testenv::ReadFile(QString::fromStdString(folder + "f")), "second");
    // Writing through a link keeps the link and changes its target.
    ASSERT_EQ(symlink((folder + "f").c_str(), (folder + "link").c_str()), 0);
    paths::WriteFileAtomically(folder + "link", "third");
    EXPECT_EQ(testenv::ReadFile(QString::fromStdString(folder + "f")), "third");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder + "link")).isSymLink());
    EXPECT_ANY_THROW(paths::WriteFileAtomically(folder, "a folder"));
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::System).size(), 2);
}

TEST(Paths, WritersOnManyThreadsKeepTheFileModeMask)
{
    // Memory-backed when the machine has it: many writes in little time, so a race shows.
    QTemporaryDir memory("/dev/shm/glimora-test-XXXXXX");
    const std::string folder =
        paths::FromQString(memory.isValid() ? memory.path() : testenv::NewFolder("masked")) + "/";
    const mode_t before = umask(022);
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t)
        writers.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) paths::WriteFileAtomically(folder + std::to_string(t * 1000 + i), "x");
        });
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(umask(before), mode_t(022));
    struct stat info {};
    ASSERT_EQ(stat((folder + "7499").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, mode_t(0644));
}

TEST(Paths, UserCacheFolderFollowsTheBaseDirectoryRules)
{
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    const QByteArray home = qgetenv("HOME");
    struct Case {
        const char* cacheHome;
        std::string folder;
    };
    const std::vector<Case> cases = {
        {"/var/cache/me", "/var/cache/me/"},
        {"/var/cache/me/", "/var/cache/me/"},
        // A relative setting is ignored, as is an empty one.
        {"cache", home.toStdString() + "/.cache/"},
        {"", home.toStdString() + "/.cache/"},
        {nullptr, home.toStdString() + "/.cache/"},
    };
    for (const Case& c : cases) {
        if (c.cacheHome != nullptr)
            setenv("XDG_CACHE_HOME", c.cacheHome, 1);
        else
            unsetenv("XDG_CACHE_HOME");
        EXPECT_EQ(paths::UserCacheFolder(), c.folder) << (c.cacheHome ? c.cacheHome : "(unset)");
    }
    setenv("XDG_CACHE_HOME", cache.constData(), 1);
}

}  // namespace
