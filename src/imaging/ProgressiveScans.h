// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

// A progressive JPEG sends each component's coefficients in scans: first the DC values (the mean of
// every 8 x 8 block), then bands of AC coefficients, one component per AC scan, each band perhaps
// in several passes of fewer bits. This reads the file's structure, marker by marker, as libjpeg
// reads it, without decoding any scan's data.
namespace progressivescans {

// An interleaved scan holds at most four components, and libjpeg refuses one whose MCU holds more
// than ten blocks.
constexpr int MaxComponents = 4;
constexpr int MostBlocksInMcu = 10;
constexpr int Coefficients = 64;

struct HuffmanTable {
    std::array<unsigned char, 16> counts{};  // counts[i]: the number of codes i + 1 bits long
    std::vector<unsigned char> symbols;      // in the order of their codes
};

struct Component {
    int id = 0;
    int h = 1;  // sampling factors
    int v = 1;
    int quantTable = 0;
};

struct Scan {
    std::vector<int> components;  // places in the frame
    // Per component of the scan, into File::tables: the DC table of a first DC scan and the AC
    // table of an AC scan; -1 where the scan uses none.
    std::vector<int> tables;
    int first = 0;  // the band, in zigzag order
    int last = 0;
    int high = 0;  // the bits sent before (0 in a first pass) and the lowest bit sent now
    int low = 0;
    unsigned restartInterval = 0;  // in MCUs; 0 for none
    std::string_view data;         // the entropy-coded data, restart markers included
};

struct File {
    int width = 0;
    int height = 0;
    std::vector<Component> components;
    // The segments that shape the decoded picture besides the scans, whole and in file order: the
    // quantization tables, and the JFIF and Adobe segments before the first scan, which name the
    // colour space.
    std::vector<std::string_view> pictureSegments;
    std::vector<HuffmanTable> tables;
    std::vector<Scan> scans;
};

// Nothing unless the data is a complete, well-formed progressive Huffman-coded JPEG of up to four
// components whose every coefficient arrives at full precision, with every quantization table
// defined before the first scan: truncated, damaged or unusual files go to the library whole, so
// that what it makes of them stays as it is.
std::optional<File> Read(std::string_view jpeg);

}  // namespace progressivescans
