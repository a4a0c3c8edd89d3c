// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/JpegEncoder.h"
#include "imaging/JpegEx.h"

#include "../../tools/BigPictures.h"
#include "../../tools/ProgressiveJpeg.h"
#include "ImagingTestSupport.h"
#include "JpegTestPictures.h"
#include "common/FormatPictures.h"
#include "common/Quadrants.h"
#include "common/TestEnvironment.h"
#include "imaging/Fit.h"
#include "imaging/Picture.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <jerror.h>
#include <QFile>
#include <functional>
#include <vector>

namespace {

using imagingtest::Bytes;
using jpegtest::JpegFile;
using jpegtest::Ramps;
using testenv::ErrorOf;

// Checks how TJPEGImageEx loads a picture file and fits it to a box, and the arithmetic of
// FitToBox by itself. Each test sets the box and the Enlarge flag first, loads, and then compares
// sizes, scale, colours or the error message, since a new box counts only from the next load. Many
// tests load a good picture before the one they are about, because the loader keeps its name, data
// and fitted size between loads and that state is what could leak into the next result. Failed
// loads share one check, that nothing of the earlier picture is left.
void ExpectEmptyResult(const TJPEGImageEx& loader)
{
    EXPECT_TRUE(loader.Picture().isNull());
    EXPECT_EQ(loader.FittedWidth(), 0);
    EXPECT_EQ(loader.FittedHeight(), 0);
    EXPECT_FALSE(loader.Final());
}

// Allows a difference of 8 in each channel, because JPEG compression and stretching both shift
// colours a little. The position goes into the message, as one test checks several points.
void ExpectColour(const QImage& image, QPoint at, QRgb colour)
{
    const QRgb pixel = image.pixel(at);
    EXPECT_NEAR(qRed(pixel), qRed(colour), 8) << at.x() << "," << at.y();
    EXPECT_NEAR(qGreen(pixel), qGreen(colour), 8) << at.x() << "," << at.y();
    EXPECT_NEAR(qBlue(pixel), qBlue(colour), 8) << at.x() << "," << at.y();
}

TEST(FitToBox, RatioSizeAndScale)
{
    struct Case {
        int width, height, boxWidth, boxHeight;
        bool enlarge;
        // Compared for exact equality, so only rows whose ratio a float holds exactly give one,
        // such as 1.5625. A ratio like 640 / 88 is left at 0.
        float ratio;  // 0: not exact in a float, not checked
        int fittedWidth, fittedHeight, scale;
        // True only when both sides are below the box: 50 x 40 in 88 x 88 is smaller, 88 x 66 is
        // not, because its width already fills the box.
        bool smaller;
    };
    // The ratio is the larger of the two side ratios. For 3000 x 2000 in 1024 x 768 these are 2.93
    // and 2.60, so the width fills the box and the height becomes 2000 / 2.93 = 683. The scale is
    // the largest of 1, 2, 4 and 8 that does not exceed the ratio, here 2. The pair 704 and 703
    // wide shows the edge: 704 / 88 is exactly 8 and gives 8, while 703 gives 4.
    const std::vector<Case> cases{
        {3000, 2000, 1024, 768, true, 2.9296875f, 1024, 683, 2, false},
        {1600, 1200, 1024, 768, true, 1.5625f, 1024, 768, 1, false},
        {640, 480, 88, 88, true, 0, 88, 66, 4, false},
        {1200, 1600, 88, 88, true, 0, 66, 88, 8, false},
        {50, 40, 88, 88, true, 0, 88, 70, 1, true},
        {50, 40, 88, 88, false, 1.0f, 50, 40, 1, true},
        // 66.5 goes to the even 66, 67.5 to 68.
        {176, 133, 88, 88, true, 2.0f, 88, 66, 2, false},
        {176, 135, 88, 88, true, 2.0f, 88, 68, 2, false},
        {2048, 1536, 1024, 768, true, 2.0f, 1024, 768, 2, false},
        {175, 131, 88, 88, true, 0, 88, 66, 1, false},
        {88, 66, 88, 88, true, 1.0f, 88, 66, 1, false},
        {88, 66, 88, 88, false, 1.0f, 88, 66, 1, false},
        {100, 100, 88, 88, false, 0, 88, 88, 1, false},
        {704, 300, 88, 88, true, 8.0f, 88, 38, 8, false},
        {703, 300, 88, 88, true, 0, 88, 38, 4, false},
        // The ratio is a 32-bit float: exact arithmetic would give 5.5 -> 6 and 16.5 -> 16.
        {96, 6, 88, 88, true, 0, 88, 5, 1, false},
        {112, 21, 88, 88, true, 0, 88, 17, 1, false},
        // A side that rounds to nothing keeps one pixel; an empty box takes a dot.
        {2000, 1, 88, 88, true, 0, 88, 1, 8, false},
        {100, 50, 0, 88, true, 0, 1, 1, 8, false},
        {100, 50, -5, -5, false, 0, 1, 1, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.boxWidth << "x" << c.boxHeight
                                        << (c.enlarge ? "" : " keeping size"));
        const TFit fit = FitToBox(c.width, c.height, c.boxWidth, c.boxHeight, c.enlarge);
        if (c.ratio != 0) {
            EXPECT_EQ(fit.ratio, c.ratio);
        }
        EXPECT_EQ(fit.width, c.fittedWidth);
        EXPECT_EQ(fit.height, c.fittedHeight);
        EXPECT_EQ(fit.scale, c.scale);
        EXPECT_EQ(fit.smallerThanBox, c.smaller);
    }
}

TEST(JpegEx, FitsJpegFilesAtTheCoarsestScaleThatCoversTheBox)
{
    struct Case {
        int width, height, boxWidth, boxHeight;
        bool enlarge;
        int fittedWidth, fittedHeight, scale;
        bool final;
    };
    const std::vector<Case> cases{
        {640, 480, 88, 88, true, 88, 66, 4, false}, {1200, 1600, 88, 88, true, 66, 88, 8, false},
        {176, 132, 88, 66, true, 88, 66, 2, false}, {176, 133, 88, 88, true, 88, 66, 2, false},
        {175, 131, 88, 88, true, 88, 66, 1, false}, {88, 66, 88, 88, true, 88, 66, 1, false},
        {50, 40, 88, 88, true, 88, 70, 1, true},    {50, 40, 88, 88, false, 50, 40, 1, true},
        {2000, 3, 88, 88, true, 88, 1, 8, false},
    };
    const QString folder = testenv::NewFolder("jpeg-fit");
    // One loader for all: each file's scale comes from its own size.
    TJPEGImageEx loader(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " in " << c.boxWidth << "x" << c.boxHeight
                                        << (c.enlarge ? "" : " keeping size"));
        const std::string path = Bytes(folder + QString("/%1x%2.jpg").arg(c.width).arg(c.height));
        SaveJpegFile(quadrants::Picture(c.width, c.height), path);
        loader.SetBoxSize(c.boxWidth, c.boxHeight);
        loader.Enlarge = c.enlarge;
        loader.LoadFromFile(path);
        EXPECT_EQ(loader.FileName(), path);
        EXPECT_EQ(loader.Picture().size(), QSize(c.fittedWidth, c.fittedHeight));
        EXPECT_EQ(loader.Picture().format(), QImage::Format_RGB32);
        EXPECT_EQ(loader.FittedWidth(), c.fittedWidth);
        EXPECT_EQ(loader.FittedHeight(), c.fittedHeight);
        EXPECT_EQ(loader.Scale(), c.scale);
        EXPECT_EQ(loader.Bitmap().size(), QSize((c.width + c.scale - 1) / c.scale, (c.height + c.scale - 1) / c.scale));
        EXPECT_EQ(loader.Final(), c.final);
        // The picture is the file's, stretched.
        if (c.fittedHeight >= 4) {
            ExpectColour(loader.Picture(), {c.fittedWidth / 4, c.fittedHeight / 4}, qRgb(255, 0, 0));
            ExpectColour(loader.Picture(), {c.fittedWidth * 3 / 4, c.fittedHeight * 3 / 4}, qRgb(255, 255, 255));
        }
    }
}

TEST(JpegEx, ChoosesTheReaderByContentThenByName)
{
    const QString folder = testenv::NewFolder("jpeg-extensions");
    const std::string jpeg = EncodeJpeg(Ramps(20, 10));
    const std::string png = formatpictures::Encoded(Ramps(20, 10), ".png").value();
    struct Case {
        const char* name;
        std::string content;
        std::string error;  // "" when it loads
    };
    const std::vector<Case> cases{
        {"upper.JPG", jpeg, ""},
        {"mixed.Jpg", jpeg, ""},
        {"picture.PNG", png, ""},
        {"long.jpeg", jpeg, ""},
        {"short.JPE", jpeg, ""},
        {"exchange.jfif", jpeg, ""},
        // The name says whether it is a picture at all; the content never makes one of another file.
        {"none", jpeg, "Cannot show %1: only JPEG, PNG, BMP, WebP, HEIF and AVIF pictures can be loaded"},
        {"jpg", jpeg, "Cannot show %1: only JPEG, PNG, BMP, WebP, HEIF and AVIF pictures can be loaded"},
        {"picture.gif", png, "Cannot show %1: only JPEG, PNG, BMP, WebP, HEIF and AVIF pictures can be loaded"},
        // Named as one kind, holding another.
        {"png-inside.jpg", png, ""},
        {"jpeg-inside.png", jpeg, ""},
        {"png-inside.heic", png, ""},
        {"jpeg-inside.webp", jpeg, ""},
        // Content of no kind we read: the named kind's reader says what is wrong, as it always did.
        {"text.jpg", "not a picture", "JPEG error #" + std::to_string(JERR_NO_SOI)},
        {"text.png", "not a picture", "Error Reading File!"},
        {"text.webp", "not a picture", "Error Reading File!"},
        {"text.avif", "not a picture", "Error Reading File!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Bytes(folder + "/" + c.name);
        testenv::WriteFile(folder + "/" + c.name, c.content);
        TJPEGImageEx loader(40, 40);
        loader.LoadFromFile(Bytes(folder + "/" + "upper.JPG"));
        const std::string error = ErrorOf([&] { loader.LoadFromFile(path); });
        EXPECT_EQ(loader.FileName(), path);
        if (c.error.empty()) {
            EXPECT_EQ(error, "(no exception)");
            EXPECT_EQ(loader.Picture().size(), QSize(40, 20));
        } else {
            std::string expected = c.error;
            if (const size_t name = expected.find("%1"); name != std::string::npos) expected.replace(name, 2, path);
            EXPECT_EQ(error, expected);
            ExpectEmptyResult(loader);
        }
    }
}

TEST(JpegEx, FitsPngAndBmpFilesAndMarksThemFinal)
{
    const QString folder = testenv::NewFolder("jpeg-bitmaps");
    const QImage quadrants = quadrants::Picture(20, 10);
    QImage transparent = quadrants.convertToFormat(QImage::Format_ARGB32);
    for (const QPoint at : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
        transparent.setPixel(at, qRgba(255, 255, 255, 0));
    ASSERT_TRUE(transparent.save(folder + "/transparent.png"));
    ASSERT_TRUE(quadrants.convertToFormat(QImage::Format_Indexed8).save(folder + "/indexed.bmp"));
    ASSERT_TRUE(quadrants.save(folder + "/colour.bmp"));
    const std::string white = JpegFile(folder, "white.jpg", 300, 300);

    struct Case {
        const char* name;
        int boxWidth, boxHeight;
        bool enlarge;
        QSize size;
    };
    const std::vector<Case> cases{
        {"transparent.png", 40, 40, true, {40, 20}},  {"transparent.png", 10, 10, true, {10, 5}},
        {"transparent.png", 40, 40, false, {20, 10}}, {"indexed.bmp", 40, 40, true, {40, 20}},
        {"indexed.bmp", 5, 5, true, {5, 2}},          {"colour.bmp", 30, 30, true, {30, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " in " << c.boxWidth << "x" << c.boxHeight);
        // A loader that showed a large JPEG before.
        TJPEGImageEx loader(88, 88);
        loader.LoadFromFile(white);
        ASSERT_FALSE(loader.Final());
        loader.SetBoxSize(c.boxWidth, c.boxHeight);
        loader.Enlarge = c.enlarge;
        const std::string path = Bytes(folder + "/" + c.name);
        loader.LoadFromFile(path);
        EXPECT_TRUE(loader.Final());
        EXPECT_EQ(loader.Picture().size(), c.size);
        // The fitted size stays that of the last JPEG.
        EXPECT_EQ(loader.FittedWidth(), 88);
        EXPECT_EQ(loader.FittedHeight(), 88);
        if (QString(c.name).endsWith(".png")) {
            EXPECT_EQ(loader.Picture().format(), QImage::Format_RGB32);
            // The transparent pixel shows black, not what the loader held before.
            ExpectColour(loader.Picture(), {0, 0}, qRgb(0, 0, 0));
        } else {
            TPicture picture;
            picture.LoadFromFile(path);
            EXPECT_EQ(loader.Picture().format(), picture.Bitmap().format());
            ExpectColour(loader.Picture(), {0, 0}, qRgb(255, 0, 0));
        }
        const QSize s = c.size;
        ExpectColour(loader.Picture(), {s.width() - 1, 0}, qRgb(0, 255, 0));
        ExpectColour(loader.Picture(), {0, s.height() - 1}, qRgb(0, 0, 255));
        ExpectColour(loader.Picture(), {s.width() - 1, s.height() - 1}, qRgb(255, 255, 255));
    }
}

TEST(JpegEx, ReadsOddWidthBitmapsOfTheFixtures)
{
    const QString dir = testenv::FixturesDir();
    for (const char* name : {"shira_bird8.bmp", "vgl_6434_0018a.bmp", "vgl_6548_0026a.bmp"}) {
        SCOPED_TRACE(name);
        const std::string path = Bytes(dir + "/libjpeg-turbo/" + name);
        TPicture picture;
        picture.LoadFromFile(path);
        const QImage& bitmap = picture.Bitmap();
        // At its own size the picture is the file's, pixel for pixel.
        TJPEGImageEx loader(bitmap.width(), bitmap.height());
        loader.LoadFromFile(path);
        EXPECT_EQ(loader.Picture(), bitmap);
        EXPECT_TRUE(loader.Final());
    }
}

TEST(JpegEx, TheSameJpegNameIsNotReadAgainButRefitted)
{
    const QString folder = testenv::NewFolder("jpeg-same-name");
    const std::string path = JpegFile(folder, "slide.jpg", 400, 200);
    const std::string other = JpegFile(folder, "other.jpg", 30, 30);
    TJPEGImageEx loader(100, 100);
    loader.LoadFromFile(path);
    EXPECT_EQ(loader.Picture().size(), QSize(100, 50));
    // 400 / 100 is 4, so the picture is decoded at a quarter and the bitmap is already 100 x 50.
    EXPECT_EQ(loader.Scale(), 4);

    // A different picture under the same name is not seen: the held data is refitted.
    JpegFile(folder, "slide.jpg", 50, 50);
    loader.LoadFromFile(path);
    EXPECT_EQ(loader.Picture().size(), QSize(100, 50));
    EXPECT_FALSE(loader.Final());
    loader.SetBoxSize(300, 300);
    EXPECT_EQ(loader.Picture().size(), QSize(100, 50)) << "a new box counts from the next load";
    loader.LoadFromFile(path);
    // The quarter-size bitmap would be too small for this box. The refit decodes the held file
    // data again, now in full, as 400 / 300 is below 2.
    EXPECT_EQ(loader.Picture().size(), QSize(300, 150));
    EXPECT_EQ(loader.FittedWidth(), 300);
    EXPECT_EQ(loader.Scale(), 1);
    // Still the width of the first picture, although the file on disk has been 50 wide since the
    // rewrite.
    EXPECT_EQ(loader.Width(), 400);

    // Another name in between makes the next load of the name read the file again.
    loader.LoadFromFile(other);
    loader.LoadFromFile(path);
    // The loader remembers one name only, so loading the other file is what makes it read the new
    // slide.
    EXPECT_EQ(loader.Width(), 50);
    EXPECT_EQ(loader.Picture().size(), QSize(300, 300));
    // 50 x 50 is smaller than the box, unlike the picture that had this name before.
    EXPECT_TRUE(loader.Final());
}

TEST(JpegEx, FailedLoadsLeaveAnEmptyResultAndTheName)
{
    const QString folder = testenv::NewFolder("jpeg-failures");
    const std::string good = JpegFile(folder, "good.jpg", 120, 90);
    const std::string broken = Bytes(folder + "/broken.jpg");
    testenv::WriteFile(folder + "/broken.jpg", "not a picture");
    const std::string cutPng = Bytes(folder + "/cut.png");
    const std::string png = formatpictures::Encoded(Ramps(64, 64), ".png").value();
    testenv::WriteFile(folder + "/cut.png", png.substr(0, png.size() / 2));
    const std::string badScan = Bytes(folder + "/bad-scan.jpg");
    testenv::WriteFile(folder + "/bad-scan.jpg", jpegtest::WithFrameSize(EncodeJpeg(Ramps(16, 16)), 16, 16, true));
    struct Case {
        std::string name;
        std::string error;
    };
    const std::vector<Case> cases{
        {broken, "JPEG error #" + std::to_string(JERR_NO_SOI)},
        {badScan, "JPEG error #" + std::to_string(JERR_BAD_PROGRESSION)},
        // Read row by row, a file cut in its pixel data still fails as a whole read does.
        {cutPng, "Error Reading File!"},
        {Bytes(folder + "/missing.jpg"), "Error Opening File " + Bytes(folder + "/missing.jpg") + "!"},
        {Bytes(folder + "/missing.png"), "Error Opening File " + Bytes(folder + "/missing.png") + "!"},
        {Bytes(folder + "/missing.bmp"), "Error Opening File " + Bytes(folder + "/missing.bmp") + "!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TJPEGImageEx loader(60, 60);
        loader.LoadFromFile(good);
        EXPECT_EQ(ErrorOf([&] { loader.LoadFromFile(c.name); }), c.error);
        EXPECT_EQ(loader.FileName(), c.name);
        ExpectEmptyResult(loader);
    }
    // A name that failed is read again, so a file mended meanwhile loads.
    TJPEGImageEx loader(60, 60);
    EXPECT_NE(ErrorOf([&] { loader.LoadFromFile(broken); }), "(no exception)");
    SaveJpegFile(Ramps(30, 60), broken);
    loader.LoadFromFile(broken);
    EXPECT_EQ(loader.Picture().size(), QSize(30, 60));
}

// A loader going from picture to picture gives each the result a loader of its own would, and
// never writes into a picture or bitmap of which a copy is still held (the show's display keeps
// one while the next slide loads).
TEST(JpegEx, CopiesOfThePictureAndBitmapOutlastTheNextLoads)
{
    const QString folder = testenv::NewFolder("jpeg-reuse");
    // Fitted to 150 x 112 all, from bitmaps of 200 x 150 (colour and grey) and 150 x 113.
    const std::string ramps = JpegFile(folder, "ramps.jpg", 400, 300);
    const std::string quadrants = Bytes(folder + "/quadrants.jpg");
    SaveJpegFile(quadrants::Picture(400, 300), quadrants);
    const std::string grey = Bytes(folder + "/grey.jpg");
    SaveJpegFile(Ramps(400, 300, QImage::Format_Grayscale8), grey);
    const std::string larger = Bytes(folder + "/larger.jpg");
    SaveJpegFile(quadrants::Picture(1200, 900), larger);
    const std::string broken = Bytes(folder + "/broken.jpg");
    testenv::WriteFile(folder + "/broken.jpg", "not a picture");

    struct Step {
        std::string file;
        bool keepCopies;
        bool resample = false;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases{
        {"every picture kept", {{ramps, true}, {quadrants, true}, {ramps, true}, {quadrants, true}, {ramps, true}}},
        {"some kept", {{ramps, true}, {quadrants, false}, {ramps, false}, {quadrants, true}, {ramps, false}}},
        {"grey and colour of one size", {{grey, true}, {ramps, true}, {grey, false}, {quadrants, true}}},
        {"resampled", {{ramps, true, true}, {quadrants, true, true}, {ramps, false, true}, {quadrants, true}}},
        {"a failed load and another bitmap size between",
         {{ramps, true}, {broken, false}, {quadrants, true}, {larger, true}, {ramps, false}, {grey, true}}},
    };
    struct Kept {
        QImage picture;
        QImage pictureThen;
        QImage bitmap;
        QImage bitmapThen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TJPEGImageEx loader(150, 150);
        std::vector<Kept> kept;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.file);
            if (step.file == broken) {
                EXPECT_NE(ErrorOf([&] { loader.LoadFromFile(step.file); }), "(no exception)");
                continue;
            }
            loader.LoadFromFile(step.file);
            if (step.resample) loader.Resample();
            TJPEGImageEx own(150, 150);
            own.LoadFromFile(step.file);
            if (step.resample) own.Resample();
            ASSERT_EQ(loader.Picture().size(), QSize(150, 112));
            EXPECT_EQ(loader.Picture(), own.Picture());
            EXPECT_EQ(loader.Bitmap(), own.Bitmap());
            if (step.keepCopies)
                kept.push_back({loader.Picture(), loader.Picture().copy(), loader.Bitmap(), loader.Bitmap().copy()});
        }
        for (size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].picture, kept[i].pictureThen) << "picture kept " << i;
            EXPECT_EQ(kept[i].bitmap, kept[i].bitmapThen) << "bitmap kept " << i;
        }
    }
}

// What a thumbnail and a screen-sized fit take of pictures that declare huge sizes: loads stay
// under 600 MB, and what would take more is refused in one wording before memory is taken.
TEST(JpegEx, DeclaredSizesBeyondTheMemoryBudgetAreRefused)
{
    const std::string grey = EncodeJpeg(Ramps(16, 16, QImage::Format_Grayscale8));
    const std::string colour = EncodeJpeg(Ramps(16, 16));
    // The default encoding has colour planes halved both ways, which needs half the coefficients
    // of the full-size planes in the next line.
    const std::string progressive = progressivejpeg::Encode(Ramps(16, 16), {});
    const std::string progressiveFullColour = progressivejpeg::Encode(Ramps(16, 16), {progressivejpeg::Sampling::Full});
    struct Case {
        const char* what;
        std::string data;
        int width, height, boxWidth, boxHeight;
        QSize fitted;  // empty: refused as too large
    };
    // The box plays no part in a refusal: the same declared size is refused for a thumbnail and
    // for a screen. The panorama passes because at 1/8 it is only 3750 x 1250. For the camera
    // picture the height decides, 8736 / 1080 = 8.09, which gives the width of 1440.
    const std::vector<Case> cases{
        // Decoded at 1/8: 8125 x 8125, beyond the pixel limit; 7500 x 7500 is within it.
        {"baseline bomb, thumbnail", grey, 65000, 65000, 88, 88, {}},
        {"baseline bomb, screen", grey, 65000, 65000, 1920, 1080, {}},
        {"baseline just within", grey, 60000, 60000, 88, 88, {88, 88}},
        {"baseline panorama, screen", colour, 30000, 10000, 1920, 1080, {1920, 640}},
        // Full-size colour planes: 864 MB of coefficients.
        {"progressive 4:4:4 bomb, thumbnail", progressiveFullColour, 12000, 12000, 88, 88, {}},
        {"progressive 4:4:4 bomb, screen", progressiveFullColour, 12000, 12000, 1920, 1080, {}},
        // A 100-megapixel camera's progressive picture: 305 MB of coefficients.
        {"progressive camera picture", progressive, 11648, 8736, 1920, 1080, {1440, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TJPEGImageEx loader(c.boxWidth, c.boxHeight);
        const std::string error =
            ErrorOf([&] { loader.LoadFromMemory(bigpictures::WithFrameSize(c.data, c.width, c.height)); });
        if (c.fitted.isEmpty()) {
            // The message names the size the file declares, not the reduced size it would be
            // decoded at.
            EXPECT_EQ(error, "Picture too large to load (" + std::to_string(c.width) + " x " +
                                 std::to_string(c.height) + " pixels)");
            ExpectEmptyResult(loader);
        } else {
            EXPECT_EQ(error, "(no exception)");
            EXPECT_EQ(loader.Picture().size(), c.fitted);
        }
    }
}

TEST(JpegEx, StartsEmpty)
{
    TJPEGImageEx loader(640, 480);
    EXPECT_EQ(loader.BoxWidth(), 640);
    EXPECT_EQ(loader.BoxHeight(), 480);
    // Other tests rely on this default when they expect small pictures to grow to the box.
    EXPECT_TRUE(loader.Enlarge);
    EXPECT_TRUE(loader.FileName().empty());
    EXPECT_TRUE(loader.Empty());
    ExpectEmptyResult(loader);
}

}  // namespace
