#pragma once

#include <QImage>
#include <QRect>

// The plain stretch of the program: nearest neighbour, no filtering, every target pixel a copy of
// the source pixel under its centre.

// Stretches the whole source into rect of canvas; what falls outside the canvas is clipped.
// A Format_Grayscale8 source goes onto a 32-bit canvas directly; other formats that differ from
// the canvas's are converted first.
void StretchDraw(QImage& canvas, const QRect& rect, const QImage& source);
