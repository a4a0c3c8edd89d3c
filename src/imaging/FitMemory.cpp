// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/FitMemory.h"

#include "imaging/JpegHeader.h"
#include "imaging/PngLibrary.h"
#include "platform/Exception.h"
#include "platform/Paths.h"

#include <QFile>
#include <QImageReader>

#include <png.h>

#include <sys/stat.h>
#include <cstdio>

namespace {

constexpr std::int64_t kPixelBytes = 4;

std::int64_t FileBytes(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? std::int64_t(info.st_size) : 0;
}

// The data held, a copy of it without the scans a thumbnail leaves out, the coefficients of a
// progressive file, and the picture decoded at the coarsest scale that still covers the box with
// the fitted copy made of it.
std::int64_t JpegBytes(const std::string& path, int boxWidth, int boxHeight)
{
    const JpegHeader header = ReadJpegHeader(path);
    int scale = 8;
    while (scale > 1 && (std::int64_t(header.width) + scale - 1) / scale < boxWidth &&
           (std::int64_t(header.height) + scale - 1) / scale < boxHeight)
        scale /= 2;
    const std::int64_t decoded =
        (std::int64_t(header.width) + scale - 1) / scale * ((std::int64_t(header.height) + scale - 1) / scale);
    return 2 * FileBytes(path) + header.coefficientBytes + decoded * kPixelBytes +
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
    QFile file(paths::ToDisplay(path));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    QImageReader reader(&file, "bmp");
    const QSize size = reader.size();
    return size.isValid() ? 2 * std::int64_t(size.width()) * size.height() * kPixelBytes : 0;
}

}  // namespace

std::int64_t FitMemoryBytes(const std::string& path, int boxWidth, int boxHeight)
{
    const std::string extension = paths::LowerFileExt(path);
    try {
        if (extension == ".jpg") return JpegBytes(path, boxWidth, boxHeight);
    } catch (const Exception&) {
        return 0;
    }
    if (extension == ".png") return PngBytes(path, boxWidth, boxHeight);
    if (extension == ".bmp") return BmpBytes(path);
    return 0;
}
