// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SorterFixture.h"
#include "imaging/PictureKind.h"
#include "platform/Exception.h"

#include <QAction>
#include <QLabel>
#include <QScrollArea>

namespace {

// What the window holds after adding: its slides, the changed flag, the messages shown.
struct Outcome {
    // Kept in list order, so two outcomes holding the same files in a different order are not
    // equal.
    std::vector<std::string> entries;
    bool changed;
    std::vector<QString> messages;
    // Compares member by member, the vectors element by element, so one EXPECT_EQ on two outcomes
    // covers the slides, the flag and the message texts together.
    bool operator==(const Outcome&) const = default;
};

class AddCommands : public Sorter {
protected:
    // Reads what has gathered since the last Empty(), so a measured step stands between the two.
    // The dialogs are left out on purpose: the command opens one and a drop does not, and the
    // outcomes must still be equal.
    Outcome Take()
    {
        std::vector<QString> texts;
        for (const MessageRequest& message : prompts.messages) texts.push_back(message.text);
        return {Entries(), form->ListChanged, texts};
    }
    void Empty()
    {
        // Lowered before the close, so the slides of the previous step do not count as an unsaved
        // change.
        form->ListChanged = false;
        form->Close1Click();
        // Cleared after the close, so that nothing shown while closing is counted in the next
        // outcome.
        prompts.messages.clear();
        prompts.dialogs.clear();
    }
};

// A dialog's choice is added exactly as a drop of the same files or folder: the same rules,
// refusals and message.
TEST_F(AddCommands, AddAsADropOfTheSameItemsDoes)
{
    for (int i = 0; i < 3; ++i) WritePicture(Picture(i));
    const std::string trip = paths::FromQString(testenv::NewFolder("trip")) + "/";
    WritePicture(QString::fromStdString(trip + "b.jpg"));
    WritePicture(QString::fromStdString(trip + "A.JPG"));
    WritePicture(QString::fromStdString(trip + "c.png"));
    WritePicture(QString::fromStdString(folder + "s;note.jpg"));
    testenv::WriteFile(QString::fromStdString(folder + "notes.txt"), "x");

    struct Case {
        const char* what;
        std::vector<std::string> files;  // chosen in the pictures dialog; empty: the folder dialog
        std::string chosenFolder;
    };
    const std::vector<Case> cases = {
        {"pictures in the order chosen", {PicturePath(2), PicturePath(0), PicturePath(1)}, {}},
        {"a name a list cannot hold, and a file of another type",
         {PicturePath(1), folder + "s;note.jpg", folder + "notes.txt"},
         {}},
        {"a folder: its .jpg files in name order", {}, trip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> dropped = c.files.empty() ? std::vector{c.chosenFolder} : c.files;
        Empty();
        form->DropFiles(dropped);
        const Outcome byDrop = Take();

        Empty();
        if (c.files.empty()) {
            prompts.dialogAnswers = {c.chosenFolder};
            form->AddFolder1->trigger();
        } else {
            prompts.filesAnswers = {c.files};
            form->AddPictures1->trigger();
        }
        ASSERT_EQ(prompts.dialogs.size(), 1u);
        EXPECT_EQ(prompts.dialogs[0].mode, c.files.empty() ? FileDialogRequest::Folder : FileDialogRequest::OpenFiles);
        EXPECT_EQ(Take(), byDrop);
        EXPECT_FALSE(byDrop.entries.empty());
        EXPECT_TRUE(Tile(int(byDrop.entries.size()) - 1));
    }
    // What the rows above added, so that a drop doing nothing would not pass them.
    Empty();
    prompts.dialogAnswers = {trip};
    form->AddFolder1Click();
    EXPECT_EQ(Entries(), (std::vector<std::string>{trip + "A.JPG", trip + "b.jpg"}));
}

TEST_F(AddCommands, CancelledDialogsAddNothing)
{
    // No answer is queued for either command, which makes both dialogs cancelled ones.
    Open(2);
    form->AddPictures1Click();
    form->AddFolder1Click();
    // Both dialogs did open; commands that did nothing at all would otherwise pass the checks
    // below.
    EXPECT_EQ(prompts.dialogs.size(), 2u);
    EXPECT_EQ(form->SlideList.Count(), 2);
    EXPECT_FALSE(form->ListChanged);
}

// The pictures dialog offers every type a drop takes, and nothing else under "Pictures".
TEST_F(AddCommands, PicturesDialogFiltersToTheTypesTheProgramReads)
{
    form->AddPictures1Click();
    ASSERT_EQ(prompts.dialogs.size(), 1u);
    const QStringList parts = prompts.dialogs[0].filter.split('|');
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[2], "All files (*.*)");
    const QStringList patterns = parts[1].split(' ');
    EXPECT_EQ(parts[0], "Pictures (" + parts[1] + ")");
    EXPECT_EQ(size_t(patterns.size()), picturekind::Extensions().size());
    for (const QString& pattern : patterns) {
        ASSERT_TRUE(pattern.startsWith("*.")) << pattern.toStdString();
        EXPECT_TRUE(picturekind::OfName("x" + pattern.mid(1).toStdString()) != picturekind::Kind::None)
            << pattern.toStdString();
    }
    EXPECT_TRUE(patterns.contains("*.jpg"));
}

// Slides and a file to read them from make a show that can start, whichever came last.
TEST_F(AddCommands, ShowItemsComeOnOnceTheListHasSlidesAndAName)
{
    struct Case {
        const char* what;
        std::function<void(TFormMain&)> steps;
        bool enabled;
    };
    const std::string saved = folder + "saved.glm";
    // An absent name stands for a save dialog that was cancelled.
    const auto saveAs = [&](TFormMain& f, std::optional<std::string> name) {
        prompts.dialogAnswers = {name};
        f.SaveAs1Click();
    };
    const auto add = [&](TFormMain& f) {
        prompts.filesAnswers = {{PicturePath(0)}};
        f.AddPictures1Click();
    };
    const std::vector<Case> cases = {
        {"dropped on the empty window", [&](TFormMain& f) { f.DropFiles({PicturePath(0)}); }, false},
        {"dropped, then saved under a name",
         [&](TFormMain& f) {
             f.DropFiles({PicturePath(0)});
             saveAs(f, saved);
         },
         true},
        {"added, then saved under a name",
         [&](TFormMain& f) {
             add(f);
             saveAs(f, saved);
         },
         true},
        {"added, then the name not given",
         [&](TFormMain& f) {
             add(f);
             saveAs(f, std::nullopt);
         },
         false},
        {"added, then the save failing",
         [&](TFormMain& f) {
             add(f);
             // Nothing here makes the folder "gone", so the file cannot be written. The exception
             // is caught in the step, and the loop then checks that a failed save leaves the show
             // items off.
             EXPECT_THROW(saveAs(f, folder + "gone/saved.glm"), Exception);
         },
         false},
        {"an empty list saved under a name", [&](TFormMain& f) { saveAs(f, saved); }, false},
        {"added to a named list that had no slides",
         [&](TFormMain& f) {
             // The file is not written beforehand, so this gives a list that has a name but no
             // slides.
             f.OpenSlideList(folder + "new.glm");
             add(f);
         },
         true},
        {"a folder added to a named list",
         [&](TFormMain& f) {
             f.OpenSlideList(folder + "new.glm");
             prompts.dialogAnswers = {paths::ExtractFilePath(PicturePath(0))};
             WritePicture(QString::fromStdString(folder + "x.jpg"));
             f.AddFolder1Click();
         },
         true},
    };
    WritePicture(Picture(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form->ListChanged = false;
        // The rows share one window; opening an empty name takes away the slides and the name that
        // the row before may have left.
        form->OpenSlideList("");
        c.steps(*form);
        EXPECT_EQ(form->FullScreenGlimora1->isEnabled(), c.enabled);
        EXPECT_EQ(form->GlimoraPreview1->isEnabled(), c.enabled);
    }
}

// The hint stands over the grid exactly while there is no slide, whatever emptied or filled it.
TEST_F(AddCommands, TheEmptyWindowSaysHowToStart)
{
    const auto hintShown = [&] {
        // Pending events are handled first, since showing, hiding and laying out can wait for the
        // event loop.
        QCoreApplication::processEvents();
        return form->StartHint->isVisible();
    };
    EXPECT_TRUE(hintShown());
    EXPECT_EQ(form->StartHint->text(), "To start, drop pictures or folders here, or choose File > Add pictures...");
    const QWidget* viewport = form->ScrollBoxSorter->viewport();
    // Both rectangles are brought to screen coordinates, so they compare whatever widget is the
    // hint's parent.
    const QRect hint(form->StartHint->mapToGlobal(QPoint(0, 0)), form->StartHint->size());
    EXPECT_EQ(hint, QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size()));

    Open(2);
    EXPECT_FALSE(hintShown()) << "opened";
    form->Close1Click();
    EXPECT_TRUE(hintShown()) << "closed";
    form->DropFiles({PicturePath(1)});
    EXPECT_FALSE(hintShown()) << "dropped";
    prompts.answers = {mrYes};
    // The list is emptied behind the window's back; ArrangeSlides then has to bring the hint into
    // line with it.
    form->SlideList.Clear();
    form->ArrangeSlides();
    EXPECT_TRUE(hintShown()) << "emptied";
    Open(1);
    form->OpenSlideList(folder + "absent.glm");
    EXPECT_TRUE(hintShown()) << "an empty list opened";

    // Drops go through the hint to the window beneath.
    EXPECT_TRUE(form->StartHint->testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
