// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/StateFile.h"

#include "common/TestEnvironment.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using Lists = std::vector<std::string>;

// Checks the text format that keeps a window's place, the maximized flag, dialog folders and
// recent lists, first as plain functions on strings and then through a file on disk. Parse and
// Format are tested as a pair over one table, WithRecent over lists before and after. The last
// test points the state home at a temporary folder, so TStateFile loads and saves there. Bad input
// is expected to yield default values or cost one line, not to raise an error.
TEST(StateFile, EachLineCostsOnlyWhatItHeld)
{
    struct Case {
        const char* what;
        std::string text;
        TRememberedState state;
    };
    const QRect place(10, 20, 800, 600);
    // In the damaged text the first window line has three numbers and the second ends in x, so no
    // place is set, and the last recent line counts although no newline closes it. Of the ten
    // recent lines the second /1 is dropped, /1 to /8 fill the limit and /9 is ignored: on
    // reading, the earlier lines win.
    const std::vector<Case> cases = {
        {"nothing", "", {}},
        {"everything",
         "window=10,20,800,600\nmaximized=1\nfolder.open=/l/\nfolder.save=/s/\nfolder.add=/p/\nrecent=/a.glm\nrecent=/b.glm\n",
         {place, true, {{"open", "/l/"}, {"save", "/s/"}, {"add", "/p/"}}, {"/a.glm", "/b.glm"}}},
        {"damaged lines among good ones",
         "window=10,20,800\nrecent=/a.glm\n\x01\xff garbage\nmaximized=yes\nwindow=1,2,3,x\nrecent=/b.glm",
         {std::nullopt, false, {}, {"/a.glm", "/b.glm"}}},
        {"a later good window line", "window=a\nwindow=10,20,800,600\n", {place, false, {}, {}}},
        {"a window of no size, or far out", "window=0,0,0,5\nwindow=0,0,9999999,5\n", {}},
        {"negative places are screens to the left", "window=-1200,-5,640,480\n", {QRect(-1200, -5, 640, 480), false, {}, {}}},
        {"unknown dialogs and keys", "folder.other=/x/\ncolour=red\n", {}},
        {"relative paths are not kept", "recent=a.glm\nfolder.add=pictures/\n", {}},
        {"the same list once, and eight at most",
         "recent=/1\nrecent=/1\nrecent=/2\nrecent=/3\nrecent=/4\nrecent=/5\nrecent=/6\nrecent=/7\nrecent=/8\nrecent=/9\n",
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

}  // namespace
