// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What every use of libpng shares: its error handling, the reader set up with the program's
// transformations, and the drawing of the rows it delivers onto 32-bit pixels.

#include "imaging/ExifBlock.h"

#include <QColor>

#include <cstddef>
#include <cstdio>
#include <vector>

struct png_struct_def;
struct png_info_def;

namespace pnglibrary {

// The pixels as libpng delivers them after the transformations: samples of 8 or 16 bits (least
// significant byte first), grey (1 sample), grey and alpha (2), RGB (3) or RGBA (4), the alpha
// inverted so that 0 is opaque.
struct Layout {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int bytesPerPixel = 0;
    std::size_t rowBytes = 0;
    bool interlaced = false;
    // Bits per pixel as the file stores them, before any transformation.
    int storedBitsPerPixel = 0;
};

// The error and warning handlers of every read and write: an error jumps back to the setjmp of the
// function that drives the library (png_jmpbuf); texts are shown nowhere.
void JumpBack(png_struct_def* png, const char* message);
void IgnoreWarning(png_struct_def* png, const char* message);

// libpng's read structures, destroyed with this object.
class Reader {
public:
    Reader();
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // False when libpng could not make its structures.
    bool Made() const { return png != nullptr && info != nullptr; }

    png_struct_def* png = nullptr;
    png_info_def* info = nullptr;
};

// Reads the header from the stream and asks for the transformations: alpha inverted, palettes and
// grey below 8 bits expanded, a transparency chunk made a full alpha channel, one pixel a byte,
// 16-bit samples swapped, interlaced passes combined. Sides beyond 2^20 are refused; text and
// suggested-palette chunks are passed over unread, and other ancillary chunks beyond 1 MiB are
// dropped. To be called behind the caller's setjmp.
Layout StartRead(png_struct_def* png, png_info_def* info, std::FILE* stream);

// The first eXIf chunk read with the header (one before the pixels, within 1 MiB), as a bare
// TIFF block; a block of Wrapping::None when there is none. To be called behind the caller's
// setjmp, after StartRead.
void TakeExif(png_struct_def* png, png_info_def* info, ExifBlock& exif);

// One sample of a pixel as 8 bits.
inline int Sample8(const unsigned char* pixel, int index, bool sixteenBits)
{
    if (!sixteenBits) return pixel[index];
    const int value = pixel[2 * index] | (pixel[2 * index + 1] << 8);
    return (value * 255 + 32767) / 65535;
}

// A' is the inverted alpha: 0 opaque, 255 fully transparent.
inline int Blend(int source, int background, int invertedAlpha)
{
    return (invertedAlpha * background + (255 - invertedAlpha) * source) / 255;
}

// Draws pixels of a delivered row over out[0 .. count - 1]: out[i] takes the row's pixel
// column(i). A fully transparent pixel leaves what out held, a partly transparent one blends over
// it. Layouts other than 8- or 16-bit samples of 1 to 4 channels leave out as it is.
template <class Column>
void BlendRowOnto(const Layout& layout, const unsigned char* row, int count, Column column, QRgb* out)
{
    const bool sixteenBits = layout.bitDepth == 16;
    const int sampleBytes = sixteenBits ? 2 : 1;
    const int channels = layout.bytesPerPixel / sampleBytes;
    if ((layout.bitDepth != 8 && !sixteenBits) || channels < 1 || channels > 4) return;
    const bool hasAlpha = channels == 2 || channels == 4;
    const bool grey = channels <= 2;
    for (int i = 0; i < count; ++i) {
        const unsigned char* pixel = row + static_cast<std::size_t>(column(i)) * layout.bytesPerPixel;
        const int red = Sample8(pixel, 0, sixteenBits);
        const int green = grey ? red : Sample8(pixel, 1, sixteenBits);
        const int blue = grey ? red : Sample8(pixel, 2, sixteenBits);
        const int invertedAlpha = hasAlpha ? Sample8(pixel, channels - 1, sixteenBits) : 0;
        if (invertedAlpha == 0) {
            out[i] = qRgb(red, green, blue);
        } else if (invertedAlpha != 255) {
            const QRgb under = out[i];
            out[i] = qRgb(Blend(red, qRed(under), invertedAlpha), Blend(green, qGreen(under), invertedAlpha),
                          Blend(blue, qBlue(under), invertedAlpha));
        }
    }
}

}  // namespace pnglibrary
