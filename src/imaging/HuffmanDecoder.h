// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/ProgressiveScans.h"

#include <array>
#include <cstdint>
#include <string_view>

// The bits of one scan's entropy-coded data, most significant first, with the stuffed zero after
// every 0xFF byte taken out. A restart marker ends the bits of its interval; reading past the end of
// an interval or of the scan yields zeros and is remembered, since it means the data was cut short.
class ScanBits {
public:
    explicit ScanBits(std::string_view data);

    // The next count bits (up to 16) as a number, taken.
    int Take(int count)
    {
        Have(count);
        const auto value = static_cast<int>(buffer_ >> (64 - count));
        buffer_ <<= count;
        held_ -= count;
        return value;
    }
    // The next size bits as the signed value of a coefficient of that size category.
    int Signed(int size)
    {
        const int bits = Take(size);
        return bits < (1 << (size - 1)) ? bits - (1 << size) + 1 : bits;
    }
    // The next count bits (up to 16) without taking them.
    int Peek(int count)
    {
        Have(count);
        return static_cast<int>(buffer_ >> (64 - count));
    }
    void Skip(int count)
    {
        buffer_ <<= count;
        held_ -= count;
    }

    // Moves past the restart marker that must end this interval; false if it is another marker,
    // or the interval was cut short.
    bool Restart(int number);
    // No bit was read beyond the data.
    bool Whole() const { return held_ >= padding_; }

private:
    void Have(int count)
    {
        if (held_ < count) Fill();
    }
    void Fill();
    // The next byte of the interval's data; false at its end.
    bool NextByte(unsigned& byte);

    const unsigned char* at_;
    const unsigned char* end_;
    std::uint64_t buffer_ = 0;  // held_ bits, from the top
    int held_ = 0;
    // Of the bits held, how many at the end are zeros put in past the interval's data.
    int padding_ = 0;
    // At a marker (or the end of the data): no more bytes until Restart.
    bool stopped_ = false;
};

// One Huffman table ready to decode: short codes by a lookup of their first bits, long ones by
// the standard's largest code of each length.
class HuffmanDecoder {
public:
    HuffmanDecoder() = default;
    explicit HuffmanDecoder(const progressivescans::HuffmanTable& table);

    // The next symbol, taken from the bits; -1 for bits that are no code of the table.
    int Decode(ScanBits& bits) const
    {
        const std::uint16_t entry = quick_[static_cast<size_t>(bits.Peek(QuickBits))];
        if (entry != 0) {
            bits.Skip(entry >> 8);
            return entry & 0xFF;
        }
        return DecodeLong(bits);
    }

private:
    static constexpr int QuickBits = 9;
    int DecodeLong(ScanBits& bits) const;

    // For every value of the first QuickBits bits that starts with a code: length << 8 | symbol.
    std::array<std::uint16_t, 1 << QuickBits> quick_{};
    std::array<int, 17> largest_{};  // by length; -1 where no code is that long
    std::array<int, 17> offset_{};   // the first code of a length, into symbols_, minus that code
    std::array<unsigned char, 256> symbols_{};
};
