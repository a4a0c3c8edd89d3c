// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/JpegHeader.h"

#include "ImagingTestSupport.h"
#include "common/JpegHeaderBytes.h"
#include "common/TestEnvironment.h"
#include "imaging/JpegEncoder.h"

#include <gtest/gtest.h>

#include <jerror.h>
#include <unistd.h>
#include <QImage>
#include <vector>

namespace {

using imagingtest::Bytes;
using testenv::ErrorOf;

// Checks ReadJpegHeader against files written on the spot, each test in a folder of its own so
// that none depends on another. The good files come from EncodeJpeg or are built as bare markers,
// and their size and grey flag must come back unchanged. The bad ones must throw, and ErrorOf
// turns the exception into text to compare with the exact message.
TEST(JpegHeader, GivesTheSizeFromTheHeaderAlone)
{
    const QString dir = testenv::NewFolder("jpegheader");
    struct Case {
        const char* name;
        std::string bytes;
        int width, height;
        bool grayscale;
    };
    QImage colour(30, 20, QImage::Format_RGB32);
    colour.fill(Qt::red);
    // Narrow and tall, so swapped sides would show, and 300 (0x012c) needs both bytes of the
    // height field.
    QImage grey(7, 300, QImage::Format_Grayscale8);
    grey.fill(128);
    const std::vector<Case> cases = {
        {"colour.jpg", EncodeJpeg(colour), 30, 20, false},
        {"grey.jpg", EncodeJpeg(grey), 7, 300, true},
        // Markers up to the first scan, without tables or picture data: nothing to decode.
        {"header.jpg", testenv::JpegHeaderBytes(20, 10, false, 60), 20, 10, false},
        // The widest libjpeg takes.
        {"wide.jpg", testenv::JpegHeaderBytes(65500, 3, true, 60), 65500, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir + "/" + c.name;
        testenv::WriteFile(path, c.bytes);
        const JpegHeader header = ReadJpegHeader(Bytes(path));
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
        EXPECT_EQ(header.grayscale, c.grayscale);
    }
}

TEST(JpegHeader, ReadsOnlyTheStartOfAHugeFile)
{
    // 3 GiB in all, sparse: a read of the whole file would take long or be refused outright.
    const QString path = testenv::NewFolder("jpegheader-huge") + "/huge.jpg";
    testenv::WriteFile(path, testenv::JpegHeaderBytes(4000, 3000, false, 60));
    // The shift is done in 64 bits because 3 << 30 is 3221225472, above the int limit of
    // 2147483647. truncate resizes only a file that exists, so the header is written first. If the
    // file can't grow the test ends here, since a small file would prove nothing.
    ASSERT_EQ(truncate(Bytes(path).c_str(), 3LL << 30), 0);
    const JpegHeader header = ReadJpegHeader(Bytes(path));
    EXPECT_EQ(header.width, 4000);
    EXPECT_EQ(header.height, 3000);
}

TEST(JpegHeader, ReportsFilesThatHoldNoHeader)
{
    const QString dir = testenv::NewFolder("jpegheader-bad");
    const std::string header = testenv::JpegHeaderBytes(20, 10, false, 60);
    struct Case {
        const char* what;
        std::string path;
        std::string error;
    };
    testenv::WriteFile(dir + "/empty.jpg", "");
    // The first byte is 0x89 where a JPEG starts with 0xff 0xd8, so libjpeg gives up before
    // looking for a size.
    testenv::WriteFile(dir + "/png.jpg", "\x89PNG\r\n\x1a\n" + std::string(40, '\0'));
    // Start of image, the comment and the frame: the file ends where the scan should begin.
    testenv::WriteFile(dir + "/cut.jpg", header.substr(0, 46));
    // The numbers are taken from jerror.h, so the expected texts follow the libjpeg the test is
    // built with.
    const std::string jpegError = "JPEG error #";
    const std::vector<Case> cases = {
        {"an empty file", Bytes(dir + "/empty.jpg"), jpegError + std::to_string(JERR_INPUT_EMPTY)},
        {"a PNG file", Bytes(dir + "/png.jpg"), jpegError + std::to_string(JERR_NO_SOI)},
        {"a header ending before its scan", Bytes(dir + "/cut.jpg"), jpegError + std::to_string(JERR_SOF_NO_SOS)},
        {"a missing file", Bytes(dir + "/missing.jpg"), "Error Opening File " + Bytes(dir + "/missing.jpg") + "!"},
        {"a folder", Bytes(dir), "Error Opening File " + Bytes(dir) + "!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorOf([&] { ReadJpegHeader(c.path); }), c.error);
    }
}

}  // namespace
