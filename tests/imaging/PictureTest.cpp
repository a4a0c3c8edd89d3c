// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/Picture.h"

#include "common/TestEnvironment.h"
#include "imaging/Bitmap.h"
#include "imaging/ImagingTestSupport.h"
#include "imaging/PngGraphic.h"
#include "imaging/PngImage.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/stat.h>
#include <cstring>

namespace {

using imagingtest::Bytes;
using testenv::ErrorOf;

// Loads bitmap and PNG files through TPicture, TBitmap and TPngGraphic and checks the pixels, the
// graphic chosen and the exact error texts. Inputs are fixtures or files written into test
// folders, and a thrown error reaches the checks as text through ErrorOf. Expected pixels come
// from decoding the raw bitmap bytes here, with LittleEndian reading the header fields for
// FirstMismatchWithFile, so the reader under test is not compared with itself. The format
// registered by one test stays for the rest of the process, so later tests run with it in place.
uint32_t LittleEndian(const std::string& bytes, size_t at)
{
    return uint8_t(bytes[at]) | uint32_t(uint8_t(bytes[at + 1])) << 8 | uint32_t(uint8_t(bytes[at + 2])) << 16 |
           uint32_t(uint8_t(bytes[at + 3])) << 24;
}

// The first pixel of a 24-bit bottom-up bitmap file that the image does not show, or "".
std::string FirstMismatchWithFile(const QImage& image, const std::string& file)
{
    const size_t offset = LittleEndian(file, 10);
    const int width = int(LittleEndian(file, 18));
    const int height = int(LittleEndian(file, 22));
    // This check keeps the pixel reads below inside the image. A top-down file stores a negative
    // height, so it ends here as a size difference.
    if (image.width() != width || image.height() != height) return "size differs";
    // Rows are padded to a multiple of four bytes: 119 pixels take 357 bytes and are stored in
    // 360.
    const size_t stride = (size_t(width) * 3 + 3) / 4 * 4;
    for (int y = 0; y < height; ++y) {
        // The file stores the bottom row first. With 96 rows of 360 bytes, image row 0 starts 95 *
        // 360 = 34200 bytes after the pixel offset.
        const size_t row = offset + size_t(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const size_t at = row + size_t(x) * 3;
            // The file holds blue, green, red. The casts stop a signed char from turning bytes
            // above 127 negative, and qRgb sets alpha to 255, which is also what pixel() gives for
            // an RGB32 image.
            const QRgb want = qRgb(uint8_t(file[at + 2]), uint8_t(file[at + 1]), uint8_t(file[at]));
            if (image.pixel(x, y) != want) return "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return "";
}

}  // namespace

// 24-bit bitmaps of odd widths, whose rows are padded to four bytes, keep every pixel.
TEST(Picture, OddWidthBitmapsReadPixelForPixel)
{
    const QString dir = testenv::FixturesDir();
    for (const char* name : {"shira_bird8.bmp", "vgl_6434_0018a.bmp", "vgl_6548_0026a.bmp"}) {
        SCOPED_TRACE(name);
        const QString path = dir + "/libjpeg-turbo/" + name;
        TPicture picture;
        picture.LoadFromFile(Bytes(path));
        ASSERT_NE(picture.Graphic(), nullptr);
        EXPECT_STREQ(picture.Graphic()->ClassName(), "TBitmap");
        EXPECT_EQ(picture.Bitmap().format(), QImage::Format_RGB32);
        EXPECT_EQ(FirstMismatchWithFile(picture.Bitmap(), testenv::ReadFile(path)), "");
    }
}

// The graphic class follows the extension whatever its letter case.
TEST(Picture, ExtensionPicksTheGraphic)
{
    const QString dir = testenv::FixturesDir();
    const QString folder = testenv::NewFolder("picture");
    const std::string bmp = testenv::ReadFile(dir + "/libjpeg-turbo/vgl_6434_0018a.bmp");
    const std::string png = testenv::ReadFile(dir + "/pngsuite/primary/basn3p08.png");
    struct Case {
        const char* name;
        const std::string& bytes;
        const char* graphic;
    };
    const Case cases[] = {{"a.bmp", bmp, "TBitmap"},
                          {"b.BMP", bmp, "TBitmap"},
                          {"c.png", png, "TPngGraphic"},
                          {"d.PnG", png, "TPngGraphic"},
                          {"e.jpg.png", png, "TPngGraphic"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::WriteFile(folder + "/" + c.name, c.bytes);
        TPicture picture;
        picture.LoadFromFile(Bytes(folder + "/" + c.name));
        EXPECT_STREQ(picture.Graphic()->ClassName(), c.graphic);
        EXPECT_GT(picture.Width(), 0);
    }
    EXPECT_EQ(TPicture::FileFormatDescription("PNG"), "Portable Network Graphics");
    EXPECT_EQ(TPicture::FileFormatDescription("gif"), "");
}

TEST(Picture, FailuresKeepThePictureHeldBefore)
{
    const QString dir = testenv::FixturesDir();
    const QString folder = testenv::NewFolder("picture");
    const std::string good = Bytes(dir + "/libjpeg-turbo/vgl_6434_0018a.bmp");
    const std::string missing = Bytes(folder + "/missing.bmp");
    const std::string notBitmap = Bytes(folder + "/photo.bmp");
    testenv::WriteFile(folder + "/photo.bmp", testenv::ReadFile(dir + "/libjpeg-turbo/testorig.jpg"));
    const std::string cut = Bytes(folder + "/cut.bmp");
    const std::string bitmapBytes = testenv::ReadFile(dir + "/libjpeg-turbo/vgl_6434_0018a.bmp");
    testenv::WriteFile(folder + "/cut.bmp", bitmapBytes.substr(0, bitmapBytes.size() - 1));
    const std::string noExtension = Bytes(folder + "/picture");
    const std::string badPng = Bytes(dir + "/pngsuite/corrupt/xc1n0g08.png");

    TPicture picture;
    picture.LoadFromFile(good);
    EXPECT_EQ(ErrorOf([&] { picture.LoadFromFile(missing); }), "Error Opening File " + missing + "!");
    EXPECT_EQ(ErrorOf([&] { picture.LoadFromFile(notBitmap); }).rfind("Invalid bitmap file " + notBitmap + ": ", 0),
              0u);
    EXPECT_EQ(ErrorOf([&] { picture.LoadFromFile(cut); }),
              "Invalid bitmap file " + cut + ": the file ends before its pixel data");
    EXPECT_EQ(ErrorOf([&] { picture.LoadFromFile(Bytes(folder + "/x.gif")); }),
              "Unknown picture file extension (.gif)");
    EXPECT_EQ(ErrorOf([&] { picture.LoadFromFile(noExtension); }), "Unknown picture file extension (.)");
    EXPECT_EQ(ErrorOf([&] { picture.LoadFromFile(badPng); }), "Error Reading File!");
    EXPECT_EQ(picture.Width(), 119);
    EXPECT_EQ(picture.Bitmap().height(), 96);

    picture.LoadFromFile(Bytes(dir + "/pngsuite/primary/basn3p08.png"));
    EXPECT_EQ(ErrorOf([&] { picture.Bitmap(); }), "The picture is not a bitmap");
}

// A registered format is found by its extension in any letter case.
TEST(Picture, RegisteredFormatsAreUsed)
{
    const QString dir = testenv::FixturesDir();
    const QString folder = testenv::NewFolder("picture");
    testenv::WriteFile(folder + "/scan.Dib", testenv::ReadFile(dir + "/libjpeg-turbo/vgl_6434_0018a.bmp"));
    // The registration outlives the test, so its counter does too.
    static int made = 0;
    TPicture::RegisterFileFormat("DIB", "Device-independent bitmaps", [] {
        ++made;
        return std::make_unique<TBitmap>();
    });
    const int before = made;
    TPicture picture;
    picture.LoadFromFile(Bytes(folder + "/scan.Dib"));
    EXPECT_EQ(made, before + 1);
    EXPECT_EQ(picture.Bitmap().width(), 119);
    EXPECT_EQ(TPicture::FileFormatDescription("dib"), "Device-independent bitmaps");
}

namespace {

// A 24-bit bitmap file of the size whose pixels are all black, made without writing them: the
// file is sparse beyond its header.
std::string BlackBitmapFile(const QString& folder, int width, int height)
{
    // Writes the lowest byte first, so 54 in four bytes becomes 36 00 00 00 in hexadecimal.
    const auto little = [](uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += char(value >> (8 * i));
        return out;
    };
    const uint32_t stride = (uint32_t(width) * 3 + 3) / 4 * 4;
    const uint64_t size = 54 + uint64_t(stride) * uint32_t(height);
    // A 14-byte file header and a 40-byte info header make up the 54 bytes given as the pixel
    // offset. The positive height means that rows are stored from the bottom up.
    const std::string header = "BM" + little(uint32_t(size), 4) + little(0, 4) + little(54, 4) + little(40, 4) +
                               little(uint32_t(width), 4) + little(uint32_t(height), 4) + little(1, 2) + little(24, 2) +
                               little(0, 4) + little(0, 4) + std::string(16, '\0');
    const QString path = folder + "/" + QString("black-%1x%2.bmp").arg(width).arg(height);
    testenv::WriteFile(path, header);
    // Growing the file fills it with zeros, which read as black. EXPECT is used because ASSERT
    // cannot return from a function that has a result.
    EXPECT_TRUE(QFile::resize(path, qint64(size)));
    return Bytes(path);
}

}  // namespace

// Bitmaps answer to the program's pixel limit, as the other formats do, not to the reader's own
// smaller allocation limit that a camera's 36 megapixels pass.
TEST(Picture, BitmapsAreRuledByThePixelLimit)
{
    const QString folder = testenv::NewFolder("bitmap-sizes");
    struct Case {
        int width, height;
        std::string error;  // "" when it loads
    };
    // The first case has 36,152,320 pixels, or 144,609,280 bytes at four a pixel; the second has
    // 64,000,000 pixels. The limit must lie between the two counts.
    const Case cases[] = {
        {7360, 4912, ""},
        {8000, 8000, "Picture too large to load (8000 x 8000 pixels)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::string file = BlackBitmapFile(folder, c.width, c.height);
        TPicture picture;
        EXPECT_EQ(ErrorOf([&] { picture.LoadFromFile(file); }), c.error.empty() ? "(no exception)" : c.error);
        if (c.error.empty()) {
            EXPECT_EQ(picture.Bitmap().size(), QSize(c.width, c.height));
            EXPECT_EQ(picture.Bitmap().pixel(c.width - 1, c.height - 1), qRgb(0, 0, 0));
        }
        QFile::remove(QFile::decodeName(file.c_str()));
    }
}

// Bitmaps and PNG files are read and written by their paths' bytes, which need not be text.
TEST(Picture, PathsThatAreNotTextReadAndWrite)
{
    const QString dir = testenv::FixturesDir();
    // A folder named in Latin-1, as an old camera card or archive may have it.
    const std::string folder = Bytes(testenv::NewFolder("paths")) + "/Urlaub \xe4\xf6\xfc";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string copied = folder + "/copied \xff.bmp";

    TBitmap original;
    original.LoadFromFile(Bytes(dir + "/libjpeg-turbo/vgl_6434_0018a.bmp"));
    original.SaveToFile(copied);
    TBitmap bitmap;
    bitmap.LoadFromFile(copied);
    EXPECT_EQ(bitmap.Image(), original.Image());

    TPngGraphic png;
    png.LoadFromFile(Bytes(dir + "/pngsuite/primary/basn2c08.png"));
    const std::string savedPng = folder + "/saved \xff.png";
    png.SaveToFile(savedPng);
    TPngGraphic reread;
    reread.LoadFromFile(savedPng);
    EXPECT_EQ(reread.Width(), 32);
    EXPECT_EQ(std::memcmp(reread.Image()->Pixels(), png.Image()->Pixels(), 32 * 32 * 3), 0);
}
