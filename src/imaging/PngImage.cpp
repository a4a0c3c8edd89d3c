#include "imaging/PngImage.h"

#include "imaging/PictureSize.h"
#include "imaging/PngLibrary.h"

#include <png.h>

#include <cstdint>
#include <cstdlib>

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

pnglibrary::Layout TPngImage::Layout() const
{
    pnglibrary::Layout layout;
    layout.width = width_;
    layout.height = height_;
    layout.bitDepth = bitDepth_;
    layout.colourType = colourType_;
    layout.bytesPerPixel = bytesPerPixel_;
    layout.rowBytes = std::size_t(width_) * std::size_t(bytesPerPixel_);
    return layout;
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

    const pnglibrary::Layout layout = pnglibrary::StartRead(png, info, stream);
    width_ = layout.width;
    height_ = layout.height;
    bitDepth_ = layout.bitDepth;
    colourType_ = layout.colourType;
    bytesPerPixel_ = layout.bytesPerPixel;

    std::free(pixels_);
    std::free(rows_);
    pixels_ = nullptr;
    rows_ = nullptr;
    if (!picturesize::Fits(width_, height_)) return ReadStatus::TooLarge;
    const std::uint64_t rowLength = std::uint64_t(width_) * std::uint64_t(bytesPerPixel_);
    if (rowLength * std::uint64_t(height_) == 0) return ReadStatus::Ok;

    pixels_ = static_cast<unsigned char*>(std::malloc(rowLength * std::uint64_t(height_)));
    rows_ = static_cast<unsigned char**>(std::malloc(sizeof(unsigned char*) * std::size_t(height_)));
    if (pixels_ == nullptr || rows_ == nullptr) return ReadStatus::Failed;
    for (int y = 0; y < height_; ++y) rows_[y] = pixels_ + std::uint64_t(y) * rowLength;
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
