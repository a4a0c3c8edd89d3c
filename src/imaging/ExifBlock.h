// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

// An EXIF block as a decoder found it in its own read of a picture, before anything in it is
// parsed. Each container wraps the TIFF structure its own way; the EXIF reader normalises them,
// so no decoder ever opens its file a second time for camera data.
struct ExifBlock {
    enum class Wrapping {
        None,     // the picture holds no EXIF
        JpegApp1, // a JPEG APP1 payload that starts "Exif\0\0"
        BareTiff, // PNG's eXIf chunk, WebP's EXIF chunk: the TIFF header itself
        HeifItem, // HEIF's Exif item: a 4-byte big-endian offset to the TIFF header, then the data
    };
    Wrapping wrapping = Wrapping::None;
    std::vector<unsigned char> bytes;
};
