// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/HeifCanvas.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

namespace heifcanvas {

namespace {

// Bytes read from the front; every read past the end leaves the reader failed and gives 0.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    // Reads most significant byte first. A count of 0 gives 0 without failing, which ItemData
    // needs for iloc fields that are 0 bytes wide. A failed read also drops the bytes that are
    // left, so loops that test AtEnd() stop.
    std::uint64_t Number(int bytes)
    {
        std::uint64_t value = 0;
        if (bytes < 0 || static_cast<std::size_t>(bytes) > bytes_.size()) {
            failed_ = true;
            bytes_ = {};
            return 0;
        }
        for (int i = 0; i < bytes; ++i) value = value << 8 | static_cast<unsigned char>(bytes_[static_cast<std::size_t>(i)]);
        bytes_.remove_prefix(static_cast<std::size_t>(bytes));
        return value;
    }
    // Fewer than count bytes left gives those and marks the reader failed, so the length taken
    // means nothing until Failed() is checked.
    std::string_view Take(std::size_t count)
    {
        if (count > bytes_.size()) {
            failed_ = true;
            count = bytes_.size();
        }
        const std::string_view taken = bytes_.substr(0, count);
        bytes_.remove_prefix(count);
        return taken;
    }
    bool Failed() const { return failed_; }
    bool AtEnd() const { return bytes_.empty(); }

private:
    std::string_view bytes_;
    bool failed_ = false;
};

// Both views point into the bytes being read and own nothing; ItemData depends on this when it
// turns the idat body back into a position in the file.
struct Box {
    std::string_view type;
    std::string_view body;
};

// The next box of the reader's bytes; an empty type when none is whole.
Box NextBox(Reader& reader)
{
    const std::uint64_t size32 = reader.Number(4);
    const std::string_view type = reader.Take(4);
    if (reader.Failed()) return {};
    std::uint64_t header = 8;
    std::uint64_t size = size32;
    // A 32-bit size of 1 means that the real size follows the type as 8 bytes, which makes the
    // header 16 bytes long.
    if (size32 == 1) {
        size = reader.Number(8);
        header = 16;
    }
    // Size 0 means the box runs to the end of the bytes at hand. They are measured on a copy,
    // since asking for more than there is uses up a reader and marks it failed.
    Reader rest = reader;
    if (size32 == 0) size = header + rest.Take(~std::size_t{0}).size();
    // The size counts the header too: 24 with an 8-byte header leaves a 16-byte body. A size
    // smaller than the header would wrap around in the subtraction below.
    if (reader.Failed() || size < header) return {};
    const std::string_view body = reader.Take(size - header);
    if (reader.Failed()) return {};
    return {type, body};
}

// The body of the first child box of the type.
std::optional<std::string_view> Child(std::string_view parent, std::string_view type)
{
    Reader reader(parent);
    while (!reader.AtEnd()) {
        const Box box = NextBox(reader);
        if (box.type.empty()) return std::nullopt;
        if (box.type == type) return box.body;
    }
    return std::nullopt;
}

// Every item's type, by its id.
std::map<std::uint32_t, std::string> ItemTypes(std::string_view iinf)
{
    std::map<std::uint32_t, std::string> types;
    Reader reader(iinf);
    const std::uint64_t version = reader.Number(1);
    reader.Number(3);
    // The entry count is read past and not used: the loop goes by the boxes that are there.
    reader.Number(version == 0 ? 2 : 4);
    while (!reader.Failed() && !reader.AtEnd()) {
        const Box box = NextBox(reader);
        if (box.type.empty()) break;
        if (box.type != "infe") continue;
        Reader entry(box.body);
        const std::uint64_t infeVersion = entry.Number(1);
        entry.Number(3);
        // Entries before version 2 have another layout, with no four-character type at this place.
        if (infeVersion < 2) continue;
        const auto id = static_cast<std::uint32_t>(entry.Number(infeVersion == 2 ? 2 : 4));
        entry.Number(2);
        const std::string_view type = entry.Take(4);
        // emplace keeps the first type when an id is repeated.
        if (!entry.Failed()) types.emplace(id, std::string(type));
    }
    return types;
}

// The first bytes of the item's data, up to wanted of them, from its extents in the file or in
// the meta box's idat.
std::optional<std::string> ItemData(std::string_view file, std::string_view meta, std::string_view iloc,
                                    std::uint32_t itemId, std::size_t wanted)
{
    Reader reader(iloc);
    const std::uint64_t version = reader.Number(1);
    reader.Number(3);
    // Four 4-bit widths, in bytes, of the fields that follow: 0x4400 means 4-byte offsets and
    // lengths, and a base offset that takes no bytes and reads as 0. The lowest four bits count in
    // versions 1 and 2 alone.
    const std::uint64_t sizes = reader.Number(2);
    const int offsetSize = static_cast<int>(sizes >> 12 & 0xF);
    const int lengthSize = static_cast<int>(sizes >> 8 & 0xF);
    const int baseOffsetSize = static_cast<int>(sizes >> 4 & 0xF);
    const int indexSize = version == 1 || version == 2 ? static_cast<int>(sizes & 0xF) : 0;
    const std::uint64_t count = reader.Number(version < 2 ? 2 : 4);
    for (std::uint64_t item = 0; item < count && !reader.Failed(); ++item) {
        const std::uint64_t id = reader.Number(version < 2 ? 2 : 4);
        const std::uint64_t method = version == 1 || version == 2 ? reader.Number(2) & 0xF : 0;
        reader.Number(2);
        const std::uint64_t baseOffset = reader.Number(baseOffsetSize);
        const std::uint64_t extents = reader.Number(2);
        std::string data;
        for (std::uint64_t e = 0; e < extents && !reader.Failed(); ++e) {
            reader.Number(indexSize);
            const std::uint64_t offset = baseOffset + reader.Number(offsetSize);
            const std::uint64_t length = reader.Number(lengthSize);
            // The fields of another item's extent are read before it is skipped, so that the
            // reader stands at the right place for the next entry.
            if (id != itemId) continue;
            std::string_view source = file;
            if (method == 1) {
                const std::optional<std::string_view> idat = Child(meta, "idat");
                if (!idat) return std::nullopt;
                // libheif reads an extent that runs past the idat box on into what follows it, so
                // the canvas is measured as it will read it.
                source = file.substr(static_cast<std::size_t>(idat->data() - file.data()));
            } else if (method != 0) {
                return std::nullopt;
            }
            if (offset > source.size()) return std::nullopt;
            const std::string_view extent = source.substr(static_cast<std::size_t>(offset));
            // A length of 0 takes the source to its end; one that runs past the end is cut there.
            const std::size_t take = length == 0 ? extent.size() : static_cast<std::size_t>(std::min<std::uint64_t>(length, extent.size()));
            // Extents are joined in order until wanted bytes are held: with 18 wanted and 10 held,
            // at most 8 more are added. The inner min keeps the subtraction from wrapping below
            // zero.
            data.append(extent.substr(0, std::min(take, wanted - std::min(wanted, data.size()))));
        }
        if (id == itemId) return reader.Failed() ? std::nullopt : std::optional<std::string>(data);
    }
    return std::nullopt;
}

// The canvas of one item, when it is a grid or an overlay.
std::optional<QSize> OwnCanvas(std::string_view file, std::string_view meta, std::string_view iloc,
                               std::uint32_t itemId, const std::string& type)
{
    if (type != "grid" && type != "iovl") return std::nullopt;
    // A grid's sizes follow 4 bytes; an overlay's follow 2 and its four fill colours.
    const bool grid = type == "grid";
    // 18 bytes cover the longest form, an overlay with 4-byte sides; a grid needs at most 12.
    const std::optional<std::string> data = ItemData(file, meta, iloc, itemId, 2 + 8 + 8);
    if (!data || data->size() < 2) return std::nullopt;
    Reader reader(*data);
    const std::uint64_t version = reader.Number(1);
    const std::uint64_t flags = reader.Number(1);
    if (!grid && version != 0) return std::nullopt;
    reader.Take(grid ? 2 : 8);
    // Bit 0 of the flags chooses 4-byte sides over 2-byte ones. A grid of 00 00 01 01 10 00 0C 00
    // has flags 0, so its sides are 0x1000 and 0x0C00, a canvas of 4096 x 3072.
    const int field = flags & 1 ? 4 : 2;
    const std::uint64_t width = reader.Number(field);
    const std::uint64_t height = reader.Number(field);
    if (reader.Failed()) return std::nullopt;
    // Sides beyond what an int holds are clamped: they are refused as too large either way.
    const auto side = [](std::uint64_t value) { return static_cast<int>(std::min<std::uint64_t>(value, 0x7FFFFFFF)); };
    return QSize(side(width), side(height));
}

}  // namespace

std::optional<QSize> LargestCanvas(std::string_view file)
{
    Reader top(file);
    std::optional<std::string_view> metaBox;
    while (!top.AtEnd()) {
        const Box box = NextBox(top);
        if (box.type.empty()) return std::nullopt;
        if (box.type == "meta") {
            metaBox = box.body;
            break;
        }
    }
    if (!metaBox || metaBox->size() < 4) return std::nullopt;
    // The meta box holds 4 bytes of version and flags ahead of its child boxes.
    const std::string_view meta = metaBox->substr(4);
    const std::optional<std::string_view> iinf = Child(meta, "iinf");
    const std::optional<std::string_view> iloc = Child(meta, "iloc");
    if (!iinf || !iloc) return std::nullopt;
    std::optional<QSize> largest;
    for (const auto& [id, type] : ItemTypes(*iinf)) {
        const std::optional<QSize> canvas = OwnCanvas(file, meta, *iloc, id, type);
        // Compared as 64-bit products, since two clamped sides multiply to almost 2^62, far past
        // an int. On a tie the lower id stays, as the map runs in id order.
        if (canvas && (!largest || static_cast<long long>(canvas->width()) * canvas->height() >
                                       static_cast<long long>(largest->width()) * largest->height()))
            largest = canvas;
    }
    return largest;
}

}  // namespace heifcanvas
