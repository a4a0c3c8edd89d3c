// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/JpegEncoder.h"
#include "imaging/JpegImage.h"

#include "../../tools/ProgressiveJpeg.h"
#include "ImagingTestSupport.h"
#include "JpegTestPictures.h"
#include "common/Quadrants.h"
#include "common/TestEnvironment.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <jerror.h>
#include <jpeglib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using imagingtest::Bytes;
using jpegtest::Compare;
using jpegtest::Ramps;
using testenv::ErrorOf;

std::string JpegErrorFor(int code)
{
    return "JPEG error #" + std::to_string(code);
}

// The first image marker of a type in JPEG data, or npos.
size_t FindMarker(const std::string& jpeg, unsigned char type)
{
    return jpeg.find(std::string{'\xff', static_cast<char>(type)});
}

// libjpeg's own decode of the data into RGB rows, with its default settings (block smoothing on).
QImage DecodedByLibjpeg(const std::string& data, bool blockSmoothing = true)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    info.do_block_smoothing = blockSmoothing;
    jpeg_start_decompress(&info);
    QImage image(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_destroy_decompress(&info);
    return image;
}

TEST(JpegImage, DecodesTheReferencePicture)
{
    const QString dir = testenv::FixturesDir();
    const QImage reference(dir + "/libjpeg-turbo/testorig.ppm");
    ASSERT_FALSE(reference.isNull());
    const std::string data = testenv::ReadFile(dir + "/libjpeg-turbo/testorig.jpg");

    TJPEGImage jpeg;
    jpeg.LoadFromFile(Bytes(dir + "/libjpeg-turbo/testorig.jpg"));
    EXPECT_EQ(jpeg.Width(), 227);
    EXPECT_EQ(jpeg.Height(), 149);
    EXPECT_FALSE(jpeg.Grayscale());
    const QImage& bitmap = jpeg.Bitmap();
    ASSERT_EQ(bitmap.format(), QImage::Format_RGB32);
    // Exactly what libjpeg's scanlines hold, channel for channel.
    EXPECT_EQ(Compare(bitmap, DecodedByLibjpeg(data)).largest, 0);
    // The reference was made by a libjpeg that enlarges the half-size colour planes inside the
    // inverse DCT, where this one interpolates them afterwards: they differ by a few levels at
    // colour edges. Skipping the interpolation (up to 34 levels off) or the fast DCT (a mean
    // above 1) would show here.
    const jpegtest::Difference difference = Compare(bitmap, reference);
    EXPECT_LE(difference.largest, 3);
    EXPECT_LT(difference.mean, 0.25);
    // The pad byte of every pixel is opaque, as Format_RGB32 requires.
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) ASSERT_EQ(qAlpha(bitmap.pixel(x, y)), 255) << x << "," << y;
}

TEST(JpegImage, OtherEncodingsOfTheReferenceDecodeCloseToIt)
{
    const QString dir = testenv::FixturesDir();
    const QImage reference(dir + "/libjpeg-turbo/testorig.ppm");
    for (const char* name : {"testimgint.jpg", "testimgari.jpg"}) {
        SCOPED_TRACE(name);
        TJPEGImage jpeg;
        jpeg.LoadFromFile(Bytes(dir + "/libjpeg-turbo/" + name));
        const jpegtest::Difference difference = Compare(jpeg.Bitmap(), reference);
        EXPECT_LT(difference.mean, 2.0);
    }
}

TEST(JpegImage, RejectsDataLibjpegCannotRead)
{
    const QString dir = testenv::FixturesDir();
    const std::string reference = testenv::ReadFile(dir + "/libjpeg-turbo/testorig.jpg");
    const std::string png = "\x89PNG\r\n\x1a\n" + std::string(40, '\0');
    struct Case {
        const char* what;
        std::function<void(TJPEGImage&)> load;
        std::string error;
    };
    const std::vector<Case> cases{
        {"12-bit samples", [&](TJPEGImage& j) { j.LoadFromFile(Bytes(dir + "/libjpeg-turbo/monkey12.jpg")); },
         JpegErrorFor(JERR_BAD_PRECISION)},
        {"no data", [](TJPEGImage& j) { j.LoadFromMemory(""); }, JpegErrorFor(JERR_INPUT_EMPTY)},
        {"a PNG file", [&](TJPEGImage& j) { j.LoadFromMemory(png); }, JpegErrorFor(JERR_NO_SOI)},
        {"a header cut short", [&](TJPEGImage& j) { j.LoadFromMemory(reference.substr(0, 100)); },
         JpegErrorFor(JERR_NO_IMAGE)},
        {"a missing file", [](TJPEGImage& j) { j.LoadFromFile("/nonexistent/picture.jpg"); },
         "Error Opening File /nonexistent/picture.jpg!"},
        {"a folder", [&](TJPEGImage& j) { j.LoadFromFile(Bytes(dir)); }, "Error Opening File " + Bytes(dir) + "!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TJPEGImage jpeg;
        jpeg.LoadFromMemory(reference);
        ASSERT_FALSE(jpeg.Bitmap().isNull());
        EXPECT_EQ(ErrorOf([&] { c.load(jpeg); }), c.error);
        // Nothing of the picture held before is left to draw.
        EXPECT_TRUE(jpeg.Empty());
        EXPECT_EQ(jpeg.Width(), 0);
        EXPECT_TRUE(jpeg.Bitmap().isNull());
    }
}

TEST(JpegImage, DataLibjpegRejectsFailsWhenDecoded)
{
    // A progressive frame over a baseline scan: the header reads, the scan does not.
    const std::string data = jpegtest::WithFrameSize(EncodeJpeg(Ramps(16, 16)), 16, 16, true);
    TJPEGImage jpeg;
    jpeg.LoadFromMemory(data);
    EXPECT_EQ(jpeg.Width(), 16);
    EXPECT_EQ(ErrorOf([&] { jpeg.Bitmap(); }), JpegErrorFor(JERR_BAD_PROGRESSION));
    // No half-decoded bitmap is kept: the next call fails the same way.
    EXPECT_EQ(ErrorOf([&] { jpeg.Bitmap(); }), JpegErrorFor(JERR_BAD_PROGRESSION));
}

TEST(JpegImage, TruncatedDataDecodesWhatIsThere)
{
    const QString dir = testenv::FixturesDir();
    const std::string data = testenv::ReadFile(dir + "/libjpeg-turbo/testorig.jpg");
    const QImage reference = DecodedByLibjpeg(data);
    TJPEGImage jpeg;
    jpeg.LoadFromMemory(data.substr(0, data.size() / 2));
    const QImage& bitmap = jpeg.Bitmap();
    ASSERT_EQ(bitmap.size(), reference.size());
    // The rows whose data is there come out as from the whole file; libjpeg fills the rest.
    EXPECT_EQ(Compare(bitmap.copy(0, 0, 227, 16), reference.copy(0, 0, 227, 16)).largest, 0);
    EXPECT_GT(Compare(bitmap.copy(0, 133, 227, 16), reference.copy(0, 133, 227, 16)).mean, 10.0);
}

// A progressive file cut after its first scan holds only the average of each 8 x 8 block. Block
// smoothing guesses each block's slope from its neighbours, so a gentle ramp stays a ramp instead
// of turning into flat squares.
TEST(JpegImage, CutProgressiveFileIsSmoothedAcrossItsBlocks)
{
    QImage ramps(96, 64, QImage::Format_RGB32);
    for (int y = 0; y < ramps.height(); ++y)
        for (int x = 0; x < ramps.width(); ++x) ramps.setPixel(x, y, qRgb(40 + 3 * y, 2 * x, 40 + 3 * y));
    const std::string whole = progressivejpeg::Encode(ramps, {});
    const size_t secondScan = whole.find("\xff\xda", whole.find("\xff\xda") + 2);
    ASSERT_NE(secondScan, std::string::npos);
    const std::string cut = whole.substr(0, secondScan) + "\xff\xd9";
    TJPEGImage jpeg;
    jpeg.LoadFromMemory(cut);
    const QImage& bitmap = jpeg.Bitmap();
    EXPECT_EQ(Compare(bitmap, DecodedByLibjpeg(cut)).largest, 0);
    // Without smoothing every block is flat, several levels off along the ramps.
    EXPECT_GT(Compare(bitmap, DecodedByLibjpeg(cut, false)).mean, 1.0);
}

TEST(JpegImage, DecodesAtEachScaleToTheSizeRoundedUp)
{
    const QString dir = testenv::FixturesDir();
    struct Case {
        int scale;
        QSize size;
    };
    TJPEGImage jpeg;
    jpeg.LoadFromFile(Bytes(dir + "/libjpeg-turbo/testorig.jpg"));
    for (const Case& c : std::vector<Case>{{2, {114, 75}}, {4, {57, 38}}, {8, {29, 19}}, {1, {227, 149}}}) {
        SCOPED_TRACE(c.scale);
        jpeg.SetScale(c.scale);
        EXPECT_EQ(jpeg.Scale(), c.scale);
        EXPECT_EQ(jpeg.Bitmap().size(), c.size);
        // The full size stays that of the header.
        EXPECT_EQ(jpeg.Width(), 227);
        EXPECT_EQ(jpeg.Height(), 149);
    }
    for (const int wrong : {0, 3, 16, -2})
        EXPECT_EQ(ErrorOf([&] { jpeg.SetScale(wrong); }), "Invalid JPEG scale 1/" + std::to_string(wrong));
    EXPECT_EQ(jpeg.Scale(), 1);
}

TEST(JpegImage, KeepsTheBitmapUntilTheScaleChangesOrNewDataComes)
{
    const std::string data = EncodeJpeg(Ramps(40, 30));
    TJPEGImage jpeg;
    EXPECT_TRUE(jpeg.Empty());
    EXPECT_TRUE(jpeg.Bitmap().isNull());
    jpeg.LoadFromMemory(data);
    const qint64 first = jpeg.Bitmap().cacheKey();
    jpeg.SetScale(1);
    EXPECT_EQ(jpeg.Bitmap().cacheKey(), first);
    jpeg.SetScale(2);
    EXPECT_EQ(jpeg.Bitmap().size(), QSize(20, 15));
    // New data keeps the scale and drops the bitmap of the old.
    jpeg.LoadFromMemory(EncodeJpeg(Ramps(16, 8)));
    EXPECT_EQ(jpeg.Scale(), 2);
    EXPECT_EQ(jpeg.Bitmap().size(), QSize(8, 4));
}

TEST(JpegImage, GreyPicturesDecodeToEightBits)
{
    TJPEGImage jpeg;
    const QImage grey = Ramps(24, 16, QImage::Format_Grayscale8);
    jpeg.LoadFromMemory(EncodeJpeg(grey));
    EXPECT_TRUE(jpeg.Grayscale());
    ASSERT_EQ(jpeg.Bitmap().format(), QImage::Format_Grayscale8);
    EXPECT_LT(Compare(jpeg.Bitmap(), grey).mean, 2.0);
}

struct Inks {
    unsigned char cyan, magenta, yellow, black;
};

// A flat four-ink JPEG made by libjpeg; with the Adobe marker the bytes are stored inverted.
std::string InkJpeg(Inks inks, J_COLOR_SPACE stored, bool adobe)
{
    std::vector<unsigned char> row;
    for (int x = 0; x < 16; ++x) row.insert(row.end(), {inks.cyan, inks.magenta, inks.yellow, inks.black});
    return progressivejpeg::CompressedInMemory([&](jpeg_compress_struct& info) {
        info.image_width = 16;
        info.image_height = 16;
        info.input_components = 4;
        info.in_color_space = JCS_CMYK;
        jpeg_set_defaults(&info);
        jpeg_set_colorspace(&info, stored);
        info.write_Adobe_marker = adobe;
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            JSAMPROW pointer = row.data();
            jpeg_write_scanlines(&info, &pointer, 1);
        }
    });
}

TEST(JpegImage, FourInkPicturesDecodeToColour)
{
    struct Case {
        const char* what;
        Inks inks;
        J_COLOR_SPACE stored;
        bool adobe;
        QRgb colour;
    };
    const std::vector<Case> cases{
        {"Adobe CMYK", {255, 0, 0, 255}, JCS_CMYK, true, qRgb(255, 0, 0)},
        {"Adobe YCCK", {0, 255, 255, 255}, JCS_YCCK, true, qRgb(0, 255, 255)},
        {"Adobe half black", {255, 255, 255, 128}, JCS_CMYK, true, qRgb(128, 128, 128)},
        {"plain CMYK", {0, 255, 255, 0}, JCS_CMYK, false, qRgb(255, 0, 0)},
        {"plain half black", {0, 0, 255, 127}, JCS_CMYK, false, qRgb(128, 128, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TJPEGImage jpeg;
        jpeg.LoadFromMemory(InkJpeg(c.inks, c.stored, c.adobe));
        EXPECT_FALSE(jpeg.Grayscale());
        const QImage& bitmap = jpeg.Bitmap();
        ASSERT_EQ(bitmap.format(), QImage::Format_RGB32);
        QImage expected(16, 16, QImage::Format_RGB32);
        expected.fill(c.colour);
        EXPECT_LE(Compare(bitmap, expected).largest, 3);
        EXPECT_EQ(qAlpha(bitmap.pixel(5, 5)), 255);
    }
}

TEST(JpegImage, PicturesBeyondTheLimitsAreRefusedByTheirOwnSize)
{
    const std::string grey = EncodeJpeg(Ramps(16, 16, QImage::Format_Grayscale8));
    TJPEGImage jpeg;
    jpeg.LoadFromMemory(jpegtest::WithFrameSize(grey, 65000, 65000));
    EXPECT_EQ(jpeg.Width(), 65000);
    EXPECT_EQ(jpeg.Height(), 65000);
    // Even at 1/8 the bitmap would pass the pixel limit; it is refused before it is allocated.
    jpeg.SetScale(8);
    EXPECT_EQ(ErrorOf([&] { jpeg.Bitmap(); }), "Picture too large to load (65000 x 65000 pixels)");
    // A progressive picture needs all its coefficients at once, whatever the scale: libjpeg's own
    // memory limit stops it, and says so in the same words.
    jpeg.LoadFromMemory(jpegtest::WithFrameSize(grey, 20000, 20000, true));
    EXPECT_EQ(ErrorOf([&] { jpeg.Bitmap(); }), "Picture too large to load (20000 x 20000 pixels)");
}

TEST(JpegImage, StretchDrawsTheDecodedBitmap)
{
    TJPEGImage jpeg;
    jpeg.LoadFromMemory(EncodeJpeg(quadrants::Picture(32, 32)));
    QImage canvas(8, 8, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    // Decodes on its own, and the quadrants land in the rectangle's quarters.
    jpeg.StretchDraw(canvas, QRect(2, 2, 4, 4));
    struct Case {
        QPoint at;
        QRgb colour;
    };
    for (const Case& c : std::vector<Case>{{{2, 2}, qRgb(255, 0, 0)},
                                           {{5, 2}, qRgb(0, 255, 0)},
                                           {{2, 5}, qRgb(0, 0, 255)},
                                           {{5, 5}, qRgb(255, 255, 255)},
                                           {{1, 1}, qRgb(0, 0, 0)},
                                           {{6, 6}, qRgb(0, 0, 0)}}) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        const QRgb pixel = canvas.pixel(c.at);
        EXPECT_NEAR(qRed(pixel), qRed(c.colour), 8);
        EXPECT_NEAR(qGreen(pixel), qGreen(c.colour), 8);
        EXPECT_NEAR(qBlue(pixel), qBlue(c.colour), 8);
    }
}

TEST(JpegEncoder, WritesBaselineAtQualityNinetyThatDecodesClose)
{
    struct Case {
        const char* what;
        QImage bitmap;
        bool grey;
    };
    const std::vector<Case> cases{
        {"colour", Ramps(64, 48), false},
        {"with alpha", Ramps(33, 17, QImage::Format_ARGB32), false},
        {"24-bit", Ramps(31, 29, QImage::Format_RGB888), false},
        {"grey", Ramps(20, 30, QImage::Format_Grayscale8), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = EncodeJpeg(c.bitmap);
        // Baseline frame only, and libjpeg's luminance table scaled for quality 90 (16 -> 3).
        EXPECT_NE(FindMarker(data, 0xc0), std::string::npos);
        for (const unsigned char other : {0xc1, 0xc2, 0xc3, 0xc9, 0xca})
            EXPECT_EQ(FindMarker(data, other), std::string::npos);
        const size_t table = FindMarker(data, 0xdb);
        ASSERT_NE(table, std::string::npos);
        EXPECT_EQ(static_cast<unsigned char>(data[table + 4]), 0x00) << "8-bit table 0";
        EXPECT_EQ(static_cast<unsigned char>(data[table + 5]), 3);

        TJPEGImage jpeg;
        jpeg.LoadFromMemory(data);
        EXPECT_EQ(jpeg.Grayscale(), c.grey);
        const jpegtest::Difference difference = Compare(jpeg.Bitmap(), c.bitmap);
        EXPECT_LT(difference.mean, 1.5);
        EXPECT_LT(difference.largest, 16);
    }
    // A lower quality is honoured.
    EXPECT_LT(EncodeJpeg(Ramps(64, 48), 20).size(), EncodeJpeg(Ramps(64, 48)).size());
}

TEST(JpegEncoder, WritesTheWholeFileOrNothing)
{
    const QString folder = testenv::NewFolder("jpeg-save");
    const std::string path = Bytes(folder + "/picture.jpg");
    SaveJpegFile(Ramps(10, 10), path);
    const std::string before = testenv::ReadFile(folder + "/picture.jpg");
    ASSERT_EQ(before, EncodeJpeg(Ramps(10, 10)));

    // Failures of encoding come before the file is touched.
    EXPECT_EQ(ErrorOf([&] { SaveJpegFile(QImage(), path); }), "Cannot write an empty picture as JPEG");
    EXPECT_EQ(ErrorOf([&] { SaveJpegFile(QImage(70000, 1, QImage::Format_RGB32), path); }),
              JpegErrorFor(JERR_IMAGE_TOO_BIG));
    EXPECT_EQ(testenv::ReadFile(folder + "/picture.jpg"), before);

    EXPECT_NE(ErrorOf([&] { SaveJpegFile(Ramps(10, 10), Bytes(folder + "/missing/picture.jpg")); }), "(no exception)");
    if (geteuid() != 0) {
        ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);
        EXPECT_NE(ErrorOf([&] { SaveJpegFile(Ramps(20, 20), path); }), "(no exception)");
        chmod(QFile::encodeName(folder).constData(), 0755);
        EXPECT_EQ(testenv::ReadFile(folder + "/picture.jpg"), before);
    }
    // Nothing half-written is left beside the file.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"picture.jpg"});
}

}  // namespace
