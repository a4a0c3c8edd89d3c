// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Every window that presents a picture stands a sideways photograph upright when asked, and its
// overlay reads the camera data of the picture as it reads the list's.
#include "common/OrientedPictures.h"
#include "common/Quadrants.h"
#include "common/TestEnvironment.h"
#include "imaging/JpegEncoder.h"
#include "imaging/JpegEx.h"
#include "platform/Prompts.h"
#include "show/Annotation.h"
#include "show/DeleteOriginal.h"
#include "show/FullScreen.h"
#include "show/ImageDisplay.h"
#include "show/PresenterView.h"
#include "show/RunSlidePreview.h"
#include "show/RunSlideShow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

#include <string>
#include <vector>

namespace {

using namespace exifbytes;
using orientedpictures::Corners;
using orientedpictures::UprightCorners;

// Two portraits a phone stored sideways (orientation 6) with the camera's data, and a list of them.
class OrientationWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        const Tiff tiff;
        const Bytes exif =
            tiff.Build({tiff.ShortTag(Orientation, 6)},
                       {Tiff::AsciiTag(DateTimeOriginal, "2001:07:14 10:22:33"), tiff.RationalTag(ExposureTime, 1, 250),
                        tiff.RationalTag(FNumber, 56, 10), tiff.ShortTag(FocalLength35, 50)});
        const std::string jpeg = EncodeJpeg(quadrants::Picture(640, 480), 95);
        std::string list;
        for (const char* name : {"/first.jpg", "/second.jpg"}) {
            paths.push_back(folder.toStdString() + name);
            testenv::WriteFile(QString::fromStdString(paths.back()), WithApp1(jpeg, App1Payload(exif)));
            list += paths.back() + "\r\n";
        }
        listFile = folder.toStdString() + "/portraits.glm";
        testenv::WriteFile(QString::fromStdString(listFile), list);
    }

    // The show on the list, at its first slide and then, read ahead, its second.
    std::vector<QImage> Show(TFormRunSlideShow& show, bool autoRotate, bool readCameraData = true)
    {
        show.SlideListFileName = listFile;
        show.AutoRotate = autoRotate;
        show.ReadCameraData = readCameraData;
        show.show();
        show.TimerNextPictureTimer();
        std::vector<QImage> shown{show.ImageDisplay->Picture()};
        EXPECT_TRUE(QTest::qWaitFor([&] { return !show.Preloader.Reading(); }, 5000));
        QCoreApplication::processEvents();
        show.ShowSlide(1);
        shown.push_back(show.ImageDisplay->Picture());
        show.close();
        return shown;
    }

    QString folder = testenv::NewFolder("portraits");
    std::vector<std::string> paths;
    std::string listFile;
    ScriptedPrompts prompts;
};

TEST_F(OrientationWindows, EveryWindowStandsThePortraitUpright)
{
    for (const bool autoRotate : {true, false}) {
        SCOPED_TRACE(autoRotate ? "turned" : "as stored");
        std::vector<std::pair<const char*, QImage>> shown;
        TFormRunSlideShow show;
        for (const QImage& picture : Show(show, autoRotate)) shown.emplace_back("slide show", picture);
        TFormRunSlideShowPreview preview;
        for (const QImage& picture : Show(preview, autoRotate)) shown.emplace_back("preview", picture);

        TFormFullScreenPreview view;
        view.SlideEntry = paths[0];
        view.AutoRotate = autoRotate;
        view.show();
        view.TimerShowTimer();
        shown.emplace_back("full-screen view", view.ImageDisplay->Picture());
        view.close();

        // The presenter's view of the slide to come, read on its own.
        TFormRunSlideShow presented;
        presented.SlideListFileName = listFile;
        presented.AutoRotate = autoRotate;
        presented.show();
        presented.TimerNextPictureTimer();
        TFormPresenterView presenter;
        presenter.Follow(presented, QGuiApplication::primaryScreen());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !presenter.NextSlide->Picture().isNull(); }, 5000));
        shown.emplace_back("presenter's next slide", presenter.NextSlide->Picture());
        presented.close();

        TFormDeleteOriginal confirm;
        confirm.ImageFileName = paths[0];
        confirm.AutoRotate = autoRotate;
        confirm.show();
        confirm.TimerShowTimer();
        shown.emplace_back("delete confirmation", confirm.ImageDisplay->pixmap().toImage());
        confirm.close();

        for (const auto& [window, picture] : shown) {
            ASSERT_FALSE(picture.isNull()) << window;
            EXPECT_EQ(picture.height() > picture.width(), autoRotate) << window;
            EXPECT_EQ(Corners(picture), UprightCorners(autoRotate ? 6 : 1)) << window;
        }
    }
    EXPECT_TRUE(prompts.messages.empty());
}

// The annotated show writes the picture's camera data where the list has none, on the slide it
// reads itself and on the one it read ahead, exactly as the list's own fields would read.
TEST_F(OrientationWindows, TheShowsOverlayReadsThePicturesCameraData)
{
    const std::string tail = ";2001:07:14 10:22:33;1/250;5.6;;;50";
    for (const bool readCameraData : {true, false}) {
        SCOPED_TRACE(readCameraData ? "camera data read" : "camera data not read");
        TFormRunSlideShow show;
        show.Annotate = true;
        const std::vector<QImage> shown = Show(show, true, readCameraData);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            TJPEGImageEx loader(show.width() * int(show.devicePixelRatio()),
                                show.height() * int(show.devicePixelRatio()));
            loader.LoadFromFile(paths[i]);
            TImageDisplay display;
            display.SetPicture(loader.Picture());
            DrawAnnotation(display.Canvas(), readCameraData ? paths[i] + tail : paths[i]);
            EXPECT_TRUE(shown[i] == display.Picture()) << i;
        }
    }
}

}  // namespace
