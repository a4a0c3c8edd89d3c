// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Loads in a child process whose address space may grow only so far: memory running out ends a
// load with an error, never a crash, and a PNG fitted as it is read needs no room for the whole
// picture. Only for plain builds: a sanitizer's runtime reserves terabytes of address space and
// cannot start under such a limit.
#include "../../tools/BigPictures.h"
#include "../../tools/ProgressiveJpeg.h"
#include "JpegTestPictures.h"
#include "common/FormatPictures.h"
#include "common/TestEnvironment.h"
#include "imaging/ImagingTestSupport.h"
#include "imaging/JpegEncoder.h"
#include "imaging/JpegEx.h"
#include "imaging/PngGraphic.h"
#include "imaging/PngLibrary.h"
#include "imaging/PngTestFiles.h"

#include <gtest/gtest.h>

#include <png.h>

#include <sys/resource.h>

#include <QFile>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using imagingtest::Bytes;
using testenv::ErrorOf;

using testenv::AddressSpaceBytes;
using testenv::InChildWithHeadroom;
using testenv::SanitizedBuild;

// How far the resident size rose above where it stood while the action ran: the kernel's
// high-water mark, reset first.
long long ResidentPeakGrowth(const std::function<void()>& action)
{
    std::ofstream("/proc/self/clear_refs") << "5";
    const long long before = testenv::StatusBytes("VmRSS:");
    action();
    return testenv::StatusBytes("VmHWM:") - before;
}

std::string SizeOf(const QImage& picture)
{
    return std::to_string(picture.width()) + "x" + std::to_string(picture.height());
}

constexpr long long MB = 1LL << 20;

// The header and the eXIf chunk before the pixels, as a reader of camera data takes them. Behind
// setjmp: nothing with a destructor lives here.
bool ReadExif(std::FILE* stream, ExifBlock* exif)
{
    pnglibrary::Reader reader;
    if (!reader.Made()) return false;
    if (setjmp(png_jmpbuf(reader.png))) return false;
    pnglibrary::StartRead(reader.png, reader.info, stream);
    pnglibrary::TakeExif(reader.png, reader.info, *exif);
    return true;
}

}  // namespace

TEST(PictureMemory, LoadsThatRunOutOfMemoryFailWithAnError)
{
    if (SanitizedBuild()) GTEST_SKIP() << "address-space limits are not tried under a sanitizer";
    rlimit present{};
    if (getrlimit(RLIMIT_AS, &present) == 0 && present.rlim_max != RLIM_INFINITY &&
        static_cast<long long>(present.rlim_max) < AddressSpaceBytes() + 256 * MB)
        GTEST_SKIP() << "the address space is limited too tightly already";
    const QString folder = testenv::NewFolder("memory");
    // 64 MB of pixels in a few hundred kilobytes.
    const std::string png = Bytes(folder + "/transparent-4096x4096.png");
    ASSERT_TRUE(bigpictures::WritePngByRows(png, 4096, 4096, PNG_COLOR_TYPE_RGB_ALPHA, [](int, auto&) {}));
    const auto jpegFile = [&](const char* name, const std::string& data, int width, int height) {
        testenv::WriteFile(folder + "/" + name, bigpictures::WithFrameSize(data, width, height));
        return Bytes(folder + "/" + name);
    };
    const std::string colour = EncodeJpeg(jpegtest::Ramps(16, 16));
    // Decoded at 1/8 into 7500 x 7500 pixels: 225 MB.
    const std::string baseline = jpegFile("baseline.jpg", colour, 60000, 60000);
    // 305 MB of coefficients.
    const std::string progressive =
        jpegFile("progressive.jpg", progressivejpeg::Encode(jpegtest::Ramps(16, 16), {}), 11648, 8736);
    // Decoded at 1/8 into 100 MB, whose resampling would take 125 MB more.
    const std::string wide = jpegFile("wide.jpg", colour, 40000, 40000);
    // Declared as 64 x 48, drawn on a canvas of 60000 x 4000 pixels that libheif would allocate.
    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    const std::string heic = formatpictures::Heif(red);
    testenv::WriteFile(folder + "/canvas.heic", formatpictures::WithGridCanvas(heic, 60000, 4000));
    const std::string canvas = Bytes(folder + "/canvas.heic");

    struct Case {
        const char* what;
        long long headroom;
        std::function<std::string()> load;
        std::string outcome;
    };
    const std::vector<Case> cases{
        {"a PNG thumbnail needs none of the whole picture", 32 * MB,
         [&] {
             TJPEGImageEx loader(88, 88);
             loader.LoadFromFile(png);
             return SizeOf(loader.Picture()) + " " + std::to_string(loader.Picture().pixel(40, 40));
         },
         "88x88 " + std::to_string(qRgb(0, 0, 0))},
        {"the PNG read whole", 32 * MB,
         [&] {
             TPngGraphic graphic;
             return ErrorOf([&] { graphic.LoadFromFile(png); });
         },
         "Error Reading File!"},
        {"a JPEG whose decoded bitmap does not fit", 128 * MB,
         [&] {
             TJPEGImageEx loader(88, 88);
             return ErrorOf([&] { loader.LoadFromFile(baseline); });
         },
         "Not enough memory to load " + baseline},
        {"a progressive JPEG whose coefficients do not fit", 128 * MB,
         [&] {
             TJPEGImageEx loader(88, 88);
             return ErrorOf([&] { loader.LoadFromFile(progressive); });
         },
         "Not enough memory to load " + progressive},
        {"a resampling that does not fit keeps the quick result", 160 * MB,
         [&] {
             TJPEGImageEx loader(1920, 1080);
             loader.LoadFromFile(wide);
             const QImage quick = loader.Picture().copy();
             loader.Resample();
             return SizeOf(loader.Picture()) + (loader.Final() ? " final" : "") +
                    (loader.Picture() == quick ? " quick" : " resampled");
         },
         "1080x1080 final quick"},
        {"a HEIF canvas past the pixel limit is refused before libheif allocates it", 32 * MB,
         [&] {
             TJPEGImageEx loader(88, 88);
             return ErrorOf([&] { loader.LoadFromFile(canvas); });
         },
         "Picture too large to load (60000 x 4000 pixels)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InChildWithHeadroom(c.headroom, c.load), c.outcome);
    }
}

// Chunks the picture does not need cost no more memory than their absence: libpng would allocate
// and clear whatever length a text or palette chunk declares, even in a file far too short to
// hold it, and its own eXIf reader whatever that chunk declares.
TEST(PictureMemory, AncillaryChunksCostNothingBeyondThePicture)
{
    if (SanitizedBuild()) GTEST_SKIP() << "resident sizes are not measured under a sanitizer";
    const QString folder = testenv::NewFolder("chunks");
    std::string plainRows;
    for (int y = 0; y < 8; ++y) plainRows += std::string(1, '\0') + std::string(8 * 3, '\x60');
    const auto picture = [&](const char* name, const std::string& ancillary) {
        testenv::WriteFile(folder + "/" + name, imagingtest::MakePng(8, 8, 8, 2, plainRows, ancillary));
        return Bytes(folder + "/" + name);
    };
    constexpr long long declared = 200 * MB;
    const std::string present(8 * MB, 'x');
    struct Case {
        std::string file;
        std::string outcome;
    };
    const std::string drawn = "88x88 " + std::to_string(qRgb(0x60, 0x60, 0x60));
    const std::vector<Case> cases{
        {picture("plain.png", ""), drawn},
        {picture("text.png", imagingtest::PngChunk("tEXt", "Comment\0" + present)), drawn},
        {picture("ztext.png", imagingtest::PngChunk("zTXt", std::string("Comment\0\0", 9) + present)), drawn},
        {picture("itext.png", imagingtest::PngChunk("iTXt", std::string("Comment\0\0\0\0\0", 12) + present)), drawn},
        {picture("palette.png", imagingtest::PngChunk("sPLT", std::string("p\0\x08", 3) + present.substr(0, 6 << 20))),
         drawn},
        {picture("exif.png", imagingtest::PngChunk("eXIf", "MM" + present)), drawn},
        {picture("text-bomb.png", imagingtest::PngChunk("tEXt", "Comment\0", declared)), "Error Reading File!"},
        {picture("ztext-bomb.png", imagingtest::PngChunk("zTXt", "Comment\0", declared)), "Error Reading File!"},
        {picture("itext-bomb.png", imagingtest::PngChunk("iTXt", "Comment\0", declared)), "Error Reading File!"},
        {picture("palette-bomb.png", imagingtest::PngChunk("sPLT", "p\0", declared)), "Error Reading File!"},
        {picture("exif-bomb.png", imagingtest::PngChunk("eXIf", "MM", declared)), "Error Reading File!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string told = InChildWithHeadroom(1024 * MB, [&] {
            std::string outcome;
            const long long growth = ResidentPeakGrowth([&] {
                TJPEGImageEx loader(88, 88);
                outcome = ErrorOf([&] { loader.LoadFromFile(c.file); });
                if (outcome == "(no exception)")
                    outcome = SizeOf(loader.Picture()) + " " + std::to_string(loader.Picture().pixel(40, 40));
            });
            return outcome + (growth < 4 * MB ? "" : " grew by " + std::to_string(growth / MB) + " MiB");
        });
        EXPECT_EQ(told, c.outcome);
    }
}

// The camera data of a PNG is read with its header: the first eXIf chunk, whole, when it is no
// larger than camera data ever is.
TEST(PngChunks, ExifChunkIsTheFirstWithinItsLimit)
{
    const std::string tiff("MM\0*\0\0\0\x08\0\0", 10);
    std::string rows;
    for (int y = 0; y < 2; ++y) rows += std::string(1, '\0') + std::string(2 * 3, '\x20');
    struct Case {
        const char* what;
        std::string ancillary;
        std::string exif;
    };
    const std::vector<Case> cases{
        {"none", "", ""},
        {"one", imagingtest::PngChunk("eXIf", tiff), tiff},
        {"the first of two", imagingtest::PngChunk("eXIf", tiff) + imagingtest::PngChunk("eXIf", "II*\0"), tiff},
        {"a block of 1 MiB", imagingtest::PngChunk("eXIf", tiff + std::string((1 << 20) - tiff.size(), 'e')),
         tiff + std::string((1 << 20) - tiff.size(), 'e')},
        {"beyond 1 MiB", imagingtest::PngChunk("eXIf", tiff + std::string(1 << 20, 'e')), ""},
    };
    const QString folder = testenv::NewFolder("exif-chunk");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = folder + "/picture.png";
        testenv::WriteFile(path, imagingtest::MakePng(2, 2, 8, 2, rows, c.ancillary));
        std::FILE* stream = std::fopen(Bytes(path).c_str(), "rb");
        ASSERT_NE(stream, nullptr);
        ExifBlock exif;
        EXPECT_TRUE(ReadExif(stream, &exif));
        std::fclose(stream);
        EXPECT_EQ(exif.wrapping, c.exif.empty() ? ExifBlock::Wrapping::None : ExifBlock::Wrapping::BareTiff);
        EXPECT_EQ(exif.bytes.size(), c.exif.size());
        EXPECT_TRUE(std::string(exif.bytes.begin(), exif.bytes.end()) == c.exif);
    }
}
