#include "imaging/PngImage.h"

#include <png.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Sides beyond this are refused by libpng while it reads the header.
constexpr png_uint_32 kMaxSide = 1u << 20;
// The largest pixel block we allocate: 1 GiB, 268 million pixels of 8-bit RGBA.
constexpr std::uint64_t kMaxPixelBytes = std::uint64_t(1) << 30;
// Ancillary chunks (text, profiles) may not make libpng allocate more than this.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;

// Errors end the read through libpng's jump; their texts are not shown anywhere.
void SilentError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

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
    bitDepth_ = bytesPerPixel_ = colourType_ = height_ = width_ = 0;
}

TPngImage::ReadStatus TPngImage::ReadFrom(std::FILE* stream)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, IgnoreWarning);
    if (png == nullptr) return ReadStatus::Failed;
    png_infop info = png_create_info_struct(png);
    const ReadStatus status = info != nullptr ? ReadWithLibrary(png, info, stream) : ReadStatus::Failed;
    png_destroy_read_struct(&png, &info, nullptr);
    return status;
}

TPngImage::ReadStatus TPngImage::ReadWithLibrary(png_struct_def* png, png_info_def* info, std::FILE* stream)
{
    if (setjmp(png_jmpbuf(png))) return ReadStatus::Failed;

    png_init_io(png, stream);
    png_set_read_status_fn(png, nullptr);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    png_read_info(png, info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth_, &colourType_, nullptr, nullptr, nullptr);
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);

    png_set_invert_alpha(png);
    if (colourType_ == PNG_COLOR_TYPE_PALETTE && bitDepth_ <= 8) png_set_expand(png);
    if (colourType_ == PNG_COLOR_TYPE_GRAY && bitDepth_ < 8) png_set_expand(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) png_set_expand(png);
    if (bitDepth_ < 8) png_set_packing(png);
    if (bitDepth_ == 16) png_set_swap(png);
    // Interlaced files come out as whole rows only with the library's pass handling asked for.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    png_get_IHDR(png, info, &width, &height, &bitDepth_, &colourType_, nullptr, nullptr, nullptr);
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
    const png_size_t rowBytes = png_get_rowbytes(png, info);
    bytesPerPixel_ = width_ > 0 ? static_cast<int>(rowBytes / width) : 0;

    std::free(pixels_);
    std::free(rows_);
    pixels_ = nullptr;
    rows_ = nullptr;
    const std::uint64_t rowLength = std::uint64_t(width) * std::uint64_t(bytesPerPixel_);
    if (rowLength * height > kMaxPixelBytes) return ReadStatus::TooLarge;
    if (rowLength * height == 0) return ReadStatus::Ok;

    pixels_ = static_cast<unsigned char*>(std::malloc(rowLength * height));
    rows_ = static_cast<unsigned char**>(std::malloc(sizeof(unsigned char*) * height));
    if (pixels_ == nullptr || rows_ == nullptr) return ReadStatus::Failed;
    for (png_uint_32 y = 0; y < height; ++y) rows_[y] = pixels_ + y * rowLength;
    png_read_image(png, rows_);
    return ReadStatus::Ok;
}

bool TPngImage::WriteTo(std::FILE* stream) const
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, SilentError, IgnoreWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    const bool written = info != nullptr && WriteWithLibrary(png, info, stream);
    png_destroy_write_struct(&png, &info);
    return written;
}

bool TPngImage::WriteWithLibrary(png_struct_def* png, png_info_def* info, std::FILE* stream) const
{
    if (setjmp(png_jmpbuf(png))) return false;

    png_init_io(png, stream);
    png_set_write_status_fn(png, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), bitDepth_, colourType_,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    if (pixels_ != nullptr && rows_ != nullptr) {
        if (bitDepth_ == 16) png_set_swap(png);
        png_set_invert_alpha(png);
        png_write_image(png, rows_);
        png_write_end(png, nullptr);
    }
    return true;
}
