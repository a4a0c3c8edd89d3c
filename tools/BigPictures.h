#pragma once

// Pictures of a huge declared or real size, made cheaply: a few kilobytes of JPEG whose frame
// header claims billions of pixels, a progressive JPEG, and PNG files written row by row so that
// even a gigabyte of pixels is never held. For the tests and the benchmarks.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>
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

// A JPEG encoded by libjpeg in memory: configure(info) runs after the defaults are set, and
// fillRow(y, row) gives each row's samples (width x components, starting zeroed).
inline std::string EncodeWithLibjpeg(int width, int height, int components, J_COLOR_SPACE colourSpace,
                                     const std::function<void(jpeg_compress_struct& info)>& configure,
                                     const std::function<void(int y, std::vector<JSAMPLE>& row)>& fillRow)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* block = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &block, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = colourSpace;
    jpeg_set_defaults(&info);
    configure(info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * static_cast<std::size_t>(components), 0);
    while (info.next_scanline < info.image_height) {
        fillRow(static_cast<int>(info.next_scanline), row);
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string data(reinterpret_cast<const char*>(block), size);
    std::free(block);
    return data;
}

// A colour JPEG in libjpeg's progressive scans, by default 16 x 16 mid-grey; sample(x, y, channel)
// gives other pixels. fullColourPlanes keeps the colour planes at full size (4:4:4) instead of
// halving them both ways.
inline std::string ProgressiveJpeg(bool fullColourPlanes, int width = 16, int height = 16,
                                   const std::function<JSAMPLE(int x, int y, int channel)>& sample = {})
{
    return EncodeWithLibjpeg(
        width, height, 3, JCS_RGB,
        [&](jpeg_compress_struct& info) {
            if (fullColourPlanes)
                for (int c = 0; c < 3; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
            jpeg_simple_progression(&info);
        },
        [&](int y, std::vector<JSAMPLE>& row) {
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c)
                    row[static_cast<std::size_t>(x * 3 + c)] = sample ? sample(x, y, c) : JSAMPLE(128);
        });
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
