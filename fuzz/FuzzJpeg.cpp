// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the fitted loader as JPEG data: header, fit to two boxes, decode at the
// scales they ask for, and the high-quality resampling.
#include "imaging/JpegEx.h"
#include "platform/Exception.h"

#include <cstdint>
#include <string>

namespace {

// Larger pictures only cost the fuzzer time in decoding; their headers have been read by then.
constexpr long long kMaxFullPixels = 1LL << 22;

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

    // A thumbnail box, then a screen box that keeps small pictures at their own size.
    TJPEGImageEx loader(88, 88);
    try {
        loader.LoadFromMemory(bytes);
        loader.SetBoxSize(640, 480);
        loader.Enlarge = false;
        loader.LoadFromMemory(bytes);
        loader.Resample();
    } catch (const Exception&) {
    }
    return 0;
}
