// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/ThumbnailSize.h"

#include <cmath>

namespace thumbnailsize {

namespace {

// The larger of the two ratios, each rounded to a 64-bit float first.
double Ratio(int width, int height)
{
    const double across = width / double(Box);
    const double down = height / double(Box);
    return down > across ? down : across;
}

}  // namespace

QSize Rounded(int width, int height)
{
    if (width <= 0 || height <= 0) return {0, 0};
    const double ratio = Ratio(width, height);
    // nearbyint keeps the default rounding mode: to nearest, halves to even.
    return {int(std::nearbyint(width / ratio)), int(std::nearbyint(height / ratio))};
}

QSize Truncated(int width, int height)
{
    if (width <= 0 || height <= 0) return {0, 0};
    // The ratio stays the 64-bit value; only the division is carried out in extended precision.
    const long double ratio = Ratio(width, height);
    return {int(width / ratio), int(height / ratio)};
}

}  // namespace thumbnailsize
