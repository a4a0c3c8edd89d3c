// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks the reduced decode of progressive JPEGs against libjpeg decoding the same bytes itself:
// wherever the reduced decode takes a file, at 1/8 and at 1/4, the sequential stream it writes
// must decode to the very pixels of the file, or fail with the same library error. Aborts
// otherwise.
#include "imaging/JpegLibrary.h"
#include "imaging/ReducedProgressive.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// As the fuzz target of the loader: larger pictures only cost the fuzzer time.
constexpr long long kMaxPixels = 1LL << 18;

enum class Decode { Done, Failed, TooLarge };

// The data decoded at 1/scale as the loader sets libjpeg up, into pixels. Behind setjmp: nothing
// with a destructor lives here.
Decode Decoded(JpegDecompressor* decoder, const std::string* data, int scale, std::vector<unsigned char>* pixels)
{
    if (setjmp(decoder->errors.jump)) {
        jpeg_destroy_decompress(&decoder->info);
        return Decode::Failed;
    }
    jpeg_decompress_struct& info = decoder->info;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data->data()), data->size());
    jpeg_read_header(&info, TRUE);
    if (static_cast<long long>(info.image_width) * info.image_height > kMaxPixels) {
        jpeg_destroy_decompress(&info);
        return Decode::TooLarge;
    }
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(scale);
    info.out_color_space = info.jpeg_color_space == JCS_GRAYSCALE                                   ? JCS_GRAYSCALE
                           : info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK ? JCS_CMYK
                                                                                                    : JCS_EXT_BGRX;
    info.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&info);
    const size_t row = size_t(info.output_width) * size_t(info.output_components);
    pixels->resize(row * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {pixels->data() + row * info.output_scanline};
        jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_destroy_decompress(&info);
    return Decode::Done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const int scale : {8, 4}) {
        std::vector<unsigned char> whole;
        JpegDecompressor wholeDecoder;
        const Decode decoded = Decoded(&wholeDecoder, &bytes, scale, &whole);
        if (decoded == Decode::TooLarge) return 0;
        const std::unique_ptr<TReducedProgressive> reduced = TReducedProgressive::Of(bytes, scale);
        if (!reduced) continue;
        const std::string stream = reduced->Stream().Whole();
        std::vector<unsigned char> fromStream;
        JpegDecompressor streamDecoder;
        if (Decoded(&streamDecoder, &stream, scale, &fromStream) != decoded) std::abort();
        if (decoded == Decode::Done ? fromStream != whole
                                    : streamDecoder.errors.library.msg_code != wholeDecoder.errors.library.msg_code)
            std::abort();
    }
    return 0;
}
