// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/PropertiesText.h"

#include <gtest/gtest.h>

#include <QTimeZone>
#include <vector>

namespace {

const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

TEST(PropertiesText, SizeInBytesKilobytesOrMegabytes)
{
    struct Case {
        int64_t bytes;
        QLocale locale;
        QString text;
    };
    const std::vector<Case> cases = {
        {0, English, "0 bytes"},
        {1024, English, "1,024 bytes"},
        {1025, English, "1 KB (1,025 bytes)"},
        {12800, English, "12 KB (12,800 bytes)"},
        {1048576, English, "1024 KB (1,048,576 bytes)"},
        {1048577, English, "1 MB (1,048,577 bytes)"},
        // The whole megabytes carry no separator, the bytes the user's.
        {1572864000, English, "1500 MB (1,572,864,000 bytes)"},
        {12800, German, "12 KB (12.800 bytes)"},
        // Beyond 32 bits.
        {3221225472, English, "3072 MB (3,221,225,472 bytes)"},
        {5LL << 30, English, "5120 MB (5,368,709,120 bytes)"},
    };
    for (const Case& c : cases) EXPECT_EQ(properties::SizeText(c.bytes, c.locale), c.text) << c.bytes;
}

TEST(PropertiesText, ModifiedInTheLocalesLongDateAndTime)
{
    const QDateTime time(QDate(2001, 7, 14), QTime(22, 5, 9), QTimeZone::utc());
    EXPECT_EQ(properties::ModifiedText(time, English), "Saturday, July 14, 2001 10:05:09 PM UTC");
    EXPECT_EQ(properties::ModifiedText(time, German), "Samstag, 14. Juli 2001 22:05:09 UTC");
}

TEST(PropertiesText, DisplayAndSourceBits)
{
    struct Case {
        int depth, display, source;
    };
    const std::vector<Case> cases = {
        {1, 0, 8}, {4, 0, 8}, {8, 8, 8}, {15, 15, 24}, {16, 16, 24}, {24, 24, 24}, {30, 0, 24}, {32, 32, 24},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(properties::DisplayBits(c.depth), c.display) << c.depth;
        EXPECT_EQ(properties::JpegOutputBits(c.depth), c.source) << c.depth;
    }
}

TEST(PropertiesText, ImageBytesAndCompression)
{
    struct Case {
        int64_t width, height;
        int bits;
        int64_t fileBytes;
        int64_t imageBytes;
        QLocale locale;
        QString compression;
    };
    const std::vector<Case> cases = {
        {20, 10, 24, 60, 600, English, "10.00:1"},
        {20, 10, 8, 60, 200, English, "3.33:1"},
        {20, 10, 8, 60, 200, German, "3,33:1"},
        // More bytes than 32 bits hold; the ratio in the locale's thousands.
        {40000, 40000, 24, 1000, 4800000000, English, "4,800,000.00:1"},
        // An odd number of bits per line rounds down once, over the whole picture.
        {3, 1, 7, 1, 2, English, "2.00:1"},
        {20, 10, 24, 0, 600, English, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " x " + std::to_string(c.bits));
        const int64_t bytes = properties::ImageBytes(c.width, c.height, c.bits);
        EXPECT_EQ(bytes, c.imageBytes);
        EXPECT_EQ(properties::CompressionText(bytes, c.fileBytes, c.locale), c.compression);
    }
}

}  // namespace
