// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>

// The sizes of a thumbnail of a w x h picture, whose longer side is brought to 88 pixels (also
// enlarging a smaller picture). Both rules divide by the larger of w / 88 and h / 88 as 64-bit
// floats; a picture without pixels gives 0 x 0.
namespace thumbnailsize {

constexpr int Box = 88;

// The tile's own drawing: each side rounded, halves to the even neighbour (176 x 133 gives 88 x 66).
QSize Rounded(int width, int height);

// The cache's rule for PNG and BMP pictures: each side truncated after an 80-bit division, so that
// a quotient landing just below a whole number loses one (800 x 600 gives 87 x 65).
QSize Truncated(int width, int height);

}  // namespace thumbnailsize
