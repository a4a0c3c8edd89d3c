#include "imaging/Picture.h"

#include "common/TestEnvironment.h"
#include "imaging/Bitmap.h"
#include "imaging/ImagingTestSupport.h"
#include "imaging/PngImage.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

using imagingtest::Bytes;
using imagingtest::ErrorOf;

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
    if (image.width() != width || image.height() != height) return "size differs";
    const size_t stride = (size_t(width) * 3 + 3) / 4 * 4;
    for (int y = 0; y < height; ++y) {
        const size_t row = offset + size_t(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const size_t at = row + size_t(x) * 3;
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
    REQUIRE_FIXTURES(dir);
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
    REQUIRE_FIXTURES(dir);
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
    REQUIRE_FIXTURES(dir);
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
    REQUIRE_FIXTURES(dir);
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
