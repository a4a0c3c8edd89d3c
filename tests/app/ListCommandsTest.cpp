// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SorterFixture.h"
#include "platform/Exception.h"
#include "slides/ThumbnailCache.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace {

// What the status bar showed each time it was painted while the grid was being built.
struct ProgressWatch : QObject {
    TFormMain& form;
    std::vector<QString> texts;
    std::vector<int> values;
    QRect bar;
    // The filter sits on panel 0, so eventFilter sees the panel's events before the panel does. Qt
    // drops the filter when this object is destroyed, so a watch may go out of scope before the
    // form.
    explicit ProgressWatch(TFormMain& watched) : form(watched) { form.StatusPanel0->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Returning false lets the event travel on to the panel. The watch records painting and
        // never suppresses it.
        if (event->type() != QEvent::Paint) return false;
        auto* progress = form.StatusBar1->findChild<QProgressBar*>();
        // A repaint with the same text as the last record is skipped, as is one with no progress
        // bar present. Neighbouring texts therefore differ, which the strictly rising count in the
        // test below relies on.
        if (!progress || (!texts.empty() && texts.back() == form.StatusPanel0->text())) return false;
        texts.push_back(form.StatusPanel0->text());
        values.push_back(progress->value());
        // Overwritten at each record, so the last geometry survives. It has to be copied here
        // because the bar no longer exists once the open has returned.
        bar = progress->geometry();
        return false;
    }
};

TEST_F(Sorter, OpeningShowsItsProgressInTheStatusBar)
{
    // Pictures large enough, on one worker, for the open to take several frames.
    WriteList(40, "holiday.glm");
    for (int i = 0; i < 40; ++i) WritePicture(Picture(i), Qt::darkCyan, 800, 600);
    form->PrefetchThreads = 1;
    ProgressWatch watch(*form);
    form->OpenSlideList(listFile);

    // The window paints as the tiles come, each time with the count placed so far and the bar at
    // the slide placed last (before the first, panel 0 is empty).
    if (!watch.texts.empty() && watch.texts[0].isEmpty()) {
        watch.texts.erase(watch.texts.begin());
        watch.values.erase(watch.values.begin());
    }
    ASSERT_GE(watch.texts.size(), 2u);
    int shown = 0;
    for (size_t i = 0; i < watch.texts.size(); ++i) {
        const QStringList parts = watch.texts[i].split(" of ");
        ASSERT_EQ(parts.size(), 2) << watch.texts[i].toStdString();
        EXPECT_EQ(parts[1], "40");
        EXPECT_GT(parts[0].toInt(), shown) << "the count only goes up";
        shown = parts[0].toInt();
        EXPECT_EQ(watch.values[i], shown - 1);
    }
    const int left = form->StatusPanel0->width() + 2;
    EXPECT_EQ(watch.bar, QRect(left, 2, form->StatusBar1->width() - left, form->StatusBar1->height() - 2));
    EXPECT_EQ(form->StatusPanel0->text(), "40 slides") << "the count, as after any arrangement";
    EXPECT_EQ(form->StatusBar1->findChild<QProgressBar*>(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(form->windowTitle(), "Slide Sorter - holiday.glm");
    EXPECT_TRUE(form->FullScreenGlimora1->isEnabled());
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(Tile(i)) << i;
    EXPECT_EQ(Tile(39)->pos(), QPoint(300, 600));
}

// A picture whose thumbnail cannot be made is told once an open, and the building goes on: each such
// slide has a marked tile of its own, seen, selected, moved and removed as any other.
TEST_F(Sorter, APictureThatFailsGetsAMarkedTileAndTheBuildingGoesOn)
{
    WriteList(5);
    testenv::WriteFile(Picture(2), "not a picture");
    testenv::WriteFile(Picture(4), "not one either");
    form->OpenSlideList(listFile);
    ASSERT_EQ(prompts.messages.size(), 1u) << "once, for the first";
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
    // Named as the show names a picture that fails.
    EXPECT_EQ(prompts.messages[0].text.toStdString(), "Error Reading File!\n" + PicturePath(2));
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Tile(i)) << i;
        EXPECT_EQ(Tile(i)->pos(), QPoint(100 * i, 0));
        EXPECT_EQ(Tile(i)->ImageCaption(), QString::number(i));
        EXPECT_EQ(form->SlideList.Tile(i) == TSlideTile::Failed, i == 2 || i == 4) << i;
    }
    const QModelIndex failed = Tile(2)->index;
    EXPECT_EQ(failed.data(Qt::ToolTipRole).toString(), "p2.png\nCannot be shown: Error Reading File!");
    EXPECT_EQ(failed.data(Qt::AccessibleTextRole).toString(), "2, p2.png, cannot be shown");
    EXPECT_EQ(form->StatusPanel0->text(), "5 slides");
    EXPECT_EQ(form->StatusBar1->findChild<QProgressBar*>(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(form->windowTitle(), "Slide Sorter - list.glm");

    form->ScrollBoxSorter->selectionModel()->select(failed, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(form->ScrollBoxSorter->SelectedRows(), (std::vector<int>{2}));
    form->ScrollBoxSorterDragDrop(failed, 10, 40);
    EXPECT_EQ(Order(), (std::vector<int>{2, 0, 1, 3, 4}));
    EXPECT_EQ(form->SlideList.Tile(0), TSlideTile::Failed) << "the mark goes with its slide";
    EXPECT_TRUE(Tile(0)->index.data(Qt::ToolTipRole).toString().endsWith("Error Reading File!"));
    form->PopupComponent = Tile(4)->index;
    prompts.answers = {mrYes};
    form->PopupRemoveSlideClick();
    EXPECT_EQ(Order(), (std::vector<int>{2, 0, 1, 3}));
    form->Save1Click();
    TSlideList written;
    written.LoadFromFile(listFile);
    EXPECT_EQ(OrderOf(written), (std::vector<int>{2, 0, 1, 3})) << "written as any other slide";
}

// What each command leaves of the list's name, its changed flag and the View menu's show items.
TEST_F(Sorter, CommandsLeaveTheStateTheirTableGives)
{
    struct Case {
        const char* what;
        std::function<void(TFormMain&)> command;
        bool named;  // still names list.glm
        bool changed;
        bool showItems;
        int slides;
        QString caption = "Slide Sorter - list.glm";
    };
    const std::string other = folder + "other.glm";
    const std::vector<Case> cases{
        {"open", [&](TFormMain& f) { f.OpenSlideList(listFile); }, true, false, true, 3},
        {"open an empty list", [&](TFormMain& f) { f.OpenSlideList(other); }, false, false, false, 0},
        // A closed list is named nowhere.
        {"close", [](TFormMain& f) { f.Close1Click(); }, false, false, false, 0, "Slide Sorter"},
        {"save", [](TFormMain& f) { f.Save1Click(); }, true, false, true, 4},
        {"reload", [](TFormMain& f) { f.Reload(); }, true, false, true, 3},
        {"drop", [&](TFormMain& f) { f.DropFiles({PicturePath(0)}); }, true, true, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(3);
        testenv::WriteFile(QString::fromStdString(other), "");
        form->DropFiles({PicturePath(1)});
        prompts.answers = {mrNo};
        c.command(*form);
        EXPECT_EQ(form->SlideListFileName == listFile, c.named);
        EXPECT_EQ(form->ListChanged, c.changed);
        EXPECT_EQ(form->FullScreenGlimora1->isEnabled(), c.showItems);
        EXPECT_EQ(form->GlimoraPreview1->isEnabled(), c.showItems);
        EXPECT_EQ(form->SlideList.Count(), c.slides);
        EXPECT_EQ(form->windowTitle(), c.caption);
    }
}

TEST_F(Sorter, SaveAsNamesTheList)
{
    WritePicture(Picture(0));
    form->DropFiles({PicturePath(0)});
    prompts.dialogAnswers = {folder + "saved.glm"};
    form->SaveAs1Click();
    ASSERT_EQ(prompts.dialogs.size(), 1u);
    EXPECT_EQ(prompts.dialogs[0].initialName, "untitled.glm");
    EXPECT_EQ(prompts.dialogs[0].defaultExt, "glm");
    EXPECT_EQ(form->SlideListFileName, folder + "saved.glm");
    EXPECT_EQ(form->windowTitle(), "Slide Sorter - saved.glm");
    EXPECT_FALSE(form->ListChanged);
    EXPECT_EQ(Application()->Title(), "Slide Sorter - saved.glm");
    form->Close1Click();
    EXPECT_EQ(form->windowTitle(), "Slide Sorter");
    EXPECT_EQ(Application()->Title(), plainTitle) << "the title the window started with";
    EXPECT_FALSE(plainTitle.contains("saved.glm"));
}

// A list that has no file yet asks for a name as Save As does, and takes it; without one nothing is
// written and the changes stay.
TEST_F(Sorter, SaveWithoutAFileNameAsksForOne)
{
    struct Case {
        const char* what;
        std::function<void(TFormMain&)> toUnnamed;
    };
    const std::vector<Case> cases{
        {"pictures dropped onto the empty window", [](TFormMain&) {}},
        {"a list closed, then pictures dropped",
         [&](TFormMain& f) {
             f.OpenSlideList(listFile);
             f.Close1Click();
         }},
    };
    WriteList(2);
    const std::string saved = folder + "saved.glm";
    // The dialog Save As asks with, in the same window.
    prompts.dialogAnswers = {std::nullopt};
    form->SaveAs1Click();
    ASSERT_EQ(prompts.dialogs.size(), 1u);
    const FileDialogRequest saveAs = prompts.dialogs[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.toUnnamed(*form);
        form->DropFiles({PicturePath(0), PicturePath(1)});
        prompts.dialogs.clear();
        prompts.messages.clear();
        prompts.dialogAnswers = {std::nullopt};
        form->Save1Click();
        ASSERT_EQ(prompts.dialogs.size(), 1u);
        const FileDialogRequest& asked = prompts.dialogs[0];
        EXPECT_EQ(asked.mode, saveAs.mode);
        EXPECT_EQ(asked.caption, saveAs.caption);
        EXPECT_EQ(asked.filter, saveAs.filter);
        EXPECT_EQ(asked.initialName, saveAs.initialName);
        EXPECT_EQ(asked.defaultExt, saveAs.defaultExt);
        EXPECT_EQ(asked.directory, saveAs.directory);
        EXPECT_TRUE(prompts.messages.empty()) << "no file error";
        EXPECT_TRUE(form->ListChanged);
        EXPECT_EQ(form->windowTitle(), "Slide Sorter");

        prompts.dialogAnswers = {saved};
        form->Save1Click();
        EXPECT_EQ(form->SlideListFileName, saved);
        EXPECT_FALSE(form->ListChanged);
        EXPECT_EQ(form->windowTitle(), "Slide Sorter - saved.glm");
        EXPECT_EQ(testenv::ReadFile(QString::fromStdString(saved)), folder + "\r\np0.png\r\np1.png\r\n");
        prompts.answers = {mrNo};
        form->Close1Click();
    }
}

TEST_F(Sorter, AFailedSaveReportsAndKeepsEverything)
{
    Open(2);
    form->DropFiles({PicturePath(0)});
    // The folder "gone" is never created, so writing there fails and the error leaves Save1Click
    // as an Exception.
    form->SlideListFileName = folder + "gone/list.glm";
    EXPECT_THROW(form->Save1Click(), Exception);
    EXPECT_TRUE(form->ListChanged);
    EXPECT_EQ(form->SlideList.Count(), 3);

    prompts.dialogAnswers = {folder + "gone/other.glm"};
    EXPECT_THROW(form->SaveAs1Click(), Exception);
    // A name chosen in the dialog replaces the old one only if the write succeeds. Taking it
    // earlier would leave the form pointing at a file that was never written.
    EXPECT_EQ(form->SlideListFileName, folder + "gone/list.glm") << "the name is not taken over";
    EXPECT_TRUE(form->ListChanged);
}

// Yes to the save question, then no name given: the command stops and the changes stay. No still
// drops them.
TEST_F(Sorter, CommandsStopWhenTheSaveTheUserAskedForDidNotHappen)
{
    struct Case {
        const char* what;
        std::function<void(TFormMain&)> command;
    };
    const std::vector<Case> cases{
        {"open", [&](TFormMain& f) { f.OpenSlideList(listFile); }},
        {"open from the dialog",
         [&](TFormMain& f) {
             prompts.dialogAnswers = {listFile, std::nullopt};
             f.Open1Click();
         }},
        {"close", [](TFormMain& f) { f.Close1Click(); }},
        {"reload", [](TFormMain& f) { QTest::keyClick(&f, Qt::Key_F5, Qt::ControlModifier); }},
    };
    WriteList(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tiles of a list read again come through TimerLoad: they come before this case's open.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->TimerLoad.isActive(); }));
        form->ListChanged = false;
        form->Close1Click();
        form->SlideListFileName = folder + "never-written.glm";
        form->DropFiles({PicturePath(0), PicturePath(1)});
        prompts.answers = {mrYes};
        prompts.dialogAnswers = {std::nullopt};
        c.command(*form);
        EXPECT_TRUE(prompts.answers.empty()) << "the question was asked";
        EXPECT_TRUE(form->ListChanged);
        EXPECT_EQ(form->SlideList.Count(), 2);
        EXPECT_TRUE(Tile(1));
        EXPECT_FALSE(form->TimerLoad.isActive());
    }
    prompts.answers = {mrNo};
    form->Close1Click();
    EXPECT_EQ(form->SlideList.Count(), 0);
    EXPECT_FALSE(form->ListChanged);
}

TEST_F(Sorter, ReloadReadsNowAndBuildsTheTilesFromASecondRead)
{
    Open(3);
    form->DropFiles({PicturePath(0)});
    prompts.answers = {mrNo};
    // keyClick delivers the key before it returns, so the new list can be checked on the next line
    // without waiting.
    QTest::keyClick(form.get(), Qt::Key_F5);
    EXPECT_EQ(form->SlideList.Count(), 3) << "the dropped slide is gone";
    EXPECT_FALSE(form->ListChanged);
    // The reload has emptied the grid but not filled it again. Between the key and the timer the
    // list has slides and no tiles.
    EXPECT_FALSE(Tile(0)) << "tiles come later";
    ASSERT_TRUE(form->TimerLoad.isActive());
    EXPECT_EQ(form->TimerLoad.interval(), 50);
    // Calling the handler directly stands for the 50 ms running out, so the test need not wait.
    form->TimerLoadTimer();
    EXPECT_TRUE(Tile(2));

    form->Close1Click();
    prompts.messages.clear();
    form->Reload();
    ASSERT_EQ(prompts.messages.size(), 1u);
    // Closing clears the list's name, and the message is built around it: "File: " and " does not
    // exist." meet with nothing between them, hence the two spaces.
    EXPECT_EQ(prompts.messages[0].text, "File:  does not exist.");
    EXPECT_FALSE(form->TimerLoad.isActive());
}

// A list cut short by Cancel is not what its file holds: writing it there would lose the rest.
TEST_F(Sorter, AListNotReadWholeIsSavedOnlyUnderANameTheUserGives)
{
    const std::string lines = OpenListReadPartly();
    EXPECT_EQ(form->SlideList.Count(), 0);
    EXPECT_EQ(form->SlideListFileName, listFile) << "the list keeps its name";

    prompts.dialogAnswers = {std::nullopt};
    // The list has a name, yet saving asks for one because the read was cut short. With no name
    // given, listFile must keep its old content.
    form->Save1Click();
    EXPECT_EQ(prompts.dialogs.size(), 1u);
    EXPECT_EQ(testenv::ReadFile(QString::fromStdString(listFile)), lines);

    prompts.dialogAnswers = {folder + "chosen.glm"};
    form->Save1Click();
    EXPECT_EQ(form->SlideListFileName, folder + "chosen.glm");
    // Giving a name ended the special treatment: this third save opens no dialog, so the number
    // stays at two, one cancelled and one answered.
    form->Save1Click();
    EXPECT_EQ(prompts.dialogs.size(), 2u) << "once named, the list saves as usual";

    // A list read whole saves over its file at once.
    form->OpenSlideList(listFile + ".whole");
    WriteList(2);
    form->OpenSlideList(listFile);
    form->Save1Click();
    EXPECT_EQ(prompts.dialogs.size(), 2u);
}

TEST_F(Sorter, DroppedFilesAndFolders)
{
    const std::string trip = folder + "trip/";
    QDir().mkpath(QString::fromStdString(trip));
    for (const char* name : {"b.jpg", "a.JPG", "c.png", "d.bmp", "e.jpeg", "f.webp"})
        WritePicture(QString::fromStdString(trip + name));
    for (const char* name : {"x.JPG", "y.BMP", "s;note.jpg", "y.jpeg", "v.JFIF", "w.webp", "h.HEIC", "a.avif"})
        WritePicture(QString::fromStdString(folder + name));
    for (const char* name : {"z.gif", "list.glm"}) testenv::WriteFile(QString::fromStdString(folder + name), "x");
    // Longer than the 260 characters the desktop of old handed over.
    const std::string deep = folder + std::string(120, 'd') + "/" + std::string(150, 'n') + ".png";
    QDir().mkpath(QString::fromStdString(paths::ExtractFilePath(deep)));
    WritePicture(QString::fromStdString(deep));
    const std::string broken = folder + "broken/";
    testenv::WriteFile(QString::fromStdString(broken + "a.jpg"), "not a picture");
    WritePicture(QString::fromStdString(broken + "b.jpg"));

    struct Case {
        const char* what;
        std::vector<std::string> dropped;
        std::vector<std::string> entries;
        std::vector<bool> tiles;
        size_t messages;
        bool everyKind = false;
        std::vector<int> marked{};  // the slides with the tile of a picture that failed
    };
    const std::vector<Case> cases{
        {"a folder gives its jpg files by name", {trip}, {trip + "a.JPG", trip + "b.jpg"}, {true, true}, 0},
        {"with every kind of picture, a folder gives them all by name",
         {trip},
         {trip + "a.JPG", trip + "b.jpg", trip + "c.png", trip + "d.bmp", trip + "e.jpeg", trip + "f.webp"},
         {true, true, true, true, true, true},
         0,
         true},
        {"files by extension, in the drop's order",
         {folder + "y.BMP", trip, folder + "x.JPG"},
         {folder + "y.BMP", trip + "a.JPG", trip + "b.jpg", folder + "x.JPG"},
         {true, true, true, true},
         0},
        {"a long path is taken whole", {deep}, {deep}, {true}, 0},
        {"JPEG under its other names, WebP, HEIC and AVIF",
         {folder + "y.jpeg", folder + "v.JFIF", folder + "w.webp", folder + "h.HEIC", folder + "a.avif"},
         {folder + "y.jpeg", folder + "v.JFIF", folder + "w.webp", folder + "h.HEIC", folder + "a.avif"},
         {true, true, true, true, true},
         0},
        {"others are passed over", {folder + "z.gif", folder + "list.glm"}, {}, {}, 0},
        {"a name a list cannot hold is refused",
         {folder + "s;note.jpg", folder + "x.JPG"},
         {folder + "x.JPG"},
         {true},
         1},
        {"a failing picture gets its marked tile, and its folder goes on",
         {broken, folder + "x.JPG"},
         {broken + "a.jpg", broken + "b.jpg", folder + "x.JPG"},
         {true, true, true},
         0,
         false,
         {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.answers = {mrNo};
        form->Close1Click();
        prompts.messages.clear();
        form->Settings.FolderAllPictures->Value = c.everyKind;
        form->DropFiles(c.dropped);
        EXPECT_EQ(Entries(), c.entries);
        for (size_t i = 0; i < c.tiles.size(); ++i) EXPECT_EQ(Tile(int(i)).has_value(), c.tiles[i]) << i;
        for (int i = 0; i < form->SlideList.Count(); ++i)
            EXPECT_EQ(form->SlideList.Tile(i) == TSlideTile::Failed, std::ranges::count(c.marked, i) == 1) << i;
        EXPECT_EQ(form->ListChanged, !c.entries.empty());
        ASSERT_EQ(prompts.messages.size(), c.messages);
        if (c.messages) {
            EXPECT_TRUE(prompts.messages[0].text.contains(QString::fromStdString(folder + "s;note.jpg")));
            EXPECT_FALSE(prompts.messages[0].text.contains("x.JPG"));
        }
        EXPECT_EQ(form->StatusPanel0->text(), QString::number(c.entries.size()) + " slides");
    }
}

}  // namespace

namespace {

// While a list opens the window answers; a close, another open, F5 or a drop stops the open at
// once, leaves no tile of a list gone, and keeps every slide of the list that stays.
TEST_F(Sorter, CommandsDuringAnOpenStopItFirst)
{
    struct Case {
        const char* what;
        std::function<void()> command;
        int slides;
        bool lastHasTile;
    };
    const std::string other = folder + "other.glm";
    const std::vector<Case> cases{
        {"the window closed", [&] { form->close(); }, 40, false},
        {"another list opened", [&] { form->OpenSlideList(other); }, 1, true},
        {"the list read again", [&] { QTest::keyClick(form.get(), Qt::Key_F5); }, 40, false},
        {"a picture dropped", [&] { form->DropFiles({PicturePath(0)}); }, 41, true},
    };
    WriteList(40);
    for (int i = 0; i < 40; ++i) WritePicture(Picture(i), Qt::darkCyan, 800, 600);
    testenv::WriteFile(QString::fromStdString(other), folder + "\r\np0.png\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tiles of a list read again come through TimerLoad: they come before this case's open.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->TimerLoad.isActive(); }));
        form->ListChanged = false;
        form->show();
        // Each open makes all forty thumbnails again, one at a time.
        QDir(QString::fromStdString(form->ThumbnailCache->CacheRoot() + "GLMcache")).removeRecursively();
        form->PrefetchThreads = 1;
        // The command comes from the event loop, as a user's would, once the first tiles are in
        // the grid: before the open's next step, so its last tiles are still to come.
        bool during = false;
        QTimer command;
        command.setSingleShot(true);
        QMetaObject::Connection placed;
        QObject::connect(&command, &QTimer::timeout, form.get(), [&] {
            QObject::disconnect(placed);
            during = form->Opening();
            c.command();
        });
        placed =
            QObject::connect(&form->SlideModel, &QAbstractItemModel::dataChanged, &command, [&] { command.start(0); });
        form->OpenSlideList(listFile);
        QObject::disconnect(placed);
        EXPECT_TRUE(during) << "the command came while the list opened";
        EXPECT_FALSE(form->Opening());
        EXPECT_EQ(form->SlideList.Count(), c.slides);
        EXPECT_EQ(Tile(form->SlideList.Count() - 1).has_value(), c.lastHasTile);
        EXPECT_EQ(form->StatusBar1->findChild<QProgressBar*>(), nullptr);
        EXPECT_TRUE(prompts.messages.empty()) << "no question";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_FALSE(Tile(39)) << "after the drop, the slides not yet shown stay without tiles";
    EXPECT_TRUE(Tile(40));
    EXPECT_TRUE(form->ListChanged);
}

}  // namespace
