// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QSize>

// Turning a picture as its camera held it, by the eight values of the EXIF Orientation tag (1
// upright, 2 mirrored, 3 half a turn, 4 mirrored top to bottom, 5 to 8 the same with the sides
// swapped: 6 is a quarter turn clockwise, 8 one anticlockwise). Any other value counts as 1.
// Format-agnostic: every reader decodes and fits in the file's own orientation and turns the small
// fitted result last, so a picture is never turned at its full size.
namespace orientation {

// The value as one of the eight: 0, above 8 or below 0 gives 1.
int Normal(int orientation);

// 5 to 8: the turned picture's width is the stored height.
bool SwapsSides(int orientation);

// The size of a picture once turned; applied to a turned size it gives the stored one back.
QSize Turned(QSize size, int orientation);

// The size to fit a stored picture to when the fit is decided on the turned picture: fit(turned
// size), given back in the stored orientation, so that the picture turned after fitting has it.
template <class Fit>
QSize FitTurned(QSize stored, int orientation, Fit fit)
{
    return Turned(QSize(fit(Turned(stored, orientation))), orientation);
}

// The picture turned upright, in its own format (any format of 8 bits or more per pixel); the
// picture itself for 1. Throws std::bad_alloc when there is no memory for the turned copy.
QImage Turned(const QImage& picture, int orientation);

}  // namespace orientation
