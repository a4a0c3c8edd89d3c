// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/ExifBlock.h"

// What a picture file's header tells without its pixels being read, for the properties: the
// stored size, the bits per pixel the file keeps, and the EXIF that came with the header.
struct PictureHeader {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    ExifBlock exif;
};
