// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/JpegHeader.h"

#include "imaging/JpegLibrary.h"
#include "platform/Exception.h"

#include <cstdio>

namespace {

// false on a fatal library error. Behind setjmp: nothing with a destructor may live here.
bool ReadWithLibrary(JpegDecompressor* reader, std::FILE* file, JpegHeader* header)
{
    if (setjmp(reader->errors.jump)) {
        jpeg_destroy_decompress(&reader->info);
        return false;
    }
    jpeg_create_decompress(&reader->info);
    jpeg_stdio_src(&reader->info, file);
    jpeg_read_header(&reader->info, TRUE);
    *header = HeaderOf(reader->info);
    jpeg_destroy_decompress(&reader->info);
    return true;
}

}  // namespace

JpegHeader HeaderOf(const jpeg_decompress_struct& info)
{
    JpegHeader header;
    header.width = static_cast<int>(info.image_width);
    header.height = static_cast<int>(info.image_height);
    header.grayscale = info.jpeg_color_space == JCS_GRAYSCALE;
    if (info.progressive_mode) {
        // The library keeps each component's blocks, rounded up to whole sampling units.
        for (int c = 0; c < info.num_components; ++c) {
            const jpeg_component_info& component = info.comp_info[c];
            const auto roundUp = [](std::int64_t value, std::int64_t unit) { return (value + unit - 1) / unit * unit; };
            header.coefficientBytes += roundUp(component.width_in_blocks, component.h_samp_factor) *
                                       roundUp(component.height_in_blocks, component.v_samp_factor) *
                                       std::int64_t(sizeof(JBLOCK));
        }
    }
    return header;
}

JpegHeader ReadJpegHeader(const std::string& fileName)
{
    long long size = 0;
    const JpegFile file = OpenJpegFile(fileName, size);
    JpegDecompressor reader;
    JpegHeader header;
    if (!ReadWithLibrary(&reader, file.get(), &header)) throw Exception(JpegErrorText(reader.errors.library.msg_code));
    return header;
}
