// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the PNG reader and draws whatever it accepts, then fits them row by
// row as the loader does, shrunk into a thumbnail and enlarged, its eXIf chunk read.
#include "imaging/Exif.h"
#include "imaging/PngFit.h"
#include "imaging/PngGraphic.h"
#include "platform/Exception.h"

#include <QImage>

#include <cstdint>
#include <cstdio>

namespace {

// Canvases beyond this are not worth the fuzzer's time; the reader has run already.
constexpr long long kMaxCanvasPixels = 1 << 22;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The reader takes a C stream: the same path LoadFromFile uses, without a file.
    std::FILE* stream = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (stream == nullptr) return 0;
    TPngGraphic graphic;
    try {
        graphic.LoadFromStdioStream(stream);
    } catch (const Exception&) {
    }
    std::fclose(stream);

    const int width = graphic.Width();
    const int height = graphic.Height();
    if (width > 0 && height > 0 && static_cast<long long>(width) * height <= kMaxCanvasPixels) {
        QImage canvas(width + 2, height + 2, QImage::Format_RGB32);
        canvas.fill(0xff336699);
        graphic.Draw(canvas, QRect(1, 1, width, height));
    }

    for (const QSize box : {QSize(88, 88), QSize(3 * width + 1, 2 * height + 1)}) {
        if (static_cast<long long>(box.width()) * box.height() > kMaxCanvasPixels) continue;
        std::FILE* again = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
        if (again == nullptr) return 0;
        ExifBlock exif;
        try {
            FitPngStream(
                again, [box](int, int) { return box; }, &exif);
        } catch (const Exception&) {
        }
        // Whatever eXIf chunk the read kept goes to the EXIF reader, as the loader hands it on.
        (void)ReadExif(exif);
        std::fclose(again);
    }
    return 0;
}
