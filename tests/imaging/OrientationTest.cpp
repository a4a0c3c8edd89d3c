// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/Orientation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A picture of letters, one pixel each, row by row; the letter is kept in the blue channel (and
// as the grey value of a grey picture).
QImage Letters(const std::vector<std::string>& rows, QImage::Format format)
{
    QImage picture(int(rows[0].size()), int(rows.size()), format);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int letter = rows[std::size_t(y)][std::size_t(x)];
            if (format == QImage::Format_Grayscale8)
                picture.scanLine(y)[x] = uchar(letter);
            else
                picture.setPixel(x, y, qRgb(10, 20, letter));
        }
    return picture;
}

std::vector<std::string> LettersOf(const QImage& picture)
{
    std::vector<std::string> rows;
    for (int y = 0; y < picture.height(); ++y) {
        std::string row;
        for (int x = 0; x < picture.width(); ++x)
            row += char(picture.format() == QImage::Format_Grayscale8 ? picture.constScanLine(y)[x] : qBlue(picture.pixel(x, y)));
        rows.push_back(row);
    }
    return rows;
}

// Written out from the tag's meaning (where the stored first row and first column appear once the
// picture stands as it was taken), not from the code.
TEST(Orientation, EachOfTheEightStandsUpright)
{
    const std::vector<std::string> stored = {"abc", "def"};
    struct Case {
        int orientation;
        std::vector<std::string> upright;
    };
    const Case cases[] = {
        {1, {"abc", "def"}},
        {2, {"cba", "fed"}},                // mirrored left to right
        {3, {"fed", "cba"}},                // half a turn
        {4, {"def", "abc"}},                // mirrored top to bottom
        {5, {"ad", "be", "cf"}},            // first row down the left side, first column along the top
        {6, {"da", "eb", "fc"}},            // first row down the right side: a quarter turn clockwise
        {7, {"fc", "eb", "da"}},            // first row up the right side, first column along the bottom
        {8, {"cf", "be", "ad"}},            // first row up the left side: a quarter turn anticlockwise
        {0, {"abc", "def"}},                // no valid value: as taken
        {9, {"abc", "def"}},
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Grayscale8})
        for (const Case& c : cases) {
            const QImage turned = orientation::Turned(Letters(stored, format), c.orientation);
            EXPECT_EQ(LettersOf(turned), c.upright) << c.orientation << " in format " << format;
            EXPECT_EQ(turned.format(), format);
            EXPECT_EQ(turned.size(), orientation::Turned(QSize(3, 2), c.orientation)) << c.orientation;
        }
}

TEST(Orientation, SizesSwapForTheQuarterTurnsOnly)
{
    for (int value = -1; value <= 10; ++value) {
        const bool swaps = value >= 5 && value <= 8;
        EXPECT_EQ(orientation::SwapsSides(value), swaps) << value;
        EXPECT_EQ(orientation::Turned(QSize(4000, 3000), value), swaps ? QSize(3000, 4000) : QSize(4000, 3000)) << value;
        EXPECT_EQ(orientation::Normal(value), value >= 1 && value <= 8 ? value : 1) << value;
    }
}

}  // namespace
