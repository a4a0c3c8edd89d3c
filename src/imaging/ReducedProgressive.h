// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/ProgressiveCoefficients.h"
#include "imaging/ProgressiveScans.h"
#include "imaging/SequentialStream.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <jpeglib.h>

// A progressive JPEG decoded at a scale where every component's blocks come out at most 2 x 2
// pixels, as a thumbnail's 1/8 is: libjpeg's reduced inverse DCT then reads only a few of each
// block's coefficients (one for a pixel, 25 for 2 x 2), yet for a progressive file it holds all 64
// of every block of the picture. Here only the coefficients read are decoded from the file's
// scans, into little memory, and handed to libjpeg as a sequential stream that it decodes a row
// at a time. The pixels are those of libjpeg decoding the file itself.
class TReducedProgressive {
public:
    // Nothing when the file is to be decoded as it is: not progressive, another scale, or a file
    // cut short, damaged or unusual in a way libjpeg would treat otherwise.
    static std::unique_ptr<TReducedProgressive> Of(const std::string& jpeg, int scale);

    TSequentialStream& Stream() { return stream_; }

    // What the decode of a file of fileBytes holds of its coefficients, for a picture whose header
    // info has read and whose output size it has calculated at the scale: for a progressive one
    // those a reduced decode keeps, or where it is decoded whole every coefficient of the picture
    // (so a file too small to hold one bit per block, which cannot carry every DC value); 0 for a
    // baseline one.
    static std::int64_t CoefficientBytes(const jpeg_decompress_struct& info, std::int64_t fileBytes);

    TReducedProgressive(progressivescans::File file, const std::vector<TProgressiveCoefficients::Positions>& kept);

private:
    progressivescans::File file_;
    TProgressiveCoefficients coefficients_;
    TSequentialStream stream_;
};
