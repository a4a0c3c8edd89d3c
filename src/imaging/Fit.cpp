// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/Fit.h"

#include <climits>
#include <cmath>
#include <limits>

namespace {

// side / box in extended precision, kept as a 32-bit float; an empty box takes no picture.
float Ratio(int side, int box)
{
    if (box <= 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(static_cast<long double>(side) / static_cast<long double>(box));
}

// round(side / ratio) in extended precision, exact halves to even (the default rounding mode);
// never below 1, never beyond int.
int FittedSide(int side, float ratio)
{
    const long double fitted = std::nearbyint(static_cast<long double>(side) / static_cast<long double>(ratio));
    if (!(fitted >= 1.0L)) return 1;
    if (fitted >= static_cast<long double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(fitted);
}

// The coarsest scale that still decodes at least the fitted size: the ratio truncated to 0..1,
// 2..3, 4..7 or 8 and more.
int DecodingScale(float ratio)
{
    if (ratio < 2.0f) return 1;
    if (ratio < 4.0f) return 2;
    if (ratio < 8.0f) return 4;
    return 8;
}

}  // namespace

TFit FitToBox(int width, int height, int boxWidth, int boxHeight, bool enlarge)
{
    TFit fit;
    const float rw = Ratio(width, boxWidth);
    const float rh = Ratio(height, boxHeight);
    fit.ratio = rh > rw ? rh : rw;
    fit.smallerThanBox = fit.ratio < 1.0f;
    if (!enlarge && fit.smallerThanBox) fit.ratio = 1.0f;
    fit.width = FittedSide(width, fit.ratio);
    fit.height = FittedSide(height, fit.ratio);
    fit.scale = DecodingScale(fit.ratio);
    return fit;
}
