// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Hand-made EXIF for tests: a TIFF structure with the tags given, and the ways JPEG and PNG files
// carry one. Small enough to read byte by byte, and free to be made wrong on purpose.
namespace exifbytes {

using Bytes = std::vector<unsigned char>;

enum Type : std::uint16_t { Byte = 1, Ascii = 2, Short = 3, Long = 4, Rational = 5 };

struct Tag {
    std::uint16_t id;
    std::uint16_t type;
    std::uint32_t count;
    Bytes value;  // in the block's byte order; up to 4 bytes sit in the entry itself
};

class Tiff {
public:
    explicit Tiff(bool bigEndian = false) : big_(bigEndian) {}

    Tag ShortTag(std::uint16_t id, unsigned value) const { return {id, Short, 1, Word(value, 2)}; }
    Tag LongTag(std::uint16_t id, unsigned value) const { return {id, Long, 1, Word(value, 4)}; }
    Tag RationalTag(std::uint16_t id, unsigned numerator, unsigned denominator) const
    {
        Bytes value = Word(numerator, 4);
        const Bytes lower = Word(denominator, 4);
        value.insert(value.end(), lower.begin(), lower.end());
        return {id, Rational, 1, value};
    }
    static Tag AsciiTag(std::uint16_t id, const std::string& text)
    {
        Bytes value(text.begin(), text.end());
        value.push_back(0);
        return {id, Ascii, std::uint32_t(value.size()), value};
    }

    // The TIFF header, IFD0 with its tags and, when there are any, the Exif IFD it points to.
    Bytes Build(const std::vector<Tag>& ifd0, const std::vector<Tag>& exifIfd = {}) const
    {
        std::vector<Tag> first = ifd0;
        const std::uint32_t ifd0At = 8;
        const std::uint32_t ifd0Bytes = 2 + 12 * std::uint32_t(first.size() + (exifIfd.empty() ? 0 : 1)) + 4;
        const std::uint32_t exifAt = ifd0At + ifd0Bytes;
        if (!exifIfd.empty()) first.push_back(LongTag(0x8769, exifAt));
        const std::uint32_t exifBytes = exifIfd.empty() ? 0 : 2 + 12 * std::uint32_t(exifIfd.size()) + 4;
        std::uint32_t dataAt = exifAt + exifBytes;
        Bytes out = big_ ? Bytes{'M', 'M', 0, 42} : Bytes{'I', 'I', 42, 0};
        Append(out, Word(ifd0At, 4));
        Bytes data;
        const auto directory = [&](const std::vector<Tag>& tags) {
            Append(out, Word(unsigned(tags.size()), 2));
            for (const Tag& tag : tags) {
                Append(out, Word(tag.id, 2));
                Append(out, Word(tag.type, 2));
                Append(out, Word(tag.count, 4));
                if (tag.value.size() <= 4) {
                    Bytes inPlace = tag.value;
                    inPlace.resize(4, 0);
                    Append(out, inPlace);
                } else {
                    Append(out, Word(dataAt + std::uint32_t(data.size()), 4));
                    Append(data, tag.value);
                    if (data.size() % 2) data.push_back(0);
                }
            }
            Append(out, Word(0, 4));
        };
        directory(first);
        if (!exifIfd.empty()) directory(exifIfd);
        Append(out, data);
        return out;
    }

    Bytes Word(unsigned value, int bytes) const
    {
        Bytes out(std::size_t(bytes), 0);
        for (int i = 0; i < bytes; ++i)
            out[std::size_t(big_ ? bytes - 1 - i : i)] = static_cast<unsigned char>(value >> (8 * i));
        return out;
    }

private:
    static void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }
    bool big_;
};

// Tags the tests use.
constexpr std::uint16_t Orientation = 0x0112, Make = 0x010F, Model = 0x0110, ExposureTime = 0x829A, FNumber = 0x829D,
                        IsoSpeed = 0x8827, DateTimeOriginal = 0x9003, DateTimeDigitized = 0x9004, FocalLength = 0x920A,
                        FocalLength35 = 0xA405;

inline Bytes App1Payload(const Bytes& tiff)
{
    Bytes payload{'E', 'x', 'i', 'f', 0, 0};
    payload.insert(payload.end(), tiff.begin(), tiff.end());
    return payload;
}

// A JPEG file's bytes with an APP1 segment holding payload put right after its start marker.
inline std::string WithApp1(const std::string& jpeg, const Bytes& payload)
{
    const std::size_t length = payload.size() + 2;
    std::string segment = {'\xFF', '\xE1', char(length >> 8), char(length & 0xFF)};
    segment.append(payload.begin(), payload.end());
    return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

inline std::uint32_t Crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG file's bytes with an eXIf chunk holding tiff put right after its header chunk.
inline std::string WithExifChunk(const std::string& png, const Bytes& tiff)
{
    const auto be32 = [](std::uint32_t value) {
        return std::string{char(value >> 24), char(value >> 16 & 0xFF), char(value >> 8 & 0xFF), char(value & 0xFF)};
    };
    const std::string typeAndData = "eXIf" + std::string(tiff.begin(), tiff.end());
    const std::string chunk = be32(std::uint32_t(tiff.size())) + typeAndData + be32(Crc32(typeAndData));
    const std::size_t afterHeader = 8 + 8 + 13 + 4;  // signature, IHDR's length and type, its data, CRC
    return png.substr(0, afterHeader) + chunk + png.substr(afterHeader);
}

}  // namespace exifbytes
