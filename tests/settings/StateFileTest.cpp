// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/StateFile.h"

#include "common/TestEnvironment.h"
#include "platform/Descriptor.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>

namespace {

using Lists = std::vector<std::string>;

TEST(StateFile, EachLineCostsOnlyWhatItHeld)
{
    struct Case {
        const char* what;
        std::string text;
        TRememberedState state;
    };
    const QRect place(10, 20, 800, 600);
    const std::vector<Case> cases = {
        {"nothing", "", {}},
        {"everything",
         "window=10,20,800,600\nmaximized=1\nfolder.open=/l/\nfolder.save=/s/\nfolder.add=/p/\nrecent=/a.glm\nrecent=/"
         "b.glm\n",
         {place, true, {{"open", "/l/"}, {"save", "/s/"}, {"add", "/p/"}}, {"/a.glm", "/b.glm"}}},
        {"damaged lines among good ones",
         "window=10,20,800\nrecent=/a.glm\n\x01\xff garbage\nmaximized=yes\nwindow=1,2,3,x\nrecent=/b.glm",
         {std::nullopt, false, {}, {"/a.glm", "/b.glm"}}},
        {"a later good window line", "window=a\nwindow=10,20,800,600\n", {place, false, {}, {}}},
        {"a window of no size, or far out", "window=0,0,0,5\nwindow=0,0,9999999,5\n", {}},
        {"negative places are screens to the left",
         "window=-1200,-5,640,480\n",
         {QRect(-1200, -5, 640, 480), false, {}, {}}},
        {"unknown dialogs and keys", "folder.other=/x/\ncolour=red\n", {}},
        {"relative paths are not kept", "recent=a.glm\nfolder.add=pictures/\n", {}},
        {"the same list once, and eight at most",
         "recent=/1\nrecent=/1\nrecent=/2\nrecent=/3\nrecent=/4\nrecent=/5\nrecent=/6\nrecent=/7\nrecent=/8\nrecent=/"
         "9\n",
         {std::nullopt, false, {}, {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}}},
        {"lines ended as on another system", "recent=/a.glm\r\nmaximized=1\r\n", {std::nullopt, true, {}, {"/a.glm"}}},
        {"bytes of a name that is not UTF-8", "recent=/f\xe9te.glm\n", {std::nullopt, false, {}, {"/f\xe9te.glm"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(statefile::Parse(c.text), c.state);
        // What is read is written back the same, and read again the same.
        EXPECT_EQ(statefile::Parse(statefile::Format(c.state)), c.state);
    }
}

TEST(StateFile, FormatLeavesOutWhatALineCannotHold)
{
    TRememberedState state;
    // Written raw, this path would break into two lines, and the second would begin like a window
    // entry. The whole path is dropped instead of being cut or escaped.
    state.recentLists = {"/a\nwindow=1,1,1,1.glm", "/b.glm"};
    state.folders["open"] = "/with\rreturn/";
    EXPECT_EQ(statefile::Format(state), "maximized=0\nrecent=/b.glm\n");
}

TEST(StateFile, RecentListsLatestFirstOnceEach)
{
    struct Case {
        Lists before;
        std::string opened;
        Lists after;
    };
    // A path already listed moves to the front without costing another its place: with eight held,
    // opening /9 pushes out /8, but opening /8 again loses nothing.
    const std::vector<Case> cases = {
        {{}, "/a", {"/a"}},
        {{"/a", "/b"}, "/c", {"/c", "/a", "/b"}},
        {{"/a", "/b", "/c"}, "/c", {"/c", "/a", "/b"}},
        {{"/a", "/b"}, "/a", {"/a", "/b"}},
        {{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}, "/9", {"/9", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
        {{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}, "/8", {"/8", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
    };
    for (const Case& c : cases) EXPECT_EQ(statefile::WithRecent(c.before, c.opened), c.after) << c.opened;
}

TEST(StateFile, KeptInAPrivateFolderUnderTheStateHome)
{
    const std::string root = paths::FromQString(testenv::NewFolder("state"));
    const testenv::ScopedVariable stateHome("XDG_STATE_HOME", root + "/xdg");
    const std::string path = statefile::DefaultPath();
    EXPECT_TRUE(path.starts_with(root + "/xdg/Orvessa/")) << path;
    EXPECT_TRUE(path.ends_with(".state")) << path;
    {
        // A relative value is ignored and the folder under HOME is used. The path above was taken
        // before this, so the saves below stay in the test's folder.
        const testenv::ScopedVariable relative("XDG_STATE_HOME", "relative");
        EXPECT_EQ(paths::UserStateFolder(), std::string(getenv("HOME")) + "/.local/state/");
    }

    TStateFile missing(path);
    EXPECT_EQ(missing.State, TRememberedState{});
    missing.State.recentLists = {"/a.glm"};
    missing.State.windowPlace = QRect(1, 2, 300, 400);
    missing.Save();
    struct stat folder {};
    ASSERT_EQ(stat((root + "/xdg/Orvessa").c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(TStateFile(path).State, missing.State);

    // A file that cannot be written, in a folder that cannot be made, costs nothing but itself.
    testenv::WriteFile(QString::fromStdString(root + "/plain"), "x");
    // plain is an ordinary file, so no folder can be made beneath it, and Save has to return
    // without throwing.
    TStateFile unwritable(root + "/plain/Orvessa/glimora.state");
    unwritable.State.maximized = true;
    unwritable.Save();
    EXPECT_EQ(TStateFile(root + "/plain/Orvessa/glimora.state").State, TRememberedState{});
    // So does one that is a folder, or that is past all size.
    EXPECT_EQ(TStateFile(root).State, TRememberedState{});
    // The good line lies behind 3145728 bytes of filler, so a reader without a size limit would
    // find maximized set.
    testenv::WriteFile(QString::fromStdString(root + "/big.state"), std::string(3 << 20, 'x') + "\nmaximized=1\n");
    EXPECT_FALSE(TStateFile(root + "/big.state").State.maximized);
}

// What stands at a path, without following a link there.
std::string Found(const std::string& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return "nothing";
    char mode[8];
    std::snprintf(mode, sizeof mode, "%o", info.st_mode & 0777);
    const std::string owner = info.st_uid == geteuid() ? "" : " of another user";
    if (S_ISLNK(info.st_mode)) return "link";
    if (S_ISFIFO(info.st_mode)) return "fifo";
    return std::string(S_ISDIR(info.st_mode) ? "folder " : "file ") + mode + owner;
}

// Whatever is planted at the state file or its folder, the state is never written through it nor
// read from it, and nothing there holds the program up: a link is replaced by a private folder or
// file of our own, a FIFO and another user's folder are left alone, and a folder of ours that an
// earlier version left open to others is closed.
TEST(StateFile, NeverWrittenOrReadThroughWhatIsPlanted)
{
    const std::string root = paths::FromQString(testenv::NewFolder("planted")) + "/";
    const std::string folder = root + "Orvessa";
    const std::string path = folder + "/glimora.state";
    const std::string elsewhere = root + "shared";
    const std::string planted = "maximized=1\n";
    // A reader that holds the FIFO open and never reads, with the pipe full.
    Descriptor reader;
    const auto makeFolder = [&](const std::string& at, mode_t mode) {
        ASSERT_EQ(mkdir(at.c_str(), mode), 0) << at;
        ASSERT_EQ(chmod(at.c_str(), mode), 0) << at;
    };
    struct Case {
        const char* what;
        std::function<void()> plant;
        std::string folder;        // what then stands at the state's folder
        std::string file;          // and at its file
        bool readsPlanted;         // what was planted is the state read
        std::string keepsPlanted;  // a file planted elsewhere, which must stay as it was
        bool needsRoot = false;
    };
    const std::vector<Case> cases{
        {"a link as the file",
         [&] {
             makeFolder(folder, 0700);
             testenv::WriteFile(QString::fromStdString(elsewhere), planted);
             ASSERT_EQ(symlink(elsewhere.c_str(), path.c_str()), 0);
         },
         "folder 700", "file 600", false, elsewhere},
        {"a link as the folder, to a folder anybody may write in",
         [&] {
             makeFolder(elsewhere, 0777);
             testenv::WriteFile(QString::fromStdString(elsewhere + "/glimora.state"), planted);
             ASSERT_EQ(symlink(elsewhere.c_str(), folder.c_str()), 0);
         },
         "folder 700", "file 600", false, elsewhere + "/glimora.state"},
        {"a FIFO that is full and never read",
         [&] {
             makeFolder(folder, 0700);
             ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
             reader = Descriptor(open(path.c_str(), O_RDONLY | O_NONBLOCK));
             const Descriptor writer(open(path.c_str(), O_WRONLY | O_NONBLOCK));
             ASSERT_TRUE(reader && writer);
             const std::string block(4096, 'x');
             while (write(writer.get(), block.data(), block.size()) > 0) {
             }
         },
         "folder 700", "fifo", false, ""},
        {"a folder of ours that an earlier version made 0755",
         [&] {
             makeFolder(folder, 0755);
             testenv::WriteFile(QString::fromStdString(path), planted);
         },
         "folder 700", "file 600", true, ""},
        {"a folder of another user",
         [&] {
             makeFolder(folder, 0777);
             testenv::WriteFile(QString::fromStdString(path), planted);
             ASSERT_EQ(chmod(path.c_str(), 0644), 0);
             ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
         },
         "folder 777 of another user", "file 644", false, path, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && geteuid() != 0) continue;  // only root can give a folder away
        QDir(QString::fromStdString(root)).removeRecursively();
        ASSERT_EQ(mkdir(root.c_str(), 0700), 0);
        c.plant();
        // Both run on the window's thread: each must come back at once, whatever the FIFO does.
        const auto returns = [&](const std::function<void()>& run) {
            auto running = std::async(std::launch::async, run);
            const bool returned = running.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
            // A write stuck in the pipe is set free, so that the test can go on and tell the rest.
            if (!returned && reader) {
                char drain[4096];
                while (running.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
                    (void)read(reader.get(), drain, sizeof drain);
            }
            return returned;
        };
        TRememberedState read;
        EXPECT_TRUE(returns([&] { read = TStateFile(path).State; }));
        EXPECT_EQ(read.maximized, c.readsPlanted);
        TStateFile state(path);
        state.State.recentLists = {"/saved.glm"};
        state.State.maximized = false;
        EXPECT_TRUE(returns([&] { state.Save(); }));
        EXPECT_EQ(Found(folder), c.folder);
        EXPECT_EQ(Found(path), c.file);
        const bool saved = c.file == "file 600";
        EXPECT_EQ(TStateFile(path).State.recentLists, saved ? Lists{"/saved.glm"} : Lists{});
        if (!c.keepsPlanted.empty()) {
            EXPECT_EQ(testenv::ReadFile(QString::fromStdString(c.keepsPlanted)), planted);
        }
        reader = Descriptor();
    }
}

}  // namespace
