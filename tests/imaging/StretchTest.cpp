// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/Stretch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A source whose every pixel tells where it came from: red and green are 10 times x and y.
QImage Numbered(int width, int height, QImage::Format format)
{
    // Painted as RGB32 and converted afterwards, so one setPixel loop serves any format asked for.
    // A channel holds 0 to 255, so x and y must stay at 25 or below; the largest source here is 10
    // wide, which gives at most 90.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(10 * x, 10 * y, 200));
    return image.convertToFormat(format);
}

// The inverse of Numbered: red 70 and green 30 give (7, 3). The division drops the remainder, so
// 10 to 19 all read as 1.
QPoint SourceOf(QRgb pixel)
{
    return {qRed(pixel) / 10, qGreen(pixel) / 10};
}

TEST(Stretch, TakesThePixelUnderEachTargetPixelsCentre)
{
    struct Case {
        int from;
        int to;
        std::vector<int> sources;
    };
    // Each entry follows from source = (2 * i + 1) * from / (2 * to), rounded down. For 10 -> 4
    // that is 10/8, 30/8, 50/8 and 70/8, hence 1, 3, 6, 8; for 2 -> 5 the centre of target pixel 2
    // falls exactly on the border at 1 and takes the right-hand pixel.
    const std::vector<Case> cases{
        {4, 2, {1, 3}},        {2, 5, {0, 0, 1, 1, 1}},       {3, 3, {0, 1, 2}}, {5, 1, {2}}, {1, 4, {0, 0, 0, 0}},
        {10, 4, {1, 3, 6, 8}}, {3, 7, {0, 0, 1, 1, 1, 2, 2}},
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "format " << format << ", " << c.from << " -> " << c.to);
            // The same mapping across and down.
            const QImage source = Numbered(c.from, c.from, format);
            // Created without a fill, so its pixels are undefined until StretchDraw has written
            // them.
            QImage canvas(c.to, c.to, format);
            StretchDraw(canvas, canvas.rect(), source);
            for (int y = 0; y < c.to; ++y)
                for (int x = 0; x < c.to; ++x)
                    ASSERT_EQ(SourceOf(canvas.pixel(x, y)), QPoint(c.sources[size_t(x)], c.sources[size_t(y)]))
                        << x << "," << y;
        }
    }
}

TEST(Stretch, ClipsToTheCanvasKeepingTheMapping)
{
    struct Case {
        QRect rect;
        QPoint canvasPixel;
        QPoint source;  // (-1, -1): left as it was
    };
    // A 4 x 2 source stretched to 8 x 4 pixels: every source pixel covers 2 x 2.
    const std::vector<Case> cases{
        {{-2, -1, 8, 4}, {0, 0}, {1, 0}}, {{-2, -1, 8, 4}, {3, 1}, {2, 1}}, {{3, 1, 8, 4}, {3, 1}, {0, 0}},
        {{3, 1, 8, 4}, {2, 1}, {-1, -1}}, {{3, 1, 8, 4}, {4, 1}, {0, 0}},   {{3, 1, 8, 4}, {5, 2}, {1, 0}},
    };
    // To check a case by hand, subtract the rectangle's corner and halve: canvas (3, 1) under a
    // corner of (-2, -1) is target pixel (5, 2), hence source (2, 1).
    const QImage source = Numbered(4, 2, QImage::Format_RGB32);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rect.x() << "," << c.rect.y() << " at " << c.canvasPixel.x() << ","
                                        << c.canvasPixel.y());
        QImage canvas(6, 3, QImage::Format_RGB32);
        // Numbered gives each pixel a blue of 200, so white can only be canvas that was not drawn
        // on.
        canvas.fill(qRgb(255, 255, 255));
        StretchDraw(canvas, c.rect, source);
        const QRgb pixel = canvas.pixel(c.canvasPixel);
        if (c.source.x() < 0)
            EXPECT_EQ(pixel, qRgb(255, 255, 255));
        else
            EXPECT_EQ(SourceOf(pixel), c.source);
    }
}

TEST(Stretch, KeepsEightBitAndOneBitPixelsAndSpreadsGrey)
{
    QImage grey(2, 1, QImage::Format_Grayscale8);
    grey.scanLine(0)[0] = 17;
    grey.scanLine(0)[1] = 230;
    QImage indexed(2, 1, QImage::Format_Indexed8);
    // The pixels use entries 2 and 1, so an index differs from its pixel's position and entry 0
    // must never show.
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9)});
    indexed.setPixel(0, 0, 2);
    indexed.setPixel(1, 0, 1);
    QImage mono(2, 1, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.setPixel(0, 0, 1);
    mono.setPixel(1, 0, 0);

    struct Case {
        const char* what;
        QImage source;
        QImage::Format canvasFormat;
        std::vector<QRgb> expected;
    };
    const std::vector<Case> cases{
        {"grey onto 32 bits", grey, QImage::Format_RGB32, {qRgb(17, 17, 17), qRgb(230, 230, 230), qRgb(230, 230, 230)}},
        {"grey onto grey",
         grey,
         QImage::Format_Grayscale8,
         {qRgb(17, 17, 17), qRgb(230, 230, 230), qRgb(230, 230, 230)}},
        {"indexed", indexed, QImage::Format_Indexed8, {qRgb(7, 8, 9), qRgb(4, 5, 6), qRgb(4, 5, 6)}},
        {"one bit", mono, QImage::Format_Mono, {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(0, 0, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage canvas(3, 2, c.canvasFormat);
        // pixel() looks an index up in the image's own table, so the canvas needs the source's
        // table for copied indexes to read as the expected colours.
        canvas.setColorTable(c.source.colorTable());
        StretchDraw(canvas, canvas.rect(), c.source);
        EXPECT_EQ(canvas.format(), c.canvasFormat);
        // Two pixels across three gives sources 0, 1, 1, and the single source row fills both
        // canvas rows.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(canvas.pixel(x, y), c.expected[size_t(x)]) << x << "," << y;
    }
}

}  // namespace
