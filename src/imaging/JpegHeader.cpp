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
    // Has to come before jpeg_read_header, which drops APP1 segments it was not told to keep.
    SaveExifMarkers(reader->info);
    jpeg_read_header(&reader->info, TRUE);
    // Copies what it needs, since the marker list is freed with the decompressor.
    TakeHeader(reader->info, *header);
    // Indexes 0 to 3 stand for the scales 1/1, 1/2, 1/4 and 1/8. The dimensions are recalculated
    // for each, so that CoefficientBytes sees the info as a decode at that scale would.
    for (size_t i = 0; i < header->coefficientBytes.size(); ++i) {
        reader->info.scale_num = 1;
        reader->info.scale_denom = 1u << i;
        jpeg_calc_output_dimensions(&reader->info);
        header->coefficientBytes[i] = TReducedProgressive::CoefficientBytes(reader->info, fileBytes);
    }
    jpeg_destroy_decompress(&reader->info);
    return true;
}

}  // namespace

void SaveExifMarkers(jpeg_decompress_struct& info)
{
    // The limit is above the 65533 bytes a segment can carry, so none is cut short.
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
}

// Call it after jpeg_read_header and before the decompressor is destroyed. TJPEGImage's header
// read uses it too; coefficientBytes is left alone, and so is exif when no segment matches.
void TakeHeader(const jpeg_decompress_struct& info, JpegHeader& header)
{
    header.width = static_cast<int>(info.image_width);
    header.height = static_cast<int>(info.image_height);
    header.grayscale = info.jpeg_color_space == JCS_GRAYSCALE;
    header.progressive = info.progressive_mode != FALSE;
    // The first APP1 that starts "Exif\0\0"; XMP and others share the marker, later EXIF is ignored.
    static constexpr unsigned char ExifHeader[] = {'E', 'x', 'i', 'f', 0, 0};
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker != nullptr; marker = marker->next) {
        // The length is tested first, so memcmp never reads past a segment shorter than the
        // six-byte prefix.
        if (marker->marker != JPEG_APP0 + 1 || marker->data_length < sizeof ExifHeader ||
            std::memcmp(marker->data, ExifHeader, sizeof ExifHeader) != 0)
            continue;
        header.exif.wrapping = ExifBlock::Wrapping::JpegApp1;
        // The prefix stays in the bytes; the wrapping tells the EXIF parser what form they are in.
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
