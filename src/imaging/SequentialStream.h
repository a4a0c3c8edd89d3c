// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/ProgressiveCoefficients.h"
#include "imaging/ProgressiveScans.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include <jpeglib.h>

// The kept coefficients of a progressive picture as one sequential JPEG, which libjpeg decodes a
// row of MCUs at a time, so without the buffer of every coefficient of the picture that it keeps
// for a progressive file. The stream is written as libjpeg reads it, a few kilobytes at a time.
// Its frame, quantization tables and colour-space segments are the file's, the coefficients not
// kept are zero, and its Huffman tables are the standard's example tables for luminance.
class TSequentialStream {
public:
    // Both live as long as this.
    TSequentialStream(const progressivescans::File& file, const TProgressiveCoefficients& coefficients);
    TSequentialStream(const TSequentialStream&) = delete;
    TSequentialStream& operator=(const TSequentialStream&) = delete;

    // Whether the frame's components fit one interleaved scan: an MCU libjpeg accepts. The
    // coefficients must also lie within what 8-bit samples give (see EightBitRange), all that the
    // tables code.
    static bool Interleavable(const progressivescans::File& file);

    // Makes this libjpeg's source of data for info, after jpeg_create_decompress.
    void Attach(jpeg_decompress_struct& info);

    // The whole stream at once.
    std::string Whole();

private:
    struct Link {
        jpeg_source_mgr manager;  // first, so libjpeg's pointer to it is one to the whole
        TSequentialStream* stream;
    };
    struct Code {
        std::uint16_t bits = 0;
        std::uint8_t length = 0;
    };
    using CodeTable = std::array<Code, 256>;
    // The code of every symbol of a table given as a JPEG file gives it; built once for each table.
    template <size_t Symbols>
    static CodeTable Codes(const unsigned char (&counts)[16], const unsigned char (&symbols)[Symbols]);

    static boolean FillBuffer(j_decompress_ptr info);
    static void SkipData(j_decompress_ptr info, long count);
    // The next piece of the stream into buffer_, never empty.
    void WriteMore();
    std::string Header() const;
    void WriteBlock(int component, int column, int row);
    void PutValue(const Code& code, int value, int size);
    void Put(std::uint32_t bits, int count);
    void PutByte(char byte);
    void PutMarker(unsigned char marker);
    // Writes the bits still pending, padded to a whole byte.
    void Flush();

    const progressivescans::File& file_;
    const TProgressiveCoefficients& coefficients_;
    Link link_{};
    const CodeTable& dc_;
    const CodeTable& ac_;
    // Per component, its kept AC coefficients (bit k for the k-th in zigzag order) and their
    // places among a block's kept values.
    std::array<std::uint64_t, progressivescans::MaxComponents> keptAc_{};
    std::array<std::array<std::uint8_t, 64>, progressivescans::MaxComponents> slots_{};
    std::array<int, progressivescans::MaxComponents> lastDc_{};
    int mcusWide_ = 0;
    long long mcus_ = 0;
    long long nextMcu_ = -1;  // -1 before the header
    bool ended_ = false;
    std::uint64_t pending_ = 0;  // bits not yet written, fewer than 32
    int pendingCount_ = 0;
    std::string buffer_;  // of which the first used_ bytes are the piece written last
    size_t used_ = 0;
};
