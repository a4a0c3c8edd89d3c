// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ThumbnailTestPictures.h"
#include "imaging/JpegEncoder.h"
#include "imaging/JpegImage.h"
#include "slides/ThumbnailCheck.h"
#include "slides/ThumbnailPath.h"
#include "slides/ThumbnailSize.h"

#include <gtest/gtest.h>

namespace {

// Checks the arithmetic and file rules behind cached thumbnails: the size a picture is scaled to,
// the cache file's name, whether a cached file is still current, and whether its bytes may be
// shown. The first three run from tables of inputs and expected results, SizeCase being the row
// for sizes. The last encodes gradients to JPEG in memory with a marker the check has to find,
// then compares the decoded result with TJPEGImage's. Some refused files are cut or damaged copies
// of the first accepted one, so the order of that table matters.
struct SizeCase {
    int width, height;
    // The two part where a quotient lands just under a whole number: 800 x 600 gives 88 x 66
    // rounded but 87 x 65 truncated.
    QSize rounded, truncated;
};

TEST(ThumbnailSize, LongerSideBecomes88RoundedForTilesTruncatedForTheCache)
{
    // For 50 x 40 the shorter side is 40 * 88 / 50 = 70.4, which is 70 by either rule. A zero side
    // gives 0 x 0 for both sides.
    const std::vector<SizeCase> cases = {
        // The ratio of 100 x 50 below, so the same quotients.
        {200, 100, {88, 44}, {87, 43}},
        {640, 480, {88, 66}, {88, 66}},
        {480, 640, {66, 88}, {66, 88}},
        // 66.5 rounds to the even 66.
        {176, 133, {88, 66}, {88, 66}},
        // The quotients land just below 88 and 66 in extended precision.
        {800, 600, {88, 66}, {87, 65}},
        {1024, 768, {88, 66}, {87, 65}},
        {1600, 1200, {88, 66}, {87, 65}},
        {100, 50, {88, 44}, {87, 43}},
        // Small pictures are enlarged.
        {50, 40, {88, 70}, {87, 70}},
        {0, 40, {0, 0}, {0, 0}},
    };
    for (const SizeCase& c : cases) {
        EXPECT_EQ(thumbnailsize::Rounded(c.width, c.height), c.rounded) << c.width << " x " << c.height;
        EXPECT_EQ(thumbnailsize::Truncated(c.width, c.height), c.truncated) << c.width << " x " << c.height;
    }
    // Too thin to keep a pixel across.
    EXPECT_EQ(thumbnailsize::Rounded(1, 10000).width(), 0);
    // 1 * 88 / 10000 is 0.0088, zero by either rule, so callers can get an empty width from a
    // picture that has pixels.
    EXPECT_EQ(thumbnailsize::Truncated(1, 10000).width(), 0);
}

TEST(ThumbnailPath, MirrorsThePictureUnderTheCacheKeepingItsWholeName)
{
    // The picture's own extension stays in the name, even a .jpg, so beach.png and beach.jpg in
    // one folder get separate cache files. The cache folder ends in a slash and the picture path
    // starts with one, yet the result has no doubled slash.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/photos/2001/beach.png", "/home/u/.cache/GLMcache/photos/2001/beach.png.jpg"},
        {"/photos/2001/beach.jpg", "/home/u/.cache/GLMcache/photos/2001/beach.jpg.jpg"},
        {"/photos/2001/beach.bmp", "/home/u/.cache/GLMcache/photos/2001/beach.bmp.jpg"},
        {"/photos/README", "/home/u/.cache/GLMcache/photos/README.jpg"},
        {"/a.JPG", "/home/u/.cache/GLMcache/a.JPG.jpg"},
    };
    for (const auto& [picture, cacheFile] : cases)
        EXPECT_EQ(thumbnailpath::CacheFileName("/home/u/.cache/", picture), cacheFile) << picture;
}

TEST(ThumbnailPath, FreshOnlyWhenThePictureIsFromAnEarlierTwoSecondSlot)
{
    // An even second, so slot and slot + 1 share a slot while slot - 1 belongs to the one before.
    const std::time_t slot = thumbtest::SlotStart(2026, 12, 22, 10, 30, 0);
    struct Case {
        std::time_t picture, thumbnail;
        bool fresh;
    };
    // A tie within a slot counts as stale, even with the thumbnail a second newer. One second's
    // difference is enough when it crosses a boundary, as slot - 1 against slot does. The last two
    // rows are neighbouring slots across a year's end, in both orders.
    const std::vector<Case> cases = {
        {slot, slot, false},
        {slot, slot + 1, false},
        {slot + 1, slot, false},
        {slot - 1, slot, true},
        {slot - 2, slot + 1, true},
        {slot + 2, slot, false},
        {slot - 86400 * 365, slot, true},
        // Years the packed times of old could not hold keep their order.
        {thumbtest::SlotStart(1975, 6, 1, 12, 0, 0), slot, true},
        {thumbtest::SlotStart(2043, 12, 31, 23, 59, 58), thumbtest::SlotStart(2044, 1, 1, 0, 0, 0), true},
        {thumbtest::SlotStart(2044, 1, 1, 0, 0, 0), thumbtest::SlotStart(2043, 12, 31, 23, 59, 58), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thumbnailpath::IsFresh(c.picture, c.thumbnail), c.fresh) << c.picture << " against " << c.thumbnail;
}

QImage Gradient(int width, int height, QImage::Format format)
{
    // Drawn in RGB32 whatever format is asked for, because qRgb colours are set pixel by pixel;
    // the conversion at the end makes the grey variant.
    QImage picture(width, height, QImage::Format_RGB32);
    // Dividing by the width keeps red below 255: at width 88 the last column gets 87 * 255 / 88 =
    // 252. A 1 x 1 picture is a single black pixel.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) % 256));
    return picture.convertToFormat(format);
}

// The one pass that checks a cache file and decodes it gives TJPEGImage's picture of every file
// the check takes, and nothing for one it refuses.
TEST(ThumbnailCheck, WholeThumbnailIsTheCheckedFilesPicture)
{
    const std::string marker = thumbnailpath::RuleMarker(true);
    const std::vector<std::pair<const char*, std::string>> taken = {
        {"colour", EncodeJpeg(Gradient(88, 66, QImage::Format_RGB32), 90, marker)},
        {"upright", EncodeJpeg(Gradient(66, 88, QImage::Format_RGB32), 90, marker)},
        {"grey", EncodeJpeg(Gradient(40, 88, QImage::Format_Grayscale8), 90, marker)},
        {"one pixel", EncodeJpeg(Gradient(1, 1, QImage::Format_RGB32), 90, marker)},
        {"a full box", EncodeJpeg(Gradient(88, 88, QImage::Format_RGB32), 75, marker)},
    };
    for (const auto& [what, bytes] : taken) {
        SCOPED_TRACE(what);
        // ASSERT leaves the whole test at the first file wrongly refused, so the refused cases
        // below don't run either.
        ASSERT_TRUE(thumbnailcheck::IsWholeThumbnail(bytes, marker));
        TJPEGImage jpeg;
        jpeg.LoadFromMemory(bytes);
        const QImage expected = jpeg.Bitmap();
        const QImage shown = thumbnailcheck::WholeThumbnail(bytes, marker);
        // Format and size are compared on their own first, since a failed image comparison would
        // not tell which of them differs.
        EXPECT_EQ(shown.format(), expected.format());
        EXPECT_EQ(shown.size(), expected.size());
        EXPECT_TRUE(shown == expected);
    }

    const std::string whole = taken.front().second;
    std::string damagedScan = whole;
    // FF DA starts the scan, whose header for three colour components takes 14 bytes, so offset 20
    // lies in the compressed data. Overwriting 64 bytes with as many others keeps the file's
    // length and its ending, leaving only the picture data wrong.
    damagedScan.replace(whole.find("\xFF\xDA") + 20, 64, 64, '\x55');
    // The last three are sound JPEGs that fail on one point each; 89 is a single pixel over the
    // accepted 88.
    const std::vector<std::pair<const char*, std::string>> refused = {
        {"zero bytes", ""},
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"damaged picture data", damagedScan},
        {"no marker", EncodeJpeg(Gradient(88, 66, QImage::Format_RGB32), 90)},
        {"the other rule's marker", EncodeJpeg(Gradient(88, 66, QImage::Format_RGB32), 90, thumbnailpath::RuleMarker(false))},
        {"wider than a thumbnail", EncodeJpeg(Gradient(89, 66, QImage::Format_RGB32), 90, marker)},
    };
    for (const auto& [what, bytes] : refused) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(thumbnailcheck::IsWholeThumbnail(bytes, marker));
        // A null image is how a refusal shows here, and it must agree with the yes-or-no check for
        // the same bytes.
        EXPECT_TRUE(thumbnailcheck::WholeThumbnail(bytes, marker).isNull());
    }
}

}  // namespace
