// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/VersionInfo.h"

#include "platform/Executable.h"

#include <elf.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

namespace {

// Looks through an ELF file for one note and turns its description into a four-number version and
// a map of named strings. Both constructors end in Read, which checks the identity bytes, picks
// the 32-bit or 64-bit header types and hands the open stream to FindNoteInSections. That function
// loads one note section at a time and lets FindNote search its bytes. When no note turns up, Read
// returns early and fileVersion_ and strings_ stay empty.
constexpr char NoteOwner[] = "Glimora";
constexpr std::uint32_t NoteType = 1;
// Far above what a version note holds; bounds what a damaged header can make us read.
constexpr std::uint64_t LargestNoteSection = 1 << 20;

std::optional<std::string> ReadAt(std::ifstream& file, std::uint64_t offset, std::uint64_t size)
{
    // The buffer is allocated before anything is read, so the caller must bound the size first.
    std::string bytes(size, '\0');
    // A read past the end leaves the stream in a failed state, and seekg would then fail too.
    // Clearing it lets the next section be tried after a bad one.
    file.clear();
    file.seekg(std::streamoff(offset));
    if (!file || !file.read(bytes.data(), std::streamsize(size))) return std::nullopt;
    return bytes;
}

template <class T>
T Load(const std::string& bytes, std::size_t offset)
{
    T value;
    // Copied byte by byte because the offset need not be aligned for T. The caller must make sure
    // that sizeof(T) bytes are there.
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

std::size_t Aligned4(std::size_t size)
{
    // Rounds up to a multiple of four: 8 stays 8, 9 becomes 12.
    return (size + 3) & ~std::size_t(3);
}

// The description of our note among the notes of one section.
std::optional<std::string> FindNote(const std::string& notes)
{
    std::size_t at = 0;
    while (notes.size() - at >= 12) {
        const auto nameSize = Load<std::uint32_t>(notes, at);
        const auto descriptionSize = Load<std::uint32_t>(notes, at + 4);
        const auto type = Load<std::uint32_t>(notes, at + 8);
        const std::size_t name = at + 12;
        if (nameSize > notes.size() - name) return std::nullopt;
        const std::size_t description = name + Aligned4(nameSize);
        // Padding after the name can put the description past the end, so that is tested first;
        // otherwise the subtraction would wrap around to a huge number.
        if (description > notes.size() || descriptionSize > notes.size() - description) return std::nullopt;
        // sizeof counts the closing zero byte, as the name size in a note does, so the name size
        // must be 8 here.
        if (type == NoteType && nameSize == sizeof NoteOwner &&
            std::memcmp(notes.data() + name, NoteOwner, sizeof NoteOwner) == 0)
            return notes.substr(description, descriptionSize);
        at = description + Aligned4(descriptionSize);
    }
    return std::nullopt;
}

// The note's description from the file's note sections, for one ELF class.
template <class Header, class SectionHeader>
std::optional<std::string> FindNoteInSections(std::ifstream& file)
{
    const auto header = ReadAt(file, 0, sizeof(Header));
    if (!header) return std::nullopt;
    const auto elf = Load<Header>(*header, 0);
    // The table is walked in steps of sizeof(SectionHeader), so a file with another entry size
    // would be misread.
    if (elf.e_shentsize != sizeof(SectionHeader) || elf.e_shnum == 0) return std::nullopt;
    // e_shnum has 16 bits, which keeps this read below 4 MiB even for 64-byte entries.
    const auto sections = ReadAt(file, elf.e_shoff, std::uint64_t(elf.e_shnum) * sizeof(SectionHeader));
    if (!sections) return std::nullopt;
    for (std::size_t i = 0; i < elf.e_shnum; ++i) {
        const auto section = Load<SectionHeader>(*sections, i * sizeof(SectionHeader));
        if (section.sh_type != SHT_NOTE || section.sh_size > LargestNoteSection) continue;
        // A section that cannot be read or lacks the note does not end the search; the first match
        // wins.
        if (const auto notes = ReadAt(file, section.sh_offset, section.sh_size))
            if (auto description = FindNote(*notes)) return description;
    }
    return std::nullopt;
}

}  // namespace

TVersionInfoResource::TVersionInfoResource() : TVersionInfoResource(executable::Path()) {}

TVersionInfoResource::TVersionInfoResource(const std::string& fileName)
{
    Read(fileName);
}

QString TVersionInfoResource::String(const std::string& name) const
{
    const auto found = strings_.find(name);
    return found == strings_.end() ? QString() : found->second;
}

void TVersionInfoResource::Read(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    const auto identity = ReadAt(file, 0, EI_NIDENT);
    if (!identity || identity->compare(0, SELFMAG, ELFMAG) != 0) return;
    // Notes are written in the byte order of the machine that runs the program.
    const char nativeOrder = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
    // Load does no byte swapping, so a file in the other order is given up here.
    if ((*identity)[EI_DATA] != nativeOrder) return;
    std::optional<std::string> description;
    if ((*identity)[EI_CLASS] == ELFCLASS64)
        description = FindNoteInSections<Elf64_Ehdr, Elf64_Shdr>(file);
    else if ((*identity)[EI_CLASS] == ELFCLASS32)
        description = FindNoteInSections<Elf32_Ehdr, Elf32_Shdr>(file);
    // The first eight bytes are the two version words; a shorter description sets nothing at all.
    if (!description || description->size() < 8) return;

    const auto most = Load<std::uint32_t>(*description, 0);
    const auto least = Load<std::uint32_t>(*description, 4);
    fileVersion_ = QString("%1.%2.%3.%4").arg(most >> 16).arg(most & 0xffff).arg(least >> 16).arg(least & 0xffff);

    std::size_t at = 8;
    while (at < description->size()) {
        const std::size_t nameEnd = description->find('\0', at);
        // The rest is pairs of zero-ended name and value. An empty name ends the list, so trailing
        // zero bytes do no harm.
        if (nameEnd == std::string::npos || nameEnd == at) break;
        const std::size_t valueEnd = description->find('\0', nameEnd + 1);
        if (valueEnd == std::string::npos) break;
        // A name that comes twice keeps its later value.
        strings_[description->substr(at, nameEnd - at)] =
            QString::fromUtf8(description->data() + nameEnd + 1, qsizetype(valueEnd - nameEnd - 1));
        at = valueEnd + 1;
    }
}
