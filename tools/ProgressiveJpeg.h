// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Progressive JPEGs as cameras, editors and web tools write them, for the tests and benchmarks of
// the picture loader (the program itself writes baseline files only), and the in-memory libjpeg
// compressor they are made with, which the tests' other hand-made JPEGs use too. Header only, like
// PhotoLike.h; the includer links libjpeg.
#include <QImage>

#include <cstdlib>
#include <functional>
#include <string>

#include <jpeglib.h>

namespace progressivejpeg {

enum class Sampling { Full, HalfAcross, HalfBoth, Grey };  // 4:4:4, 4:2:2, 4:2:0, one component

enum class Script {
    BandsOnly,                // every band of coefficients once, at full precision
    SuccessiveApproximation,  // libjpeg's standard script: the low bits of each band come later
};

struct Encoding {
    Sampling sampling = Sampling::HalfBoth;
    Script script = Script::SuccessiveApproximation;
    unsigned restartInterval = 0;  // in MCUs; 0 for none
    bool arithmetic = false;       // arithmetic coding instead of Huffman's
};

// What libjpeg writes into memory while write(info) sets the compressor up and feeds it, between
// its creation and the end of the compression; exits on a library error.
inline std::string CompressedInMemory(const std::function<void(jpeg_compress_struct& info)>& write)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* block = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &block, &size);
    write(info);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string data(reinterpret_cast<const char*>(block), size);
    std::free(block);
    return data;
}

// The picture as a progressive JPEG at quality 90; exits on a library error.
inline std::string Encode(const QImage& picture, const Encoding& encoding)
{
    static constexpr jpeg_scan_info GreyBands[] = {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 5, 0, 0}, {1, {0}, 6, 63, 0, 0}};
    static constexpr jpeg_scan_info ColourBands[] = {
        {3, {0, 1, 2}, 0, 0, 0, 0}, {1, {0}, 1, 5, 0, 0},  {1, {2}, 1, 63, 0, 0},
        {1, {1}, 1, 63, 0, 0},      {1, {0}, 6, 63, 0, 0},
    };
    const bool grey = encoding.sampling == Sampling::Grey;
    const QImage pixels = picture.convertToFormat(grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    return CompressedInMemory([&](jpeg_compress_struct& info) {
        info.image_width = static_cast<JDIMENSION>(pixels.width());
        info.image_height = static_cast<JDIMENSION>(pixels.height());
        info.input_components = grey ? 1 : 4;
        info.in_color_space = grey ? JCS_GRAYSCALE : (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB);
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, 90, TRUE);
        if (!grey) {
            info.comp_info[0].h_samp_factor = encoding.sampling == Sampling::Full ? 1 : 2;
            info.comp_info[0].v_samp_factor = encoding.sampling == Sampling::HalfBoth ? 2 : 1;
        }
        info.restart_interval = encoding.restartInterval;
        info.arith_code = encoding.arithmetic ? TRUE : FALSE;
        if (encoding.script == Script::SuccessiveApproximation) {
            jpeg_simple_progression(&info);
        } else {
            info.scan_info = grey ? GreyBands : ColourBands;
            info.num_scans = grey ? 3 : 5;
        }
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            // libjpeg reads the rows and never writes them.
            JSAMPROW row = const_cast<uchar*>(pixels.constScanLine(static_cast<int>(info.next_scanline)));
            jpeg_write_scanlines(&info, &row, 1);
        }
    });
}

}  // namespace progressivejpeg
