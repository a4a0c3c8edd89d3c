// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/JpegHeader.h"

#include "imaging/JpegLibrary.h"
#include "imaging/PictureFile.h"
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
    return header;
}

JpegHeader ReadJpegHeader(const std::string& fileName)
{
    long long size = 0;
    const PictureFile file = OpenPictureFile(fileName, size);
    JpegDecompressor reader;
    JpegHeader header;
    if (!ReadWithLibrary(&reader, file.get(), &header)) throw Exception(JpegErrorText(reader.errors.library.msg_code));
    return header;
}
