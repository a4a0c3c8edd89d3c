// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>

// Pixel kernels of the resampler over 8-bit blue-green-red-alpha pixels, the memory order of
// QImage::Format_RGB32 and Format_ARGB32. The four bytes of a pixel are treated alike.
namespace kernels {

// Rows of 4-byte pixels, `stride` bytes apart. A negative stride walks a top-down QImage from its
// bottom row up, so that row 0 is the picture's bottom row.
struct PixelRows {
    std::uint8_t* bits = nullptr;  // first pixel of row 0
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;

    std::uint8_t* Row(int y) const { return bits + y * stride; }
};

struct ConstPixelRows {
    const std::uint8_t* bits = nullptr;
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;

    ConstPixelRows() = default;
    ConstPixelRows(const std::uint8_t* rowZero, std::ptrdiff_t rowStride, int columns, int rows)
        : bits(rowZero), stride(rowStride), width(columns), height(rows)
    {
    }
    ConstPixelRows(const PixelRows& rows)  // NOLINT: a writable picture reads as well
        : bits(rows.bits), stride(rows.stride), width(rows.width), height(rows.height)
    {
    }

    const std::uint8_t* Row(int y) const { return bits + y * stride; }
};

// The region a kernel works on: columns 0 .. width - 1 of rows 0 .. height - 1. It is clipped to
// the pictures it is applied to. Source and destination must be different pictures.
struct Region {
    int width = 0;
    int height = 0;
};

// 3 x 3 Gaussian smoothing, weights 1 2 1 / 2 4 2 / 1 2 1, divided by 16 and rounded to nearest.
// Neighbours outside the region repeat the region's edge pixels, so nothing outside it is read.
void Gaussian3x3(ConstPixelRows source, PixelRows destination, Region region);

// 3 x 3 sharpening, weights -1 -1 -1 / -1 16 -1 / -1 -1 -1, divided by 8, rounded to nearest
// and clamped to 0 .. 255. Edges are repeated as for the Gaussian.
void Sharpen3x3(ConstPixelRows source, PixelRows destination, Region region);

// Size of the region reduced by xDst / xSrc across and yDst / ySrc down (truncated).
Region DecimatedRegion(Region region, int xDst, int xSrc, int yDst, int ySrc);

// Resizes the source's region by the fractions with linear interpolation into the destination's
// DecimatedRegion, starting at row 0 and column 0. Pixel centres are mapped onto each other, and
// positions beyond the region's last row or column take its edge pixels. Fractions that are not
// positive leave the destination as it is.
void Decimate(ConstPixelRows source, PixelRows destination, Region region, int xDst, int xSrc, int yDst, int ySrc);

}  // namespace kernels
