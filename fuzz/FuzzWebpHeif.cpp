// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the WebP or HEIF reader, by what the bytes begin with, and decodes
// whatever it accepts as a thumbnail and a fit would, reduced and at its own size, then draws it.
#include "imaging/HeifCanvas.h"
#include "imaging/HeifGraphic.h"
#include "imaging/PictureKind.h"
#include "imaging/WebpGraphic.h"
#include "platform/Exception.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>

namespace {

// Pictures beyond this are not worth the fuzzer's time; the header has been read already.
constexpr long long kMaxPixels = 1 << 20;

}  // namespace

// Debian 12's libheif (1.15) hands a damaged AV1 stream to dav1d and does not give back the
// buffer it wrapped it in when dav1d refuses it: 40 bytes a failed decode, libheif's, not ours.
// dav1d is built without frame pointers, so the stack names no more than its library.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdav1d.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<TScaledGraphic> graphic;
    if (picturekind::OfContent(bytes) == picturekind::Kind::Webp)
        graphic = std::make_unique<TWebpGraphic>();
    else
        graphic = std::make_unique<THeifGraphic>();
    try {
        graphic->LoadFromMemory(bytes);
    } catch (const Exception&) {
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    const long long width = graphic->Width();
    const long long height = graphic->Height();
    if (width <= 0 || height <= 0 || width * height > kMaxPixels) return 0;
    // A grid may be drawn on a canvas larger than the picture it declares; the limit lets up to
    // 60 million pixels through, which are only slow here.
    if (const std::optional<QSize> canvas = heifcanvas::LargestCanvas(bytes);
        canvas && static_cast<long long>(canvas->width()) * canvas->height() > kMaxPixels)
        return 0;
    for (const QSize box : {QSize(8, 6), QSize(88, 88), QSize(static_cast<int>(width), static_cast<int>(height))}) {
        try {
            const QImage picture = graphic->Decode(box.width(), box.height());
            if (!picture.isNull() && picture.format() != QImage::Format_RGB32) __builtin_trap();
        } catch (const Exception&) {
        } catch (const std::bad_alloc&) {
        }
    }
    QImage canvas(static_cast<int>(width) + 2, static_cast<int>(height) + 2, QImage::Format_RGB32);
    canvas.fill(0xff336699);
    try {
        graphic->Draw(canvas, QRect(1, 1, static_cast<int>(width), static_cast<int>(height)));
    } catch (const Exception&) {
    } catch (const std::bad_alloc&) {
    }
    return 0;
}
