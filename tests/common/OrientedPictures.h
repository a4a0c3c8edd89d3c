// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/ExifBytes.h"
#include "common/FormatPictures.h"

#include <QImage>

#include <array>
#include <string>

// Pictures stored as a camera held them: four flat quadrants (red top left, green top right, blue
// bottom left, white bottom right, as stored) with a hand-made EXIF Orientation, and where each
// colour must stand once the picture is turned upright.
namespace orientedpictures {

inline exifbytes::Bytes OrientationTiff(int orientation)
{
    const exifbytes::Tiff tiff;
    return tiff.Build({tiff.ShortTag(exifbytes::Orientation, unsigned(orientation))});
}

// jpeg: the JPEG file's bytes (EncodeJpeg of quadrants::Picture, say).
inline std::string OrientedJpeg(const std::string& jpeg, int orientation)
{
    return exifbytes::WithApp1(jpeg, exifbytes::App1Payload(OrientationTiff(orientation)));
}

inline std::string OrientedPng(const QImage& picture, int orientation)
{
    return exifbytes::WithExifChunk(formatpictures::Encoded(picture, ".png").value(), OrientationTiff(orientation));
}

// The colours at the top left, top right, bottom left and bottom right of the upright picture, for
// orientations 1 to 8: from where the tag says the stored first row and column belong.
inline std::array<QRgb, 4> UprightCorners(int orientation)
{
    const QRgb r = qRgb(255, 0, 0), g = qRgb(0, 255, 0), b = qRgb(0, 0, 255), w = qRgb(255, 255, 255);
    switch (orientation) {
        case 2:
            return {g, r, w, b};
        case 3:
            return {w, b, g, r};
        case 4:
            return {b, w, r, g};
        case 5:
            return {r, b, g, w};
        case 6:
            return {b, r, w, g};
        case 7:
            return {w, g, b, r};
        case 8:
            return {g, w, r, b};
        default:
            return {r, g, b, w};
    }
}

// The picture's colours a quarter of the way in from each corner, each channel rounded to 0 or 255
// (JPEG's small errors aside), in the order of UprightCorners.
inline std::array<QRgb, 4> Corners(const QImage& picture)
{
    const auto at = [&](int x, int y) {
        const QRgb pixel = picture.pixel(x, y);
        const auto flat = [](int channel) { return channel >= 128 ? 255 : 0; };
        return qRgb(flat(qRed(pixel)), flat(qGreen(pixel)), flat(qBlue(pixel)));
    };
    const int left = picture.width() / 4, right = picture.width() * 3 / 4;
    const int top = picture.height() / 4, bottom = picture.height() * 3 / 4;
    return {at(left, top), at(right, top), at(left, bottom), at(right, bottom)};
}

}  // namespace orientedpictures
