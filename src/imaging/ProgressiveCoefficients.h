// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/ProgressiveScans.h"

#include <cstdint>
#include <vector>

// The coefficients of a progressive JPEG that a reduced decode reads, decoded from its scans and
// held in little memory: libjpeg holds all 64 of every block of the picture, while a decode at 1/8
// reads one or a few of them. The values are libjpeg's to the bit, including where its 16-bit
// coefficients wrap.
class TProgressiveCoefficients {
public:
    // Natural-order positions (bit row * 8 + column) of a block's coefficients.
    using Positions = std::uint64_t;

    // kept: per component of the file's frame, the coefficients to keep (the DC one always).
    TProgressiveCoefficients(const progressivescans::File& file, const std::vector<Positions>& kept);

    // Decodes every scan; false when any scan's data is not what a well-formed encoder writes
    // (libjpeg would warn and guess, or fail), so that the file is to be decoded as it is.
    bool DecodeAll();

    // The blocks of the component that lie on the picture.
    int PictureBlocksWide(int component) const;
    int PictureBlocksHigh(int component) const;
    // The MCUs of a scan of several components, across and down the picture.
    int McusWide() const;
    int McusHigh() const;
    // Where the k-th coefficient in zigzag order is among a block's kept values; -1 for one not
    // kept. The DC value is always the first.
    int Slot(int component, int k) const { return planes_[static_cast<size_t>(component)].slot[k]; }
    // A block's kept values.
    const std::int16_t* Block(int component, int column, int row) const
    {
        const Plane& plane = planes_[static_cast<size_t>(component)];
        const size_t block = static_cast<size_t>(row) * size_t(plane.wide) + size_t(column);
        return &plane.values[block * size_t(plane.keptCount)];
    }
    // Which of a block's coefficients are not zero, bit k for the k-th in zigzag order; only for a
    // component that keeps AC coefficients.
    std::uint64_t NonZero(int component, int column, int row) const
    {
        const Plane& plane = planes_[static_cast<size_t>(component)];
        return plane.nonZero[static_cast<size_t>(row) * size_t(plane.wide) + size_t(column)];
    }
    // Every kept value is within what 8-bit samples give: DC values from -1024 to 1023, AC ones of
    // at most 10 bits. Only a file made by hand has others.
    bool EightBitRange() const { return eightBit_; }

    // The memory these coefficients take for a component of the given blocks.
    static std::int64_t Bytes(std::int64_t blocks, Positions kept);

private:
    struct Plane {
        // The blocks as held: whole MCUs across and down where the frame has several components,
        // otherwise just the picture's blocks.
        int wide = 0;
        int high = 0;
        Positions kept = 1;
        int keptCount = 1;
        std::int8_t slot[progressivescans::Coefficients] = {};  // by zigzag order, into a block's values; -1 for none
        std::vector<std::int16_t> values;                       // keptCount per block
        // Per block, which of all 64 coefficients are not zero, in zigzag order; only for a
        // component whose AC scans are decoded, whose refinements need it.
        std::vector<std::uint64_t> nonZero;
    };
    class Decoder;

    const progressivescans::File& file_;
    int maxH_ = 1;
    int maxV_ = 1;
    std::vector<Plane> planes_;
    bool eightBit_ = true;
};
