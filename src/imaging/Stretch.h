// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>

#include <vector>

// The plain stretch of the program: nearest neighbour, no filtering, every target pixel a copy of
// the source pixel under its centre.

// Stretches the whole source into rect of canvas; what falls outside the canvas is clipped.
// A Format_Grayscale8 source goes onto a 32-bit canvas directly; other formats that differ from
// the canvas's are converted first; throws std::bad_alloc when there is no memory for that.
void StretchDraw(QImage& canvas, const QRect& rect, const QImage& source);

// The source index under the centre of each target index in [first, first + count) of a stretch
// from `from` to `to` elements: the rows or columns a stretch takes, in order.
std::vector<int> StretchSourceIndices(int first, int count, int from, int to);
