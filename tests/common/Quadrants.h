// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <cstddef>
#include <vector>

// The four flat quadrants most test pictures are made of (red top left, green top right, blue
// bottom left, white bottom right), looked at a quarter of the way in from each corner.
namespace quadrants {

// The picture itself, each side split at its middle (the odd pixel to the right and bottom).
inline QImage Picture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            picture.setPixel(
                x, y,
                bottom ? (right ? qRgb(255, 255, 255) : qRgb(0, 0, 255)) : (right ? qRgb(0, 255, 0) : qRgb(255, 0, 0)));
        }
    return picture;
}

// The picture's colours there: top left, top right, bottom left, bottom right.
inline std::vector<QRgb> QuadrantCentres(const QImage& picture)
{
    const int w = picture.width();
    const int h = picture.height();
    return {picture.pixel(w / 4, h / 4), picture.pixel(3 * w / 4, h / 4), picture.pixel(w / 4, 3 * h / 4),
            picture.pixel(3 * w / 4, 3 * h / 4)};
}

inline void ExpectNear(QRgb actual, QRgb expected, int tolerance)
{
    EXPECT_NEAR(qRed(actual), qRed(expected), tolerance);
    EXPECT_NEAR(qGreen(actual), qGreen(expected), tolerance);
    EXPECT_NEAR(qBlue(actual), qBlue(expected), tolerance);
}

// Each quadrant of its colour, every channel within tolerance.
inline void ExpectQuadrants(const QImage& picture, int tolerance)
{
    const std::vector<QRgb> centres = QuadrantCentres(picture);
    const std::vector<QRgb> expected{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(centres[i], expected[i], tolerance);
    }
}

}  // namespace quadrants
