// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How a picture of w x h pixels fits a box.
struct TFit {
    // The larger of w / box width and h / box height, as a 32-bit float; never below 1.0 when the
    // picture keeps its own size.
    float ratio = 0.0f;
    // Smaller than the box in both directions (ratio below 1.0 before keeping the size).
    bool smallerThanBox = false;
    // round(w / ratio) x round(h / ratio), halves to even; a side below 1 becomes 1.
    int width = 0;
    int height = 0;
    // JPEG decoding scale denominator for the ratio: 1, 2, 4 or 8.
    int scale = 1;
};

// enlarge: a picture smaller than the box grows until it touches it; otherwise it keeps its size.
// A box side of 0 or less counts as 0 (the picture fits it at 1 x 1 pixel, or keeps its size).
TFit FitToBox(int width, int height, int boxWidth, int boxHeight, bool enlarge);
