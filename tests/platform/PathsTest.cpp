#include "common/TestEnvironment.h"
#include "platform/CdRom.h"
#include "platform/Executable.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QDir>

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

}  // namespace
