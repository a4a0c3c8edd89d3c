// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SorterFixture.h"
#include "platform/Exception.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringListModel>
#include <QTimer>

namespace {

class ShowCommands : public Sorter {
protected:
    void SetUp() override
    {
        // A 618-pixel window gives rows of six, so the drops at (320, 40) below land on the left
        // half of slide 3.
        Open(10, 618);
        // The show and the preview get opposite annotation settings, so a window that took the
        // other's would be noticed.
        form->Settings.AnnotateSlideshow->Value = true;
        form->Settings.AnnotatePreview->Value = false;
        // With this on, the full screen view is expected to come up with Enlarge false.
        form->Settings.KeepImageSize->Value = true;
    }
    void TearDown() override
    {
        show.close();
        fullScreen.close();
    }

    // Opens the tile menu on `component` and picks a command.
    void FromTile(const QModelIndex& component, void (TFormMain::*command)())
    {
        form->PopupComponent = component;
        (form.get()->*command)();
    }
};

TEST_F(ShowCommands, TileMenuHoldsEveryCommandInOrderAlwaysEnabled)
{
    // Separators are listed as "-".
    const QStringList expected = {"&Full screen view",
                                  "&Slideshow from here",
                                  "&Preview slideshow from here",
                                  "-",
                                  "Re&move slide  ...",
                                  "&Delete original  ...",
                                  "-",
                                  "P&roperties"};
    QStringList items;
    for (const QAction* item : form->PopupMenuSlide->actions()) {
        items.append(item->isSeparator() ? "-" : item->text());
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    }
    EXPECT_EQ(items, expected);

    // A right click on a tile's picture opens the menu for that tile.
    QWidget* viewport = form->ScrollBoxSorter->viewport();
    const QPoint onPicture = Tile(3)->visible.center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, onPicture, viewport->mapToGlobal(onPicture));
    QApplication::sendEvent(viewport, &click);
    EXPECT_EQ(form->PopupComponent, Tile(3)->index);
    EXPECT_TRUE(form->PopupMenuSlide->isVisible());
    form->PopupMenuSlide->close();
}

TEST_F(ShowCommands, SlideshowFromATileStartsThereWithItsAnnotationSetting)
{
    FromTile(Tile(7)->index, &TFormMain::PopupGlimoraClick);
    EXPECT_TRUE(show.isVisible());
    EXPECT_EQ(show.SlideListFileName, listFile);
    EXPECT_EQ(show.StartIndex, 7);
    EXPECT_TRUE(show.Annotate);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ShowCommands, UnsavedChangesAreWrittenWithoutAQuestionBeforeAShowFromATile)
{
    form->ScrollBoxSorterDragDrop(Tile(0)->index, 320, 40);
    FromTile(Tile(1)->index, &TFormMain::PopupGlimoraClick);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_FALSE(form->ListChanged);
    EXPECT_EQ(OrderOf(show.SlideList), (std::vector<int>{1, 2, 0, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(show.StartIndex, 1);
}

TEST_F(ShowCommands, PreviewFromATileRunsModallyWithThePreviewsAnnotation)
{
    bool seen = false;
    QTimer::singleShot(0, &preview, [&] {
        seen = preview.isModal();
        EXPECT_EQ(preview.StartIndex, 4);
        EXPECT_FALSE(preview.Annotate);
        preview.close();
    });
    FromTile(Tile(4)->index, &TFormMain::PopupPreviewGlimoraClick);
    EXPECT_TRUE(seen);
}

TEST_F(ShowCommands, AFailedSaveShowsItsErrorAndStartsNoShow)
{
    form->DropFiles({PicturePath(0)});
    form->SlideListFileName = folder + "gone/list.glm";
    EXPECT_THROW(FromTile(Tile(1)->index, &TFormMain::PopupGlimoraClick), Exception);
    EXPECT_FALSE(show.isVisible());
    EXPECT_TRUE(form->ListChanged);
}

// Slides dropped onto the empty window have no file yet: the name is asked for, and without one no
// show starts.
TEST_F(ShowCommands, AListWithoutAFileAsksForANameAndWithoutOneStartsNoShow)
{
    form->Close1Click();
    form->DropFiles({PicturePath(0), PicturePath(1)});
    prompts.dialogAnswers = {std::nullopt};
    FromTile(Tile(1)->index, &TFormMain::PopupGlimoraClick);
    ASSERT_EQ(prompts.dialogs.size(), 1u);
    EXPECT_EQ(prompts.dialogs[0].mode, FileDialogRequest::Save);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_FALSE(show.isVisible());
    EXPECT_TRUE(form->ListChanged);

    prompts.dialogAnswers = {folder + "named.glm"};
    FromTile(Tile(1)->index, &TFormMain::PopupGlimoraClick);
    EXPECT_TRUE(show.isVisible());
    EXPECT_EQ(show.SlideListFileName, folder + "named.glm");
    EXPECT_EQ(show.StartIndex, 1);
}

TEST_F(ShowCommands, ViewMenuShowsAskBeforeStartingFromTheFile)
{
    struct Case {
        int answer;
        std::vector<int> order;
        bool changed;
    };
    for (const Case& c :
         {Case{mrNo, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true}, Case{mrYes, {1, 2, 0, 3, 4, 5, 6, 7, 8, 9}, false}}) {
        SCOPED_TRACE(c.answer);
        show.close();
        Open(10, 618);
        form->ScrollBoxSorterDragDrop(Tile(0)->index, 320, 40);
        prompts.messages.clear();
        prompts.answers = {c.answer};
        form->FullScreenGlimora1->trigger();
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].text, "Do you want to save the new data?");
        EXPECT_TRUE(show.isVisible());
        EXPECT_EQ(show.StartIndex, 0);
        EXPECT_TRUE(show.Annotate);
        EXPECT_EQ(OrderOf(show.SlideList), c.order);
        EXPECT_EQ(form->ListChanged, c.changed);
    }
    show.close();
    bool seen = false;
    QTimer::singleShot(0, &preview, [&] {
        seen = true;
        EXPECT_EQ(preview.StartIndex, 0);
        EXPECT_FALSE(preview.Annotate);
        preview.close();
    });
    prompts.answers = {mrNo};
    form->GlimoraPreview1->trigger();
    EXPECT_TRUE(seen);
}

TEST_F(ShowCommands, FullScreenViewGetsTheWholeEntry)
{
    const std::string entry = PicturePath(2) + ";2001:07:14 10:00:00;1/60;f8";
    form->SlideList.SetString(2, entry);
    FromTile(Tile(2)->index, &TFormMain::PopupFullScreenClick);
    EXPECT_TRUE(fullScreen.isVisible());
    EXPECT_EQ(fullScreen.SlideEntry, entry);
    EXPECT_FALSE(fullScreen.Enlarge);
    EXPECT_FALSE(form->ListChanged);
}

// The Pictures page's settings reach the windows as they are when the command runs.
TEST_F(ShowCommands, PictureSettingsReachTheShowAndTheView)
{
    for (const bool value : {false, true}) {
        form->Settings.AutoRotate->Value = value;
        form->Settings.ReadCameraData->Value = !value;
        FromTile(Tile(2)->index, &TFormMain::PopupFullScreenClick);
        EXPECT_EQ(fullScreen.AutoRotate, value);
        EXPECT_EQ(fullScreen.ReadCameraData, !value);
        fullScreen.close();
        FromTile(Tile(2)->index, &TFormMain::PopupGlimoraClick);
        EXPECT_EQ(show.AutoRotate, value);
        EXPECT_EQ(show.ReadCameraData, !value);
        show.close();
    }
}

TEST_F(ShowCommands, CommandsOnSomethingElseThanATileDoNothing)
{
    // A slide of another list, and no slide at all.
    QStringListModel stranger({"/elsewhere/a.jpg"});
    for (auto command :
         {&TFormMain::PopupFullScreenClick, &TFormMain::PopupGlimoraClick, &TFormMain::PopupPreviewGlimoraClick,
          &TFormMain::PopupRemoveSlideClick, &TFormMain::PopupDeleteOriginalClick, &TFormMain::PopupPropertiesClick}) {
        for (const QModelIndex& component : {stranger.index(0), QModelIndex()}) {
            // A window wrongly shown modally is closed again, so the test fails instead of waiting.
            QWidget* shown = nullptr;
            QTimer::singleShot(0, form.get(), [&shown] {
                shown = QApplication::activeModalWidget();
                if (shown) shown->close();
            });
            FromTile(component, command);
            QApplication::processEvents();
            EXPECT_EQ(shown, nullptr);
        }
    }
    EXPECT_FALSE(show.isVisible());
    EXPECT_FALSE(fullScreen.isVisible());
    EXPECT_FALSE(preview.isVisible());
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
