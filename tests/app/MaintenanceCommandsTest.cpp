// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SorterFixture.h"
#include "platform/SpinEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <sys/stat.h>

#include <functional>

namespace {

// Runs the sorter's remove, delete, properties, about, test card and options commands on real
// picture and list files, then compares the grid, the list file and the trash. Message boxes and
// file dialogs are answered from the script in `prompts`, while the program's own windows really
// open. A modal window blocks its command, so WhenShown queues a callback first, which checks and
// closes the window from inside the command. DeleteOriginal builds on that and returns once the
// deletion has run. `shownModal` is shared, so one window can be awaited at a time.
class Maintenance : public Sorter {
protected:
    // The test card opens without blocking and no test closes it; the modal windows are closed by
    // their own callbacks.
    void TearDown() override { windows.testcard.close(); }

    // Runs `inside` once `window` is up; shownModal tells whether it came up modally.
    void WhenShown(TForm& window, std::function<void()> inside)
    {
        // Cleared first, so a callback that never runs leaves false behind and the caller's check
        // fails instead of reading an earlier window's result.
        shownModal = false;
        // Queued before the command is triggered, and run by the event loop the modal window
        // spins. `inside` is captured by copy because this method has returned by then; `window`
        // as the context drops the call if the window is destroyed first.
        QTimer::singleShot(0, &window, [this, &window, inside] {
            // Read before `inside` runs, since that usually closes the window.
            shownModal = window.isVisible() && window.isModal();
            inside();
        });
    }

    // Answers the delete confirmation for the slide at `index` as `answer` does.
    void DeleteOriginal(int index, const std::function<void(TFormDeleteOriginal&)>& answer)
    {
        // The command takes its slide from PopupComponent, so setting it stands in for a right
        // click on the tile.
        form->PopupComponent = Tile(index)->index;
        WhenShown(windows.deleteOriginal, [this, answer] { answer(windows.deleteOriginal); });
        // Blocks until the callback has closed the dialog, so callers can check files and list
        // straight afterwards, and their callbacks may capture locals by reference.
        form->PopupDeleteOriginal->trigger();
        EXPECT_TRUE(shownModal);
    }

    static void AnswerYes(TFormDeleteOriginal& confirm) { confirm.ButtonYes->click(); }

    // The slides a list file holds, by their pictures' numbers.
    std::vector<int> OrderInFile(const std::string& file) const
    {
        // Loaded into a list of its own, so the form's slides stay untouched and the two orders
        // can be compared.
        TSlideList written;
        written.LoadFromFile(file);
        return OrderOf(written);
    }

    // The file in the user's trash whose information names `original`, or "" when none does.
    static QString TrashedCopy(const std::string& original)
    {
        // The freedesktop.org layout: info/ describes what files/ holds. XDG_DATA_HOME has to be
        // set, or the search would go to /Trash at the root.
        const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + "/Trash";
        // The two folders pair up by name: info/p2.png.trashinfo belongs to files/p2.png.
        for (const QString& info : QDir(trash + "/info").entryList({"*.trashinfo"}, QDir::Files)) {
            const std::string text = testenv::ReadFile(trash + "/info/" + info);
            // The line breaks on both sides make the whole Path line match, not just the beginning
            // of a longer path. The trash format percent-encodes that line, so `original` must
            // hold no character that needs escaping.
            if (text.find("\nPath=" + original + "\n") != std::string::npos)
                return trash + "/files/" + info.chopped(int(strlen(".trashinfo")));
        }
        return {};
    }

    // Set by the latest WhenShown callback and read once the command has returned.
    bool shownModal = false;
};

// Removing works on the list in memory alone: of slides 0 to 3, Yes takes slide 1 and leaves {0,
// 2, 3}, and No leaves all four.
TEST_F(Maintenance, RemoveSlideAsksAndOnYesTakesOnlyTheSlide)
{
    struct Case {
        int answer;
        std::vector<int> order;
        bool changed;
    };
    for (const Case& c : {Case{mrNo, {0, 1, 2, 3}, false}, Case{mrYes, {0, 2, 3}, true}}) {
        SCOPED_TRACE(c.answer);
        Open(4);
        const std::string listBefore = testenv::ReadFile(QString::fromStdString(listFile));
        // A persistent index follows its row and turns invalid when the row is removed. A plain
        // index would keep saying row 1, where slide 2 stands after the removal.
        const QPersistentModelIndex removed = Tile(1)->index;
        form->PopupComponent = removed;
        // `prompts` lives on through both passes, so the count below would otherwise include the
        // first pass's question.
        prompts.messages.clear();
        prompts.answers = {c.answer};
        form->PopupRemoveSlide->trigger();

        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].caption, "Remove slide from list");
        EXPECT_EQ(prompts.messages[0].text,
                  QString::fromStdString("Are you sure you want to remove " + PicturePath(1) + " ?"));
        EXPECT_EQ(prompts.messages[0].buttons, mbYes | mbNo);
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(form->ListChanged, c.changed);
        EXPECT_EQ(!removed.isValid(), c.answer == mrYes) << "the tile goes with its slide";
        for (int i = 0; i < form->SlideList.Count(); ++i) {
            // Captions number the places, not the pictures: in {0, 2, 3} the tile of picture 2
            // reads "1".
            EXPECT_EQ(Tile(i)->ImageCaption(), QString::number(i));
            EXPECT_EQ(Tile(i)->index.row(), i);
        }
        EXPECT_TRUE(QFile::exists(Picture(1))) << "the picture stays on disk";
        EXPECT_EQ(testenv::ReadFile(QString::fromStdString(listFile)), listBefore) << "the list file waits for a save";
    }
}

// Closing the dialog by its close box counts as No. Yes runs the whole chain: picture to the
// trash, list written, list read again, grid rebuilt by TimerLoad.
TEST_F(Maintenance, DeleteOriginalTrashesThePictureOnlyOnYes)
{
    struct Case {
        const char* name;
        std::function<void(TFormDeleteOriginal&)> answer;
        bool deleted;
    };
    const Case cases[] = {
        {"yes", AnswerYes, true},
        {"no", [](TFormDeleteOriginal& confirm) { confirm.ButtonNo->click(); }, false},
        {"close box", [](TFormDeleteOriginal& confirm) { confirm.close(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(4);
        // An unsaved move, which a deletion writes with the list.
        form->ScrollBoxSorterDragDrop(Tile(0)->index, 320, 40);
        // Tiles are 100 pixels wide, so x = 320 is the left half of slide 3, and slide 0 lands
        // just before it.
        ASSERT_EQ(Order(), (std::vector<int>{1, 2, 0, 3}));
        const std::string listBefore = testenv::ReadFile(QString::fromStdString(listFile));
        // Kept from before the deletion, to show that the file found in the trash is this picture
        // and not merely one of its name.
        const std::string pictureBytes = testenv::ReadFile(Picture(2));
        prompts.messages.clear();
        // The argument is a place in the grid, not a picture's number: after the move, place 1
        // holds picture 2.
        DeleteOriginal(1, [&](TFormDeleteOriginal& confirm) {
            EXPECT_EQ(confirm.ImageFileName, PicturePath(2));
            c.answer(confirm);
        });

        EXPECT_TRUE(prompts.messages.empty());
        EXPECT_EQ(QFile::exists(Picture(2)), !c.deleted);
        // Declining does not save the earlier move either: memory keeps {1, 2, 0, 3}, the file
        // keeps its old bytes, and the list stays marked changed.
        if (!c.deleted) {
            EXPECT_EQ(Order(), (std::vector<int>{1, 2, 0, 3}));
            EXPECT_TRUE(form->ListChanged);
            EXPECT_EQ(testenv::ReadFile(QString::fromStdString(listFile)), listBefore);
            EXPECT_FALSE(form->TimerLoad.isActive());
            continue;
        }
        const QString trashed = TrashedCopy(PicturePath(2));
        ASSERT_FALSE(trashed.isEmpty()) << "the picture went to the trash";
        EXPECT_EQ(testenv::ReadFile(trashed), pictureBytes);
        // The list was opened as 0, 1, 2, 3. Moving 0 before 3 and dropping 2 gives {1, 0, 3}, so
        // a single write carries both changes.
        EXPECT_EQ(OrderInFile(listFile), (std::vector<int>{1, 0, 3})) << "written with the move";
        EXPECT_EQ(Order(), (std::vector<int>{1, 0, 3})) << "read again";
        EXPECT_FALSE(form->ListChanged);
        // The grid is emptied and built again once the window has painted.
        for (int i = 0; i < form->SlideList.Count(); ++i) EXPECT_FALSE(Tile(i));
        ASSERT_TRUE(form->TimerLoad.isActive());
        // Called by hand, so the grid is built now and the test need not wait for the timer.
        form->TimerLoadTimer();
        ASSERT_EQ(form->SlideList.Count(), 3);
        for (int i = 0; i < 3; ++i) {
            // Tile gives null for a slide that has no tile yet, so this has to stop the test
            // before the caption is read.
            ASSERT_TRUE(Tile(i));
            EXPECT_EQ(Tile(i)->ImageCaption(), QString::number(i));
        }
    }
}

// With its only slide gone the list is written as an empty file, and TimerLoad is not started
// because there are no tiles to build.
TEST_F(Maintenance, DeletingTheLastSlideLeavesAnEmptyListAndNoRebuild)
{
    Open(1);
    const QString status = form->StatusPanel0->text();
    DeleteOriginal(0, AnswerYes);
    EXPECT_FALSE(QFile::exists(Picture(0)));
    EXPECT_EQ(testenv::ReadFile(QString::fromStdString(listFile)), "");
    EXPECT_EQ(form->SlideList.Count(), 0);
    EXPECT_FALSE(form->ListChanged);
    EXPECT_FALSE(form->TimerLoad.isActive());
    // Nothing is built, so what the last build showed stays.
    EXPECT_EQ(form->windowTitle(), "Slide Sorter - list.glm");
    EXPECT_TRUE(form->FullScreenGlimora1->isEnabled());
    EXPECT_EQ(form->StatusPanel0->text(), status);
}

// The slide and its picture are gone before the list is written; a write that fails is reported
// and ends the command, and the list stays marked changed, since its file still names the slide.
TEST_F(Maintenance, AListThatCannotBeWrittenStopsTheCommandAfterItsError)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        // A list saved and unchanged, whose folder has gone since.
        {"folder gone",
         [&] {
             const QString lists = testenv::NewFolder("lists");
             prompts.dialogAnswers = {paths::FromQString(lists) + "/gone.glm"};
             form->SaveAs1Click();
             ASSERT_FALSE(form->ListChanged);
             ASSERT_TRUE(QDir(lists).removeRecursively());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(2);
        c.prepare();
        const std::string named = form->SlideListFileName;
        prompts.messages.clear();
        DeleteOriginal(1, AnswerYes);

        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(prompts.messages[0].text.toStdString(), testenv::ErrorOf([&] { TSlideList().SaveToFile(named); }));
        EXPECT_FALSE(QFile::exists(Picture(1)));
        EXPECT_EQ(Order(), (std::vector<int>{0}));
        EXPECT_TRUE(form->ListChanged);
        EXPECT_FALSE(form->TimerLoad.isActive()) << "not read again";
        EXPECT_EQ(form->SlideListFileName, named);
    }
}

// A list whose reading was cancelled is not what its file holds, and slides dropped onto an empty
// window have no file yet: the deletion writes the list only under a name the user gives, and
// without one stops before reading anything again.
TEST_F(Maintenance, AListWithoutAFileOfItsOwnIsWrittenOnlyUnderANameTheUserGives)
{
    struct Case {
        const char* name;
        std::function<std::string()> prepare;  // the list file's text, to stay as it is
    };
    const Case cases[] = {
        {"read in part", [&] { return OpenListReadPartly(); }},
        {"never named",
         [&] {
             WriteList(2);
             form->Close1Click();
             return testenv::ReadFile(QString::fromStdString(listFile));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string lines = c.prepare();
        form->DropFiles({PicturePath(0), PicturePath(1)});
        prompts.messages.clear();
        prompts.dialogs.clear();
        prompts.dialogAnswers = {std::nullopt};
        DeleteOriginal(1, AnswerYes);

        EXPECT_EQ(prompts.dialogs.size(), 1u) << "a name is asked for";
        EXPECT_TRUE(prompts.messages.empty());
        EXPECT_EQ(testenv::ReadFile(QString::fromStdString(listFile)), lines);
        EXPECT_FALSE(QFile::exists(Picture(1)));
        EXPECT_EQ(Order(), (std::vector<int>{0}));
        EXPECT_TRUE(form->ListChanged);
        EXPECT_FALSE(form->TimerLoad.isActive());
        prompts.answers = {mrNo};
    }
}

// Unlike a list that cannot be written, a picture that cannot be deleted does not end the command:
// after the message the slide is dropped, the list written and the grid rebuilt.
TEST_F(Maintenance, APictureThatCannotBeDeletedIsReportedAndItsSlideStillGoes)
{
    Open(3);
    // The list lives elsewhere, so only the pictures' folder is locked.
    const QString lists = testenv::NewFolder("lists");
    const std::string moved = paths::FromQString(lists) + "/moved.glm";
    prompts.dialogAnswers = {moved};
    form->SaveAs1Click();
    // The deletion runs under AsOrdinaryUser, which must still be able to write in the list's
    // folder.
    ASSERT_EQ(chmod(lists.toLocal8Bit().constData(), 0777), 0);
    // On Unix, taking a file away needs write permission on its folder, not on the file, so mode
    // 0555 here is what makes the deletion fail.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    // Gives the folder its write permission back on each way out from here, including the skip and
    // a failed ASSERT.
    const auto unlock = qScopeGuard([&] { chmod(folder.c_str(), 0755); });
    {
        // Root ignores permission bits, so the locked folder counts only for an ordinary user. The
        // block ends right after the command.
        testenv::AsOrdinaryUser ordinary;
        // Tries the lock by creating a file in the folder; if that works, the deletion could not
        // fail and the test would prove nothing.
        if (QFile probe(Picture(9)); probe.open(QIODevice::WriteOnly))
            GTEST_SKIP() << "this user may write into a read-only folder, so no deletion can fail here";
        DeleteOriginal(1, AnswerYes);
    }
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, QString::fromStdString("Error deleting: " + PicturePath(1)));
    EXPECT_EQ(prompts.messages[0].buttons, mbOK);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Plain);
    EXPECT_TRUE(QFile::exists(Picture(1)));
    EXPECT_TRUE(TrashedCopy(PicturePath(1)).isEmpty());
    EXPECT_EQ(OrderInFile(moved), (std::vector<int>{0, 2}));
    EXPECT_FALSE(form->ListChanged);
    ASSERT_TRUE(form->TimerLoad.isActive());
    form->TimerLoadTimer();
    ASSERT_EQ(form->SlideList.Count(), 2);
    // Place 1 belonged to picture 1 and now shows picture 2.
    EXPECT_EQ(Tile(1)->ImageFileName(), PicturePath(2));
}

TEST_F(Maintenance, DialogsOpenFromTheirMenusWithTheirInputs)
{
    Open(3);
    struct Case {
        QAction* item;
        // A reference, because the case has to watch the very window the form opens.
        TForm& window;
        bool modal;
        std::function<void()> check;
    };
    const Case cases[] = {
        {form->PopupProperties, windows.properties, true,
         [&] {
             EXPECT_EQ(windows.properties.ImageFileName, PicturePath(2));
             EXPECT_EQ(windows.properties.lblFilename->text(), "p2.png");
         }},
        {form->About1, windows.about, true, [] {}},
        {form->Testcard, windows.testcard, false, [] {}},
    };
    // Set before the loop, since Properties finds its picture through it: tile 2 gives p2.png.
    form->PopupComponent = Tile(2)->index;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item->text().toStdString());
        if (c.modal) {
            // Capturing `c` by reference works because trigger() does not return before the window
            // is closed.
            WhenShown(c.window, [&c] {
                c.check();
                c.window.close();
            });
            c.item->trigger();
            EXPECT_TRUE(shownModal);
        } else {
            // Not modal, so trigger() returns with the window still open and it can be checked
            // from outside.
            c.item->trigger();
            EXPECT_TRUE(c.window.isVisible());
            EXPECT_FALSE(c.window.isModal());
        }
        EXPECT_FALSE(form->ListChanged);
        EXPECT_TRUE(prompts.messages.empty());
    }
}

// The dialog turns 17 into 42 and unchecks a checked box in both passes; Cancel must leave 17 and
// true, OK must give 42 and false.
TEST_F(Maintenance, OptionsFromTheMenuTakeBackTheValuesOnlyOnOK)
{
    struct Case {
        bool ok;
        int interval;
        bool annotate;
    };
    for (const Case& c : {Case{false, 17, true}, Case{true, 42, false}}) {
        SCOPED_TRACE(c.ok);
        // Set anew in each pass, so neither depends on what the other left in the settings.
        form->Settings.AutoShowInterval->Value = 17;
        form->Settings.AnnotatePreview->Value = true;
        TFormOptions& options = windows.options;
        WhenShown(options, [&] {
            // First shows that the dialog was filled from the settings, without which the values
            // after Cancel would say little.
            EXPECT_EQ(options.SpinEditAutoTimerInterval->Value(), 17);
            EXPECT_TRUE(options.CheckBoxAnnotatePreview->isChecked());
            options.SpinEditAutoTimerInterval->SetValue(42);
            options.CheckBoxAnnotatePreview->click();
            (c.ok ? options.ButtonOK : options.ButtonCancel)->click();
        });
        form->Options1->trigger();
        EXPECT_TRUE(shownModal);
        EXPECT_EQ(form->Settings.AutoShowInterval->Value, c.interval);
        EXPECT_EQ(form->Settings.AnnotatePreview->Value, c.annotate);
    }
}

}  // namespace
