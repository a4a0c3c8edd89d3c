// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// The presentation windows on the screen they run on, in its own pixels. These tests hold at any
// pixel ratio; ctest runs them a second time with QT_SCALE_FACTOR=2, where a window of 400 logical
// pixels covers 800 screen pixels and a picture fitted to the logical size would be shown doubled.
#include "common/TestEnvironment.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "show/Annotation.h"
#include "show/FullScreen.h"
#include "show/ImageDisplay.h"
#include "show/RunSlidePreview.h"
#include "show/RunSlideShow.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One-pixel lines both ways, and a slow ramp so that a shifted picture shows too.
QImage LinePattern(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb((x & 1) * 255, (y & 1) * 255, (x / 4 + y / 4) % 256));
    return picture;
}

// The scale factor this run was started with, or 1.
qreal AskedScale()
{
    const char* scale = std::getenv("QT_SCALE_FACTOR");
    return scale ? std::atof(scale) : 1.0;
}

// A window under test: shows the picture file and says where its loader's box is.
struct Window {
    const char* what;
    std::function<std::unique_ptr<QWidget>(const std::string& entry)> open;  // shows the slide entry
    std::function<void(QWidget&)> firstPicture;                              // the first tick or step
    std::function<QSize(QWidget&)> box;
    bool annotatesAlways = false;
};

class HiDpi : public ::testing::Test {
protected:
    void SetUp() override { folder = paths::FromQString(testenv::NewFolder("hidpi")) + "/"; }

    // A list naming the picture, for the shows.
    std::string ListOf(const std::string& entry)
    {
        const std::string list = folder + "show.glm";
        testenv::WriteFile(paths::ToDisplay(list), entry + "\r\n");
        return list;
    }

    std::vector<Window> Windows()
    {
        const auto openShow = [this](std::unique_ptr<TFormRunSlideShow> show, const std::string& entry) {
            show->SlideListFileName = ListOf(entry);
            show->Enlarge = false;
            show->Annotate = annotate;
            show->show();
            return std::unique_ptr<QWidget>(std::move(show));
        };
        const auto showTick = [](QWidget& window) { static_cast<TFormRunSlideShow&>(window).TimerNextPictureTimer(); };
        const auto showBox = [](QWidget& window) {
            const TJPEGImageEx& loader = *static_cast<TFormRunSlideShow&>(window).Loader;
            return QSize(loader.BoxWidth(), loader.BoxHeight());
        };
        return {
            {"full-screen show",
             [=](const std::string& entry) { return openShow(std::make_unique<TFormRunSlideShow>(), entry); }, showTick,
             showBox},
            {"preview",
             [=](const std::string& entry) { return openShow(std::make_unique<TFormRunSlideShowPreview>(), entry); },
             showTick, showBox},
            {"full-screen view",
             [](const std::string& entry) {
                 auto view = std::make_unique<TFormFullScreenPreview>();
                 view->SlideEntry = entry;
                 view->Enlarge = false;
                 view->show();
                 return std::unique_ptr<QWidget>(std::move(view));
             },
             [](QWidget& window) { static_cast<TFormFullScreenPreview&>(window).TimerShowTimer(); },
             [](QWidget& window) {
                 const TJPEGImageEx& loader = *static_cast<TFormFullScreenPreview&>(window).Loader;
                 return QSize(loader.BoxWidth(), loader.BoxHeight());
             },
             true},
        };
    }

    std::string folder;
    bool annotate = false;
    ScriptedPrompts prompts;
};

TEST_F(HiDpi, PicturesAreFittedAndPaintedInTheScreensOwnPixels)
{
    struct Case {
        const char* what;
        QSize margin;  // screen pixels the picture leaves free; odd ones put it between logical pixels
    };
    const std::vector<Case> cases = {
        {"the whole box", {0, 0}},
        {"odd margins", {3, 5}},
    };
    for (const Window& w : Windows())
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w.what) + ", " + c.what);
            const std::string path = folder + "lines.png";
            // The list is read as the show opens; the picture's size is known once it is up.
            ASSERT_TRUE(LinePattern({1, 1}).save(paths::ToDisplay(path)));
            std::unique_ptr<QWidget> window = w.open(path);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
            const qreal ratio = window->devicePixelRatioF();
            ASSERT_EQ(ratio, AskedScale());
            const QSize device = DeviceSize(*window);
            ASSERT_EQ(device, window->size() * ratio);
            QImage picture = LinePattern(device - c.margin);
            ASSERT_TRUE(picture.save(paths::ToDisplay(path)));
            if (w.annotatesAlways) {
                picture.setDevicePixelRatio(ratio);
                DrawAnnotation(picture, path);
            }

            w.firstPicture(*window);
            EXPECT_EQ(w.box(*window), device);
            const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(shot.size(), device);
            const QPoint origin(c.margin.width() / 2, c.margin.height() / 2);
            const QRect covered(origin, picture.size());
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) {
                    const QRgb expected =
                        covered.contains(x, y) ? picture.pixel(x - origin.x(), y - origin.y()) : qRgb(0, 0, 0);
                    ASSERT_EQ(shot.pixel(x, y), expected) << "at screen pixel " << x << "," << y;
                }
        }
}

TEST_F(HiDpi, TheOverlayIsDrawnAtTheScreensResolution)
{
    annotate = true;
    for (const Window& w : Windows()) {
        SCOPED_TRACE(w.what);
        const std::string path = folder + "grey.png";
        const std::string entry = path + ";2001:07:14 10:22:33;1/250;8;a;b;50";
        ASSERT_TRUE(LinePattern({1, 1}).save(paths::ToDisplay(path)));
        std::unique_ptr<QWidget> window = w.open(entry);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QImage grey(DeviceSize(*window) / 2, QImage::Format_RGB32);
        grey.fill(qRgb(128, 128, 128));
        ASSERT_TRUE(grey.save(paths::ToDisplay(path)));

        w.firstPicture(*window);
        // The same text drawn on a picture of the screen's pixel ratio: the window's overlay has
        // its size in logical pixels and its detail in screen pixels.
        QImage expected = grey;
        expected.setDevicePixelRatio(window->devicePixelRatioF());
        DrawAnnotation(expected, entry);
        const QImage shown = window->findChild<const TImageDisplay*>()->Picture();
        EXPECT_EQ(shown.size(), grey.size());
        EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) == expected.convertToFormat(QImage::Format_RGB32));
    }
}

}  // namespace
