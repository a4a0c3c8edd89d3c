// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/SequentialStream.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

using progressivescans::Component;

namespace {

// The standard's example Huffman tables for luminance DC differences and AC coefficients: they
// code DC size categories up to 11 and AC ones up to 10, all that 8-bit samples need.
constexpr unsigned char DcCounts[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
// Values in order of rising code length, DcCounts saying how many take each length: none of one
// bit, one of two bits (0), five of three bits (1 to 5), and so on.
constexpr unsigned char DcSymbols[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr unsigned char AcCounts[16] = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d};
constexpr unsigned char AcSymbols[162] = {
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
    0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
    0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
    0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
    0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
    0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
    0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
    0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};
// About what libjpeg's own file source reads at a time.
constexpr size_t PieceBytes = 16 * 1024;
// More than the most an MCU can take: ten blocks of at most 64 codes of 27 bits, every byte
// stuffed.
constexpr size_t MostMcuBytes = 10 * 64 * 27 / 8 * 2 + 16;
constexpr unsigned char EndOfImage = 0xD9;

// These AC symbols carry no value bits. In the others the high four bits are the run of zeros
// before a coefficient and the low four its size, so 0xF0 reads as fifteen zeros and then a zero.
constexpr unsigned char EndOfBlocks = 0x00;
constexpr unsigned char SixteenZeros = 0xF0;

// The length is big-endian and counts its own two bytes but not the marker's: a payload of 15
// bytes is sent with length 17. It has 16 bits, so the payload may be at most 65533 bytes.
std::string Segment(unsigned char marker, const std::string& payload)
{
    const size_t length = payload.size() + 2;
    return std::string{'\xff', static_cast<char>(marker), static_cast<char>(length >> 8),
                       static_cast<char>(length & 0xff)} +
           payload;
}

char Byte(int value)
{
    return static_cast<char>(value & 0xFF);
}

}  // namespace

template <size_t Symbols>
TSequentialStream::CodeTable TSequentialStream::Codes(const unsigned char (&counts)[16],
                                                      const unsigned char (&symbols)[Symbols])
{
    // Symbols the table does not list keep length 0, so PutValue would send no code for them;
    // values must stay within the sizes the tables hold.
    CodeTable table{};
    unsigned code = 0;
    size_t symbol = 0;
    // Codes of one length count up, and a step to the next length doubles the code. With DcCounts,
    // symbol 0 gets 00, symbols 1 to 5 get 010 to 110, and symbol 6 gets 1110.
    for (int length = 1; length <= 16; ++length, code <<= 1)
        for (int i = 0; i < counts[length - 1]; ++i, ++code, ++symbol)
            table[symbols[symbol]] = {static_cast<std::uint16_t>(code), static_cast<std::uint8_t>(length)};
    return table;
}

TSequentialStream::TSequentialStream(const progressivescans::File& file, const TProgressiveCoefficients& coefficients)
    : file_(file),
      coefficients_(coefficients),
      dc_([]() -> const CodeTable& {
          static const CodeTable table = Codes(DcCounts, DcSymbols);
          return table;
      }()),
      ac_([]() -> const CodeTable& {
          static const CodeTable table = Codes(AcCounts, AcSymbols);
          return table;
      }())
{
    // Slot is negative for a coefficient that is not kept, which leaves its bit clear. Counting
    // starts at 1 because WriteBlock reads the DC value straight from place 0.
    for (size_t c = 0; c < file.components.size(); ++c) {
        for (int k = 1; k < progressivescans::Coefficients; ++k)
            if (const int slot = coefficients.Slot(static_cast<int>(c), k); slot >= 0) {
                slots_[c][size_t(k)] = static_cast<std::uint8_t>(slot);
                keptAc_[c] |= std::uint64_t{1} << k;
            }
    }
    // A scan of several components goes by whole MCUs. A scan of one has a single block as its
    // MCU, whatever the sampling factors, and covers just the blocks the picture reaches.
    if (file.components.size() > 1) {
        mcusWide_ = coefficients.McusWide();
        mcus_ = static_cast<long long>(mcusWide_) * coefficients.McusHigh();
    } else {
        mcusWide_ = coefficients.PictureBlocksWide(0);
        mcus_ = static_cast<long long>(mcusWide_) * coefficients.PictureBlocksHigh(0);
    }
}

// With 2x2 sampling for the first of three components and 1x1 for the others, an MCU has 4 + 1 + 1
// = 6 blocks. A single component passes whatever its factors, as its MCU is one block.
bool TSequentialStream::Interleavable(const progressivescans::File& file)
{
    int blocksInMcu = 0;
    for (const Component& component : file.components) blocksInMcu += component.h * component.v;
    return file.components.size() == 1 || blocksInMcu <= progressivescans::MostBlocksInMcu;
}

// info.src points into this object, which must therefore outlive the reading. The stream runs
// forward once: a second decompressor attached later would go on from where the first stopped.
void TSequentialStream::Attach(jpeg_decompress_struct& info)
{
    link_.stream = this;
    link_.manager.init_source = [](j_decompress_ptr) {};
    link_.manager.fill_input_buffer = FillBuffer;
    link_.manager.skip_input_data = SkipData;
    link_.manager.resync_to_restart = jpeg_resync_to_restart;
    link_.manager.term_source = [](j_decompress_ptr) {};
    // An empty buffer makes libjpeg call FillBuffer before it reads its first byte.
    link_.manager.bytes_in_buffer = 0;
    link_.manager.next_input_byte = nullptr;
    info.src = &link_.manager;
}

// Shares its position with FillBuffer, so it gives the whole stream only if nothing was read
// before; after the end it returns an empty string.
std::string TSequentialStream::Whole()
{
    std::string whole;
    while (!ended_) {
        WriteMore();
        whole.append(buffer_.data(), used_);
    }
    return whole;
}

// Both manager fields are set anew on each call, because WriteMore overwrites buffer_ and may move
// it. Returning TRUE tells libjpeg that data is there, so it does not suspend.
boolean TSequentialStream::FillBuffer(j_decompress_ptr info)
{
    Link& link = *reinterpret_cast<Link*>(info->src);
    link.stream->WriteMore();
    link.manager.next_input_byte = reinterpret_cast<const JOCTET*>(link.stream->buffer_.data());
    link.manager.bytes_in_buffer = link.stream->used_;
    return TRUE;
}

void TSequentialStream::SkipData(j_decompress_ptr info, long count)
{
    jpeg_source_mgr& manager = *info->src;
    // With 100 bytes left and 300 to skip, the 100 are dropped and 200 are taken from the pieces
    // that follow. Past the end each refill still brings the two bytes of a marker, so the loop
    // finishes.
    while (count > static_cast<long>(manager.bytes_in_buffer)) {
        count -= static_cast<long>(manager.bytes_in_buffer);
        FillBuffer(info);
    }
    if (count > 0) {
        manager.next_input_byte += count;
        manager.bytes_in_buffer -= static_cast<size_t>(count);
    }
}

// The first call gives the header, later ones the coded MCUs, and the last of these also the end
// marker. Pieces break between MCUs but not at whole bytes: bits left over wait in pending_ for
// the next call.
void TSequentialStream::WriteMore()
{
    used_ = 0;
    if (ended_) {
        // Asked again after the end, as libjpeg's own sources answer.
        PutMarker(EndOfImage);
        return;
    }
    if (nextMcu_ < 0) {
        const std::string header = Header();
        buffer_.resize(std::max(buffer_.size(), header.size()));
        std::copy(header.begin(), header.end(), buffer_.begin());
        used_ = header.size();
        // Put and PutByte write without checking for room. A piece may start its last MCU one byte
        // short of PieceBytes, so the buffer needs that MCU's most on top, plus the flushed bits
        // and the end marker.
        buffer_.resize(std::max(buffer_.size(), PieceBytes + MostMcuBytes));
        nextMcu_ = 0;
        return;
    }
    const bool interleaved = file_.components.size() > 1;
    for (; nextMcu_ < mcus_ && used_ < PieceBytes; ++nextMcu_) {
        const int column = static_cast<int>(nextMcu_ % mcusWide_);
        const int row = static_cast<int>(nextMcu_ / mcusWide_);
        if (!interleaved) {
            WriteBlock(0, column, row);
            continue;
        }
        // Block order within an MCU is fixed by the format: component by component, each row by
        // row. With h = 2, MCU column 3 takes block columns 6 and 7.
        for (size_t c = 0; c < file_.components.size(); ++c) {
            const Component& component = file_.components[c];
            for (int y = 0; y < component.v; ++y)
                for (int x = 0; x < component.h; ++x)
                    WriteBlock(static_cast<int>(c), column * component.h + x, row * component.v + y);
        }
    }
    // Also reached when the last MCU is what filled the piece, so no later call finds nothing but
    // the end to write.
    if (nextMcu_ == mcus_) {
        Flush();
        PutMarker(EndOfImage);
        ended_ = true;
    }
}

// Goes around PutByte, which would put a zero after the 0xFF and so undo the marker. Pending bits
// must be flushed first.
void TSequentialStream::PutMarker(unsigned char marker)
{
    buffer_[used_++] = '\xff';
    buffer_[used_++] = static_cast<char>(marker);
}

std::string TSequentialStream::Header() const
{
    std::string header = "\xff\xd8";
    for (const std::string_view segment : file_.pictureSegments) header += segment;
    // Extended sequential, which like progressive allows 16-bit quantization tables.
    std::string frame{Byte(8),
                      Byte(file_.height >> 8),
                      Byte(file_.height),
                      Byte(file_.width >> 8),
                      Byte(file_.width),
                      Byte(static_cast<int>(file_.components.size()))};
    std::string scan{Byte(static_cast<int>(file_.components.size()))};
    for (const Component& component : file_.components) {
        frame += {Byte(component.id), Byte(component.h << 4 | component.v), Byte(component.quantTable)};
        // The zero picks DC table 0 and AC table 0, the two that the tables segment defines, for
        // each component.
        scan += {Byte(component.id), Byte(0)};
    }
    // One sequential scan: coefficients 0 to 63, with no successive approximation.
    scan += {Byte(0), Byte(63), Byte(0)};
    // The high four bits give the table's class, 0 for DC and 1 for AC, and the low four its
    // number. Both tables go in one segment.
    std::string tables{Byte(0x00)};
    tables.append(std::begin(DcCounts), std::end(DcCounts));
    tables.append(std::begin(DcSymbols), std::end(DcSymbols));
    tables += Byte(0x10);
    tables.append(std::begin(AcCounts), std::end(AcCounts));
    tables.append(std::begin(AcSymbols), std::end(AcSymbols));
    return header + Segment(0xC1, frame) + Segment(0xC4, tables) + Segment(0xDA, scan);
}

// Blocks must come in stream order, each once, since the DC value is sent as the difference from
// the component's previous block.
void TSequentialStream::WriteBlock(int component, int column, int row)
{
    const std::int16_t* values = coefficients_.Block(component, column, row);
    const int dc = values[0];
    const int difference = dc - lastDc_[size_t(component)];
    lastDc_[size_t(component)] = dc;
    // The size is the number of bits in the magnitude: a difference of -5 has size 3, one of 0 has
    // size 0 and sends no value bits.
    const int dcSize = std::bit_width(static_cast<unsigned>(std::abs(difference)));
    PutValue(dc_[size_t(dcSize)], difference, dcSize);
    const std::uint64_t keptAc = keptAc_[size_t(component)];
    if (keptAc == 0) {
        PutValue(ac_[EndOfBlocks], 0, 0);
        return;
    }
    int previous = 0;
    // Takes the lowest set bit and then clears it, so coefficients come in zigzag order without a
    // look at the zeros between them.
    for (std::uint64_t sent = coefficients_.NonZero(component, column, row) & keptAc; sent != 0; sent &= sent - 1) {
        const int k = std::countr_zero(sent);
        const int value = values[slots_[size_t(component)][size_t(k)]];
        int run = k - previous - 1;
        // A symbol holds a run of at most 15. For k = 21 after previous = 0 the run is 20: one
        // SixteenZeros goes out and 4 remain, so a value of size 3 gets symbol 0x43.
        for (; run > 15; run -= 16) PutValue(ac_[SixteenZeros], 0, 0);
        const int size = std::bit_width(static_cast<unsigned>(std::abs(value)));
        PutValue(ac_[size_t(run << 4 | size)], value, size);
        previous = k;
    }
    // A block whose last coefficient was sent is already full, and an end symbol would be read as
    // part of the next block.
    if (previous < progressivescans::Coefficients - 1) PutValue(ac_[EndOfBlocks], 0, 0);
}

void TSequentialStream::PutValue(const Code& code, int value, int size)
{
    // A negative value is sent as its size's bits of value - 1.
    const std::uint32_t bits = static_cast<std::uint32_t>(value < 0 ? value - 1 : value) & ((1u << size) - 1);
    Put(std::uint32_t{code.bits} << size | bits, code.length + size);
}

// Fewer than 32 bits are pending on entry and count is below 32, so 64 bits hold both. With 30
// pending and 10 added, the top 32 go out and 8 stay.
void TSequentialStream::Put(std::uint32_t bits, int count)
{
    pending_ = pending_ << count | bits;
    pendingCount_ += count;
    if (pendingCount_ < 32) return;
    pendingCount_ -= 32;
    const auto word = static_cast<std::uint32_t>(pending_ >> pendingCount_);
    pending_ &= (std::uint64_t{1} << pendingCount_) - 1;
    // The test below looks for a zero byte in ~word. For 0x12FF3456 it leaves 0x00800000, so the
    // bytes go through PutByte one at a time.
    char* out = &buffer_[used_];
    // No byte of the word is 0xFF, the most common case, or each such is followed by a zero.
    if ((((~word) - 0x01010101u) & word & 0x80808080u) == 0) {
        out[0] = static_cast<char>(word >> 24);
        out[1] = static_cast<char>(word >> 16);
        out[2] = static_cast<char>(word >> 8);
        out[3] = static_cast<char>(word);
        used_ += 4;
        return;
    }
    for (int shift = 24; shift >= 0; shift -= 8) PutByte(static_cast<char>(word >> shift));
}

void TSequentialStream::PutByte(char byte)
{
    buffer_[used_++] = byte;
    // Without the zero a decoder would take the 0xFF for the start of a marker.
    if (byte == '\xff') buffer_[used_++] = '\0';
}

void TSequentialStream::Flush()
{
    // The last byte's unused bits are ones.
    const int padding = (8 - pendingCount_ % 8) % 8;
    pending_ = pending_ << padding | ((1u << padding) - 1);
    pendingCount_ += padding;
    for (; pendingCount_ > 0; pendingCount_ -= 8) PutByte(static_cast<char>(pending_ >> (pendingCount_ - 8)));
    pending_ = 0;
}
