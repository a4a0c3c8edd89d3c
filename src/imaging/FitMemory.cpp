// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/FitMemory.h"

#include "imaging/Bitmap.h"
#include "imaging/Fit.h"
#include "imaging/JpegHeader.h"
#include "imaging/Picture.h"
#include "imaging/PictureKind.h"
#include "imaging/PngLibrary.h"
#include "imaging/ScaledGraphic.h"
#include "platform/Exception.h"

#include <png.h>

#include <sys/stat.h>
#include <bit>
#include <cstdio>
#include <new>

namespace {

constexpr std::int64_t kPixelBytes = 4;

std::int64_t FileBytes(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? std::int64_t(info.st_size) : 0;
}

// The data held, the coefficients a progressive file holds at the scale, and the picture decoded at
// the scale the loader chooses for the box with the fitted copy made of it.
std::int64_t JpegBytes(const std::string& path, int boxWidth, int boxHeight)
{
    const JpegHeader header = ReadJpegHeader(path);
    const int scale = FitToBox(header.width, header.height, boxWidth, boxHeight, true).scale;
    const auto halvings = static_cast<size_t>(std::countr_zero(static_cast<unsigned>(scale)));
    const std::int64_t decoded =
        (std::int64_t(header.width) + scale - 1) / scale * ((std::int64_t(header.height) + scale - 1) / scale);
    return FileBytes(path) + header.coefficientBytes[halvings] + decoded * kPixelBytes +
           std::int64_t(boxWidth) * boxHeight * kPixelBytes;
}

// Behind setjmp: nothing with a destructor lives here.
bool ReadPngLayout(png_struct_def* png, png_info_def* info, std::FILE* stream, pnglibrary::Layout* layout)
{
    if (setjmp(png_jmpbuf(png))) return false;
    *layout = pnglibrary::StartRead(png, info, stream);
    return true;
}

std::int64_t PngBytes(const std::string& path, int boxWidth, int boxHeight)
{
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (stream == nullptr) return 0;
    pnglibrary::Reader reader;
    pnglibrary::Layout layout;
    const bool read = reader.Made() && ReadPngLayout(reader.png, reader.info, stream, &layout);
    std::fclose(stream);
    if (!read) return 0;
    const std::int64_t rows = layout.interlaced ? layout.height : 1;
    return std::int64_t(layout.rowBytes) * rows + std::int64_t(boxWidth) * boxHeight * kPixelBytes;
}

// The picture read whole, and the copy drawn from it.
std::int64_t BmpBytes(const std::string& path)
{
    const PictureHeader header = ReadBitmapHeader(path);
    return 2 * std::int64_t(header.width) * header.height * kPixelBytes;
}

// The file held and what its decoder takes for the fitted size, and the fitted copy.
std::int64_t ScaledBytes(const std::string& path, picturekind::Kind kind, int boxWidth, int boxHeight)
{
    TPicture picture;
    picture.LoadFromFile(path, kind);
    const auto& graphic = dynamic_cast<const TScaledGraphic&>(*picture.Graphic());
    const TFit fit = FitToBox(graphic.Width(), graphic.Height(), boxWidth, boxHeight, true);
    return FileBytes(path) + graphic.DecodeBytes(fit.width, fit.height) +
           std::int64_t(boxWidth) * boxHeight * kPixelBytes;
}

}  // namespace

std::int64_t FitMemoryBytes(const std::string& path, int boxWidth, int boxHeight)
{
    try {
        switch (const picturekind::Kind kind = picturekind::OfFile(path)) {
            case picturekind::Kind::Jpeg:
                return JpegBytes(path, boxWidth, boxHeight);
            case picturekind::Kind::Png:
                return PngBytes(path, boxWidth, boxHeight);
            case picturekind::Kind::Bmp:
                return BmpBytes(path);
            case picturekind::Kind::Webp:
            case picturekind::Kind::Heif:
                return ScaledBytes(path, kind, boxWidth, boxHeight);
            case picturekind::Kind::None:
                break;
        }
    } catch (const Exception&) {
    } catch (const std::bad_alloc&) {
    }
    return 0;
}
