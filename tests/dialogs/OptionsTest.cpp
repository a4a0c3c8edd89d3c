// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/TestEnvironment.h"
#include "dialogs/Options.h"
#include "dialogs/OptionsCommand.h"
#include "platform/Executable.h"
#include "platform/SpinEdit.h"
#include "settings/Association.h"
#include "settings/DesktopFolders.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class Options : public DesktopFolders {
protected:
    // The settings of a run, made from the test's own empty store so each starts at the defaults.
    void SetUp() override
    {
        DesktopFolders::SetUp();
        settings.Create();
    }
    void TearDown() override
    {
        settings.Free();
        DesktopFolders::TearDown();
    }

    // Runs the options command; act does what the user does while the dialog shows.
    void RunOptions(const std::function<void()>& act)
    {
        QTimer::singleShot(0, &form, [&] {
            act();
            if (form.isVisible()) form.close();  // an act that answers nothing cancels by the close box
        });
        EditOptions(form, settings);
    }

    // Replaces the interval field's text by typing, as the user does; gives the field's editor.
    QLineEdit* TypeInterval(const QString& text)
    {
        form.PageControl1->setCurrentWidget(form.TabSheetAutoShow);
        QLineEdit* edit = form.SpinEditAutoTimerInterval->findChild<QLineEdit*>();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        return edit;
    }

    TFormOptions form;
    TSettings settings;
};

TEST(OptionsDialog, ShowsItsTextsExactly)
{
    TFormOptions form;
    EXPECT_EQ(form.windowTitle(), "Glimora Options");
    const std::vector<std::pair<QString, QString>> texts = {
        {form.PageControl1->tabText(0), "Association"},
        {form.PageControl1->tabText(1), "Image settings"},
        {form.PageControl1->tabText(2), "Automation"},
        {form.PageControl1->tabText(3), "Pictures"},
        {form.CheckBoxAutoRotate->text(), "Turn pictures as the camera held them"},
        {form.CheckBoxReadCameraData->text(), "Read camera data from the pictures"},
        {form.CheckBoxFolderAllPictures->text(), "Folders add every kind of picture"},
        {form.GroupBoxRegExtn->title(), " Register File Extension "},
        {form.CheckBoxRegister->text(), "I want .GLM files associated with Glimora"},
        {form.Label1->text(),
         "Checking the box above will allow you to open Glimora (.GLM) files simply by clicking on them, "
         "but is not required to run the program."},
        {form.CheckBoxKeepSmallImages->text(), "Keep small images at original size"},
        {form.CheckBoxResample->text(), "Resample for highest quality (CPU intensive)"},
        {form.CheckBoxAnnotatePreview->text(), "Annotate preview with filename etc."},
        {form.CheckBoxAnnotateGlimora->text(), "Annotate slide show with filename etc."},
        {form.GroupBoxAutoShow->title(), " Auto Change "},
        {form.CheckBoxAutoShow->text(), "Change Automatically"},
        {form.CheckBoxLoopShow->text(), "Loop Show"},
        {form.Label3->text(), "Interval (seconds)"},
        {form.CheckBoxRandomOrder->text(), "Random order"},
        // Two blanks after "value." and no full stop at the end.
        {form.Label2->text(),
         "You can make Glimora automatically move through a presentation at timed intervals by checking "
         "Change Automatically and setting a time value.  By checking Loop Show the slide show will be "
         "repeated indefinitely or until Escape is pressed"},
        {form.ButtonOK->text(), "OK"},
        {form.ButtonCancel->text(), "Cancel"},
    };
    for (const auto& [shown, wanted] : texts) EXPECT_EQ(shown.toStdString(), wanted.toStdString());
    EXPECT_EQ(form.SpinEditAutoTimerInterval->minimum(), 3);
    EXPECT_EQ(form.SpinEditAutoTimerInterval->maximum(), 99);
}

TEST_F(Options, CancelAndTheCloseBoxChangeNothing)
{
    settings.AutoShowInterval->Value = 25;
    settings.AnnotatePreview->Value = false;
    for (const bool byCloseBox : {false, true}) {
        RunOptions([&] {
            EXPECT_FALSE(form.CheckBoxRegister->isChecked());
            EXPECT_FALSE(form.CheckBoxAnnotatePreview->isChecked());
            EXPECT_EQ(form.SpinEditAutoTimerInterval->value(), 25);
            for (QCheckBox* box : {form.CheckBoxRegister, form.CheckBoxKeepSmallImages, form.CheckBoxAnnotatePreview,
                                   form.CheckBoxAutoShow})
                box->click();
            TypeInterval("50");
            if (!byCloseBox) form.ButtonCancel->click();
        });
        EXPECT_FALSE(settings.KeepImageSize->Value) << byCloseBox;
        EXPECT_FALSE(settings.AnnotatePreview->Value) << byCloseBox;
        EXPECT_FALSE(settings.AutoShowEnable->Value) << byCloseBox;
        EXPECT_EQ(settings.AutoShowInterval->Value, 25) << byCloseBox;
        EXPECT_FALSE(QFile::exists(Package())) << byCloseBox;
    }
}

TEST_F(Options, OkTakesTheIntervalByTheFieldsRule)
{
    struct Case {
        QString typed;
        int stored;
    };
    // The field lets its locale's decimal point through, and only that one.
    const QString decimalPoint = form.SpinEditAutoTimerInterval->locale().decimalPoint();
    const Case cases[] = {
        {"42", 42},
        {"150", 99},
        {"1", 3},
        {"-5", 3},
        {"", 3},
        {"+7", 7},
        {"099", 99},
        {"99999999999", 99},             // beyond any int: still a whole number above the range
        {"12" + decimalPoint + "5", 3},  // no whole number
        {"abc", 3},                      // the letters are refused, leaving the field empty
    };
    settings.AutoShowEnable->Value = true;
    for (const Case& c : cases) {
        // Enter in the field presses OK, the default button.
        RunOptions([&] { QTest::keyClick(TypeInterval(c.typed), Qt::Key_Return); });
        EXPECT_EQ(settings.AutoShowInterval->Value, c.stored) << c.typed.toStdString();
    }
}

TEST_F(Options, OkReturnsEveryControlAlsoWhenAutomationIsOff)
{
    RunOptions([&] {
        // The defaults as the dialog shows them.
        EXPECT_TRUE(form.CheckBoxAnnotatePreview->isChecked());
        EXPECT_EQ(form.SpinEditAutoTimerInterval->value(), 10);
        for (QWidget* control : std::initializer_list<QWidget*>{form.CheckBoxLoopShow, form.SpinEditAutoTimerInterval,
                                                                form.CheckBoxRandomOrder, form.Label3})
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        form.CheckBoxAutoShow->click();
        EXPECT_TRUE(form.CheckBoxLoopShow->isEnabled());
        form.CheckBoxLoopShow->click();
        form.CheckBoxRandomOrder->click();
        TypeInterval("30");
        form.CheckBoxAutoShow->click();
        EXPECT_FALSE(form.SpinEditAutoTimerInterval->isEnabled());
        for (QCheckBox* box : {form.CheckBoxKeepSmallImages, form.CheckBoxResample, form.CheckBoxAnnotatePreview,
                               form.CheckBoxAnnotateGlimora})
            box->click();
        form.ButtonOK->click();
    });
    EXPECT_TRUE(settings.KeepImageSize->Value);
    EXPECT_TRUE(settings.ResampleImages->Value);
    EXPECT_FALSE(settings.AutoShowEnable->Value);
    EXPECT_EQ(settings.AutoShowInterval->Value, 30);
    EXPECT_TRUE(settings.AutoShowContinuous->Value);
    EXPECT_TRUE(settings.AutoShowRandomOrder->Value);
    EXPECT_FALSE(settings.AnnotatePreview->Value);
    EXPECT_TRUE(settings.AnnotateSlideshow->Value);

    // The next showing starts from the values taken, with the interval in its range.
    settings.AutoShowInterval->Value = 500;
    RunOptions([&] {
        EXPECT_TRUE(form.CheckBoxLoopShow->isChecked());
        EXPECT_FALSE(form.CheckBoxLoopShow->isEnabled());
        EXPECT_EQ(form.SpinEditAutoTimerInterval->text(), "99");
    });
}

TEST_F(Options, ThePresentingPageEditsItsSettings)
{
    EXPECT_EQ(form.PageControl1->tabText(4), "Presenting");
    EXPECT_EQ(form.LabelShowScreen->text(), "Show on");
    EXPECT_EQ(form.CheckBoxPresenterView->text(), "Presenter view on the other screen");
    EXPECT_EQ(form.CheckBoxPageKeysStepOne->text(), "Page Up and Page Down step one slide");
    EXPECT_EQ(form.LabelFade->text(), "Fade between slides");
    EXPECT_EQ(form.SpinEditFadeMilliseconds->minimum(), 0);
    EXPECT_EQ(form.SpinEditFadeMilliseconds->maximum(), 2000);

    const QString screen = QGuiApplication::primaryScreen()->name();
    RunOptions([&] {
        form.PageControl1->setCurrentWidget(form.TabSheetPresenting);
        EXPECT_EQ(form.ComboBoxShowScreen->currentIndex(), 0);
        EXPECT_EQ(form.ComboBoxShowScreen->currentText(), "The main window's screen");
        ASSERT_EQ(form.ComboBoxShowScreen->count(), 1 + QGuiApplication::screens().size());
        EXPECT_TRUE(form.ComboBoxShowScreen->itemText(1).startsWith("1: " + screen + " ("))
            << form.ComboBoxShowScreen->itemText(1).toStdString();
        form.ComboBoxShowScreen->setCurrentIndex(1);
        form.CheckBoxPresenterView->click();
        form.CheckBoxPageKeysStepOne->click();
        QLineEdit* fade = form.SpinEditFadeMilliseconds->findChild<QLineEdit*>();
        fade->setFocus();
        fade->selectAll();
        QTest::keyClicks(fade, "2500");
        QTest::keyClick(fade, Qt::Key_Return);
    });
    EXPECT_EQ(settings.ShowScreen->Value, (TScreenChoice{screen, 0}));
    EXPECT_TRUE(settings.PresenterView->Value);
    EXPECT_TRUE(settings.PageKeysStepOne->Value);
    EXPECT_EQ(settings.FadeMilliseconds->Value, 2000) << "the fade is kept within its range";

    // A screen that is not connected now stays chosen through an OK.
    settings.ShowScreen->Value = {"projector", 3};
    RunOptions([&] {
        EXPECT_EQ(form.ComboBoxShowScreen->currentText(), "projector (not connected)");
        EXPECT_EQ(form.SpinEditFadeMilliseconds->value(), 2000);
        form.ButtonOK->click();
    });
    EXPECT_EQ(settings.ShowScreen->Value, (TScreenChoice{"projector", 3}));

    // And back to the main window's screen; Cancel keeps what was there.
    RunOptions([&] {
        form.ComboBoxShowScreen->setCurrentIndex(0);
        form.CheckBoxPresenterView->click();
        form.ButtonCancel->click();
    });
    EXPECT_EQ(settings.ShowScreen->Value, (TScreenChoice{"projector", 3}));
    EXPECT_TRUE(settings.PresenterView->Value);
    RunOptions([&] {
        form.ComboBoxShowScreen->setCurrentIndex(0);
        form.ButtonOK->click();
    });
    EXPECT_FALSE(settings.ShowScreen->Value.Chosen());
}

TEST_F(Options, PicturesPageShowsAndReturnsItsSettings)
{
    // Both on by default, as the page shows them; OK returns what was ticked, Cancel nothing.
    RunOptions([&] {
        EXPECT_TRUE(form.CheckBoxAutoRotate->isChecked());
        EXPECT_TRUE(form.CheckBoxReadCameraData->isChecked());
        EXPECT_EQ(form.CheckBoxAutoRotate->parentWidget(), form.TabSheetPictures);
        EXPECT_EQ(form.CheckBoxReadCameraData->parentWidget(), form.TabSheetPictures);
        form.CheckBoxAutoRotate->click();
        form.ButtonOK->click();
    });
    EXPECT_FALSE(settings.AutoRotate->Value);
    EXPECT_TRUE(settings.ReadCameraData->Value);
    RunOptions([&] {
        EXPECT_FALSE(form.CheckBoxAutoRotate->isChecked());
        form.CheckBoxReadCameraData->click();
        form.ButtonCancel->click();
    });
    EXPECT_TRUE(settings.ReadCameraData->Value);
}

TEST_F(Options, FolderRuleIsOffUntilTickedOnThePicturesPage)
{
    RunOptions([&] {
        EXPECT_FALSE(form.CheckBoxFolderAllPictures->isChecked());
        EXPECT_EQ(form.CheckBoxFolderAllPictures->parentWidget(), form.TabSheetPictures);
        form.CheckBoxFolderAllPictures->click();
        form.ButtonOK->click();
    });
    EXPECT_TRUE(settings.FolderAllPictures->Value);
    RunOptions([&] {
        EXPECT_TRUE(form.CheckBoxFolderAllPictures->isChecked());
        form.CheckBoxFolderAllPictures->click();
        form.ButtonCancel->click();
    });
    EXPECT_TRUE(settings.FolderAllPictures->Value);
}

TEST_F(Options, OpensOnThePageLastShown)
{
    RunOptions([&] { EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheetAssociation); });
    RunOptions([&] { form.PageControl1->setCurrentWidget(form.TabSheetMagnification); });
    RunOptions([&] { EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheetMagnification); });
}

TEST_F(Options, OkWritesOrRemovesTheAssociation)
{
    REQUIRE_DESKTOP_TOOLS();
    RunOptions([&] {
        form.CheckBoxRegister->click();
        form.ButtonOK->click();
    });
    EXPECT_EQ(FileTypeOfList(), association::MimeType);
    EXPECT_EQ(DefaultForLists(), association::OpenEntry);

    // An edited entry, or one naming a program that moved, is written anew by OK alone.
    testenv::WriteFile(Entry(association::ShowEntry),
                       "[Desktop Entry]\nType=Application\nName=x\nExec=/moved/glimora %f show\n");
    RunOptions([&] {
        EXPECT_TRUE(form.CheckBoxRegister->isChecked());
        form.ButtonOK->click();
    });
    const std::string exec = "Exec=" + association::ExecLine(executable::Path(), "show") + "\n";
    EXPECT_NE(testenv::ReadFile(Entry(association::ShowEntry)).find(exec), std::string::npos);

    // Without the showing entry the association reads as none, and OK takes the rest away.
    QFile::remove(Entry(association::ShowEntry));
    RunOptions([&] {
        EXPECT_FALSE(form.CheckBoxRegister->isChecked());
        form.ButtonOK->click();
    });
    EXPECT_FALSE(QFile::exists(Package()));
    EXPECT_FALSE(QFile::exists(Entry(association::OpenEntry)));
    EXPECT_NE(FileTypeOfList(), association::MimeType);
    EXPECT_EQ(DefaultForLists(), "");

    // Unticked with nothing there: nothing is made.
    RunOptions([&] { form.ButtonOK->click(); });
    EXPECT_FALSE(QFile::exists(Package()));
    EXPECT_FALSE(QFile::exists(Entry(association::OpenEntry)));
}

TEST_F(Options, SettingsAreTakenWhereTheAssociationCannotBeWritten)
{
    testenv::WriteFile(Root() + "/blocked", "");
    SetFolders(Root() + "/blocked", Root() + "/config");
    RunOptions([&] {
        form.CheckBoxRegister->click();
        form.CheckBoxResample->click();
        form.ButtonOK->click();
    });
    EXPECT_TRUE(settings.ResampleImages->Value);
    EXPECT_FALSE(association::IsRegistered());
}

}  // namespace
