// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SorterFixture.h"
#include "settings/StateFile.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace {

// Checks what the sorter remembers: the recent lists, the folder each file dialog starts in, and
// the window's place. The form is joined to a state file, commands run with scripted dialog
// answers, and a second TStateFile opened on the same path shows what has really reached the disk.
// The last test also goes the other way, writing the state text first and letting a new window
// start from it.
class Remember : public Sorter {
protected:
    // The base class and the members below are complete when this body runs, so both `form` and
    // `state` exist.
    Remember() { form->UseState(state); }

    // The Open Recent items as the user sees them when the File menu opens.
    QStringList RecentShown()
    {
        // No menu is really opened here, so the submenu is filled by hand before it is read.
        form->FillOpenRecent();
        QStringList texts;
        for (const QAction* action : form->OpenRecent1->actions()) texts << action->text();
        return texts;
    }
    std::string List(const std::string& name)
    {
        const std::string path = folder + name;
        // A list of one slide: the folder on the first line, then a picture's name within it.
        testenv::WriteFile(QString::fromStdString(path), folder + "\r\np0.png\r\n");
        return path;
    }

    // Must stay declared before `state`, which is built from it.
    std::string statePath = paths::FromQString(testenv::NewFolder("state")) + "/glimora.state";
    TStateFile state{statePath};
};

TEST_F(Remember, OpenRecentHoldsTheLastListsWhileTheirFilesAreThere)
{
    WritePicture(Picture(0));
    EXPECT_TRUE(RecentShown().isEmpty());
    EXPECT_FALSE(form->OpenRecent1->isEnabled());

    // The "&" in the second name is there on purpose: menu texts take a single one as a shortcut
    // mark, so it has to show up doubled.
    const std::string a = List("a.glm"), b = List("b&c.glm"), saved = folder + "saved.glm";
    prompts.dialogAnswers = {a};
    form->Open1Click();
    form->OpenListAndRemember(b);
    prompts.dialogAnswers = {saved};
    form->SaveAs1Click();
    // Lists come in by the Open dialog, by OpenListAndRemember and by Save As, and the latest
    // stands first, so a, b, saved reads backwards.
    EXPECT_EQ(RecentShown(), (QStringList{"&1  " + QString::fromStdString(saved),
                                          "&2  " + QString::fromStdString(folder + "b&&c.glm"),
                                          "&3  " + QString::fromStdString(a)}));
    EXPECT_TRUE(form->OpenRecent1->isEnabled());
    // Kept on disk at once, not only at exit.
    EXPECT_EQ(TStateFile(statePath).State.recentLists, (std::vector<std::string>{saved, b, a}));

    // Choosing one opens it, and it comes first.
    form->OpenRecent1->actions().back()->trigger();
    EXPECT_EQ(form->SlideListFileName, a);
    EXPECT_EQ(form->SlideList.Count(), 1);
    EXPECT_TRUE(RecentShown().first().endsWith("a.glm"));

    // A list whose file has gone vanishes; a list that could not be opened never comes in.
    QFile::remove(QString::fromStdString(b));
    form->OpenListAndRemember(folder + "absent.glm");
    // Of three lists b has lost its file and absent.glm never came in, which leaves a and saved.
    EXPECT_EQ(RecentShown().size(), 2);
    EXPECT_FALSE(RecentShown().join(' ').contains("b&&c.glm"));
    EXPECT_EQ(TStateFile(statePath).State.recentLists, (std::vector<std::string>{a, saved}));
}

TEST_F(Remember, EachDialogStartsWhereItWasLast)
{
    const std::string lists = paths::FromQString(testenv::NewFolder("lists")) + "/";
    const std::string pictures = paths::FromQString(testenv::NewFolder("pictures")) + "/";
    const std::string albums = paths::FromQString(testenv::NewFolder("albums"));
    testenv::WriteFile(QString::fromStdString(lists + "l.glm"), "");
    WritePicture(QString::fromStdString(pictures + "x.jpg"));

    // Never the folder the program was started from.
    form->Open1Click();
    form->AddPictures1Click();
    form->AddFolder1Click();
    form->SaveAs1Click();
    // With no folder remembered yet, all four dialogs fall back to the home folder.
    for (const FileDialogRequest& dialog : prompts.dialogs) EXPECT_EQ(dialog.directory, QDir::homePath());

    // Open, add and save each get a folder of their own, so a mix-up between them would show.
    prompts.dialogAnswers = {lists + "l.glm"};
    form->Open1Click();
    prompts.filesAnswers = {{pictures + "x.jpg"}};
    form->AddPictures1Click();
    prompts.dialogAnswers = {folder + "out.glm"};
    form->SaveAs1Click();
    // Forgets the earlier requests, so the indexes 0 to 2 below mean the next Open, Save As and
    // Add pictures.
    prompts.dialogs.clear();
    form->Open1Click();
    form->SaveAs1Click();
    form->AddPictures1Click();
    ASSERT_EQ(prompts.dialogs.size(), 3u);
    EXPECT_EQ(prompts.dialogs[0].directory, QString::fromStdString(lists));
    EXPECT_EQ(prompts.dialogs[1].directory, QString::fromStdString(folder));
    EXPECT_EQ(prompts.dialogs[2].directory, QString::fromStdString(pictures));

    // The folder dialog shares the Add folder, and starts in the folder it chose.
    prompts.dialogAnswers = {albums};
    form->AddFolder1Click();
    prompts.dialogs.clear();
    form->AddPictures1Click();
    // For a chosen picture its folder is remembered, but for a chosen folder that folder itself,
    // not its parent.
    EXPECT_EQ(prompts.dialogs[0].directory, QString::fromStdString(albums));
    const TRememberedState kept = TStateFile(statePath).State;
    EXPECT_EQ(kept.folders.at("open"), lists);
    EXPECT_EQ(kept.folders.at("save"), folder);
    EXPECT_EQ(kept.folders.at("add"), albums);
}

TEST_F(Remember, TheWindowComesBackWhereItWas)
{
    // A move or a resize is written once the window has settled.
    form->setGeometry(40, 50, 700, 500);
    // Opens the file anew on each call, so it sees what is on disk and not what `state` holds in
    // memory.
    const auto keptPlace = [&] { return TStateFile(statePath).State.windowPlace; };
    // Waits at most 100 times 50 ms, five seconds in all. qWait keeps the event loop running,
    // which the delayed write needs.
    for (int i = 0; i < 100 && keptPlace() != QRect(40, 50, 700, 500); ++i) QTest::qWait(50);
    EXPECT_EQ(keptPlace(), QRect(40, 50, 700, 500));

    struct Case {
        const char* what;
        std::string text;
        // Empty where the window must not take a kept place; then its size is checked, and that it
        // lies wholly on the screen.
        QRect place;
        bool maximized;
    };
    const std::vector<Case> cases = {
        {"its place and size", "window=40,50,700,500\n", QRect(40, 50, 700, 500), false},
        {"maximized, its normal place kept", "window=40,50,700,500\nmaximized=1\n", QRect(40, 50, 700, 500), true},
        // On a screen that has gone, the window keeps its size in the middle of the desktop.
        {"off every screen", "window=90000,90000,700,500\n", QRect(), false},
        {"nothing kept", "", QRect(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::WriteFile(QString::fromStdString(statePath), c.text);
        TStateFile kept(statePath);
        TFormMain again(std::vector<std::string>{});
        // Taken before UseState can change it, as the size expected when nothing was kept.
        const QSize defaultSize = again.size();
        again.UseState(kept);
        again.show();
        EXPECT_EQ(again.isMaximized(), c.maximized);
        if (!c.place.isEmpty()) {
            // The normal geometry is the place to return to from maximized, so one check serves
            // both cases.
            EXPECT_EQ(again.normalGeometry(), c.place);
        } else {
            const QSize size = c.text.empty() ? defaultSize : QSize(700, 500);
            EXPECT_EQ(again.size(), size);
            EXPECT_TRUE(again.screen()->availableGeometry().contains(again.geometry()));
        }
        again.TimerLoad.stop();
    }
}

}  // namespace
