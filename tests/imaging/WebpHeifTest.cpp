// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/FormatPictures.h"
#include "common/Quadrants.h"
#include "common/TestEnvironment.h"
#include "imaging/FitMemory.h"
#include "imaging/HeifCanvas.h"
#include "imaging/HeifGraphic.h"
#include "imaging/ImagingTestSupport.h"
#include "imaging/JpegEx.h"
#include "imaging/JpegTestPictures.h"
#include "imaging/Picture.h"
#include "imaging/WebpGraphic.h"

#include <gtest/gtest.h>

#include <QTransform>

#include <functional>
#include <memory>

namespace {

using formatpictures::HeifOptions;
using imagingtest::Bytes;
using quadrants::ExpectNear;
using quadrants::ExpectQuadrants;
using quadrants::QuadrantCentres;
using testenv::ErrorOf;

// Returns the file's path, not its contents, in the std::string form that the loaders take, so a
// test can write and load in one expression.
std::string Write(const QString& folder, const QString& name, const std::string& bytes)
{
    testenv::WriteFile(folder + "/" + name, bytes);
    return Bytes(folder + "/" + name);
}

QImage Filled(int width, int height, QColor colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(width, height, format);
    picture.fill(colour);
    return picture;
}

// The colour of each quadrant's centre: lossy codecs blur the borders, never the middles.
// A file read through TPicture, as the program reads every picture, and the graphic it holds.
struct Read {
    TPicture picture;
    // Borrowed from the picture above, so it may be used only while this Read lives. Null when the
    // picture holds some other kind of graphic.
    const TScaledGraphic* graphic = nullptr;
    const TScaledGraphic* operator->() const { return graphic; }
    explicit operator bool() const { return graphic != nullptr; }
};

Read Loaded(const std::string& path)
{
    Read read;
    read.picture.LoadFromFile(path);
    // The cast is what proves that the file went to one of the scaled decoders: another graphic
    // class gives null, and the Read then tests as false.
    read.graphic = dynamic_cast<const TScaledGraphic*>(read.picture.Graphic());
    return read;
}

// The picture as it stands when the EXIF-style orientation is applied to it.
QImage Oriented(const QImage& stored, int orientation)
{
    QImage turned = stored;
    if (orientation >= 5) turned = turned.transformed(QTransform().rotate(90));
    switch (orientation) {
        case 2:
            return turned.mirrored(true, false);
        case 3:
            return turned.mirrored(true, true);
        case 4:
            return turned.mirrored(false, true);
        case 5:
            return turned.mirrored(true, false);
        case 7:
            return turned.mirrored(true, false).mirrored(true, true);
        case 8:
            return turned.mirrored(true, true);
        default:
            return turned;
    }
}

TEST(Webp, StillPictureAtItsOwnSizeAndReducedByTheDecoder)
{
    const QString folder = testenv::NewFolder("webp-still");
    const std::string path = Write(folder, "quadrants.webp", formatpictures::Webp(quadrants::Picture(40, 20)));
    const auto graphic = Loaded(path);
    ASSERT_TRUE(graphic);
    EXPECT_STREQ(graphic->ClassName(), "TWebpGraphic");
    EXPECT_EQ(graphic->Width(), 40);
    EXPECT_EQ(graphic->Height(), 20);
    EXPECT_EQ(graphic->SourceBits(), 24);
    EXPECT_EQ(graphic->Exif().wrapping, ExifBlock::Wrapping::None);
    // Lossless: every pixel as it was.
    EXPECT_EQ(graphic->Decode(40, 20), quadrants::Picture(40, 20));
    const QImage reduced = graphic->Decode(8, 4);
    EXPECT_EQ(reduced.size(), QSize(8, 4));
    ExpectQuadrants(reduced, 0);
    // Never enlarged by the decoder.
    EXPECT_EQ(graphic->Decode(80, 40).size(), QSize(40, 20));
}

TEST(Webp, TransparencyShowsBlackAsInPngPictures)
{
    const QString folder = testenv::NewFolder("webp-alpha");
    QImage picture = Filled(16, 8, QColor(200, 100, 50, 128), QImage::Format_ARGB32);
    const std::string webp = Write(folder, "half.webp", formatpictures::Webp(picture));
    const std::string png = Bytes(folder + "/half.png");
    ASSERT_TRUE(picture.save(folder + "/half.png"));
    // The box is the picture's own size, so no scaling can add a difference between the two files.
    TJPEGImageEx fromWebp(16, 8);
    fromWebp.LoadFromFile(webp);
    TJPEGImageEx fromPng(16, 8);
    fromPng.LoadFromFile(png);
    EXPECT_EQ(fromWebp.Picture(), fromPng.Picture());
    // Blending over black leaves colour * alpha / 255, rounded down: 200, 100 and 50 at alpha 128
    // become 100, 50 and 25. Comparing with the PNG alone would also pass if both loaders were
    // wrong in the same way.
    EXPECT_EQ(fromWebp.Picture().pixel(3, 3), qRgb(200 * 128 / 255, 100 * 128 / 255, 50 * 128 / 255));
    EXPECT_EQ(Loaded(webp)->SourceBits(), 32);
}

TEST(Webp, AnimationShowsItsFirstFrame)
{
    const QString folder = testenv::NewFolder("webp-animated");
    const std::string path =
        Write(folder, "anim.webp", formatpictures::AnimatedWebp({Filled(20, 10, Qt::red), Filled(20, 10, Qt::blue)}));
    TJPEGImageEx loader(10, 10);
    loader.LoadFromFile(path);
    EXPECT_EQ(loader.Picture().size(), QSize(10, 5));
    EXPECT_EQ(loader.Picture().pixel(5, 2), qRgb(255, 0, 0));
}

TEST(Webp, ExifChunkComesAsItIsStored)
{
    const QString folder = testenv::NewFolder("webp-exif");
    const std::string tiff = formatpictures::TiffWithOrientation(6);
    const std::string webp = formatpictures::Webp(Filled(8, 8, Qt::red));
    struct Case {
        const char* name;
        std::string chunk;
        ExifBlock::Wrapping wrapping;
    };
    // The marker needs its length of 6 spelled out: built from the literal alone, the string would
    // end at the first zero byte and hold just "Exif".
    const std::vector<Case> cases{
        {"bare.webp", tiff, ExifBlock::Wrapping::BareTiff},
        // Some writers put JPEG's marker in front; the block says so.
        {"prefixed.webp", std::string("Exif\0\0", 6) + tiff, ExifBlock::Wrapping::JpegApp1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto graphic = Loaded(Write(folder, c.name, formatpictures::WithExifChunk(webp, c.chunk)));
        EXPECT_EQ(graphic->Exif().wrapping, c.wrapping);
        // The prefix stays in the bytes, so a reader must look at wrapping to know whether the
        // TIFF data starts at offset 0 or at 6.
        EXPECT_EQ(std::string(graphic->Exif().bytes.begin(), graphic->Exif().bytes.end()), c.chunk);
    }
}

TEST(Webp, TurnedByItsExifOrientationAfterTheDecodersReduction)
{
    const QString folder = testenv::NewFolder("webp-turned");
    const QImage stored = quadrants::Picture(64, 32);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const std::string path = Write(folder, QString("o%1.webp").arg(orientation),
                                       formatpictures::WithExifChunk(formatpictures::Webp(stored),
                                                                     formatpictures::TiffWithOrientation(orientation)));
        const QImage expected = Oriented(stored, orientation);
        // At its own size, lossless: every pixel where the turn puts it.
        TJPEGImageEx whole(64, 64);
        whole.Enlarge = false;
        whole.LoadFromFile(path);
        EXPECT_EQ(whole.Orientation(), orientation);
        EXPECT_EQ(whole.Picture(), expected);
        // Reduced by libwebp to the turned fit of a 16 x 16 box, then turned.
        TJPEGImageEx reduced(16, 16);
        reduced.LoadFromFile(path);
        ASSERT_EQ(reduced.Picture().size(), expected.size() / 4);
        EXPECT_EQ(QuadrantCentres(reduced.Picture()), QuadrantCentres(expected));
        // Not turned when the setting is off.
        TJPEGImageEx upright(64, 64);
        upright.AutoRotate = false;
        upright.LoadFromFile(path);
        EXPECT_EQ(upright.Picture(), stored);
    }
}

// A WebP of the chunks given, with the RIFF header's size right.
std::string Riff(const std::string& chunks)
{
    // The RIFF size counts what follows it, which is the four bytes of "WEBP" and the chunks, but
    // not "RIFF" or the size itself. It is stored lowest byte first: 300 becomes 2C 01 00 00.
    const std::size_t size = chunks.size() + 4;
    std::string header = "RIFF";
    for (int i = 0; i < 4; ++i) header += static_cast<char>(size >> (8 * i) & 0xFF);
    return header + "WEBP" + chunks;
}

// A VP8X chunk with the flags and a canvas of width x height.
std::string Vp8x(unsigned flags, int width, int height)
{
    // The length is given because the literal contains zero bytes. The chunk announces 10 bytes:
    // one of flags, three zeros, and three for each side.
    std::string chunk("VP8X\x0A\0\0\0", 8);
    chunk += static_cast<char>(flags);
    chunk += std::string(3, '\0');
    // The format stores each side less one, lowest byte first, so 65535 is written as FE FF 00.
    for (const int side : {width - 1, height - 1})
        for (int i = 0; i < 3; ++i) chunk += static_cast<char>(side >> (8 * i) & 0xFF);
    return chunk;
}

// A simple WebP (one VP8 or VP8L chunk) whose frame header claims width x height: its data
// stays that of a small picture, so only a reader that trusts the claim goes on to decode.
std::string WithFrameSize(std::string webp, int width, int height)
{
    const auto at = [&](std::size_t offset) -> char& { return webp.at(offset); };
    if (webp.compare(12, 4, "VP8L") == 0) {
        // After the signature byte: 14 bits of width - 1, 14 of height - 1, then alpha and version.
        std::uint32_t bits = 0;
        for (int i = 3; i >= 0; --i)
            bits = bits << 8 | static_cast<unsigned char>(at(21 + static_cast<std::size_t>(i)));
        bits = (bits & 0xF0000000u) | std::uint32_t(height - 1) << 14 | std::uint32_t(width - 1);
        for (std::size_t i = 0; i < 4; ++i) at(21 + i) = static_cast<char>(bits >> (8 * i) & 0xFF);
    } else {
        // After the frame tag and the start code: 14-bit sides, little-endian, scale bits clear.
        for (const auto& [offset, side] : {std::pair{26, width}, std::pair{28, height}}) {
            at(static_cast<std::size_t>(offset)) = static_cast<char>(side & 0xFF);
            at(static_cast<std::size_t>(offset) + 1) = static_cast<char>(side >> 8 & 0x3F);
        }
    }
    return webp;
}

TEST(Webp, RefusedBeforeAnythingIsDecoded)
{
    const QString folder = testenv::NewFolder("webp-refused");
    const std::string anim("ANIM\x06\0\0\0\0\0\0\0\0\0", 14);
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    const std::string still = formatpictures::Webp(Filled(8, 8, Qt::red));
    const std::string lossy = formatpictures::Webp(Filled(8, 8, Qt::red), 80);
    const std::vector<Case> cases{
        // As large as a frame can be, and past the pixel limit: libwebp would hold a lossless
        // picture whole however small it is asked for.
        {"lossless-past-the-limit.webp", WithFrameSize(still, 16383, 16383),
         "Picture too large to load (16383 x 16383 pixels)"},
        {"lossy-past-the-limit.webp", WithFrameSize(lossy, 16383, 4000),
         "Picture too large to load (16383 x 4000 pixels)"},
        {"bomb.webp", Riff(Vp8x(0x02, 65535, 65535) + anim), "Picture too large to load (65535 x 65535 pixels)"},
        // A still frame cannot be that large, so the claim is damage.
        {"still-bomb.webp", Riff(Vp8x(0x00, 65535, 65535) + still.substr(12)), "Error Reading File!"},
        {"no-frame.webp", Riff(Vp8x(0x02, 100, 100) + anim), "No frame to show in %1"},
        {"cut.webp", still.substr(0, still.size() - 5), "Error Reading File!"},
        {"header-only.webp", still.substr(0, 12), "Error Reading File!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write(folder, c.name, c.bytes);
        std::string expected = c.error;
        if (const auto at = expected.find("%1"); at != std::string::npos) expected.replace(at, 2, path);
        EXPECT_EQ(ErrorOf([&] {
                      TJPEGImageEx loader(100, 100);
                      loader.LoadFromFile(path);
                  }),
                  expected);
    }
}

TEST(Heif, HeicAndAvifAtTheirOwnSize)
{
    const QString folder = testenv::NewFolder("heif-plain");
    for (const bool avif : {false, true}) {
        SCOPED_TRACE(avif ? "AVIF" : "HEIC");
        HeifOptions options;
        options.avif = avif;
        const auto graphic = Loaded(
            Write(folder, avif ? "q.avif" : "q.heic", formatpictures::Heif(quadrants::Picture(64, 48), options)));
        ASSERT_TRUE(graphic);
        EXPECT_STREQ(graphic->ClassName(), "THeifGraphic");
        EXPECT_EQ(graphic->Width(), 64);
        EXPECT_EQ(graphic->Height(), 48);
        EXPECT_EQ(graphic->SourceBits(), 24);
        const QImage decoded = graphic->Decode(16, 12);
        // No thumbnail inside: the primary picture, whole.
        EXPECT_EQ(decoded.size(), QSize(64, 48));
        ExpectQuadrants(decoded, 12);
    }
}

TEST(Heif, DeepSamplesAndAlphaDrawLikeAnEightBitPicture)
{
    const QString folder = testenv::NewFolder("heif-deep");
    const QImage half = Filled(32, 32, QColor(255, 0, 0, 128), QImage::Format_ARGB32);
    struct Case {
        const char* name;
        bool avif;
        int bits;
        QImage picture;
        int sourceBits;
        QRgb expected;
    };
    // Source bits are samples per pixel times their depth: 3 * 10 = 30, 4 * 10 = 40 and 4 * 8 =
    // 32. Half-transparent red over black keeps 255 * 128 / 255 = 128 of its red, just as a WebP
    // does.
    const std::vector<Case> cases{
        {"deep.heic", false, 10, Filled(32, 32, QColor(0, 128, 255)), 30, qRgb(0, 128, 255)},
        {"deep-alpha.heic", false, 10, half, 40, qRgb(128, 0, 0)},
        {"alpha.avif", true, 8, half, 32, qRgb(128, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeifOptions options;
        options.avif = c.avif;
        options.bitDepth = c.bits;
        const std::string path = Write(folder, c.name, formatpictures::Heif(c.picture, options));
        EXPECT_EQ(Loaded(path)->SourceBits(), c.sourceBits);
        TJPEGImageEx loader(32, 32);
        loader.LoadFromFile(path);
        ASSERT_EQ(loader.Picture().size(), QSize(32, 32));
        // Whatever the depth or alpha of the file, the loader hands out plain RGB32, with the
        // transparency already blended in.
        EXPECT_EQ(loader.Picture().format(), QImage::Format_RGB32);
        ExpectNear(loader.Picture().pixel(16, 16), c.expected, 6);
    }
}

TEST(Heif, TurnedByItsOwnTransformsAndNeverByExif)
{
    const QString folder = testenv::NewFolder("heif-turned");
    const QImage stored = quadrants::Picture(64, 32);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        HeifOptions options;
        options.orientation = orientation;
        // The EXIF says otherwise; phones write both, and the boxes are what counts.
        options.exif = formatpictures::TiffWithOrientation(orientation == 6 ? 8 : 6);
        const std::string path =
            Write(folder, QString("o%1.heic").arg(orientation), formatpictures::Heif(stored, options));
        const QImage expected = Oriented(stored, orientation);
        const auto graphic = Loaded(path);
        EXPECT_EQ(graphic->Width(), expected.width());
        EXPECT_EQ(graphic->Height(), expected.height());
        EXPECT_EQ(graphic->Exif().wrapping, ExifBlock::Wrapping::HeifItem);
        const std::vector<unsigned char>& item = graphic->Exif().bytes;
        ASSERT_GE(item.size(), options.exif.size());
        EXPECT_EQ(std::string(item.end() - static_cast<std::ptrdiff_t>(options.exif.size()), item.end()), options.exif);
        TJPEGImageEx loader(64, 64);
        loader.LoadFromFile(path);
        ASSERT_EQ(loader.Picture().size(), expected.size());
        const std::vector<QRgb> got = QuadrantCentres(loader.Picture());
        const std::vector<QRgb> want = QuadrantCentres(expected);
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            ExpectNear(got[i], want[i], 16);
        }
    }
}

TEST(Heif, EmbeddedThumbnailWhereItIsLargeEnoughAndOfTheSameShape)
{
    const QString folder = testenv::NewFolder("heif-thumbnail");
    // The thumbnails are green and the primary red, so the colour tells which was decoded.
    struct Case {
        const char* name;
        QImage thumbnail;
        QSize box;
        QRgb expected;
    };
    // The primary is 256 x 192, so an 88 x 88 box needs 88 x 66, which the 96 x 72 thumbnail
    // covers, while a 200 x 200 box needs 200 x 150, which it does not. At a width of 96 the true
    // height is 72: a thumbnail 73 high still counts as the same shape, one 74 high does not.
    const std::vector<Case> cases{
        {"fits.heic", Filled(192, 144, Qt::green), {88, 88}, qRgb(0, 255, 0)},
        {"too-small.heic", Filled(192, 144, Qt::green), {200, 200}, qRgb(255, 0, 0)},
        // A square thumbnail of a 4:3 picture would show it squashed.
        {"other-shape.heic", Filled(192, 192, Qt::green), {88, 88}, qRgb(255, 0, 0)},
        // 96 x 73: off by the rounding of a side.
        {"rounded.heic", Filled(192, 146, Qt::green), {88, 88}, qRgb(0, 255, 0)},
        {"off-by-two.heic", Filled(192, 148, Qt::green), {88, 88}, qRgb(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeifOptions options;
        options.thumbnail = c.thumbnail;
        options.thumbnailBox = 96;
        const std::string path = Write(folder, c.name, formatpictures::Heif(Filled(256, 192, Qt::red), options));
        TJPEGImageEx loader(c.box.width(), c.box.height());
        loader.LoadFromFile(path);
        // The size must be the fit of the primary whichever image was decoded, so a thumbnail may
        // never show through in the result's dimensions.
        const QSize fitted = QSize(256, 192).scaled(c.box, Qt::KeepAspectRatio);
        EXPECT_EQ(loader.Picture().size(), fitted);
        ExpectNear(loader.Picture().pixel(fitted.width() / 2, fitted.height() / 2), c.expected, 12);
    }
}

TEST(HeifCanvas, LargestCanvasOfTheFilesGrids)
{
    const std::string heic = formatpictures::Heif(Filled(64, 48, Qt::red));
    // libheif puts every picture it writes on a grid of its own size.
    EXPECT_EQ(heifcanvas::LargestCanvas(heic), QSize(64, 48));
    // The picture still holds 64 x 48 pixels of data; only the canvas claimed by the grid has
    // grown, and that claim is what must be returned.
    EXPECT_EQ(heifcanvas::LargestCanvas(formatpictures::WithGridCanvas(heic, 60001, 1001)), QSize(60001, 1001));
    // Cut anywhere, it gives nothing rather than reading past its end.
    for (std::size_t size = 0; size < heic.size(); size += 7) {
        const std::optional<QSize> canvas = heifcanvas::LargestCanvas(std::string_view(heic).substr(0, size));
        // A cut beyond the grid leaves it readable, so a value is allowed here, but only the true
        // one: a size pieced together from half a field would fail.
        if (canvas) {
            EXPECT_EQ(*canvas, QSize(64, 48)) << size;
        }
    }
}

// A fuzzing finding kept among the seeds: libheif stops the program on the iden one, and reads the
// overlay one as a canvas of 57798 x 32870 that our reading of its iloc does not find.
std::string HostileHeif(const char* name)
{
    return testenv::ReadFile(testenv::FixturesDir() + "/../../fuzz/seeds/webpheif/" + name);
}

// The HEIF bytes with one byte set, at the offset from the first box of the type.
std::string WithByte(std::string heif, const char* box, std::size_t offset, char value)
{
    heif.at(heif.find(box) + offset) = value;
    return heif;
}

// Files whose structure libheif would read otherwise than we do, or would follow into an assertion
// that ends the program: nothing is measured, so nothing is handed to libheif, and the picture is
// refused as any damaged one is.
TEST(Heif, WhatCannotBeMeasuredAsLibheifReadsItIsRefused)
{
    const QString folder = testenv::NewFolder("heif-unmeasured");
    const std::string heic = formatpictures::Heif(Filled(64, 48, Qt::red));
    // As libheif writes it: a grid (item 2, in the idat) made of one coded picture (item 1), its
    // iloc of version 1 without an extent index.
    ASSERT_EQ(heic.substr(heic.find("iloc") + 4, 1), std::string(1, '\1'));
    ASSERT_EQ(heic.substr(heic.find("iloc") + 32, 4), std::string("\0\2\0\1", 4));
    ASSERT_EQ(heic.substr(heic.find("dimg") + 4, 6), std::string("\0\2\0\1\0\1", 6));
    const std::string meta =
        heic.substr(heic.find("meta") - 4, static_cast<std::size_t>(heic.find("mdat") - heic.find("meta")));
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases{
        // libheif 1.15 skips the index of version 1, so the two readings of the extents part.
        {"an extent index in version 1", WithByte(heic, "iloc", 9, '\x44')},
        {"an offset field of 2 bytes, which libheif reads as none", WithByte(heic, "iloc", 8, '\x24')},
        // The grid's description (in the idat) moved past the file's end by its base offset.
        {"a grid whose description is not found", WithByte(heic, "iloc", 38, '\x10')},
        {"a grid made of itself", WithByte(heic, "dimg", 9, '\2')},
        {"a grid made of an item that is none", WithByte(heic, "dimg", 9, '\7')},
        {"a second meta box", heic + meta},
        {"an iden made of no picture", HostileHeif("regression-iden-of-no-picture.heic")},
        {"an overlay behind an extent index", HostileHeif("regression-overlay-behind-iloc-index.heic")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.bytes, heic);
        EXPECT_EQ(heifcanvas::LargestCanvas(c.bytes), std::nullopt);
        const std::string path = Write(folder, "refused.heic", c.bytes);
        TJPEGImageEx loader(88, 88);
        EXPECT_EQ(ErrorOf([&] { loader.LoadFromFile(path); }), "Error Reading File!");
        EXPECT_EQ(ErrorOf([&] { TPicture().LoadFromFile(path); }), "Error Reading File!");
    }
}

TEST(Heif, RefusedBeforeAnythingLargeIsDecoded)
{
    const QString folder = testenv::NewFolder("heif-refused");
    const std::string heic = formatpictures::Heif(Filled(64, 48, Qt::red));
    struct Case {
        const char* name;
        std::string bytes;
        std::string error;
    };
    const std::vector<Case> cases{
        {"bomb.heic", formatpictures::WithClaimedSize(heic, 65535, 65535),
         "Picture too large to load (65535 x 65535 pixels)"},
        {"wide.heic", formatpictures::WithClaimedSize(heic, 60001, 1001),
         "Picture too large to load (60001 x 1001 pixels)"},
        // Small as the file declares it, yet drawn on a canvas libheif would allocate whole.
        {"canvas.heic", formatpictures::WithGridCanvas(heic, 60001, 1001),
         "Picture too large to load (60001 x 1001 pixels)"},
        // Past the side libheif is told to take at all.
        {"huge.heic", formatpictures::WithClaimedSize(heic, 100000, 16), "Error Reading File!"},
        {"cut.heic", heic.substr(0, heic.size() / 2), "Error Reading File!"},
        {"header-only.heic", heic.substr(0, 40), "Error Reading File!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        const std::string path = Write(folder, c.name, c.bytes);
        EXPECT_EQ(ErrorOf([&] {
                      TJPEGImageEx loader(100, 100);
                      loader.LoadFromFile(path);
                  }),
                  c.error);
    }
}

TEST(ScaledPictures, MemoryOfAFitToldByTheHeader)
{
    const QString folder = testenv::NewFolder("scaled-memory");
    formatpictures::HeifOptions withThumbnail;
    withThumbnail.thumbnailBox = 96;
    formatpictures::HeifOptions deep;
    deep.bitDepth = 10;
    const QImage seeThrough = Filled(256, 192, QColor(255, 0, 0, 128), QImage::Format_ARGB32);
    struct Case {
        const char* name;
        std::string bytes;
        // Pixels of four bytes the decoder holds for an 88 x 88 fit.
        long long decoded;
    };
    const std::vector<Case> cases{
        // Reduced by libwebp to the fit itself.
        {"still.webp", formatpictures::Webp(Filled(400, 300, Qt::red)), 88 * 66},
        // The canvas, held by the decoder and copied.
        {"animated.webp", formatpictures::AnimatedWebp({Filled(40, 30, Qt::red), Filled(40, 30, Qt::blue)}),
         2 * 40 * 30},
        // Decoded whole: its three planes and alpha at one or two bytes a sample, the decoder's
        // and libheif's, then libheif's interleaved picture, which becomes ours.
        {"plain.heic", formatpictures::Heif(Filled(256, 192, Qt::red)), 256 * 192 * (2 * 3 + 4) / 4},
        {"thumbnail.heic", formatpictures::Heif(Filled(256, 192, Qt::red), withThumbnail), 96 * 72 * (2 * 3 + 4) / 4},
        {"alpha.heic", formatpictures::Heif(seeThrough), 256 * 192 * (2 * 4 + 4) / 4},
        {"deep.heic", formatpictures::Heif(Filled(256, 192, Qt::red), deep), 256 * 192 * (2 * 6 + 4) / 4},
        {"deep-alpha.heic", formatpictures::Heif(seeThrough, deep), 256 * 192 * (2 * 8 + 4) / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Write(folder, c.name, c.bytes);
        EXPECT_EQ(FitMemoryBytes(path, 88, 88),
                  static_cast<std::int64_t>(c.bytes.size()) + 4 * c.decoded + 88 * 88 * 4);
    }
    EXPECT_EQ(FitMemoryBytes(Write(folder, "text.heic", "not a picture"), 88, 88), 0);
}

TEST(ScaledPictures, FittedAndResampledLikeJpegs)
{
    const QString folder = testenv::NewFolder("scaled-fit");
    const QImage quadrants = quadrants::Picture(200, 100);
    struct Case {
        const char* name;
        std::string bytes;
        QSize box;
        bool enlarge;
        QSize fitted;
        bool finalBeforeResample;
        int tolerance;
    };
    const std::vector<Case> cases{
        // libwebp reduces it itself, averaging: nothing left to resample.
        {"reduced.webp", formatpictures::Webp(quadrants), {50, 50}, true, {50, 25}, true, 0},
        {"enlarged.webp", formatpictures::Webp(quadrants), {400, 400}, true, {400, 200}, true, 0},
        {"kept.webp", formatpictures::Webp(quadrants), {400, 400}, false, {200, 100}, true, 0},
        // HEIF is decoded whole, stretched and then resampled on demand.
        {"reduced.heic", formatpictures::Heif(quadrants), {50, 50}, true, {50, 25}, false, 12},
        {"enlarged.heic", formatpictures::Heif(quadrants), {400, 400}, true, {400, 200}, true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TJPEGImageEx loader(c.box.width(), c.box.height());
        loader.Enlarge = c.enlarge;
        loader.LoadFromFile(Write(folder, c.name, c.bytes));
        EXPECT_EQ(loader.Picture().size(), c.fitted);
        EXPECT_EQ(loader.FittedWidth(), c.fitted.width());
        EXPECT_EQ(loader.FittedHeight(), c.fitted.height());
        EXPECT_EQ(loader.Final(), c.finalBeforeResample);
        const QImage quick = loader.Picture();
        loader.Resample();
        EXPECT_TRUE(loader.Final());
        ExpectQuadrants(loader.Picture(), c.tolerance);
        if (c.finalBeforeResample) {
            EXPECT_EQ(loader.Picture(), quick);
        }
    }
}

}  // namespace
