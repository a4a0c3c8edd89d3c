// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/JpegHeader.h"

#include "imaging/JpegLibrary.h"
#include "imaging/PictureFile.h"
#include "imaging/ReducedProgressive.h"
#include "platform/Exception.h"

#include <cstdio>
#include <cstring>

namespace {

// false on a fatal library error. Behind setjmp: nothing with a destructor may live here.
bool ReadWithLibrary(JpegDecompressor* reader, std::FILE* file, long long fileBytes, JpegHeader* header)
{
    if (setjmp(reader->errors.jump)) {
        jpeg_destroy_decompress(&reader->info);
        return false;
    }
    jpeg_create_decompress(&reader->info);
    jpeg_stdio_src(&reader->info, file);
    SaveExifMarkers(reader->info);
    jpeg_read_header(&reader->info, TRUE);
    TakeHeader(reader->info, fileBytes, *header);
    jpeg_destroy_decompress(&reader->info);
    return true;
}

}  // namespace

void SaveExifMarkers(jpeg_decompress_struct& info)
{
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
}

void TakeHeader(jpeg_decompress_struct& info, long long fileBytes, JpegHeader& header)
{
    header.width = static_cast<int>(info.image_width);
    header.height = static_cast<int>(info.image_height);
    header.grayscale = info.jpeg_color_space == JCS_GRAYSCALE;
    if (info.progressive_mode) {
        // The library keeps each component's blocks, rounded up to whole sampling units.
        std::int64_t whole = 0;
        for (int c = 0; c < info.num_components; ++c) {
            const jpeg_component_info& component = info.comp_info[c];
            const auto roundUp = [](std::int64_t value, std::int64_t unit) { return (value + unit - 1) / unit * unit; };
            whole += roundUp(component.width_in_blocks, component.h_samp_factor) *
                     roundUp(component.height_in_blocks, component.v_samp_factor) * std::int64_t(sizeof(JBLOCK));
        }
        for (size_t i = 0; i < header.coefficientBytes.size(); ++i) {
            info.scale_num = 1;
            info.scale_denom = 1u << i;
            jpeg_calc_output_dimensions(&info);
            header.coefficientBytes[i] = TReducedProgressive::Bytes(info, fileBytes).value_or(whole);
        }
    }
    // The first APP1 that starts "Exif\0\0"; XMP and others share the marker, later EXIF is ignored.
    static constexpr unsigned char ExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker != nullptr; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1 || marker->data_length < sizeof ExifHeader ||
            std::memcmp(marker->data, ExifHeader, sizeof ExifHeader) != 0)
            continue;
        header.exif.wrapping = ExifBlock::Wrapping::JpegApp1;
        header.exif.bytes.assign(marker->data, marker->data + marker->data_length);
        break;
    }
}

JpegHeader ReadJpegHeader(const std::string& fileName)
{
    long long size = 0;
    const PictureFile file = OpenPictureFile(fileName, size);
    JpegDecompressor reader;
    JpegHeader header;
    if (!ReadWithLibrary(&reader, file.get(), size, &header)) throw Exception(JpegErrorText(reader.errors.library.msg_code));
    return header;
}
