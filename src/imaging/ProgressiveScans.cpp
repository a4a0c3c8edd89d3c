// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/ProgressiveScans.h"

#include <algorithm>
#include <string>
#include <utility>

namespace progressivescans {
namespace {

// Marker codes: the byte after 0xFF.
constexpr unsigned char SOF2 = 0xC2;  // progressive, Huffman-coded
constexpr unsigned char DHT = 0xC4;
constexpr unsigned char RST0 = 0xD0;
constexpr unsigned char RST7 = 0xD7;
constexpr unsigned char SOI = 0xD8;
constexpr unsigned char EOI = 0xD9;
constexpr unsigned char SOS = 0xDA;
constexpr unsigned char DQT = 0xDB;
constexpr unsigned char DRI = 0xDD;
constexpr unsigned char APP0 = 0xE0;
constexpr unsigned char APP14 = 0xEE;  // Adobe's
constexpr unsigned char APP15 = 0xEF;
constexpr unsigned char COM = 0xFE;

constexpr int Unseen = -1;

// For every coefficient of a component, the lowest bit received so far: Unseen before its first
// scan, 0 once it is exact.
using Precision = std::array<int, Coefficients>;

// libjpeg refuses, when a scan starts, a Huffman table whose codes of some length do not fit in
// that many bits (no code may be all ones), and a DC table with a symbol beyond 15 bits.
bool TableUsable(const HuffmanTable& table, bool dc)
{
    long code = 0;
    for (int length = 1; length <= 16; ++length) {
        code += table.counts[length - 1];
        if (code >= (1L << length)) return false;
        code <<= 1;
    }
    if (dc)
        for (const unsigned char symbol : table.symbols)
            if (symbol > 15) return false;
    return true;
}

// One walk over the file, marker by marker, as libjpeg reads it. Anything libjpeg would only
// warn about, or that this walk does not know, ends it as unusable.
class Walk {
public:
    explicit Walk(std::string_view jpeg) : data_(jpeg) {}

    std::optional<File> Read()
    {
        if (!ReadToEnd()) return std::nullopt;
        return std::move(file_);
    }

private:
    unsigned char Byte(size_t at) const { return static_cast<unsigned char>(data_[at]); }

    bool ReadToEnd()
    {
        if (data_.size() < 2 || Byte(0) != 0xFF || Byte(1) != SOI) return false;
        at_ = 2;
        for (;;) {
            const std::optional<unsigned char> marker = NextMarker();
            if (!marker) return false;
            const size_t start = at_ - 2;
            if (*marker == EOI) return Complete();
            const bool known = *marker == SOF2 || *marker == DHT || *marker == SOS || *marker == DQT ||
                               *marker == DRI || *marker == COM || (*marker >= APP0 && *marker <= APP15);
            if (!known) return false;
            const std::optional<std::string_view> payload = Segment();
            if (!payload) return false;
            bool read = true;
            if (*marker == SOF2) {
                read = ReadFrame(*payload);
            } else if (*marker == DHT) {
                read = ReadTables(*payload);
            } else if (*marker == SOS) {
                read = ReadScan(*payload);
            } else if (*marker == DRI) {
                read = payload->size() == 2;
                if (read) restartInterval_ = static_cast<unsigned>(Byte(start + 4) << 8 | Byte(start + 5));
            } else if (*marker == DQT) {
                // A table changed between scans would reach only the components not yet begun.
                read = file_.scans.empty();
            }
            if (!read) return false;
            // libjpeg reads the colour space from the segments before the first scan alone.
            if ((*marker == DQT || *marker == APP0 || *marker == APP14) && file_.scans.empty())
                file_.pictureSegments.push_back(data_.substr(start, at_ - start));
        }
    }

    // The marker at the walk's place, over any fill bytes before it.
    std::optional<unsigned char> NextMarker()
    {
        if (at_ >= data_.size() || Byte(at_) != 0xFF) return std::nullopt;
        while (at_ < data_.size() && Byte(at_) == 0xFF) ++at_;
        if (at_ >= data_.size() || Byte(at_) == 0) return std::nullopt;
        return Byte(at_++);
    }

    // The bytes of the marker segment that follows its length, all within the file.
    std::optional<std::string_view> Segment()
    {
        if (data_.size() - at_ < 2) return std::nullopt;
        const size_t length = Byte(at_) << 8 | Byte(at_ + 1);
        if (length < 2 || data_.size() - at_ < length) return std::nullopt;
        const std::string_view payload = data_.substr(at_ + 2, length - 2);
        at_ += length;
        return payload;
    }

    bool ReadFrame(std::string_view frame)
    {
        if (!file_.components.empty() || frame.size() < 6) return false;
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(frame[i]); };
        const int components = byte(5);
        const bool sized = (byte(1) | byte(2)) != 0 && (byte(3) | byte(4)) != 0;
        if (byte(0) != 8 || !sized || components == 0 || components > MaxComponents ||
            frame.size() != 6 + 3u * components)
            return false;
        file_.height = byte(1) << 8 | byte(2);
        file_.width = byte(3) << 8 | byte(4);
        for (int c = 0; c < components; ++c) {
            const Component component{byte(6 + 3 * c), byte(7 + 3 * c) >> 4, byte(7 + 3 * c) & 15, byte(8 + 3 * c)};
            if (component.h < 1 || component.h > 4 || component.v < 1 || component.v > 4 || component.quantTable > 3)
                return false;
            // Which of two components of one id a scan names is libjpeg's own rule.
            for (const Component& other : file_.components)
                if (other.id == component.id) return false;
            file_.components.push_back(component);
        }
        Precision unseen;
        unseen.fill(Unseen);
        precision_.assign(file_.components.size(), unseen);
        return true;
    }

    bool ReadTables(std::string_view tables)
    {
        size_t at = 0;
        while (at < tables.size()) {
            if (tables.size() - at < 17) return false;
            const auto kind = static_cast<unsigned char>(tables[at]);
            const auto* counts = reinterpret_cast<const unsigned char*>(tables.data() + at + 1);
            size_t codes = 0;
            for (int i = 0; i < 16; ++i) codes += counts[i];
            if ((kind >> 4) > 1 || (kind & 15) > 3 || codes > 256 || tables.size() - at - 17 < codes) return false;
            HuffmanTable table;
            std::copy(counts, counts + 16, table.counts.begin());
            table.symbols.assign(counts + 16, counts + 16 + codes);
            tableSlots_[kind >> 4][kind & 15] = static_cast<int>(file_.tables.size());
            file_.tables.push_back(std::move(table));
            at += 17 + codes;
        }
        return true;
    }

    // A scan header, its place in the order of scans, and its entropy-coded data up to the next
    // marker.
    bool ReadScan(std::string_view header)
    {
        if (header.empty()) return false;
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(header[i]); };
        const size_t count = byte(0);
        if (count < 1 || count > 4 || header.size() != 4 + 2 * count) return false;
        Scan scan;
        scan.first = byte(1 + 2 * count);
        scan.last = byte(2 + 2 * count);
        scan.high = byte(3 + 2 * count) >> 4;
        scan.low = byte(3 + 2 * count) & 15;
        scan.restartInterval = restartInterval_;
        // The scans libjpeg decodes without complaint: DC alone or one component's band of AC,
        // each refinement one bit below what came before it, AC only after the component's DC.
        const bool dc = scan.first == 0;
        if (dc ? scan.last != 0 : scan.first > scan.last || scan.last >= Coefficients || count != 1) return false;
        if ((scan.high != 0 && scan.low != scan.high - 1) || scan.low > 13) return false;
        int blocksInMcu = 0;
        for (size_t i = 0; i < count; ++i) {
            const auto c = static_cast<int>(
                std::find_if(file_.components.begin(), file_.components.end(),
                             [&](const Component& component) { return component.id == byte(1 + 2 * i); }) -
                file_.components.begin());
            // libjpeg refuses a component named before its place in the frame allows (which keeps
            // an interleaved scan in the frame's order, more or less).
            if (c == static_cast<int>(file_.components.size()) || c < static_cast<int>(i) ||
                std::find(scan.components.begin(), scan.components.end(), c) != scan.components.end())
                return false;
            scan.components.push_back(c);
            blocksInMcu += file_.components[static_cast<size_t>(c)].h * file_.components[static_cast<size_t>(c)].v;
            // The library sets up a first DC scan's DC tables and an AC scan's AC table.
            const bool tableUsed = !dc || scan.high == 0;
            const int slot = dc ? byte(2 + 2 * i) >> 4 : byte(2 + 2 * i) & 15;
            const int table = !tableUsed ? -1 : slot < 4 ? tableSlots_[dc ? 0 : 1][slot] : -1;
            if (tableUsed && (table < 0 || !TableUsable(file_.tables[static_cast<size_t>(table)], dc))) return false;
            scan.tables.push_back(table);
        }
        if (count > 1 && blocksInMcu > MostBlocksInMcu) return false;
        for (const int c : scan.components) {
            Precision& precision = precision_[static_cast<size_t>(c)];
            if (!dc && precision[0] == Unseen) return false;
            for (int k = scan.first; k <= scan.last; ++k) {
                if (precision[k] != (scan.high == 0 ? Unseen : scan.high)) return false;
                precision[k] = scan.low;
            }
        }
        const std::optional<size_t> end = EntropyCodedEnd();
        if (!end) return false;
        scan.data = data_.substr(at_, *end - at_);
        at_ = *end;
        file_.scans.push_back(std::move(scan));
        return true;
    }

    // Where the marker after the entropy-coded data at the walk's place begins. Restart markers,
    // stuffed zero bytes and the fill bytes before the marker belong to the data.
    std::optional<size_t> EntropyCodedEnd() const
    {
        size_t at = at_;
        for (;;) {
            at = data_.find('\xff', at);
            if (at == std::string_view::npos) return std::nullopt;
            size_t code = at + 1;
            while (code < data_.size() && Byte(code) == 0xFF) ++code;
            if (code >= data_.size()) return std::nullopt;
            if (Byte(code) != 0 && (Byte(code) < RST0 || Byte(code) > RST7)) return code - 1;
            at = code + 1;
        }
    }

    // Every coefficient of every component arrived at full precision, so the library has nothing
    // left to estimate when it decodes the whole file.
    bool Complete() const
    {
        if (precision_.empty()) return false;
        for (const Precision& precision : precision_)
            for (const int bit : precision)
                if (bit != 0) return false;
        return true;
    }

    std::string_view data_;
    size_t at_ = 0;
    File file_;
    std::vector<Precision> precision_;
    // The DC and the AC table in each of the four slots, into file_.tables; -1 for none yet.
    int tableSlots_[2][4] = {{-1, -1, -1, -1}, {-1, -1, -1, -1}};
    unsigned restartInterval_ = 0;
};

}  // namespace

std::optional<File> Read(std::string_view jpeg)
{
    return Walk(jpeg).Read();
}

}  // namespace progressivescans
