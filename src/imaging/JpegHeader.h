// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/ExifBlock.h"

#include <array>
#include <cstdint>
#include <string>

// What a JPEG file's header tells, read without the rest of the file: a file of any size costs
// only the bytes up to its first scan.
struct JpegHeader {
    int width = 0;
    int height = 0;
    bool grayscale = false;
    bool progressive = false;
    // What a progressive picture holds of its coefficients while it is decoded at 1/2^i: every
    // coefficient of the whole picture, or at the scales a reduced decode serves only those it
    // reads (see TReducedProgressive). 0 for a baseline picture. Told by ReadJpegHeader alone.
    std::array<std::int64_t, 4> coefficientBytes{};
    // The first APP1 segment that holds EXIF, read with the header (see SaveExifMarkers).
    ExifBlock exif;
};

// Throws Exception("Error Opening File <name>!") when the file cannot be opened, or
// "JPEG error #N" for a header libjpeg rejects.
JpegHeader ReadJpegHeader(const std::string& fileName);
