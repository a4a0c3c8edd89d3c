// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/ProgressiveDcScans.h"

#include <array>
#include <vector>

namespace dcscans {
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
constexpr unsigned char APP15 = 0xEF;
constexpr unsigned char COM = 0xFE;

constexpr int Coefficients = 64;
constexpr int Unseen = -1;

// For every coefficient of a component, the lowest bit received so far: Unseen before its first
// scan, 0 once it is exact.
using Precision = std::array<int, Coefficients>;

struct Span {
    size_t begin;
    size_t end;
};

// libjpeg refuses, when a scan starts, a Huffman table whose codes of some length do not fit in
// that many bits (no code may be all ones). counts[i] is the number of codes of length i + 1.
bool HuffmanCodesFit(const unsigned char* counts)
{
    long code = 0;
    for (int length = 1; length <= 16; ++length) {
        code += counts[length - 1];
        if (code >= (1L << length)) return false;
        code <<= 1;
    }
    return true;
}

// One walk over the file, marker by marker, as libjpeg reads it. Anything libjpeg would only
// warn about, or that this walk does not know, ends it as unusable.
class Walk {
public:
    Walk(std::string_view jpeg, ComponentSet dcOnly) : data_(jpeg), dcOnly_(dcOnly) {}

    std::optional<std::string> Reduced()
    {
        if (!ReadToEnd() || leftOut_.empty()) return std::nullopt;
        size_t leftOutBytes = 0;
        for (const Span& span : leftOut_) leftOutBytes += span.end - span.begin;
        std::string reduced;
        reduced.reserve(at_ - leftOutBytes);
        size_t from = 0;
        for (const Span& span : leftOut_) {
            reduced.append(data_.substr(from, span.begin - from));
            from = span.end;
        }
        // Nothing after the end-of-image marker is ever read.
        reduced.append(data_.substr(from, at_ - from));
        return reduced;
    }

private:
    unsigned char Byte(size_t at) const { return static_cast<unsigned char>(data_[at]); }

    bool ReadToEnd()
    {
        if (data_.size() < 2 || Byte(0) != 0xFF || Byte(1) != SOI) return false;
        at_ = 2;
        for (;;) {
            const size_t start = at_;
            const std::optional<unsigned char> marker = NextMarker();
            if (!marker) return false;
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
                read = ReadScan(start, *payload);
            } else if (*marker == DRI) {
                read = payload->size() == 2;
            }
            if (!read) return false;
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
        if (!ids_.empty() || frame.size() < 6) return false;
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(frame[i]); };
        const int components = byte(5);
        const bool sized = (byte(1) | byte(2)) != 0 && (byte(3) | byte(4)) != 0;
        if (byte(0) != 8 || !sized || components == 0 || components > MaxComponents ||
            frame.size() != 6 + 3u * components)
            return false;
        // A second component with the id of another is never named by a scan, so such a file is
        // never complete.
        for (int c = 0; c < components; ++c) ids_.push_back(byte(6 + 3 * c));
        Precision unseen;
        unseen.fill(Unseen);
        precision_.assign(ids_.size(), unseen);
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
            if (kind >> 4 == 1) acTables_[kind & 15] = HuffmanCodesFit(counts);
            at += 17 + codes;
        }
        return true;
    }

    // A scan header, its place in the order of scans, and its entropy-coded data up to the next
    // marker; start is where its marker began.
    bool ReadScan(size_t start, std::string_view header)
    {
        if (header.empty()) return false;
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(header[i]); };
        const size_t count = byte(0);
        if (count < 1 || count > 4 || header.size() != 4 + 2 * count) return false;
        ComponentSet inScan = 0;
        int acTable = 0;
        for (size_t i = 0; i < count; ++i) {
            size_t c = 0;
            while (c < ids_.size() && ids_[c] != byte(1 + 2 * i)) ++c;
            if (c == ids_.size() || (inScan >> c & 1) != 0) return false;
            inScan |= ComponentSet{1} << c;
            acTable = byte(2 + 2 * i) & 15;
        }
        const int first = byte(1 + 2 * count);
        const int last = byte(2 + 2 * count);
        const int high = byte(3 + 2 * count) >> 4;
        const int low = byte(3 + 2 * count) & 15;
        // The scans libjpeg decodes without complaint: DC alone or one component's band of AC,
        // each refinement one bit below what came before it, AC only after the component's DC.
        const bool dc = first == 0;
        if (dc ? last != 0 : first > last || last >= Coefficients || count != 1) return false;
        if ((high != 0 && low != high - 1) || low > 13) return false;
        for (size_t c = 0; c < ids_.size(); ++c) {
            if ((inScan >> c & 1) == 0) continue;
            Precision& precision = precision_[c];
            if (!dc && precision[0] == Unseen) return false;
            for (int k = first; k <= last; ++k) {
                if (precision[k] != (high == 0 ? Unseen : high)) return false;
                precision[k] = low;
            }
        }
        const std::optional<size_t> end = EntropyCodedEnd();
        if (!end) return false;
        at_ = *end;
        if (!dc && (inScan & dcOnly_) != 0) {
            // The library would set the table up even for a scan it need not have read.
            if (acTable >= static_cast<int>(acTables_.size()) || !acTables_[static_cast<size_t>(acTable)]) return false;
            leftOut_.push_back({start, at_});
        }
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
    ComponentSet dcOnly_;
    size_t at_ = 0;
    std::vector<unsigned char> ids_;
    std::vector<Precision> precision_;
    // Slots 0..3 of the AC Huffman tables: defined, and with codes libjpeg accepts.
    std::array<bool, 4> acTables_{};
    std::vector<Span> leftOut_;
};

}  // namespace

std::optional<std::string> WithoutAcScans(std::string_view jpeg, ComponentSet dcOnly)
{
    return Walk(jpeg, dcOnly).Reduced();
}

}  // namespace dcscans
