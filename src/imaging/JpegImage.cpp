// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/JpegImage.h"

#include "imaging/JpegHeader.h"
#include "imaging/JpegLibrary.h"
#include "imaging/PictureFile.h"
#include "imaging/PictureSize.h"
#include "imaging/ReducedProgressive.h"
#include "imaging/ReusedImage.h"
#include "imaging/Stretch.h"
#include "platform/Exception.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <new>

namespace {

enum class DecodeResult { Done, LibraryError, TooLarge, NoMemory };

// What a decode produced: libjpeg's output size and whether the pixels are still inks.
struct Output {
    int width = 0;
    int height = 0;
    bool inks = false;
    // Adobe's files store inks inverted: 255 is no ink.
    bool invertedInks = false;
};

// keepExif: the header read keeps the EXIF segment; the decode needs it no more. The data is the
// file's, or the stream's where one is given.
void StartDecoder(JpegDecompressor& decoder, const std::string& data, TSequentialStream* stream, bool keepExif)
{
    jpeg_create_decompress(&decoder.info);
    decoder.info.mem->max_memory_to_use = JpegLibraryMemoryLimit;
    if (stream != nullptr)
        stream->Attach(decoder.info);
    else
        jpeg_mem_src(&decoder.info, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    if (keepExif) SaveExifMarkers(decoder.info);
    jpeg_read_header(&decoder.info, TRUE);
}

// false on a fatal library error. Behind setjmp: nothing with a destructor may live here.
bool ReadHeaderWithLibrary(JpegDecompressor* decoder, const std::string* data, JpegHeader* header)
{
    if (setjmp(decoder->errors.jump)) {
        jpeg_destroy_decompress(&decoder->info);
        return false;
    }
    StartDecoder(*decoder, *data, nullptr, true);
    TakeHeader(decoder->info, *header);
    jpeg_destroy_decompress(&decoder->info);
    return true;
}

// The bitmap's first pixel, or nullptr when it cannot be allocated.
uchar* AllocateBitmap(QImage* bitmap, int width, int height, bool grayscale)
{
    if (!ReuseOrAllocate(*bitmap, width, height, grayscale ? QImage::Format_Grayscale8 : QImage::Format_RGB32))
        return nullptr;
    return bitmap->bits();
}

// Decodes into *bitmap, in its memory where it can (see ReuseOrAllocate); a four-ink picture (CMYK,
// YCCK) comes as ink bytes for InksToColour(). Behind setjmp: nothing with a destructor may live here.
DecodeResult DecodeWithLibrary(JpegDecompressor* decoder, const std::string* data, TSequentialStream* stream,
                               int scale, QImage* bitmap, Output* output)
{
    if (setjmp(decoder->errors.jump)) {
        jpeg_destroy_decompress(&decoder->info);
        return DecodeResult::LibraryError;
    }
    StartDecoder(*decoder, *data, stream, false);
    jpeg_decompress_struct& info = decoder->info;
    const bool grayscale = info.jpeg_color_space == JCS_GRAYSCALE;
    output->inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    output->invertedInks = info.saw_Adobe_marker;
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(scale);
    info.out_color_space = grayscale ? JCS_GRAYSCALE : output->inks ? JCS_CMYK : QImageColourSpace;
    info.dct_method = JDCT_ISLOW;
    jpeg_calc_output_dimensions(&info);
    output->width = static_cast<int>(info.output_width);
    output->height = static_cast<int>(info.output_height);
    // Refused before anything is allocated.
    if (!picturesize::Fits(info.output_width, info.output_height)) {
        jpeg_destroy_decompress(&info);
        return DecodeResult::TooLarge;
    }
    uchar* const bits = AllocateBitmap(bitmap, output->width, output->height, grayscale);
    if (bits == nullptr) {
        jpeg_destroy_decompress(&info);
        return DecodeResult::NoMemory;
    }
    const size_t stride = static_cast<size_t>(bitmap->bytesPerLine());
    jpeg_start_decompress(&info);
    constexpr unsigned RowsPerCall = 16;
    JSAMPROW rows[RowsPerCall];
    while (info.output_scanline < info.output_height) {
        const unsigned count = std::min(RowsPerCall, info.output_height - info.output_scanline);
        for (unsigned i = 0; i < count; ++i) rows[i] = bits + (info.output_scanline + i) * stride;
        jpeg_read_scanlines(&info, rows, count);
    }
    // Not jpeg_finish_decompress: every row is there, and what follows the picture's data in the
    // file does not matter.
    jpeg_destroy_decompress(&info);
    return DecodeResult::Done;
}

// Turns the cyan, magenta, yellow and black bytes of every pixel into its colour.
void InksToColour(QImage& bitmap, bool inverted)
{
    for (int y = 0; y < bitmap.height(); ++y) {
        uchar* pixel = bitmap.scanLine(y);
        for (int x = 0; x < bitmap.width(); ++x, pixel += 4) {
            const auto light = [&](int ink) {
                const int paper = inverted ? pixel[ink] : 255 - pixel[ink];
                const int black = inverted ? pixel[3] : 255 - pixel[3];
                return (paper * black + 127) / 255;
            };
            const QRgb colour = qRgb(light(0), light(1), light(2));
            std::memcpy(pixel, &colour, 4);
        }
    }
}

// A fatal libjpeg error as the error the user sees. The library refuses a picture whose buffers
// would pass its memory limit (JERR_NO_BACKING_STORE: it has nowhere else to put them); that is
// the picture being too large, as our own pixel limit says it.
[[noreturn]] void ThrowLibraryError(int messageCode, int width, int height)
{
    if (messageCode == JERR_OUT_OF_MEMORY) throw std::bad_alloc();
    if (messageCode == JERR_NO_BACKING_STORE) throw picturesize::TooLarge(width, height);
    throw Exception(JpegErrorText(messageCode));
}

}  // namespace

TJPEGImage::TJPEGImage() = default;

TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::LoadFromFile(const std::string& fileName)
{
    HoldFile(fileName);
    ReadHeader();
}

picturekind::Kind TJPEGImage::LoadFromFileOfItsKind(const std::string& fileName)
{
    HoldFile(fileName);
    const picturekind::Kind kind = picturekind::OfContent(std::string_view(data_).substr(0, picturekind::HeadBytes));
    if (kind != picturekind::Kind::Jpeg && kind != picturekind::Kind::None) {
        data_.clear();
        return kind;
    }
    ReadHeader();
    return picturekind::Kind::Jpeg;
}

void TJPEGImage::HoldFile(const std::string& fileName)
{
    DropPicture();
    try {
        ReadPictureFile(fileName, data_);
    } catch (...) {
        data_.clear();
        throw;
    }
}

void TJPEGImage::LoadFromMemory(std::string data)
{
    DropPicture();
    data_ = std::move(data);
    ReadHeader();
}

void TJPEGImage::DropPicture()
{
    DropBitmap();
    width_ = height_ = 0;
    grayscale_ = false;
    progressive_ = false;
    exif_ = {};
}

void TJPEGImage::DropBitmap()
{
    if (!bitmap_.isNull()) spareBitmap_ = std::move(bitmap_);
    bitmap_ = QImage();
}

void TJPEGImage::ReadHeader()
{
    JpegDecompressor decoder;
    JpegHeader header;
    if (!ReadHeaderWithLibrary(&decoder, &data_, &header)) {
        data_.clear();
        ThrowLibraryError(decoder.errors.library.msg_code, 0, 0);
    }
    width_ = header.width;
    height_ = header.height;
    grayscale_ = header.grayscale;
    progressive_ = header.progressive;
    exif_ = std::move(header.exif);
}

void TJPEGImage::SetScale(int denominator)
{
    if (denominator != 1 && denominator != 2 && denominator != 4 && denominator != 8)
        throw Exception("Invalid JPEG scale 1/" + std::to_string(denominator));
    if (denominator == scale_) return;
    scale_ = denominator;
    DropBitmap();
}

const QImage& TJPEGImage::Bitmap()
{
    if (bitmap_.isNull() && !Empty()) Decode();
    return bitmap_;
}

void TJPEGImage::Decode()
{
    JpegDecompressor decoder;
    QImage bitmap = std::move(spareBitmap_);
    Output output;
    // What the scale never reads of a progressive file is neither decoded nor held; the pixels stay
    // the same.
    const std::unique_ptr<TReducedProgressive> reduced = progressive_ ? TReducedProgressive::Of(data_, scale_) : nullptr;
    switch (DecodeWithLibrary(&decoder, &data_, reduced ? &reduced->Stream() : nullptr, scale_, &bitmap, &output)) {
        case DecodeResult::Done:
            if (output.inks) InksToColour(bitmap, output.invertedInks);
            bitmap_ = std::move(bitmap);
            return;
        case DecodeResult::LibraryError:
            ThrowLibraryError(decoder.errors.library.msg_code, width_, height_);
        case DecodeResult::TooLarge:
            // Named by the picture's own size, the one the user knows it by.
            throw picturesize::TooLarge(width_, height_);
        case DecodeResult::NoMemory:
            throw std::bad_alloc();
    }
}

void TJPEGImage::StretchDraw(QImage& canvas, const QRect& rect)
{
    ::StretchDraw(canvas, rect, Bitmap());
}
