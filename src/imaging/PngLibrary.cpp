// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/PngLibrary.h"

#include <png.h>

#include <cstring>

namespace pnglibrary {

namespace {

// Sides beyond this are refused by libpng while it reads the header.
constexpr png_uint_32 kMaxSide = 1u << 20;
// The most libpng may allocate for one ancillary chunk: an eXIf block of camera data is a few
// kilobytes, and a larger one is dropped with the rest of what we do not read.
constexpr png_alloc_size_t kMaxChunkBytes = 1u << 20;
// Text and suggested palettes are never shown; libpng would allocate (and clear) whatever length
// such a chunk declares before finding the file too short, so they are passed over unread.
constexpr png_byte kSkippedChunks[] = "tEXt\0zTXt\0iTXt\0sPLT";
// eXIf is taken as an unknown chunk, whose size libpng holds to kMaxChunkBytes (its own eXIf
// reader allocates whatever the chunk declares); libpng's count keeps the first one only.
constexpr png_byte kExifChunk[] = "eXIf";
constexpr png_uint_32 kStoredChunksPlusTwo = 3;

}  // namespace

void JumpBack(png_struct_def* png, const char*)
{
    png_longjmp(png, 1);
}

void IgnoreWarning(png_struct_def*, const char*) {}

Reader::Reader() : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, IgnoreWarning))
{
    if (png != nullptr) info = png_create_info_struct(png);
}

Reader::~Reader()
{
    if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
}

Layout StartRead(png_struct_def* png, png_info_def* info, std::FILE* stream)
{
    png_init_io(png, stream);
    png_set_read_status_fn(png, nullptr);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, 4);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_ALWAYS, kExifChunk, 1);
    png_set_chunk_cache_max(png, kStoredChunksPlusTwo);
    png_read_info(png, info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, &interlace, nullptr, nullptr);
    const int storedBits = bitDepth * png_get_channels(png, info);
    png_set_invert_alpha(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE && bitDepth <= 8) png_set_expand(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) png_set_expand(png);
    if (bitDepth < 8) png_set_packing(png);
    if (bitDepth == 16) png_set_swap(png);
    // Interlaced files come out as whole rows only with the library's pass handling asked for.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    Layout layout;
    png_get_IHDR(png, info, &width, &height, &layout.bitDepth, &layout.colourType, nullptr, nullptr, nullptr);
    layout.width = static_cast<int>(width);
    layout.height = static_cast<int>(height);
    layout.rowBytes = png_get_rowbytes(png, info);
    layout.bytesPerPixel = width > 0 ? static_cast<int>(layout.rowBytes / width) : 0;
    layout.interlaced = interlace != PNG_INTERLACE_NONE;
    layout.storedBitsPerPixel = storedBits;
    return layout;
}

void TakeExif(png_struct_def* png, png_info_def* info, ExifBlock& exif)
{
    png_unknown_chunkp chunks = nullptr;
    const int count = png_get_unknown_chunks(png, info, &chunks);
    for (int i = 0; i < count; ++i) {
        if (std::memcmp(chunks[i].name, kExifChunk, 4) != 0 || chunks[i].size == 0) continue;
        exif.wrapping = ExifBlock::Wrapping::BareTiff;
        exif.bytes.assign(chunks[i].data, chunks[i].data + chunks[i].size);
        return;
    }
}

}  // namespace pnglibrary
