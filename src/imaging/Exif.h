// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/ExifBlock.h"

#include <string>

// What the program takes from a picture's EXIF. The camera data is written in the slide list's own
// field forms, so that the overlay shows it by the same rules whether it came from the list or
// from the file; a field the picture does not give, or gives damaged, is empty.
struct ExifFields {
    // The block held EXIF that could be read.
    bool present = false;
    // The turn the picture still needs, 1 to 8 as the TIFF Orientation tag counts them; a missing
    // tag, 0, a value above 8 or one of the wrong type counts as 1 (upright). Always 1 for a HEIF
    // item: libheif turns those pictures by their own boxes, and phones write both, so applying
    // the tag as well would turn them twice.
    int orientation = 1;
    std::string dateTaken;      // DateTimeOriginal, else DateTimeDigitized: "2001:07:14 10:22:33"
    std::string exposureTime;   // seconds: "1/250" below a quarter second, else "0.5", "2"
    std::string aperture;       // the f-number: "8", "5.6"
    std::string focalLength35;  // FocalLengthIn35mmFilm in millimetres: "50"
    // For the properties only.
    std::string make;
    std::string model;
    std::string isoSpeed;     // "200"
    std::string focalLength;  // the lens's own, in millimetres: "6.1"
};

// Blocks larger than this are not read: no camera writes one, and a crafted one would only cost time.
constexpr std::size_t MaxExifBytes = 1 << 20;

// Reads the block over libexif. Damaged or hostile data (offsets and counts past the block, loops
// between directories, zero denominators, empty or zero dates, a HEIF offset outside its item, a
// block over MaxExifBytes) gives no value for what it damages, never an error.
ExifFields ReadExif(const ExifBlock& block);

// The block's orientation (see ExifFields::orientation); 1 when there is none.
int ExifOrientation(const ExifBlock& block);
