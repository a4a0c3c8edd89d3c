// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/FullScreen.h"

#include "ShowTestSupport.h"
#include "common/TestEnvironment.h"
#include "imaging/JpegImage.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "show/Annotation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

using showtest::Pattern;
using showtest::WaitUntil;

// Drives the full-screen view through its two loading steps: the first tick shows a quick picture,
// the second replaces it with a resampled one unless the loader calls it final. Stage follows this
// from 0 to 2, and the tests either call TimerShowTimer by hand to stop between the steps or wait
// for the timer. Expected pictures come from a second loader with the window's own size, with the
// overlay drawn on a copy. The form is reused between cases, so each close must release loader and
// picture and each show must start again at Stage 0.
class FullScreenView : public showtest::PictureFolder {
protected:
    FullScreenView() : PictureFolder("fullscreen") {}
    void TearDown() override { form.close(); }

    void Open(const std::string& entry, bool enlarge = true)
    {
        // Entry and setting go in before the window is shown, because showing it starts the timer
        // that leads to the load.
        form.SlideEntry = entry;
        form.Enlarge = enlarge;
        form.show();
    }

    // What the loader gives for the entry's file in the window's box, without the overlay.
    QImage Loaded(const std::string& path, bool resampled) const
    {
        // The box is the window's current size, so for comparing pixels this must be called after
        // Open, when the window covers the screen.
        TJPEGImageEx loader(form.width(), form.height());
        loader.Enlarge = form.Enlarge;
        loader.LoadFromFile(path);
        if (resampled) loader.Resample();
        return loader.Picture();
    }
    // The picture is taken by value, so the overlay goes on a copy and the caller can still
    // compare the bare one.
    QImage Annotated(QImage picture, const std::string& entry) const
    {
        DrawAnnotation(picture, entry);
        return picture;
    }

    // This refers to the display's own image, which a later tick or a close replaces. To compare
    // across steps, keep its key or a copy.
    const QImage& Shown() const { return form.ImageDisplay->Picture(); }

    ScriptedPrompts prompts;
    TFormFullScreenPreview form;
};

TEST_F(FullScreenView, CoversTheScreenOnBlackWithThePictureAreaFillingIt)
{
    Open(WriteImage("a.png", 40, 30));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Full Screen Preview"));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form.geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_EQ(form.ImageDisplay->geometry(), form.rect());
    EXPECT_TRUE(form.TimerShow.Active());
    EXPECT_EQ(form.TimerShow.Interval(), 10);
    EXPECT_TRUE(Shown().isNull());
}

TEST_F(FullScreenView, ShowsTheQuickPictureThenTheResampledOneWhenReduced)
{
    struct Case {
        const char* what;
        std::string path;
        bool resampled;
    };
    // The sizes are derived from the screen so that the cases hold on any of them. A JPEG one
    // pixel smaller each way is still enlarged, as Open asks by default, but enlarging does not
    // call for the second step.
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const std::vector<Case> cases = {
        {"JPEG wider than the screen", WriteJpeg("wide.jpg", screen.width() + 100, 300), true},
        {"JPEG taller than the screen", WriteJpeg("tall.jpg", 300, screen.height() + 100), true},
        {"JPEG smaller than the screen", WriteJpeg("small.jpg", screen.width() - 1, screen.height() - 1), false},
        {"PNG larger than the screen", WriteImage("large.png", screen.width() + 100, screen.height() + 100), false},
        {"BMP", WriteImage("photo.bmp", 300, 200), false},
        // libwebp reduces it itself, averaging: there is nothing left to resample.
        {"WebP larger than the screen", WriteImage("large.webp", screen.width() + 100, screen.height() + 100), false},
        {"HEIC larger than the screen", WriteImage("large.heic", screen.width() + 100, screen.height() + 100), true},
        {"AVIF smaller than the screen", WriteImage("small.avif", 300, 200), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same window serves every case: each show starts over.
        const std::string entry = c.path + ";2001:07:14 10:22:33;1/250;8;a;b;50";
        Open(entry);
        ASSERT_EQ(form.Stage, 0);

        form.TimerShowTimer();
        ASSERT_EQ(form.Stage, 1);
        ASSERT_TRUE(form.Loader);
        EXPECT_EQ(form.Loader->Final(), !c.resampled);
        // The timer goes on even when the picture is final; the second tick then just ends the
        // sequence.
        EXPECT_TRUE(form.TimerShow.Active());
        const QImage quick = Loaded(c.path, false);
        EXPECT_TRUE(Shown() == Annotated(quick, entry));
        EXPECT_TRUE(form.Loader->Picture() == quick) << "the overlay must go on the display's copy";
        // The key changes when the image is replaced or drawn on, so an equal key after the next
        // tick shows that the display was left alone, which equal pixels would not prove.
        const qint64 quickKey = Shown().cacheKey();

        form.TimerShowTimer();
        EXPECT_EQ(form.Stage, 2);
        EXPECT_FALSE(form.TimerShow.Active());
        if (c.resampled) {
            // One overlay on a fresh copy of the resampled picture, not a second one on the first.
            const QImage final = Loaded(c.path, true);
            // If resampling changed nothing, the next comparison could not tell the new picture
            // from the old one.
            EXPECT_FALSE(final == quick);
            EXPECT_TRUE(Shown() == Annotated(final, entry));
            EXPECT_TRUE(form.Loader->Picture() == final);
        } else {
            EXPECT_EQ(Shown().cacheKey(), quickKey) << "a final picture is not shown again";
        }
        form.close();
    }
}

TEST_F(FullScreenView, RunsBothStepsOnItsTimer)
{
    // The bare path serves both as the entry and as the file to load, since it has no fields after
    // it.
    const std::string entry = WriteJpeg("wide.jpg", QGuiApplication::primaryScreen()->size().width() + 100, 300);
    Open(entry);
    ASSERT_TRUE(WaitUntil([&] { return form.Stage == 2; }));
    EXPECT_TRUE(Shown() == Annotated(Loaded(entry, true), entry));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(FullScreenView, SmallPictureGrowsOnlyWhenEnlarging)
{
    const std::string path = WriteImage("small.png", 100, 50);
    for (const bool enlarge : {true, false}) {
        SCOPED_TRACE(enlarge ? "enlarge" : "keep size");
        Open(path, enlarge);
        form.TimerShowTimer();
        // The picture is twice as wide as high, so it usually fills one direction only: on a
        // screen of 1920 by 1080 it becomes 1920 by 960.
        if (enlarge)
            EXPECT_TRUE(Shown().width() == form.width() || Shown().height() == form.height());
        else
            EXPECT_EQ(Shown().size(), QSize(100, 50));
        form.close();
    }
}

TEST_F(FullScreenView, ClosesOnCharacterKeysAndLeftClicksOnly)
{
    const std::string path = WriteImage("a.png", 300, 200);
    for (const showtest::CloseCase& c : showtest::ClickOrCharacterCases()) {
        SCOPED_TRACE(c.what);
        Open(path);
        // Two ticks bring the view to its end state, so an input that should not close it has a
        // finished picture to leave untouched.
        form.TimerShowTimer();
        form.TimerShowTimer();
        c.act(form);
        EXPECT_EQ(form.isVisible(), !c.closes);
        if (c.closes) {
            EXPECT_FALSE(form.Loader);
            EXPECT_TRUE(Shown().isNull());
            EXPECT_TRUE(form.ImageDisplay->Hint.empty());
        } else {
            EXPECT_EQ(form.Stage, 2);
            EXPECT_FALSE(Shown().isNull());
        }
        form.close();
    }
}

TEST_F(FullScreenView, ClosingBetweenTheStepsSkipsTheResample)
{
    Open(WriteJpeg("wide.jpg", QGuiApplication::primaryScreen()->size().width() + 100, 300));
    form.TimerShowTimer();
    ASSERT_EQ(form.Stage, 1);
    // Escape counts as a character key here and closes the view, unlike in the delete
    // confirmation.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.TimerShow.Active());
    EXPECT_FALSE(form.Loader);
    // The loader is already gone, so the tick must return before using it. Stage staying at 1
    // shows that the second step did not run.
    form.TimerShowTimer();  // a late tick finds nothing to resample
    EXPECT_EQ(form.Stage, 1);
}

TEST_F(FullScreenView, UnreadablePictureReachesTheErrorBoxAndLeavesTheViewOpen)
{
    struct Case {
        const char* what;
        std::string path;
        bool textNamesThePath;  // else the box adds the path on a line of its own
    };
    const std::string vanished = WriteJpeg("vanished.jpg", 300, 200);
    // The file is written and then removed, so the path is well formed and the missing file is the
    // sole cause of the error.
    ASSERT_TRUE(QFile::remove(paths::ToDisplay(vanished)));
    testenv::WriteFile(paths::ToDisplay(folder + "broken.jpg"), "not a JPEG file at all");
    testenv::WriteFile(paths::ToDisplay(folder + "broken.png"), "not a PNG file either");
    const std::vector<Case> cases = {
        {"vanished file", vanished, true},
        {"undecodable JPEG", folder + "broken.jpg", false},
        {"undecodable PNG", folder + "broken.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The window may not have been shown yet, so the box can have another size than later.
        // That does not matter, as just the error's text is used.
        std::string expected = testenv::ErrorOf([&] { Loaded(c.path, false); });
        ASSERT_NE(expected, "(no exception)");
        // Confirms which errors name the file themselves, because the next line adds the path for
        // those that do not.
        ASSERT_EQ(expected.find(c.path) != std::string::npos, c.textNamesThePath) << expected;
        if (!c.textNamesThePath) expected += "\n" + c.path;

        // The messages of the previous case would otherwise end the wait at once and spoil the
        // count at the end.
        prompts.messages.clear();
        Open(c.path + ";2001:07:14;1/250;8;a;b;50");
        ASSERT_TRUE(WaitUntil([&] { return !prompts.messages.empty(); }));
        EXPECT_EQ(prompts.messages.front().kind, MessageKind::Error);
        EXPECT_EQ(prompts.messages.front().text, QString::fromStdString(expected));
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(Shown().isNull()) << "the view stays black";
        // A failed load must stop the timer, or later ticks could raise the same error again; the
        // count of one message below relies on this.
        EXPECT_FALSE(form.TimerShow.Active());

        QTest::mouseClick(&form, Qt::LeftButton, {}, form.rect().center());
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(prompts.messages.size(), 1u);
    }
}

}  // namespace
