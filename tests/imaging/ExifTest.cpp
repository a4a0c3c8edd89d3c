// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/ExifBytes.h"
#include "imaging/Exif.h"

#include <gtest/gtest.h>

namespace {

using namespace exifbytes;

// Builds small EXIF blocks in memory and checks what ReadExif makes of them, damaged ones
// included. A Tiff object of one byte order makes the tags, and Build lays them out as bytes, with
// the main directory's tags in its first list and the camera data in its second. App1 then wraps
// those bytes as a JPEG carries them. Most tests walk a table of such blocks and compare the
// fields read with those the row expects.
ExifBlock App1(const Bytes& tiff)
{
    return {ExifBlock::Wrapping::JpegApp1, App1Payload(tiff)};
}

TEST(ExifReader, OrientationCountsOnlyAShortFromOneToEight)
{
    const Tiff little;
    const Tiff big(true);
    struct Case {
        const char* what;
        Tag tag;
        int orientation;
    };
    // The values 0, 9 and 65535 lie outside 1 to 8, and the last two rows hold a good 6 in the
    // wrong type. All of them fall back to 1, the upright orientation.
    const Case cases[] = {
        {"1", little.ShortTag(Orientation, 1), 1},          {"3", little.ShortTag(Orientation, 3), 3},
        {"5, big-endian", big.ShortTag(Orientation, 5), 5}, {"6", little.ShortTag(Orientation, 6), 6},
        {"8", little.ShortTag(Orientation, 8), 8},          {"0", little.ShortTag(Orientation, 0), 1},
        {"9", little.ShortTag(Orientation, 9), 1},          {"65535", little.ShortTag(Orientation, 65535), 1},
        {"a long 6", little.LongTag(Orientation, 6), 1},    {"text", Tiff::AsciiTag(Orientation, "6"), 1},
    };
    for (const Case& c : cases) {
        // The label chooses the byte order, so "big" in it is more than a description. The order
        // must match the one the tag was made with: a big-endian 5 is stored as 00 05, which a
        // little-endian block would give back as 1280.
        const Tiff& tiff = std::string(c.what).find("big") != std::string::npos ? big : little;
        const ExifFields fields = ReadExif(App1(tiff.Build({c.tag, tiff.ShortTag(0x011A, 72)})));
        // A refused orientation does not make the block count as absent.
        EXPECT_TRUE(fields.present) << c.what;
        EXPECT_EQ(fields.orientation, c.orientation) << c.what;
    }
}

TEST(ExifReader, CameraDataInTheListsOwnForms)
{
    const Tiff tiff;
    struct Case {
        const char* what;
        std::vector<Tag> exif;
        ExifFields wanted;
    };
    // Each row sets only the fields it expects. The rest keep their defaults, so a row that sets
    // nothing demands a block that is present but has no camera data.
    const auto with = [](auto set) {
        ExifFields fields;
        fields.present = true;
        set(fields);
        return fields;
    };
    const Case cases[] = {
        {"a full set",
         {Tiff::AsciiTag(DateTimeOriginal, "2001:07:14 10:22:33"), tiff.RationalTag(ExposureTime, 1, 250),
          tiff.RationalTag(FNumber, 8, 1), tiff.ShortTag(FocalLength35, 50), tiff.ShortTag(IsoSpeed, 200),
          tiff.RationalTag(FocalLength, 61, 10)},
         with([](ExifFields& f) {
             f.dateTaken = "2001:07:14 10:22:33";
             f.exposureTime = "1/250";
             f.aperture = "8";
             f.focalLength35 = "50";
             f.isoSpeed = "200";
             f.focalLength = "6.1";
         })},
        {"fractions as cameras write them",
         {tiff.RationalTag(ExposureTime, 10, 2500), tiff.RationalTag(FNumber, 56, 10)},
         with([](ExifFields& f) {
             // 10/2500 is reduced to a numerator of one, while 56/10 below becomes a decimal.
             f.exposureTime = "1/250";
             f.aperture = "5.6";
         })},
        {"long exposures in seconds",
         {tiff.RationalTag(ExposureTime, 1, 2), tiff.RationalTag(FNumber, 95, 100)},
         with([](ExifFields& f) {
             // Half a second is written as a decimal, not as "1/2".
             f.exposureTime = "0.5";
             f.aperture = "0.95";
         })},
        {"two seconds", {tiff.RationalTag(ExposureTime, 2, 1)}, with([](ExifFields& f) { f.exposureTime = "2"; })},
        // The field is the 35 mm equivalent: without that tag it stays empty.
        {"only the lens's own focal length", {tiff.RationalTag(FocalLength, 50, 1)}, with([](ExifFields& f) {
             f.focalLength = "50";
         })},
        {"digitised when the original date is zeros",
         {Tiff::AsciiTag(DateTimeOriginal, "0000:00:00 00:00:00"),
          Tiff::AsciiTag(DateTimeDigitized, "2003:01:02 03:04:05")},
         with([](ExifFields& f) { f.dateTaken = "2003:01:02 03:04:05"; })},
        {"blank and impossible dates",
         {Tiff::AsciiTag(DateTimeOriginal, "    :  :     :  :  "),
          Tiff::AsciiTag(DateTimeDigitized, "2003:13:40 25:00:00")},
         with([](ExifFields&) {})},
        {"a date cut short", {Tiff::AsciiTag(DateTimeOriginal, "2003:01:02")}, with([](ExifFields&) {})},
        {"zero denominators and zero values",
         {tiff.RationalTag(ExposureTime, 1, 0), tiff.RationalTag(FNumber, 0, 0), tiff.ShortTag(FocalLength35, 0),
          tiff.RationalTag(FocalLength, 0, 1), tiff.ShortTag(IsoSpeed, 0)},
         with([](ExifFields&) {})},
        {"values of the wrong type",
         {tiff.ShortTag(ExposureTime, 250), Tiff::AsciiTag(FNumber, "8"), tiff.RationalTag(FocalLength35, 50, 1)},
         with([](ExifFields&) {})},
    };
    for (const Case& c : cases) {
        const ExifFields fields = ReadExif(App1(tiff.Build({tiff.ShortTag(0x011A, 72)}, c.exif)));
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fields.present, c.wanted.present);
        EXPECT_EQ(fields.dateTaken, c.wanted.dateTaken);
        EXPECT_EQ(fields.exposureTime, c.wanted.exposureTime);
        EXPECT_EQ(fields.aperture, c.wanted.aperture);
        EXPECT_EQ(fields.focalLength35, c.wanted.focalLength35);
        EXPECT_EQ(fields.isoSpeed, c.wanted.isoSpeed);
        EXPECT_EQ(fields.focalLength, c.wanted.focalLength);
    }
}

TEST(ExifReader, MakeAndModelAreTrimmedPrintableText)
{
    const Tiff tiff;
    // Stripping only the outer spaces of the make would leave the control character at its end.
    const ExifFields fields =
        ReadExif(App1(tiff.Build({Tiff::AsciiTag(Make, "  Canon\x01 "), Tiff::AsciiTag(Model, "EOS 5D")})));
    EXPECT_EQ(fields.make, "Canon");
    EXPECT_EQ(fields.model, "EOS 5D");
}

// Each container wraps the TIFF structure its own way; every one reads as the same EXIF.
TEST(ExifReader, EveryWrappingIsNormalised)
{
    const Tiff tiff;
    const Bytes bare = tiff.Build({tiff.ShortTag(Orientation, 6), Tiff::AsciiTag(Make, "Canon")});
    // The offset counts from the end of its own four bytes. With offset 6 and the six header bytes
    // in between, the TIFF structure starts at byte 4 + 6 = 10.
    const auto heif = [&](unsigned offset, const Bytes& between) {
        // The offset is big-endian whatever the TIFF's own byte order.
        Bytes item = Tiff(true).Word(offset, 4);
        item.insert(item.end(), between.begin(), between.end());
        item.insert(item.end(), bare.begin(), bare.end());
        return item;
    };
    const Bytes header{'E', 'x', 'i', 'f', 0, 0};
    struct Case {
        const char* what;
        ExifBlock block;
        int orientation;
        // Only the rows that are read and still report orientation 1 need this set; any other
        // orientation already proves that the block was read.
        bool present = false;  // read without a turn
    };
    const Case cases[] = {
        {"JPEG APP1", {ExifBlock::Wrapping::JpegApp1, App1Payload(bare)}, 6},
        {"an APP1 that is not EXIF", {ExifBlock::Wrapping::JpegApp1, bare}, 1},
        {"bare TIFF", {ExifBlock::Wrapping::BareTiff, bare}, 6},
        {"a bare block that kept its header", {ExifBlock::Wrapping::BareTiff, App1Payload(bare)}, 6},
        // Read, but never turned by: libheif has turned the picture already.
        {"HEIF item, offset 0", {ExifBlock::Wrapping::HeifItem, heif(0, {})}, 1, true},
        {"HEIF item, offset past the header", {ExifBlock::Wrapping::HeifItem, heif(6, header)}, 1, true},
        {"HEIF item, offset outside the item", {ExifBlock::Wrapping::HeifItem, heif(4000, {})}, 1},
        {"HEIF item, the largest offset", {ExifBlock::Wrapping::HeifItem, heif(0xFFFFFFFFu, {})}, 1},
        {"HEIF item too short for its offset", {ExifBlock::Wrapping::HeifItem, {0, 0}}, 1},
        {"no EXIF", {ExifBlock::Wrapping::None, bare}, 1},
    };
    for (const Case& c : cases) {
        const ExifFields fields = ReadExif(c.block);
        EXPECT_EQ(fields.orientation, c.orientation) << c.what;
        EXPECT_EQ(fields.present, c.present || c.orientation != 1) << c.what;
        EXPECT_EQ(fields.make, fields.present ? "Canon" : "") << c.what;
        // The short way to the orientation must agree with the full read, also for HEIF items,
        // where both give 1.
        EXPECT_EQ(ExifOrientation(c.block), c.orientation) << c.what;
    }
}

// Damaged or crafted blocks give nothing for what they damage, never an error or a crash; the
// sanitizer build runs these too.
TEST(ExifReader, HostileBlocksGiveNoValue)
{
    const Tiff tiff;
    const Bytes good =
        tiff.Build({tiff.ShortTag(Orientation, 6)}, {Tiff::AsciiTag(DateTimeOriginal, "2001:07:14 10:22:33")});
    // Works on its own copy of the bytes, so one good block can serve several damaged ones. It
    // grows the copy when the patch reaches past the end.
    const auto patched = [](Bytes bytes, std::size_t at, const Bytes& with) {
        if (bytes.size() < at + with.size()) bytes.resize(at + with.size());
        std::copy(with.begin(), with.end(), bytes.begin() + std::ptrdiff_t(at));
        return bytes;
    };
    // IFD0 with one tag whose value lies far beyond the block.
    const Bytes countPastTheEnd =
        tiff.Build({Tag{Make, Ascii, 0x40000000u, Bytes{'C', 'a', 'n', 'o', 'n', 0}}, tiff.ShortTag(Orientation, 3)});
    // Byte 18 is the value field of the first entry: 8 bytes of header, 2 of entry count, then 8
    // of tag, type and count. This relies on the make being the first entry of a directory that
    // starts at byte 8.
    const Bytes valueOffsetPastTheEnd = patched(countPastTheEnd, 8 + 2 + 8, tiff.Word(0x7FFFFFF0u, 4));
    // IFD0's next pointer and the Exif IFD pointer both lead back to IFD0.
    const Bytes loop = patched(tiff.Build({tiff.ShortTag(Orientation, 6)}, {tiff.LongTag(0x8769, 8)}), 8 + 2 + 2 * 12,
                               tiff.Word(8, 4));
    // Bytes 4 to 7 of the header say where the first directory starts.
    const Bytes ifdPastTheEnd = patched(good, 4, tiff.Word(0xFFFFFF00u, 4));
    Bytes huge = good;
    // The readable block is still there in front of the zeros, so only its size can be the reason
    // to refuse it.
    huge.resize(MaxExifBytes + 1, 0);
    struct Case {
        const char* what;
        Bytes tiff;
        bool orientationReadable;
    };
    // The cut at 12 bytes keeps the header, the entry count and 2 of the 12 bytes of the first
    // entry. The cut at 8 leaves a header whose directory would start exactly at the end of the
    // block.
    const Case cases[] = {
        {"a count past the block", countPastTheEnd, true},
        {"a value offset past the block", valueOffsetPastTheEnd, true},
        {"directories that point at each other", loop, true},
        {"IFD0 past the block", ifdPastTheEnd, false},
        {"cut inside IFD0", Bytes(good.begin(), good.begin() + 12), false},
        {"the header alone", Bytes(good.begin(), good.begin() + 8), false},
        {"over the size cap", huge, false},
        {"noise", Bytes(300, 0xA5), false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same damage goes through both ways of unwrapping.
        for (const auto wrapping : {ExifBlock::Wrapping::BareTiff, ExifBlock::Wrapping::JpegApp1}) {
            const ExifBlock block{wrapping, wrapping == ExifBlock::Wrapping::JpegApp1 ? App1Payload(c.tiff) : c.tiff};
            const ExifFields fields = ReadExif(block);
            if (!c.orientationReadable) {
                EXPECT_EQ(fields.orientation, 1);
                EXPECT_EQ(fields.dateTaken, "");
            }
            // Holds for the readable rows too: the two with a make have its count or offset
            // spoiled, and the others have none.
            EXPECT_EQ(fields.make, "");
        }
    }
    // What the loop and the long count leave readable is read.
    EXPECT_EQ(ReadExif({ExifBlock::Wrapping::BareTiff, loop}).orientation, 6);
    // The orientation comes after the spoiled make in the directory, so a bad entry must be
    // skipped without giving up the entries behind it.
    EXPECT_EQ(ReadExif({ExifBlock::Wrapping::BareTiff, countPastTheEnd}).orientation, 3);
}

}  // namespace
