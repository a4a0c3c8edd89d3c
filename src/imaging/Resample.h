// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How TJPEGImageEx::Resample turns a decoded picture of w x h pixels into the fitted W x H.
struct TResamplePlan {
    // Passes of smoothing and halving before the final reduction: none while
    // k = round(sqrt((w * h) / (W * H))) is 2 or less, one more for each time k halves beyond.
    int halvings = 0;
    // The picture's size once halved (w x h when there are no passes).
    int halvedWidth = 0;
    int halvedHeight = 0;
    // 1 when the final reduction shrinks the height by more than 1.5 times: the result is then
    // drawn one pixel left of and below the picture's top-left corner.
    int shift = 0;
};

// One halving of a side; a side of 1 stays 1 so that a very thin picture never vanishes.
int HalvedSide(int side);

// Sides of 0 or less give the empty plan (no passes, no shift, 0 x 0).
TResamplePlan PlanResample(int decodedWidth, int decodedHeight, int fittedWidth, int fittedHeight);
