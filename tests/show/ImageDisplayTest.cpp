// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/ImageDisplay.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// The display as it paints itself.
QImage Rendered(TImageDisplay& display)
{
    QImage shot(display.size(), QImage::Format_RGB32);
    // White goes in first, so a part the display leaves unpainted comes out white and not as the
    // black the tests expect around a picture.
    shot.fill(Qt::white);
    display.render(&shot);
    return shot;
}

// The free space is halved and rounded down: a picture 6 wide on a display 21 wide has 15 pixels
// free and starts at 7. The rectangle holds the part that lands on the display, so a cropped
// picture starts at 0.
struct CentreCase {
    const char* what;
    QSize display;
    QSize picture;
    QRect expected;  // where the picture's pixels land on the display
};

TEST(ImageDisplay, PaintsThePictureCentredAtItsOwnSizeOnBlack)
{
    const std::vector<CentreCase> cases = {
        {"smaller both ways", {20, 10}, {6, 4}, {7, 3, 6, 4}},
        {"odd margins round down on the left and top", {21, 11}, {6, 4}, {7, 3, 6, 4}},
        {"exactly the display's size", {12, 8}, {12, 8}, {0, 0, 12, 8}},
        {"wider than the display: cropped around its centre", {10, 10}, {30, 4}, {0, 3, 10, 4}},
    };
    for (const CentreCase& c : cases) {
        SCOPED_TRACE(c.what);
        TImageDisplay display;
        display.resize(c.display);
        // Every pixel a colour of its own, so a shifted or scaled picture shows.
        QImage picture(c.picture, QImage::Format_RGB32);
        for (int x = 0; x < picture.width(); ++x)
            for (int y = 0; y < picture.height(); ++y) picture.setPixel(x, y, qRgb(10 + x * 8, 200, 10 + y * 8));
        display.SetPicture(picture);
        const QImage shot = Rendered(display);
        // The origin may lie off the display: a picture 30 wide on a display 10 wide starts at (10
        // - 30) / 2 = -10, so display column 0 is compared with picture column 10.
        const QPoint origin = display.PictureArea().topLeft().toPoint();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb expected =
                    c.expected.contains(x, y) ? picture.pixel(x - origin.x(), y - origin.y()) : qRgb(0, 0, 0);
                ASSERT_EQ(shot.pixel(x, y), expected) << "at " << x << "," << y;
            }
    }
}

TEST(ImageDisplay, ClearedDisplayIsBlackAndForgetsItsEntry)
{
    TImageDisplay display;
    display.resize(8, 6);
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The red picture covers all 8 by 6 pixels, so anything Clear left behind would differ from
    // black.
    display.SetPicture(picture);
    display.Hint = "/photos/a.jpg;note";
    display.Clear();
    EXPECT_TRUE(display.Hint.empty());
    QImage black(8, 6, QImage::Format_RGB32);
    black.fill(Qt::black);
    EXPECT_EQ(Rendered(display), black);
}

}  // namespace
