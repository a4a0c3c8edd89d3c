// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/PictureKind.h"

#include "platform/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace picturekind {

namespace {

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// "BM" alone begins too many other files; the size of the header after the file header is one of
// the few that Windows and OS/2 bitmaps have.
bool IsBitmap(std::string_view head)
{
    if (head.size() < 18 || !head.starts_with("BM")) return false;
    switch (LittleEndian32(head, 14)) {
        case 12: case 16: case 40: case 52: case 56: case 64: case 108: case 124: return true;
        default: return false;
    }
}

bool IsHeifBrand(std::string_view brand)
{
    static constexpr std::array<std::string_view, 13> brands{"heic", "heix", "hevc", "hevx", "heim", "heis", "hevm",
                                                             "hevs", "mif1", "mif2", "msf1", "avif", "avis"};
    for (const std::string_view known : brands)
        if (brand == known) return true;
    return false;
}

// An ISO file-type box first, whose major or one of whose compatible brands is a still-picture
// brand of HEIF (a video's brands are not).
bool IsHeif(std::string_view head)
{
    if (head.size() < 16 || head.substr(4, 4) != "ftyp") return false;
    const std::size_t boxSize = BigEndian32(head, 0);
    if (boxSize < 16) return false;
    if (IsHeifBrand(head.substr(8, 4))) return true;
    const std::size_t end = std::min(boxSize, head.size());
    for (std::size_t at = 16; at + 4 <= end; at += 4)
        if (IsHeifBrand(head.substr(at, 4))) return true;
    return false;
}

}  // namespace

namespace {

struct Named {
    std::string extension;
    Kind kind;
};

const std::vector<Named>& Names()
{
    static const std::vector<Named> names{
        {".jpg", Kind::Jpeg}, {".jpeg", Kind::Jpeg}, {".jpe", Kind::Jpeg},  {".jfif", Kind::Jpeg}, {".png", Kind::Png},
        {".bmp", Kind::Bmp},  {".webp", Kind::Webp}, {".heic", Kind::Heif}, {".heif", Kind::Heif}, {".avif", Kind::Heif},
    };
    return names;
}

}  // namespace

const std::vector<std::string>& Extensions()
{
    static const std::vector<std::string> extensions = [] {
        std::vector<std::string> all;
        for (const Named& named : Names()) all.push_back(named.extension);
        return all;
    }();
    return extensions;
}

Kind OfName(const std::string& path)
{
    const std::string extension = paths::LowerFileExt(path);
    for (const Named& named : Names())
        if (named.extension == extension) return named.kind;
    return Kind::None;
}

Kind OfContent(std::string_view head)
{
    if (head.starts_with("\xFF\xD8\xFF")) return Kind::Jpeg;
    if (head.starts_with("\x89PNG\r\n\x1A\n")) return Kind::Png;
    if (head.size() >= 12 && head.starts_with("RIFF") && head.substr(8, 4) == "WEBP") return Kind::Webp;
    if (IsHeif(head)) return Kind::Heif;
    if (IsBitmap(head)) return Kind::Bmp;
    return Kind::None;
}

Kind OfFile(const std::string& path)
{
    const Kind named = OfName(path);
    if (named == Kind::None) return named;
    std::array<char, HeadBytes> head{};
    std::size_t got = 0;
    // Only a plain file is looked into: a pipe's bytes, once read, are gone for its reader, and
    // opening one would wait for a writer.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return named;
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file >= 0) {
        while (got < head.size()) {
            const ssize_t n = read(file, head.data() + got, head.size() - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        close(file);
    }
    const Kind content = OfContent(std::string_view(head.data(), got));
    return content != Kind::None ? content : named;
}

}  // namespace picturekind
