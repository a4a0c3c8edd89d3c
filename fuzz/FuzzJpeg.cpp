// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the fitted loader as JPEG data: header, fit to two boxes, decode at the
// scales they ask for, and the high-quality resampling.
#include "imaging/JpegEx.h"
#include "platform/Exception.h"

#include <cstdint>
#include <string>

namespace {

// A few hundred bytes can declare millions of pixels, which libjpeg then decodes in full from
// nothing (a 2000 x 2000 progressive header took 190 ms a run): larger pictures only cost the
// fuzzer time, and their headers have been read by then. This still reaches every scale for both
// boxes (1600 x 160 is decoded at 1/8 for the second).
constexpr long long kMaxFullPixels = 1LL << 18;

// The second box is small for the same reason: the resampler's passes cost what the box holds, and
// a small box runs every one of them.
constexpr int kScreenWidth = 200;
constexpr int kScreenHeight = 150;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TJPEGImage header;
    try {
        header.LoadFromMemory(bytes);
    } catch (const Exception&) {
        return 0;
    }
    if (static_cast<long long>(header.Width()) * header.Height() > kMaxFullPixels) return 0;

    // A thumbnail box, then a screen box that keeps smaller pictures at their own size.
    TJPEGImageEx loader(88, 88);
    try {
        loader.LoadFromMemory(bytes);
        loader.SetBoxSize(kScreenWidth, kScreenHeight);
        loader.Enlarge = false;
        loader.LoadFromMemory(bytes);
        loader.Resample();
    } catch (const Exception&) {
    }
    return 0;
}
