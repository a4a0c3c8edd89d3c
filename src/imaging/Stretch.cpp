// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/Stretch.h"

#include <cstdint>
#include <cstring>
#include <new>

// Draws an image at another size by working out, once for each target column and row, which source
// index it takes, and then copying pixels through those two lists. Indices come from pixel centres
// in whole numbers: from 3 elements to 2, the targets take 3 / 4 = 0 and 9 / 4 = 2. The 64-bit
// products keep large sizes from overflowing, and `to` must not be zero. StretchDraw clips, brings
// the source to the canvas's format where needed and picks a copier by pixel depth. The copiers
// for whole-byte pixels share a row loop that reuses a repeated row.
std::vector<int> StretchSourceIndices(int first, int count, int from, int to)
{
    std::vector<int> indices(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        indices[static_cast<size_t>(i)] =
            static_cast<int>((2 * static_cast<int64_t>(first + i) + 1) * from / (2 * static_cast<int64_t>(to)));
    return indices;
}

namespace {

// Copies row by row; a target row that takes the same source row as the one above is a copy of it.
template <typename CopyRow>
void ForEachRow(QImage& canvas, const QRect& clip, const std::vector<int>& rows, CopyRow copyRow)
{
    // Holds for pixels of whole bytes: at 24 bits, a clip 10 pixels wide has 30 bytes a row.
    const size_t rowBytes = static_cast<size_t>(clip.width()) * static_cast<size_t>(canvas.depth()) / 8;
    const int clipLeftByte = clip.left() * canvas.depth() / 8;
    // No source index is negative, so the first row is drawn and not copied from above the clip.
    int previous = -1;
    for (int y = 0; y < clip.height(); ++y) {
        uchar* target = canvas.scanLine(clip.top() + y) + clipLeftByte;
        const int sourceRow = rows[static_cast<size_t>(y)];
        // When enlarging, neighbouring rows often share a source row. The row above was filled in
        // the previous turn, so its bytes are ready to copy.
        if (sourceRow == previous)
            std::memcpy(target, target - canvas.bytesPerLine(), rowBytes);
        else
            copyRow(target, sourceRow);
        previous = sourceRow;
    }
}

template <size_t Bytes>
void StretchBytes(QImage& canvas, const QRect& clip, const QImage& source, const std::vector<int>& columns,
                  const std::vector<int>& rows)
{
    // Pixels move as raw bytes, so source and canvas must have the same format, with Bytes its
    // pixel size.
    ForEachRow(canvas, clip, rows, [&](uchar* target, int sourceRow) {
        const uchar* line = source.constScanLine(sourceRow);
        for (const int x : columns) {
            std::memcpy(target, line + static_cast<size_t>(x) * Bytes, Bytes);
            target += Bytes;
        }
    });
}

void StretchGreyOnto32(QImage& canvas, const QRect& clip, const QImage& source, const std::vector<int>& columns,
                       const std::vector<int>& rows)
{
    ForEachRow(canvas, clip, rows, [&](uchar* target, int sourceRow) {
        const uchar* line = source.constScanLine(sourceRow);
        for (const int x : columns) {
            // The multiplication repeats the grey in all three colour bytes under full alpha: 0x80
            // becomes 0xff808080.
            const uint32_t grey = 0xff000000u | 0x010101u * line[x];
            std::memcpy(target, &grey, 4);
            target += 4;
        }
    });
}

// Formats of fewer than 8 bits a pixel.
void StretchIndices(QImage& canvas, const QRect& clip, const QImage& source, const std::vector<int>& columns,
                    const std::vector<int>& rows)
{
    // Several pixels share a byte here, so they are set one at a time, by index and not by colour.
    for (int y = 0; y < clip.height(); ++y)
        for (int x = 0; x < clip.width(); ++x)
            canvas.setPixel(
                clip.left() + x, clip.top() + y,
                static_cast<uint>(source.pixelIndex(columns[static_cast<size_t>(x)], rows[static_cast<size_t>(y)])));
}

}  // namespace

void StretchDraw(QImage& canvas, const QRect& rect, const QImage& source)
{
    if (canvas.isNull() || source.isNull() || rect.isEmpty()) return;
    // Clipping must not change the scale, so the indices below start at the clip's offset within
    // rect but still divide by rect's full size. With rect.left() at -10 and the canvas starting
    // at 0, the first column is target index 10.
    const QRect clip = rect.intersected(canvas.rect());
    if (clip.isEmpty()) return;
    const std::vector<int> columns =
        StretchSourceIndices(clip.left() - rect.left(), clip.width(), source.width(), rect.width());
    const std::vector<int> rows =
        StretchSourceIndices(clip.top() - rect.top(), clip.height(), source.height(), rect.height());

    // Spares a converted copy of the whole source.
    if (source.format() == QImage::Format_Grayscale8 && canvas.depth() == 32) {
        StretchGreyOnto32(canvas, clip, source, columns, rows);
        return;
    }
    // With equal formats this shares the source's pixels and copies none.
    const QImage same = source.format() == canvas.format() ? source : source.convertToFormat(canvas.format());
    // A canvas left as it was would show whatever its memory held before.
    if (same.isNull()) throw std::bad_alloc();
    switch (canvas.depth()) {
        case 8:
            StretchBytes<1>(canvas, clip, same, columns, rows);
            break;
        case 16:
            StretchBytes<2>(canvas, clip, same, columns, rows);
            break;
        case 24:
            StretchBytes<3>(canvas, clip, same, columns, rows);
            break;
        case 32:
            StretchBytes<4>(canvas, clip, same, columns, rows);
            break;
        case 64:
            StretchBytes<8>(canvas, clip, same, columns, rows);
            break;
        case 128:
            StretchBytes<16>(canvas, clip, same, columns, rows);
            break;
        default:
            StretchIndices(canvas, clip, same, columns, rows);
            break;
    }
}
