// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/PngImage.h"

#include "imaging/PictureSize.h"
#include "imaging/PngLibrary.h"

#include <png.h>

#include <cstdint>
#include <cstdlib>

// Holds one decoded picture in two malloc'd blocks, the pixels and the row starts, which libpng
// fills on reading and takes back on writing. ReadFrom and WriteTo make and destroy the libpng
// structs, while the WithLibrary functions do the work behind setjmp, so that a libpng error jumps
// back there and returns as a plain result. A failed read may leave blocks or sizes behind, which
// the caller drops with Clear.
TPngImage::~TPngImage()
{
    Clear();
}

TPngImage* TPngImage::AddRef()
{
    ++refCount_;
    return this;
}

void TPngImage::Release()
{
    if (--refCount_ <= 0) delete this;
}

void TPngImage::Clear()
{
    std::free(pixels_);
    std::free(rows_);
    pixels_ = nullptr;
    rows_ = nullptr;
    layout_ = {};
}

TPngImage::ReadStatus TPngImage::ReadFrom(std::FILE* stream)
{
    pnglibrary::Reader reader;
    if (!reader.Made()) return ReadStatus::Failed;
    return ReadWithLibrary(reader.png, reader.info, stream);
}

TPngImage::ReadStatus TPngImage::ReadWithLibrary(png_struct_def* png, png_info_def* info, std::FILE* stream)
{
    if (setjmp(png_jmpbuf(png))) return ReadStatus::Failed;

    // Assigned only when the header was read; a jump before that leaves the old layout with its
    // old pixels.
    layout_ = pnglibrary::StartRead(png, info, stream);

    std::free(pixels_);
    std::free(rows_);
    pixels_ = nullptr;
    rows_ = nullptr;
    // The layout stays set, so that the caller can name the refused size before it calls Clear.
    if (!picturesize::Fits(Width(), Height())) return ReadStatus::TooLarge;
    const std::uint64_t rowLength = std::uint64_t(Width()) * std::uint64_t(BytesPerPixel());
    if (rowLength * std::uint64_t(Height()) == 0) return ReadStatus::Ok;

    pixels_ = static_cast<unsigned char*>(std::malloc(rowLength * std::uint64_t(Height())));
    rows_ = static_cast<unsigned char**>(std::malloc(sizeof(unsigned char*) * std::size_t(Height())));
    if (pixels_ == nullptr || rows_ == nullptr) return ReadStatus::Failed;
    for (int y = 0; y < Height(); ++y) rows_[y] = pixels_ + std::uint64_t(y) * rowLength;
    png_read_image(png, rows_);
    return ReadStatus::Ok;
}

bool TPngImage::WriteTo(std::FILE* stream) const
{
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pnglibrary::JumpBack, pnglibrary::IgnoreWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    const bool written = info != nullptr && WriteWithLibrary(png, info, stream);
    // Reached after an error too, as the jump lands in WriteWithLibrary.
    png_destroy_write_struct(&png, &info);
    return written;
}

bool TPngImage::WriteWithLibrary(png_struct_def* png, png_info_def* info, std::FILE* stream) const
{
    if (setjmp(png_jmpbuf(png))) return false;

    png_init_io(png, stream);
    png_set_write_status_fn(png, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(Width()), static_cast<png_uint_32>(Height()), BitDepth(),
                 ColourType(), PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    if (pixels_ != nullptr && rows_ != nullptr) {
        // Undoes what StartRead asked for: memory has the least significant byte first and 0 as
        // opaque, PNG the reverse of both.
        if (BitDepth() == 16) png_set_swap(png);
        png_set_invert_alpha(png);
        png_write_image(png, rows_);
        png_write_end(png, nullptr);
    }
    return true;
}
