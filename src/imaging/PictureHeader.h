// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/ExifBlock.h"
#include "imaging/PictureKind.h"

#include <string>

// What a picture file's header tells without its pixels being read, for the properties: the
// stored size, the bits per pixel the file keeps, and the EXIF that came with the header.
struct PictureHeader {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    ExifBlock exif;
};

// The header of a picture file of the kind its content gives (picturekind::OfFile). A JPEG gives no
// bits per pixel: what it holds is what its decoder makes. Nothing for a file that is no picture;
// throws as the kind's reader does for one it cannot read.
PictureHeader ReadPictureHeader(const std::string& fileName, picturekind::Kind kind);
