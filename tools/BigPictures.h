// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Pictures of a huge declared or real size, made cheaply: a few kilobytes of JPEG whose frame
// header claims billions of pixels, and PNG files written row by row so that even a gigabyte of
// pixels is never held. For the tests and the benchmarks.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <png.h>

namespace bigpictures {

// The data with its first frame header (baseline or progressive) set to width x height; the data
// unchanged when it has no such header.
inline std::string WithFrameSize(std::string jpeg, int width, int height)
{
    std::size_t frame = jpeg.find("\xff\xc0");
    if (frame == std::string::npos) frame = jpeg.find("\xff\xc2");
    if (frame == std::string::npos || frame + 9 > jpeg.size()) return jpeg;
    // Marker (2), length (2), precision (1), then height and width, most significant byte first.
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xff);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xff);
    return jpeg;
}

// Writes an 8-bit PNG of the colour type (PNG_COLOR_TYPE_*) row by row, fillRow(y, row) giving
// each row's bytes (they start zeroed); fast compression. False when the file cannot be written.
inline bool WritePngByRows(const std::string& path, int width, int height, int colourType,
                           const std::function<void(int y, std::vector<png_byte>& row)>& fillRow)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row;
    bool written = false;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_compression_level(png, 1);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colourType,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        png_write_info(png, info);
        row.assign(png_get_rowbytes(png, info), 0);
        for (int y = 0; y < height; ++y) {
            fillRow(y, row);
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && written;
}

}  // namespace bigpictures
