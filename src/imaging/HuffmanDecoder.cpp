// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/HuffmanDecoder.h"

// Turns a scan's entropy-coded bytes into bits and matches Huffman codes against them. ScanBits
// refills a 64-bit buffer from the top; once a marker or the end stops the bytes, it supplies
// zeros until Restart clears that state. HuffmanDecoder builds its tables at construction, and
// DecodeLong takes the codes too long for the quick lookup.
ScanBits::ScanBits(std::string_view data)
    : at_(reinterpret_cast<const unsigned char*>(data.data())), end_(at_ + data.size())
{
}

bool ScanBits::NextByte(unsigned& byte)
{
    if (stopped_ || at_ >= end_) return false;
    if (*at_ != 0xFF) {
        byte = *at_++;
        return true;
    }
    // Fill bytes, then a stuffed zero for a data byte 0xFF, or a marker.
    const unsigned char* code = at_ + 1;
    while (code < end_ && *code == 0xFF) ++code;
    // Left on the marker's code byte, past its 0xFF, which is the byte Restart compares. Another
    // call from here would take that code for data, hence stopped_.
    at_ = code;
    if (code == end_ || *code != 0) return false;
    ++at_;
    byte = 0xFF;
    return true;
}

void ScanBits::Fill()
{
    // A whole byte fits only while at most 56 bits are held.
    while (held_ <= 56) {
        unsigned byte = 0;
        if (!NextByte(byte)) {
            stopped_ = true;
            padding_ += 8;
        }
        buffer_ |= std::uint64_t{byte} << (56 - held_);
        held_ += 8;
    }
}

bool ScanBits::Restart(int number)
{
    if (!Whole()) return false;
    // What is left of the interval is its padding.
    for (unsigned byte = 0; NextByte(byte);) {
    }
    if (at_ >= end_ || *at_ != 0xD0 + number) return false;
    ++at_;
    buffer_ = 0;
    held_ = 0;
    padding_ = 0;
    stopped_ = false;
    return true;
}

HuffmanDecoder::HuffmanDecoder(const progressivescans::HuffmanTable& table)
{
    // No code is below 0, so -1 makes DecodeLong pass over lengths that have no codes.
    largest_.fill(-1);
    int code = 0;
    size_t symbol = 0;
    for (int length = 1; length <= 16; ++length) {
        const int count = table.counts[size_t(length - 1)];
        // With two codes of length 2 (00, 01), length 3 starts at code 4 and symbol 2: the offset
        // is -2, and code 4 finds symbol 2.
        offset_[size_t(length)] = static_cast<int>(symbol) - code;
        for (int i = 0; i < count; ++i, ++code, ++symbol) {
            symbols_[symbol] = table.symbols[symbol];
            if (length <= QuickBits) {
                const int shift = QuickBits - length;
                // Every 9-bit value that starts with the code gets its entry: a 2-bit code fills
                // 128.
                for (int rest = 0; rest < (1 << shift); ++rest)
                    quick_[size_t(code << shift | rest)] =
                        static_cast<std::uint16_t>(length << 8 | table.symbols[symbol]);
            }
        }
        if (count > 0) largest_[size_t(length)] = code - 1;
        code <<= 1;
    }
}

int HuffmanDecoder::DecodeLong(ScanBits& bits) const
{
    const int word = bits.Peek(16);
    for (int length = QuickBits + 1; length <= 16; ++length) {
        const int code = word >> (16 - length);
        if (code <= largest_[size_t(length)]) {
            bits.Skip(length);
            return symbols_[size_t(offset_[size_t(length)] + code)];
        }
    }
    return -1;
}
