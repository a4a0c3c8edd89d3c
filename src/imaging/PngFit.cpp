// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/PngFit.h"

#include "imaging/PictureSize.h"
#include "imaging/PngLibrary.h"
#include "imaging/Stretch.h"
#include "platform/Exception.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// Everything the row loop works with, owned by the caller: the functions behind setjmp may hold
// nothing with a destructor.
struct RowFit {
    pnglibrary::Layout layout;
    // Where each result row and column is taken from.
    const int* sourceRows = nullptr;
    const int* sourceColumns = nullptr;
    int fittedWidth = 0;
    int fittedHeight = 0;
    unsigned char* result = nullptr;
    std::ptrdiff_t resultStride = 0;
    // One row of the file, or every row of an interlaced one, and their starts.
    unsigned char* rows = nullptr;
    unsigned char** rowStarts = nullptr;
};

// False once libpng meets an error. The EXIF can be taken only after StartRead, whose header read
// is what collects the chunks; one standing after the pixel data is therefore not found.
bool ReadHeader(png_structp png, png_infop info, std::FILE* stream, pnglibrary::Layout* layout, ExifBlock* exif)
{
    // Armed in this function and again in ReadRows, since a jump into a function that has already
    // returned is undefined.
    if (setjmp(png_jmpbuf(png))) return false;
    *layout = pnglibrary::StartRead(png, info, stream);
    if (exif != nullptr) pnglibrary::TakeExif(png, info, *exif);
    return true;
}

// Writes result rows first .. the last that takes source row y from that row.
int TakeRow(const RowFit& fit, int first, int y, const unsigned char* row)
{
    // With sourceRows {0, 0, 2}, row 0 fills result rows 0 and 1 and gives back 2, row 1 fills
    // none, and row 2 fills the last and gives back 3. Taking file rows in order needs sourceRows
    // never to decrease.
    int target = first;
    for (; target < fit.fittedHeight && fit.sourceRows[target] == y; ++target) {
        unsigned char* out = fit.result + target * fit.resultStride;
        if (target > first) {
            // A repeated row copies the finished one above it, 4 bytes per RGB32 pixel, instead of
            // blending again.
            std::memcpy(out, out - fit.resultStride, static_cast<std::size_t>(fit.fittedWidth) * 4);
            continue;
        }
        // The row is blended onto what out already holds, so the result has to be black before the
        // first row comes.
        const int* columns = fit.sourceColumns;
        pnglibrary::BlendRowOnto(
            fit.layout, row, fit.fittedWidth, [columns](int x) { return columns[x]; }, reinterpret_cast<QRgb*>(out));
    }
    return target;
}

bool ReadRows(png_structp png, const RowFit* fit)
{
    // target may be indeterminate after a jump, but this path returns without reading it.
    if (setjmp(png_jmpbuf(png))) return false;
    int target = 0;
    if (fit->layout.interlaced) {
        png_read_image(png, fit->rowStarts);
        // Goes by result rows here: y is the source of target itself, so each turn writes at least
        // one row and the loop ends.
        while (target < fit->fittedHeight) {
            const int y = fit->sourceRows[target];
            target = TakeRow(*fit, target, y, fit->rowStarts[y]);
        }
        return true;
    }
    // Every row is read, so that a file cut short fails as it does when read whole; only the rows
    // the result takes are drawn.
    for (int y = 0; y < fit->layout.height; ++y) {
        png_read_row(png, fit->rows, nullptr);
        target = TakeRow(*fit, target, y, fit->rows);
    }
    return true;
}

using UniqueFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
using UniqueBlock = std::unique_ptr<unsigned char, decltype(&std::free)>;

}  // namespace

QImage FitPngFile(const std::string& fileName, const std::function<QSize(int width, int height)>& fittedSize,
                  ExifBlock* exif)
{
    const UniqueFile file(std::fopen(fileName.c_str(), "rb"), &std::fclose);
    if (!file) throw Exception("Error Opening File " + fileName + "!");
    return FitPngStream(file.get(), fittedSize, exif);
}

PictureHeader ReadPngHeader(const std::string& fileName)
{
    const UniqueFile file(std::fopen(fileName.c_str(), "rb"), &std::fclose);
    if (!file) throw Exception("Error Opening File " + fileName + "!");
    // Declared after file and so destroyed before it: libpng holds the stream until then.
    pnglibrary::Reader reader;
    pnglibrary::Layout layout;
    PictureHeader header;
    if (!reader.Made() || !ReadHeader(reader.png, reader.info, file.get(), &layout, &header.exif))
        throw Exception("Error Reading File!");
    header.width = layout.width;
    header.height = layout.height;
    // Counted before any expansion: a 4-bit palette file gives 4, though its pixels decode to
    // three or four bytes.
    header.bitsPerPixel = layout.storedBitsPerPixel;
    return header;
}

QImage FitPngStream(std::FILE* stream, const std::function<QSize(int width, int height)>& fittedSize, ExifBlock* exif)
{
    pnglibrary::Reader reader;
    RowFit fit;
    if (exif != nullptr) *exif = {};
    if (!reader.Made() || !ReadHeader(reader.png, reader.info, stream, &fit.layout, exif))
        throw Exception("Error Reading File!");
    const pnglibrary::Layout& layout = fit.layout;

    const QSize size = fittedSize(layout.width, layout.height);
    if (size.isEmpty()) return {};
    picturesize::RequireFits(size.width(), size.height());
    if (layout.interlaced) picturesize::RequireFits(layout.width, layout.height);
    QImage result(size, QImage::Format_RGB32);
    if (result.isNull()) throw std::bad_alloc();
    // Transparent parts show black.
    result.fill(Qt::black);
    const std::vector<int> sourceRows = StretchSourceIndices(0, size.height(), layout.height, size.height());
    const std::vector<int> sourceColumns = StretchSourceIndices(0, size.width(), layout.width, size.width());

    const std::size_t heldRows = layout.interlaced ? static_cast<std::size_t>(layout.height) : 1;
    const UniqueBlock rows(static_cast<unsigned char*>(std::malloc(layout.rowBytes * heldRows)), &std::free);
    std::vector<unsigned char*> rowStarts;
    if (!rows) throw std::bad_alloc();
    if (layout.interlaced) {
        rowStarts.resize(heldRows);
        for (std::size_t y = 0; y < heldRows; ++y) rowStarts[y] = rows.get() + y * layout.rowBytes;
    }
    fit.sourceRows = sourceRows.data();
    fit.sourceColumns = sourceColumns.data();
    fit.fittedWidth = size.width();
    fit.fittedHeight = size.height();
    fit.result = result.bits();
    fit.resultStride = result.bytesPerLine();
    fit.rows = rows.get();
    fit.rowStarts = rowStarts.data();
    if (!ReadRows(reader.png, &fit)) throw Exception("Error Reading File!");
    return result;
}
