// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/DeleteOriginal.h"

#include "ShowTestSupport.h"
#include "common/TestEnvironment.h"
#include "imaging/JpegImage.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

using showtest::WaitUntil;

// Drives the window that asks whether a picture should be deleted, from its wording and focus to
// the answer it returns. A test sets ImageFileName and shows the form; the picture follows on a
// short timer, which is either fired by hand through TimerShowTimer or left to the event loop.
// ShowModal returns the answer, and prompts collects the error messages raised on the way. One
// form serves all the cases of a test, so closing it has to stop the timer and drop both loader
// and picture.
class DeleteConfirmation : public showtest::PictureFolder {
protected:
    DeleteConfirmation() : PictureFolder("delete") {}
    // A failed assertion can leave a test with the window still open and its timer running.
    void TearDown() override { form.close(); }

    QImage Shown() const { return form.ImageDisplay->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }

    // Declared before the form, so it is built first and destroyed last and is there for the
    // form's whole life.
    ScriptedPrompts prompts;
    TFormDeleteOriginal form;
};

TEST_F(DeleteConfirmation, AsksAtOnceWithFocusOnNo)
{
    struct Case {
        std::string path;
        QString caption, question;
    };
    const std::vector<Case> cases = {
        {"/photos/2001/beach.jpg", "Confirm delete of beach.jpg",
         "Are you sure you want to delete the orginal image: /photos/2001/beach.jpg ?"},
        {"/photos/a folder/the sea at dusk.png", "Confirm delete of the sea at dusk.png",
         "Are you sure you want to delete the orginal image: /photos/a folder/the sea at dusk.png ?"},
        // A name is data, never markup.
        {"/p/<b>bold.jpg", "Confirm delete of <b>bold.jpg",
         "Are you sure you want to delete the orginal image: /p/<b>bold.jpg ?"},
    };
    // The general caption holds until the first show. Each show then builds caption and question
    // from ImageFileName, which is why the path is set before it.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Confirm delete original image"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        form.ImageFileName = c.path;
        form.show();
        EXPECT_EQ(form.windowTitle(), c.caption);
        EXPECT_EQ(form.LabelConfirm->text(), c.question);
        // Checked apart from the text, because text() returns the same string either way. QLabel's
        // default format would guess that <b> starts rich text and display the name without it.
        EXPECT_EQ(form.LabelConfirm->textFormat(), Qt::PlainText);
        EXPECT_EQ(form.focusWidget(), form.ButtonNo);
        EXPECT_EQ(form.DefaultButton(), form.ButtonNo);
        EXPECT_TRUE(form.TimerShow.Active());
        EXPECT_EQ(form.TimerShow.Interval(), 10);
        // No event loop has run since the window was shown, so the timer cannot have fired and the
        // waiting text is still there.
        EXPECT_TRUE(form.ImageDisplay->pixmap().isNull());
        EXPECT_EQ(form.Panel1->text(), QStringLiteral("Please wait while the image loads ....."));
        form.close();
    }
}

// Whether the label, given room below it, draws any of its text there: what its own height would cut.
bool DrawsBelowItsHeight(QLabel& label)
{
    const QSize size = label.size();
    label.resize(size.width(), size.height() * 4);
    const QImage drawn = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    label.resize(size);
    const QRgb background = drawn.pixel(drawn.width() - 1, drawn.height() - 1);
    const int below = int(size.height() * drawn.devicePixelRatio());
    for (int y = below; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != background) return true;
    return false;
}

// A long path is shortened in its middle so that the whole question fits the label, the file name
// kept whole where it fits the line; the tooltip and the screen reader have the whole path.
TEST_F(DeleteConfirmation, ALongPathIsShortenedInTheMiddleSoTheWholeQuestionShows)
{
    const std::string deep =
        "/home/someone/Pictures/2001 summer holidays/the coast of Brittany/"
        "Saint-Malo and the ramparts at dusk/";
    const std::string solid =
        "/home/someone/Pictures/2001-summer-holidays/the-coast-of-Brittany/"
        "Saint-Malo-and-the-ramparts-at-dusk/";
    struct Case {
        const char* what;
        std::string path;
        std::string ending;  // what the question ends with
    };
    const Case cases[] = {
        {"folders with blanks", deep + "IMG_4123.JPG", "/IMG_4123.JPG ?"},
        {"folders without blanks", solid + "IMG_4123.JPG", "/IMG_4123.JPG ?"},
        {"a name with blanks", deep + "the harbour.jpg", "/the harbour.jpg ?"},
        // A name wider than the line is shortened too, its end kept.
        {"a name wider than the line", deep + "IMG_20010714_102233_the_harbour_at_dusk.jpg", "dusk.jpg ?"},
    };
    const QString start = "Are you sure you want to delete the orginal image: /home/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.ImageFileName = c.path;
        form.show();
        const QString question = form.LabelConfirm->text();
        SCOPED_TRACE(question.toStdString());
        EXPECT_TRUE(question.startsWith(start));
        EXPECT_TRUE(question.endsWith(QString::fromStdString(c.ending)));
        EXPECT_TRUE(question.contains(QStringLiteral("…")));
        EXPECT_FALSE(DrawsBelowItsHeight(*form.LabelConfirm)) << "the question runs past the label";
        const QRect box = form.LabelConfirm->contentsRect();
        EXPECT_LE(QFontMetrics(form.LabelConfirm->font()).boundingRect(box, Qt::TextWordWrap, question).width(),
                  box.width());
        EXPECT_EQ(form.LabelConfirm->toolTip().toStdString(), c.path);
        EXPECT_EQ(form.LabelConfirm->accessibleDescription().toStdString(), c.path);
        form.close();
    }
    // A path that fits is left whole.
    form.ImageFileName = "/photos/2001/beach.jpg";
    form.show();
    EXPECT_EQ(form.LabelConfirm->text(), "Are you sure you want to delete the orginal image: /photos/2001/beach.jpg ?");
    EXPECT_FALSE(DrawsBelowItsHeight(*form.LabelConfirm));
}

TEST_F(DeleteConfirmation, ShowsThePictureFittedAndAlwaysAtBestQuality)
{
    struct Case {
        const char* what;
        std::string path;
        QSize shown;
        bool resampled;
    };
    // All the pictures are twice as wide as high, so in a box of 249 by 249 the width decides: 249
    // / 2 = 124.5, cut to 124. Large and small ones therefore end at the same size.
    const std::vector<Case> cases = {
        {"JPEG larger than the box", WriteJpeg("large.jpg", 800, 400), {249, 124}, true},
        // Enlarged to the box's width whatever the show's setting, keeping its proportions.
        {"small PNG", WriteImage("small.png", 100, 50), {249, 124}, false},
        {"BMP", WriteImage("photo.bmp", 498, 249), {249, 124}, false},
        {"WebP larger than the box", WriteImage("large.webp", 800, 400), {249, 124}, false},
        {"HEIC larger than the box", WriteImage("large.heic", 800, 400), {249, 124}, true},
        {"small AVIF", WriteImage("small.avif", 100, 50), {249, 124}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.ImageFileName = c.path;
        form.show();
        form.TimerShowTimer();
        // One tick does all the work here, loading and resampling, so the timer is not needed
        // again.
        EXPECT_FALSE(form.TimerShow.Active());
        TJPEGImageEx reference(249, 249);
        reference.LoadFromFile(c.path);
        // This copy keeps the picture as it was before Resample, so the test can tell which of the
        // two is on display.
        const QImage quick = reference.Picture();
        if (c.resampled) reference.Resample();
        EXPECT_EQ(Shown().size(), c.shown);
        EXPECT_TRUE(Shown() == reference.Picture().convertToFormat(QImage::Format_RGB32));
        if (c.resampled) {
            EXPECT_FALSE(Shown() == quick) << "the quick picture is never the one shown";
        }
        EXPECT_EQ(form.ImageDisplay->alignment(), Qt::AlignCenter);
        EXPECT_FALSE(form.ImageDisplay->hasScaledContents());
        form.close();
        EXPECT_TRUE(form.ImageDisplay->pixmap().isNull());
        EXPECT_FALSE(form.Loader);
    }
}

TEST_F(DeleteConfirmation, AnswersYesNoOrCancel)
{
    struct Case {
        const char* what;
        std::function<void(TFormDeleteOriginal&)> act;
        int result;
    };
    // The key is captured by value because the returned function runs long after this call. The
    // focused widget is looked up when the key is sent, since the table is built before the form
    // is shown.
    const auto type = [](Qt::Key key) {
        return [key](TFormDeleteOriginal& f) { QTest::keyClick(f.focusWidget(), key); };
    };
    const std::vector<Case> cases = {
        {"click on Yes", [](TFormDeleteOriginal& f) { QTest::mouseClick(f.ButtonYes, Qt::LeftButton); }, mrYes},
        {"click on No", [](TFormDeleteOriginal& f) { QTest::mouseClick(f.ButtonNo, Qt::LeftButton); }, mrNo},
        {"Enter at once", type(Qt::Key_Return), mrNo},
        {"Space at once", type(Qt::Key_Space), mrNo},
        {"Tab to Yes, then Enter",
         [](TFormDeleteOriginal& f) {
             // Moves the focus from No to Yes. Enter then has to press the focused button and not
             // No, the default one.
             QTest::keyClick(f.focusWidget(), Qt::Key_Backtab);
             QTest::keyClick(f.focusWidget(), Qt::Key_Return);
         },
         mrYes},
        {"close box", [](TFormDeleteOriginal& f) { f.close(); }, mrCancel},
        // Escape is no answer: the window stays until the close box.
        {"Escape, then the close box",
         [](TFormDeleteOriginal& f) {
             QTest::keyClick(f.focusWidget(), Qt::Key_Escape);
             EXPECT_TRUE(f.isVisible());
             f.close();
         },
         mrCancel},
    };
    const std::string path = WriteImage("a.png", 60, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.ImageFileName = path;
        // Queued beforehand because ShowModal does not return until the question is answered; the
        // action runs once its event loop has started.
        QTimer::singleShot(0, &form, [&] {
            // Focus follows the window's activation under a real window system.
            form.activateWindow();
            c.act(form);
        });
        EXPECT_EQ(form.ShowModal(), c.result);
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.Loader);
        EXPECT_TRUE(form.ImageDisplay->pixmap().isNull());
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DeleteConfirmation, ClosedBeforeThePictureCameNothingLoadsLater)
{
    form.ImageFileName = WriteImage("a.png", 60, 40);
    form.show();
    form.close();
    EXPECT_FALSE(form.TimerShow.Active());
    // Three times the timer's interval of 10 ms, so a timer still running would have loaded the
    // picture by now.
    QTest::qWait(30);
    EXPECT_FALSE(form.Loader);
}

TEST_F(DeleteConfirmation, UnreadablePictureReachesTheErrorBoxAndTheQuestionStays)
{
    const std::string vanished = folder + "vanished.jpg";
    testenv::WriteFile(paths::ToDisplay(folder + "broken.jpg"), "not a JPEG file at all");
    for (const std::string& path : {vanished, folder + "broken.jpg"}) {
        SCOPED_TRACE(path);
        // The expected text is taken from the loader itself, with a box of the same size, so the
        // test does not depend on its exact wording.
        const std::string expected = testenv::ErrorOf([&] { TJPEGImageEx(249, 249).LoadFromFile(path); });
        ASSERT_NE(expected, "(no exception)");
        prompts.messages.clear();
        form.ImageFileName = path;
        QTimer::singleShot(0, &form, [&] {
            // The load happens on the form's own timer while ShowModal is running, so its message
            // has to be waited for.
            ASSERT_TRUE(WaitUntil([&] { return !prompts.messages.empty(); }));
            EXPECT_EQ(prompts.messages.front().kind, MessageKind::Error);
            EXPECT_EQ(prompts.messages.front().text, QString::fromStdString(expected));
            EXPECT_TRUE(form.isVisible());
            EXPECT_TRUE(form.ImageDisplay->pixmap().isNull()) << "the waiting text stays in place";
            // A picture that failed to load does not block the question: Yes still closes the
            // window with its usual result.
            QTest::mouseClick(form.ButtonYes, Qt::LeftButton);
        });
        EXPECT_EQ(form.ShowModal(), mrYes);
    }
}

// The confirmation is a question put to the user: a screen reader announces it as a dialog.
TEST(DeleteOriginalRole, IsADialog)
{
    TFormDeleteOriginal form;
    // Qt keeps ownership of the interface, so it is not deleted here.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&form);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Dialog);
}

}  // namespace
