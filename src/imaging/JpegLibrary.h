// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// libjpeg's API and the error handling every use of it shares. A fatal error jumps back to the
// setjmp of the function that drives the library, so that function may hold nothing with a
// destructor; warnings and trace messages are dropped.

#include <QtGlobal>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

// QImage's 32-bit pixels as libjpeg names them: blue, green, red, pad in memory on little-endian.
// libjpeg reads and writes them directly.
constexpr J_COLOR_SPACE QImageColourSpace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

struct JpegErrorManager {
    jpeg_error_mgr library;  // first, so libjpeg's pointer to it is one to the whole
    std::jmp_buf jump;
};

// Sets the manager up; the result goes into the library structure's err field.
jpeg_error_mgr* InitJpegErrors(JpegErrorManager& manager);

// A decompressor's state with its error manager set up, held by the caller of the function that
// runs setjmp (that function's frame may hold nothing with a destructor).
struct JpegDecompressor {
    JpegDecompressor() : info{}, errors{} { info.err = InitJpegErrors(errors); }
    JpegDecompressor(const JpegDecompressor&) = delete;
    JpegDecompressor& operator=(const JpegDecompressor&) = delete;

    jpeg_decompress_struct info;
    JpegErrorManager errors;
};

// The text of a fatal libjpeg error: "JPEG error #<message code>".
std::string JpegErrorText(int messageCode);

struct JpegHeader;
// Asks the library to keep the APP1 segments it meets while reading the header, so that EXIF comes
// with the read of the picture itself. Before jpeg_read_header.
void SaveExifMarkers(jpeg_decompress_struct& info);
// What the header that info has read tells (see JpegHeader.h), its EXIF included but not the
// coefficient bytes, into header (filled in place: its callers run behind setjmp, where no
// temporary should live).
void TakeHeader(const jpeg_decompress_struct& info, JpegHeader& header);

// Most memory libjpeg may take for its own buffers of one picture; beyond it the library fails with
// JERR_NO_BACKING_STORE. A progressive or multi-scan file asks for the coefficients of the whole
// picture at once, whatever the scale: 2 bytes per sample, 6 a pixel with full-size colour planes.
// This takes an 80-megapixel picture of that kind (twice that with the usual half-size colour
// planes); with the bitmap decoded beside it a load stays under 600 MB.
constexpr long JpegLibraryMemoryLimit = 480L << 20;
