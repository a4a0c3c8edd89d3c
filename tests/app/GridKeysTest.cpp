// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SorterFixture.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>

namespace {

// The grid of a 618-pixel window: rows of six.
class GridKeys : public Sorter {
protected:
    TSlideGridView& Grid() { return *form->ScrollBoxSorter; }
    QItemSelectionModel& Selection() { return *Grid().selectionModel(); }
    // Makes the row both the focused and the only selected one. The window is activated first,
    // since a widget has the keyboard focus only in an active window.
    void Focus(int row)
    {
        form->activateWindow();
        Grid().setFocus();
        Selection().setCurrentIndex(form->SlideModel.index(row), QItemSelectionModel::ClearAndSelect);
    }
    // Replaces the selection and leaves the focused row where it is, so a test can call Focus and
    // then Select to have the two differ.
    void Select(const std::vector<int>& rows)
    {
        Selection().clearSelection();
        for (int row : rows) Selection().select(form->SlideModel.index(row), QItemSelectionModel::Select);
    }
};

// With fourteen slides the rows hold 0 to 5, 6 to 11, and 12 and 13. Down from 2 is therefore 8,
// while down from 9 would be 15 and stops at 13. Shift extends the selection from the starting
// slide; Control moves the focus and leaves the selection behind.
TEST_F(GridKeys, KeysMoveTheFocusOverTheRows)
{
    struct Case {
        const char* what;
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int current;
        std::vector<int> selected;
    };
    const std::vector<Case> cases{
        {"right", 2, Qt::Key_Right, Qt::NoModifier, 3, {3}},
        {"left from the first stays", 0, Qt::Key_Left, Qt::NoModifier, 0, {0}},
        {"down a row", 2, Qt::Key_Down, Qt::NoModifier, 8, {8}},
        {"down below the last row stays on the last", 9, Qt::Key_Down, Qt::NoModifier, 13, {13}},
        {"home", 9, Qt::Key_Home, Qt::NoModifier, 0, {0}},
        {"end", 2, Qt::Key_End, Qt::NoModifier, 13, {13}},
        {"page down, a screen on: past the last, the last", 2, Qt::Key_PageDown, Qt::NoModifier, 13, {13}},
        {"page up, a screen back: before the first, the first", 13, Qt::Key_PageUp, Qt::NoModifier, 0, {0}},
        {"shift+right selects both", 2, Qt::Key_Right, Qt::ShiftModifier, 3, {2, 3}},
        {"shift+end selects to the last", 10, Qt::Key_End, Qt::ShiftModifier, 13, {10, 11, 12, 13}},
        {"ctrl+right moves the focus only", 2, Qt::Key_Right, Qt::ControlModifier, 3, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened anew for each row, so no selection or focus is carried over from the one before.
        Open(14, 618);
        Focus(c.from);
        QTest::keyClick(&Grid(), c.key, c.modifiers);
        EXPECT_EQ(Grid().currentIndex().row(), c.current);
        EXPECT_EQ(Grid().SelectedRows(), c.selected);
        EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})) << "keys alone move nothing";
    }
    Open(14, 618);
    Focus(0);
    QTest::keyClick(&Grid(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Grid().SelectedRows().size(), 14u);
}

// The number after "to:" is the place before which the slide is put, counted while it is still in
// its old place. Moving slide 2 one to the right therefore says 4, the place before the old slide
// 4, and moving to the end of eight slides says 8.
TEST_F(GridKeys, AltKeysMoveTheSlideAsADropDoes)
{
    struct Case {
        const char* what;
        int from;
        Qt::Key key;
        std::vector<int> order;
        const char* panel;
    };
    const std::vector<Case> cases{
        {"alt+right", 2, Qt::Key_Right, {0, 1, 3, 2, 4, 5, 6, 7}, "Move slide:2 to: 4"},
        {"alt+left", 2, Qt::Key_Left, {0, 2, 1, 3, 4, 5, 6, 7}, "Move slide:2 to: 1"},
        {"alt+home", 5, Qt::Key_Home, {5, 0, 1, 2, 3, 4, 6, 7}, "Move slide:5 to: 0"},
        {"alt+end", 5, Qt::Key_End, {0, 1, 2, 3, 4, 6, 7, 5}, "Move slide:5 to: 8"},
        {"alt+left from the first does nothing", 0, Qt::Key_Left, {0, 1, 2, 3, 4, 5, 6, 7}, ""},
        {"alt+end from the last does nothing", 7, Qt::Key_End, {0, 1, 2, 3, 4, 5, 6, 7}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(8, 618);
        // Cleared after opening, so that an empty panel later means the key wrote nothing.
        form->StatusPanel1->clear();
        Focus(c.from);
        QTest::keyClick(&Grid(), c.key, Qt::AltModifier);
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(form->StatusPanel1->text(), c.panel);
        // The list counts as changed exactly in the rows that expect a panel text; a key that has
        // nowhere to move the slide must not raise the flag.
        EXPECT_EQ(form->ListChanged, *c.panel != '\0');
        // Order() gives the slide standing at each place. After Alt+Right from 2 the focus is on
        // row 3, and row 3 holds slide 2.
        EXPECT_EQ(Order()[size_t(Grid().currentIndex().row())], c.from) << "the focus goes with the slide";
    }
}

TEST_F(GridKeys, KeysActOnTheFocusedSlide)
{
    Open(8, 618);
    Focus(3);
    QTest::keyClick(&Grid(), Qt::Key_Return);
    EXPECT_TRUE(fullScreen.isVisible());
    EXPECT_EQ(fullScreen.SlideEntry, Entries()[3]);
    // Closed so that the full screen window is out of the way when the next keys go to the grid.
    fullScreen.close();

    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
        SCOPED_TRACE(key);
        Focus(4);
        // Reset in each round, so the second key cannot pass on the tile the first one left here.
        form->PopupComponent = QPersistentModelIndex();
        QTest::keyClick(&Grid(), key, modifiers);
        EXPECT_TRUE(form->PopupMenuSlide->isVisible());
        EXPECT_EQ(form->PopupComponent.row(), 4);
        form->PopupMenuSlide->close();
    }

    Focus(5);
    prompts.messages.clear();
    // The answer has to be waiting before the key is sent, because the question is asked while the
    // key is being handled.
    prompts.answers = {mrYes};
    QTest::keyClick(&Grid(), Qt::Key_Delete);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, "Remove slide from list");
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3, 4, 6, 7}));
}

TEST_F(GridKeys, WindowKeysStillReachTheWindowFromTheGrid)
{
    // F5 reads the list again, asking first about the change a key made.
    Open(8, 618);
    Focus(2);
    QTest::keyClick(&Grid(), Qt::Key_Right, Qt::AltModifier);
    ASSERT_TRUE(form->ListChanged);
    prompts.messages.clear();
    // No to the question gives up the change, and the list is still read again.
    prompts.answers = {mrNo};
    QTest::keyClick(&Grid(), Qt::Key_F5);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].caption, "The slide list has changed");
    // Slide 2 is back in its old place, which shows that the list was really reloaded and the move
    // not kept.
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(GridKeys, EscapeClosesTheWindowAndKeepsTheSelection)
{
    Open(8, 618);
    Focus(1);
    Select({1, 2});
    QTest::keyClick(&Grid(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    // Escape must act on the window and not be used up by the grid to clear the selection.
    EXPECT_EQ(Grid().SelectedRows(), (std::vector<int>{1, 2}));
}

// Dragging a selected tile moves the whole selection as one block in list order, whichever of its
// tiles was taken hold of. Tiles are 100 pixels wide in rows of six, so x 520 is in the left half
// of slide 5, and the block of 1 and 3 lands before it. A point below the last row means the end
// of the list.
TEST_F(GridKeys, SelectionMovesAsOneBlockAndRefusesItsOwnTiles)
{
    struct Case {
        const char* what;
        std::vector<int> selected;
        int dragged;
        QPoint point;
        std::vector<int> order;
    };
    const std::vector<Case> cases{
        {"two apart, onto the left half of slide 5", {1, 3}, 1, {520, 40}, {0, 2, 4, 1, 3, 5, 6, 7}},
        {"dragged by the second, to the start", {4, 6}, 6, {20, 40}, {4, 6, 0, 1, 2, 3, 5, 7}},
        {"below the last row", {0, 2}, 2, {50, 350}, {1, 3, 4, 5, 6, 7, 0, 2}},
        {"a slide outside the selection moves alone", {1, 3}, 5, {20, 40}, {5, 0, 1, 2, 3, 4, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(8, 618);
        Select(c.selected);
        // The drop handler is called directly with the tile's index and a point in the grid, so no
        // real drag is needed.
        form->ScrollBoxSorterDragDrop(Tile(c.dragged)->index, c.point.x(), c.point.y());
        EXPECT_EQ(Order(), c.order);
        EXPECT_TRUE(form->ListChanged);
        std::vector<int> selectedSlides;
        // Turns the selected rows back into slide numbers: after the first case slides 1 and 3
        // stand in rows 3 and 4, and those rows must be the selected ones.
        for (int row : Grid().SelectedRows()) selectedSlides.push_back(Order()[size_t(row)]);
        EXPECT_EQ(selectedSlides, c.selected) << "the selection stays with its slides";
    }
    Open(8, 618);
    Select({1, 3});
    const QPoint onSelected = Tile(3)->visible.center();
    const QPoint onOther = Tile(4)->visible.center();
    // A block cannot be dropped on one of its own tiles, since that names no place outside the
    // block.
    EXPECT_FALSE(Grid().AcceptsTileDrop(Tile(1)->index, onSelected));
    EXPECT_TRUE(Grid().AcceptsTileDrop(Tile(1)->index, onOther));
    EXPECT_TRUE(Grid().AcceptsTileDrop(Tile(5)->index, onSelected)) << "a tile outside the selection may go there";
}

TEST_F(GridKeys, RemovingASelectionAsksOnceAndTakesThemAll)
{
    // The same steps with both answers: no must leave the list and its changed flag untouched, yes
    // must take all three slides after one question.
    for (const int answer : {mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        Open(8, 618);
        Select({0, 2, 5});
        // Set by hand in place of opening the menu. Slide 2 belongs to the selection, so the
        // command covers the whole of it.
        form->PopupComponent = form->SlideModel.index(2);
        prompts.messages.clear();
        prompts.answers = {answer};
        form->PopupRemoveSlide->trigger();
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].caption, "Remove slide from list");
        EXPECT_EQ(prompts.messages[0].text, "Are you sure you want to remove these 3 slides?");
        const std::vector<int> kept{1, 3, 4, 6, 7};
        const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7};
        EXPECT_EQ(Order(), answer == mrYes ? kept : all);
        EXPECT_EQ(form->ListChanged, answer == mrYes);
    }
    // The menu of a tile outside the selection removes that tile alone, with its own question.
    Open(8, 618);
    Select({0, 2});
    form->PopupComponent = form->SlideModel.index(4);
    prompts.messages.clear();
    prompts.answers = {mrYes};
    form->PopupRemoveSlide->trigger();
    ASSERT_EQ(prompts.messages.size(), 1u);
    // The question must not speak of the two selected slides, which are not the ones being
    // removed.
    EXPECT_NE(prompts.messages[0].text, "Are you sure you want to remove these 2 slides?");
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3, 5, 6, 7}));
}

// The focus follows the last click even when that click takes a slide out of the selection:
// Control on 2 a second time leaves only 5 selected and 2 focused. Shift from 4 to 9 runs across
// the end of the first row and takes 4 to 9, where a rectangle between the two tiles would take 3,
// 4, 9 and 10.
TEST_F(GridKeys, ClicksSelectAsInAnyView)
{
    struct Click {
        int slide;
        Qt::KeyboardModifiers modifiers;
    };
    struct Case {
        const char* what;
        std::vector<Click> clicks;
        std::vector<int> selected;
        int current;
    };
    const std::vector<Case> cases{
        {"a plain click", {{2, Qt::NoModifier}}, {2}, 2},
        {"ctrl+click adds", {{2, Qt::NoModifier}, {5, Qt::ControlModifier}}, {2, 5}, 5},
        {"ctrl+click again takes away", {{2, Qt::NoModifier}, {5, Qt::ControlModifier}, {2, Qt::ControlModifier}}, {5}, 2},
        {"shift+click takes the slides between in list order",
         {{4, Qt::NoModifier}, {9, Qt::ShiftModifier}},
         {4, 5, 6, 7, 8, 9},
         9},
        {"a plain click on one of several selects it alone",
         {{2, Qt::NoModifier}, {5, Qt::ControlModifier}, {2, Qt::NoModifier}},
         {2},
         2},
        {"a plain click elsewhere clears them", {{2, Qt::NoModifier}, {5, Qt::ControlModifier}, {7, Qt::NoModifier}}, {7}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(14, 618);
        for (const Click& click : c.clicks)
            QTest::mouseClick(Grid().viewport(), Qt::LeftButton, click.modifiers, Tile(click.slide)->visible.center());
        EXPECT_EQ(Grid().SelectedRows(), c.selected);
        EXPECT_EQ(Grid().currentIndex().row(), c.current);
    }
}

TEST_F(GridKeys, DropMarkerStandsBeforeTheSlideTheDropNames)
{
    struct Case {
        int dropIndex;
        QRect bar;
    };
    // Eight slides in rows of six; the bar is four pixels wide, centred on the tiles' edge.
    const std::vector<Case> cases{
        {0, {0, 0, 4, 100}},
        {3, {298, 0, 4, 100}},
        {6, {0, 100, 4, 100}},
        {8, {198, 100, 4, 100}},
        {-1, {}},
    };
    Open(8, 618);
    // Slide 3 begins at x 300, so its bar starts at 298. At the start of a row the bar is pushed
    // inside to x 0 and keeps its width. Index 8 is past the last slide, so the bar stands behind
    // slide 7 in the second row, around x 200. Index -1 means no marker and gives an empty
    // rectangle.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropIndex);
        Grid().SetDropMarker(c.dropIndex);
        EXPECT_EQ(Grid().DropMarkerRect(), c.bar);
    }
}

TEST_F(GridKeys, SelectedAndFocusedTilesArePaintedSo)
{
    Open(8, 618);
    Focus(1);
    // Called after Focus, which would clear it: tiles 0 and 1 are now selected and tile 1 alone
    // has the focus.
    Select({0, 1});
    QApplication::processEvents();
    // The focus frame is looked for below, so a grid without the focus ends the test here with a
    // clear reason.
    ASSERT_TRUE(Grid().hasFocus());
    const QImage shown = Grid().viewport()->grab().toImage();
    const QPalette palette = Grid().palette();
    // At x 2 the focus frame, at x 4 the tile's ground, left of the picture.
    struct Case {
        const char* what;
        QPoint point;
        QColor colour;
    };
    // Each tile is 100 wide, so x 102 is the frame of tile 1 and x 204 the ground of tile 2. Tile
    // 0 is selected but not focused, so at x 2 it shows the selection colour where a frame would
    // be.
    const std::vector<Case> cases{
        {"selected ground", {4, 50}, palette.color(QPalette::Highlight)},
        {"focus frame on a selected tile", {102, 50}, palette.color(QPalette::HighlightedText)},
        {"plain ground", {204, 50}, palette.color(QPalette::Window)},
        {"no frame on an unfocused tile", {2, 50}, palette.color(QPalette::Highlight)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The points are in widget units and the image is in device pixels; at a ratio of 2 the
        // point 102, 50 is read at 204, 100.
        EXPECT_EQ(shown.pixelColor(c.point * shown.devicePixelRatio()), c.colour);
    }
}

}  // namespace
