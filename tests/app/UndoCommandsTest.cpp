// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SorterFixture.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// Adds to Sorter a snapshot of the list that can be compared before and after a step, real key
// presses, and a removal through the tile menu.
class Undo : public Sorter {
protected:
    // The list as the grid shows it: each slide's picture, its tile and the tile's caption.
    struct Shown {
        std::vector<std::string> entries;
        // Two snapshots that both hold false would still compare equal, so the tests check this
        // flag by itself before they rely on comparing.
        bool tilesFollow = true;
        bool operator==(const Shown&) const = default;
    };
    Shown Now() const
    {
        Shown shown{Entries(), true};
        for (int i = 0; i < form->SlideList.Count(); ++i) {
            const auto tile = Tile(i);
            // Stays false once one tile fails. The tile is tested before it is read, since a slide
            // may have none.
            shown.tilesFollow = shown.tilesFollow && tile && tile->ImageCaption() == QString::number(i) &&
                                tile->ImageFileName() == form->SlideList.Strings(i);
        }
        return shown;
    }

    // The key as the user presses it on the window.
    void Press(const QKeySequence& key)
    {
        // Shortcuts answer only in the active window. The fatal check below leaves just this
        // helper, not the test that called it.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keySequence(form.get(), key);
    }

    void RemoveSlide(int index)
    {
        // The menu command acts on the slide stored here, so the slide must have a tile. The
        // answer is queued first because the question comes up inside the trigger.
        form->PopupComponent = Tile(index)->index;
        prompts.answers = {mrYes};
        form->PopupRemoveSlide->trigger();
    }
};

TEST_F(Undo, EachKindOfChangeIsUndoneAndRedoneWithItsTiles)
{
    struct Case {
        const char* name;
        // Brings the list to the state the change starts from, saved.
        std::function<void()> before;
        std::function<void()> change;
        QString undoText;
    };
    const std::vector<Case> cases = {
        {"a drop moving a slide", nullptr, [this] { form->ScrollBoxSorterDragDrop(Tile(0)->index, 320, 40); },
         "&Undo move"},
        // Put in place by a reorder, yet a move to the user.
        {"a drop moving two selected slides", nullptr,
         [this] {
             QItemSelectionModel& selection = *form->ScrollBoxSorter->selectionModel();
             selection.select(Tile(0)->index, QItemSelectionModel::ClearAndSelect);
             selection.select(Tile(1)->index, QItemSelectionModel::Select);
             form->ScrollBoxSorterDragDrop(Tile(0)->index, 320, 40);
         },
         "&Undo move"},
        {"sort by filename",
         [this] {
             form->ScrollBoxSorterDragDrop(Tile(0)->index, 320, 40);
             form->Save1->trigger();
         },
         [this] { form->SortByFilename1->trigger(); }, "&Undo sort"},
        {"shuffle", nullptr,
         [this] {
             // Four slides come back in the order they had once in 24 shuffles; such a shuffle is
             // undone and made again, so that the step under test changes the list.
             const std::vector<std::string> order = Now().entries;
             for (form->Shuffle1->trigger(); Now().entries == order; form->Shuffle1->trigger()) form->Undo1->trigger();
         },
         "&Undo sort"},
        {"a removal", nullptr, [this] { RemoveSlide(1); }, "&Undo remove"},
        {"the last slide removed", nullptr, [this] { RemoveSlide(3); }, "&Undo remove"},
        {"a drop of two pictures", nullptr,
         [this] {
             WritePicture(QString::fromStdString(folder + "n0.png"));
             WritePicture(QString::fromStdString(folder + "n1.png"));
             form->DropFiles({folder + "n0.png", folder + "n1.png"});
         },
         "&Undo add"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(4);
        if (c.before) c.before();
        const Shown before = Now();
        ASSERT_TRUE(before.tilesFollow);
        // Only what brought the list here is there to undo.
        const bool earlier = c.before != nullptr;
        EXPECT_EQ(form->Undo1->isEnabled(), earlier);
        EXPECT_FALSE(form->Redo1->isEnabled());
        c.change();
        const Shown after = Now();
        ASSERT_NE(after.entries, before.entries);
        EXPECT_TRUE(after.tilesFollow);
        EXPECT_TRUE(form->ListChanged);
        EXPECT_TRUE(form->Undo1->isEnabled());
        EXPECT_EQ(form->Undo1->text(), c.undoText);

        Press(QKeySequence::Undo);
        EXPECT_EQ(Now(), before) << "back as saved, every tile numbered by its place";
        EXPECT_FALSE(form->ListChanged) << "nothing left to save";
        EXPECT_EQ(form->Undo1->isEnabled(), earlier);
        EXPECT_EQ(form->Redo1->text(), "&Redo" + c.undoText.mid(int(strlen("&Undo"))));

        for (const QKeySequence& redo :
             {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
            SCOPED_TRACE(redo.toString().toStdString());
            Press(redo);
            EXPECT_EQ(Now(), after);
            EXPECT_TRUE(form->ListChanged);
            EXPECT_FALSE(form->Redo1->isEnabled());
            form->Undo1->trigger();
            EXPECT_EQ(Now(), before);
        }
        EXPECT_EQ(form->StatusPanel0->text(), QString::number(before.entries.size()) + " slides");
    }
}

// With a move, a save and a second move, one undo reaches the saved step, another goes past it,
// and a redo returns to it. The mark is clear only at the saved step.
TEST_F(Undo, TheChangedMarkFollowsTheSavedStep)
{
    Open(4);
    const auto move = [&] { form->ScrollBoxSorterDragDrop(Tile(0)->index, 320, 40); };
    move();
    form->Save1->trigger();
    move();
    ASSERT_TRUE(form->ListChanged);
    form->Undo1->trigger();
    EXPECT_FALSE(form->ListChanged) << "at the saved step";
    // Emptied so that the check below sees only what the close query asks.
    prompts.messages.clear();
    // Starts as false, so that true has to come from the query.
    bool canClose = false;
    form->FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_TRUE(prompts.messages.empty()) << "no save question";

    form->Undo1->trigger();
    EXPECT_TRUE(form->ListChanged) << "before the saved step";
    form->Redo1->trigger();
    EXPECT_FALSE(form->ListChanged);
}

TEST_F(Undo, WhatEndsTheHistory)
{
    struct Case {
        const char* name;
        std::function<void()> end;
        bool changed;
    };
    const std::vector<Case> cases = {
        {"delete original",
         [this] {
             form->PopupComponent = Tile(1)->index;
             QTimer::singleShot(0, &windows.deleteOriginal, [this] { windows.deleteOriginal.ButtonYes->click(); });
             form->PopupDeleteOriginal->trigger();
         },
         false},
        {"reload",
         [this] {
             prompts.answers = {mrNo};
             form->Reload();
         },
         false},
        {"close",
         [this] {
             prompts.answers = {mrNo};
             form->Close1->trigger();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(4);
        form->ScrollBoxSorterDragDrop(Tile(0)->index, 320, 40);
        ASSERT_TRUE(form->Undo1->isEnabled());
        c.end();
        EXPECT_FALSE(form->Undo1->isEnabled());
        EXPECT_FALSE(form->Redo1->isEnabled());
        EXPECT_EQ(form->Undo1->text(), "&Undo");
        EXPECT_EQ(form->ListChanged, c.changed);
        const std::vector<std::string> entries = Entries();
        form->Undo1->trigger();
        EXPECT_EQ(Entries(), entries);
    }
}

TEST_F(Undo, TheEditMenuStandsBetweenFileAndView)
{
    QStringList titles;
    for (QAction* menu : form->MainMenu1->actions()) titles << menu->text();
    // Compares the whole row of titles, so adding, renaming or moving a menu means changing this
    // list.
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Help"}));
    EXPECT_TRUE(form->Undo1->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Z)));
}

}  // namespace
