// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the EXIF reader in every wrapping a decoder hands it: as a JPEG APP1
// payload (with and without its "Exif" header), as PNG's or WebP's bare TIFF block, and as a HEIF
// Exif item whose leading offset is taken from the data itself.
#include "imaging/Exif.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<unsigned char> bytes(data, data + size);
    std::vector<unsigned char> app1{'E', 'x', 'i', 'f', 0, 0};
    app1.insert(app1.end(), bytes.begin(), bytes.end());
    const ExifBlock blocks[] = {
        {ExifBlock::Wrapping::JpegApp1, bytes},
        {ExifBlock::Wrapping::JpegApp1, app1},
        {ExifBlock::Wrapping::BareTiff, bytes},
        {ExifBlock::Wrapping::HeifItem, bytes},
    };
    for (const ExifBlock& block : blocks) {
        const ExifFields fields = ReadExif(block);
        if (fields.orientation < 1 || fields.orientation > 8) __builtin_trap();
    }
    return 0;
}
