// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/AllWindows.h"
#include "app/MainForm.h"
#include "common/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The main window with the windows it hands lists to, and a list of three pictures.
class StartShowTest : public ::testing::Test {
protected:
    // Writes three small pictures and a list naming each by its full path, one to a CRLF line. A
    // picture that can't be saved is a fatal failure here, and the test body is then skipped.
    void SetUp() override
    {
        const QString folder = testenv::NewFolder("startshow");
        std::string list;
        for (int i = 0; i < 3; ++i) {
            const QString path = folder + QString("/p%1.png").arg(i);
            QImage picture(8, 6, QImage::Format_RGB32);
            picture.fill(Qt::gray);
            ASSERT_TRUE(picture.save(path));
            list += path.toStdString() + "\r\n";
        }
        listFile = folder.toStdString() + "/show.glm";
        testenv::WriteFile(QString::fromStdString(listFile), list);
    }
    // A full-screen show started from the main window doesn't block, so a test can end with it
    // still up; it is closed before the members go.
    void TearDown() override { show.close(); }

    // Settings unlike their defaults, so each input shows where it came from.
    static void SetSettings(TFormMain& main)
    {
        // Arrives reversed: with this on, the tests expect Enlarge to be false.
        main.Settings.KeepImageSize->Value = true;
        main.Settings.ResampleImages->Value = true;
        main.Settings.AutoShowEnable->Value = true;
        main.Settings.AutoShowInterval->Value = 7;
        main.Settings.AutoShowRandomOrder->Value = true;
        main.Settings.AutoShowContinuous->Value = true;
        main.Settings.PageKeysStepOne->Value = true;
        main.Settings.FadeMilliseconds->Value = 400;
        main.Settings.PresenterView->Value = true;
        main.Settings.ShowScreen->Value = {"projector", 1};
    }

    // Runs `inside` once the modal window is up, then closes it with Escape.
    static void WhileModal(TFormRunSlideShow& window, std::function<void()> inside)
    {
        // Must be called before the modal window opens, since the opening call doesn't return
        // until the window closes. The zero timer waits for an event loop, which is the modal one.
        // `inside` is copied because this function has returned by then; whatever it captures by
        // reference must outlive the modal run.
        QTimer::singleShot(0, &window, [&window, inside] {
            inside();
            // Without this the modal call would never return and the test would hang.
            QTest::keyClick(&window, Qt::Key_Escape);
        });
    }

    ScriptedPrompts prompts;
    std::string listFile;
    AllWindows windows;
    // Both references point into `windows`, which therefore has to be declared before them.
    TFormRunSlideShow& show = windows.show;
    TFormRunSlideShowPreview& preview = windows.preview;
};

// The modeless path: no WhileModal is needed, and the values are read from the show after
// StartShow has returned.
TEST_F(StartShowTest, FullScreenShowGetsTheSettingsAndReturnsAtOnce)
{
    TFormMain main({});
    main.UseWindows(windows);
    SetSettings(main);
    // The arguments are the list file, full screen or preview, the start slide and whether to
    // annotate.
    main.StartShow(listFile, true, 0, true);
    EXPECT_TRUE(show.isVisible());
    EXPECT_FALSE(show.isModal());
    EXPECT_EQ(show.SlideListFileName, listFile);
    EXPECT_EQ(show.StartIndex, 0);
    EXPECT_TRUE(show.Annotate);
    EXPECT_FALSE(show.Enlarge);
    EXPECT_TRUE(show.HighQuality);
    EXPECT_TRUE(show.AutoAdvance);
    EXPECT_EQ(show.AdvanceSeconds, 7);
    EXPECT_TRUE(show.RandomOrder);
    EXPECT_TRUE(show.LoopShow);
    EXPECT_TRUE(show.PageKeysStepOne);
    EXPECT_EQ(show.FadeMilliseconds, 400);
    EXPECT_TRUE(show.PresenterView);
    EXPECT_EQ(show.ShowScreen, (TScreenChoice{"projector", 1}));
    EXPECT_EQ(show.SlideCount, 3);
    // The same window serves the second start below, so the first show is ended first.
    show.close();

    main.StartShow(listFile, true, 2, false);
    EXPECT_EQ(show.StartIndex, 2);
    EXPECT_FALSE(show.Annotate);
    // StartIndex counts from one and CurrentIndex from zero, so a start of 2 gives 1, even though
    // the settings ask for random order.
    EXPECT_EQ(show.CurrentIndex, 1) << "set to start at slide 2";
}

TEST_F(StartShowTest, PreviewRunsModallyAndNeverResamples)
{
    TFormMain main({});
    main.UseWindows(windows);
    SetSettings(main);
    bool seen = false;
    // Queued before StartShow, which blocks until the preview is closed.
    WhileModal(preview, [&] {
        seen = true;
        EXPECT_TRUE(preview.isVisible());
        EXPECT_TRUE(preview.isModal());
        // SetSettings turned ResampleImages on, so false can't have come from the setting.
        EXPECT_FALSE(preview.HighQuality);
        EXPECT_TRUE(preview.Annotate);
        EXPECT_EQ(preview.StartIndex, 1);
        EXPECT_FALSE(preview.Enlarge);
        EXPECT_EQ(preview.AdvanceSeconds, 7);
    });
    main.StartShow(listFile, false, 1, true);
    // The checks sit in a callback; without this flag the test would pass even if they had never
    // run.
    EXPECT_TRUE(seen);
    EXPECT_FALSE(preview.isVisible()) << "StartShow returns once the preview has closed";
    EXPECT_FALSE(show.isVisible());
}

// The command line path: the window is given a list and "show", runs the show modally from its
// load timer's handler, and closes when the show does.
TEST_F(StartShowTest, TwoArgumentsRunTheShowWithTheMainWindowHiddenThenClose)
{
    TFormMain main({listFile, "show"});
    main.UseWindows(windows);
    SetSettings(main);
    // Set up before the show starts, so that no close signal can be missed.
    QSignalSpy closed(&main, &TForm::Closed);
    main.show();
    bool seen = false;
    WhileModal(show, [&] {
        seen = true;
        EXPECT_FALSE(main.isVisible());
        EXPECT_TRUE(show.isModal());
        EXPECT_EQ(show.SlideListFileName, listFile);
        EXPECT_EQ(show.StartIndex, 0);
        EXPECT_FALSE(show.Annotate);
        EXPECT_FALSE(show.HighQuality) << "the command line never resamples";
        EXPECT_FALSE(show.Enlarge);
        EXPECT_TRUE(show.AutoAdvance);
        EXPECT_TRUE(show.LoopShow);
    });
    // Calls the timer's handler directly instead of waiting for it to fire; it returns after
    // Escape has closed the show.
    main.TimerLoadTimer();
    EXPECT_TRUE(seen);
    EXPECT_EQ(closed.count(), 1) << "the program ends with the show";
    EXPECT_EQ(main.SlideList.Count(), 0) << "the grid is never built";
}

// The command line's show options override the settings for that show only: neither the
// settings nor what they write at exit change.
TEST_F(StartShowTest, TheCommandLinesShowOptionsOverTheSettingsForThatShowOnly)
{
    struct Case {
        const char* what;
        TShowOptions options;
        bool manualSettings;  // the settings ask for a manual show
        // Runs while the show is still open, on the window as the options and settings left it.
        std::function<void(const TFormRunSlideShow&)> check;
    };
    // An option left out keeps the setting, as the first case shows. The manual cases switch
    // AutoShowEnable off, so that an option which makes the show advance can be told from the
    // setting.
    const std::vector<Case> cases = {
        {"nothing given: the settings as they are", {}, false,
         [](const TFormRunSlideShow& s) {
             EXPECT_EQ(s.StartIndex, 0);
             EXPECT_EQ(s.AdvanceSeconds, 7);
             EXPECT_TRUE(s.LoopShow);
             EXPECT_FALSE(s.Annotate);
             EXPECT_FALSE(s.HighQuality);
             EXPECT_EQ(s.ShowScreen, (TScreenChoice{"projector", 1}));
         }},
        {"a start inside the list turns random order off", {.start = 2}, false,
         [](const TFormRunSlideShow& s) {
             // The settings have random order on, so the false below is the work of the start
             // option. Slide 2, counted from one, is index 1.
             EXPECT_EQ(s.StartIndex, 2);
             EXPECT_EQ(s.CurrentIndex, 1);
             EXPECT_FALSE(s.RandomOrder);
         }},
        {"an interval makes a manual show advance", {.interval = 4}, true,
         [](const TFormRunSlideShow& s) {
             EXPECT_TRUE(s.AutoAdvance);
             EXPECT_EQ(s.AdvanceSeconds, 4);
         }},
        {"--loop makes it advance and loop", {.loop = true}, true,
         [](const TFormRunSlideShow& s) {
             // The settings ask for a manual show here, so advancing can only come from the
             // option; looping is already on in the settings.
             EXPECT_TRUE(s.AutoAdvance);
             EXPECT_TRUE(s.LoopShow);
         }},
        {"--no-loop and --no-random", {.loop = false, .random = false}, false,
         [](const TFormRunSlideShow& s) {
             // False is a choice of its own and not the same as leaving the option out: it
             // overrides the looping and random order that SetSettings turned on, while the show
             // still advances.
             EXPECT_TRUE(s.AutoAdvance);
             EXPECT_FALSE(s.LoopShow);
             EXPECT_FALSE(s.RandomOrder);
         }},
        {"--no-loop leaves a manual show manual", {.loop = false}, true,
         [](const TFormRunSlideShow& s) { EXPECT_FALSE(s.AutoAdvance); }},
        {"--random", {.random = true}, true,
         [](const TFormRunSlideShow& s) {
             // As with looping, random order is already set; advancing is what the option adds to
             // a manual show.
             EXPECT_TRUE(s.AutoAdvance);
             EXPECT_TRUE(s.RandomOrder);
         }},
        {"--annotate and --resample", {.annotate = true, .resample = true}, false,
         [](const TFormRunSlideShow& s) {
             EXPECT_TRUE(s.Annotate);
             EXPECT_TRUE(s.HighQuality);
         }},
        {"--screen", {.screen = TScreenChoice{"", 0}}, false,
         [](const TFormRunSlideShow& s) { EXPECT_EQ(s.ShowScreen, (TScreenChoice{"", 0})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new main window for each case, so options and settings don't carry over; the show
        // window is shared by them all.
        TFormMain main({listFile, "show"});
        main.UseWindows(windows);
        SetSettings(main);
        // Has to follow SetSettings, which turns this on.
        main.Settings.AutoShowEnable->Value = !c.manualSettings;
        main.CommandLineShow = c.options;
        // SetSettings leaves this one alone, so its value is remembered instead of compared with a
        // fixed one.
        const bool annotateBefore = main.Settings.AnnotateSlideshow->Value;
        bool seen = false;
        WhileModal(show, [&] {
            seen = true;
            c.check(show);
        });
        main.TimerLoadTimer();
        EXPECT_TRUE(seen);
        // Read after the show has closed: the case with an interval of 4 must still find 7 here.
        EXPECT_EQ(main.Settings.AutoShowInterval->Value, 7);
        EXPECT_TRUE(main.Settings.AutoShowContinuous->Value);
        EXPECT_TRUE(main.Settings.AutoShowRandomOrder->Value);
        EXPECT_EQ(main.Settings.AnnotateSlideshow->Value, annotateBefore);
        EXPECT_EQ(main.Settings.ShowScreen->Value, (TScreenChoice{"projector", 1}));
    }
}

}  // namespace
