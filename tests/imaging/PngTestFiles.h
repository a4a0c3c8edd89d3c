// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

// PNG files put together byte by byte, for the cases no encoder writes.
namespace imagingtest {

inline std::string BigEndian32(uint32_t value)
{
    return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// One chunk with its CRC. declaredLength, when given, is written in place of the data's own
// length, as a damaged or hostile file would.
inline std::string PngChunk(const std::string& type, const std::string& data, int64_t declaredLength = -1)
{
    const std::string body = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return BigEndian32(uint32_t(declaredLength >= 0 ? declaredLength : int64_t(data.size()))) + body +
           BigEndian32(uint32_t(crc));
}

// A PNG file from its header fields and the raw rows given (compressed here), with the chunks in
// ancillary between the header and the image data.
inline std::string MakePng(uint32_t width, uint32_t height, int bitDepth, int colourType, const std::string& rawRows,
                           const std::string& ancillary = "")
{
    std::string compressed(compressBound(uLong(rawRows.size())), '\0');
    uLongf length = uLongf(compressed.size());
    compress(reinterpret_cast<Bytef*>(compressed.data()), &length, reinterpret_cast<const Bytef*>(rawRows.data()),
             uLong(rawRows.size()));
    compressed.resize(length);
    const std::string header =
        BigEndian32(width) + BigEndian32(height) + char(bitDepth) + char(colourType) + std::string(3, '\0');
    return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", header) + ancillary + PngChunk("IDAT", compressed) +
           PngChunk("IEND", "");
}

}  // namespace imagingtest
