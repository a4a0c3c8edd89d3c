// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/Orientation.h"

#include <QTransform>

#include <new>

namespace orientation {

// Turns a picture upright by its orientation value. Both Turned overloads and SwapsSides pass the
// value through Normal first, so one outside 1 to 8 leaves size and pixels unchanged. The size
// overload swaps the sides for 5 to 8, matching the quarter turn the image overload makes for
// them.
int Normal(int orientation)
{
    return orientation >= 1 && orientation <= 8 ? orientation : 1;
}

bool SwapsSides(int orientation)
{
    return Normal(orientation) >= 5;
}

QSize Turned(QSize size, int orientation)
{
    return SwapsSides(orientation) ? size.transposed() : size;
}

QImage Turned(const QImage& picture, int orientation)
{
    const int value = Normal(orientation);
    if (value == 1 || picture.isNull()) return picture;
    // Qt's quarter turns and mirrors move whole rows and blocks of pixels; no pixel is resampled.
    const auto quarter = [&](qreal degrees) { return picture.transformed(QTransform().rotate(degrees)); };
    QImage turned;
    switch (value) {
        case 2:
            turned = picture.mirrored(true, false);
            break;
        case 3:
            turned = picture.mirrored(true, true);
            break;
        case 4:
            turned = picture.mirrored(false, true);
            break;
        case 5:
            // Clockwise first, then left to right: pixel (x, y) ends at (y, x), a flip about the
            // main diagonal.
            turned = quarter(90).mirrored(true, false);
            break;
        case 6:
            turned = quarter(90);
            break;
        case 7:
            turned = quarter(90).mirrored(false, true);
            break;
        default:
            turned = quarter(270);
            break;
    }
    // A null input has already returned above, so a null result here means the copy could not be
    // allocated.
    if (turned.isNull()) throw std::bad_alloc();
    return turned;
}

}  // namespace orientation
