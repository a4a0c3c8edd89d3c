// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/HeifCanvas.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace heifcanvas {

namespace {

// Bytes read from the front; every read past the end leaves the reader failed and gives 0.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::uint64_t Number(int bytes)
    {
        std::uint64_t value = 0;
        if (bytes < 0 || static_cast<std::size_t>(bytes) > bytes_.size()) {
            failed_ = true;
            bytes_ = {};
            return 0;
        }
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes_[static_cast<std::size_t>(i)]);
        bytes_.remove_prefix(static_cast<std::size_t>(bytes));
        return value;
    }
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

// The boxes the parent holds, in order; nothing when one of them is not whole.
std::optional<std::vector<Box>> Children(std::string_view parent)
{
    std::vector<Box> boxes;
    Reader reader(parent);
    while (!reader.AtEnd()) {
        const Box box = NextBox(reader);
        if (box.type.empty()) return std::nullopt;
        boxes.push_back(box);
    }
    return boxes;
}

// The body of the first box of the type, as libheif takes it.
std::optional<std::string_view> First(const std::vector<Box>& boxes, std::string_view type)
{
    for (const Box& box : boxes)
        if (box.type == type) return box.body;
    return std::nullopt;
}

// The item types libheif makes pictures of.
bool IsPicture(const std::string& type)
{
    static constexpr std::array<std::string_view, 6> pictures{"hvc1", "av01", "vvc1", "grid", "iden", "iovl"};
    return std::find(pictures.begin(), pictures.end(), type) != pictures.end();
}

// Pictures made of other items, through their dimg references.
bool IsDerived(const std::string& type)
{
    return type == "grid" || type == "iden" || type == "iovl";
}

// Every item's type by its id, the first entry of an id counting, as in libheif; nothing when the
// table does not read.
std::optional<std::map<std::uint32_t, std::string>> ItemTypes(std::string_view iinf)
{
    std::map<std::uint32_t, std::string> types;
    Reader reader(iinf);
    const std::uint64_t version = reader.Number(1);
    reader.Number(3);
    const std::uint64_t count = reader.Number(version == 0 ? 2 : 4);
    if (reader.Failed()) return std::nullopt;
    // libheif reads no entry of a table that says it has none.
    if (count == 0) return types;
    while (!reader.AtEnd()) {
        const Box box = NextBox(reader);
        if (box.type.empty()) return std::nullopt;
        if (box.type != "infe") continue;
        Reader entry(box.body);
        const std::uint64_t infeVersion = entry.Number(1);
        entry.Number(3);
        // An entry before version 2 names no type: it is no picture.
        if (infeVersion < 2) continue;
        const auto id = static_cast<std::uint32_t>(entry.Number(infeVersion == 2 ? 2 : 4));
        entry.Number(2);
        const std::string_view type = entry.Take(4);
        if (!entry.Failed()) types.emplace(id, std::string(type));
    }
    return types;
}

// The items each item is made of, by its id.
using References = std::map<std::uint32_t, std::vector<std::uint32_t>>;

struct Extent {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

struct Location {
    std::uint64_t method = 0;
    std::vector<Extent> extents;
};

// Where each item's data lies, the first entry of an id counting, as in libheif; nothing for a box
// libheif could read otherwise than this.
std::optional<std::map<std::uint32_t, Location>> Locations(std::string_view iloc)
{
    Reader reader(iloc);
    const std::uint64_t version = reader.Number(1);
    reader.Number(3);
    const std::uint64_t sizes = reader.Number(2);
    const int offsetSize = static_cast<int>(sizes >> 12 & 0xF);
    const int lengthSize = static_cast<int>(sizes >> 8 & 0xF);
    const int baseOffsetSize = static_cast<int>(sizes >> 4 & 0xF);
    const int indexSize = static_cast<int>(sizes & 0xF);
    // libheif reads a field of any other size as none at all.
    const auto readable = [](int size) { return size == 0 || size == 4 || size == 8; };
    if (reader.Failed() || version > 2 || !readable(offsetSize) || !readable(lengthSize) || !readable(baseOffsetSize))
        return std::nullopt;
    // libheif reads the extents' index in version 2 only; where one is declared the readings part.
    if (version >= 1 && indexSize != 0) return std::nullopt;
    std::map<std::uint32_t, Location> locations;
    const std::uint64_t count = reader.Number(version < 2 ? 2 : 4);
    for (std::uint64_t item = 0; item < count && !reader.Failed(); ++item) {
        const auto id = static_cast<std::uint32_t>(reader.Number(version < 2 ? 2 : 4));
        Location location;
        location.method = version >= 1 ? reader.Number(2) & 0xF : 0;
        reader.Number(2);
        const std::uint64_t baseOffset = reader.Number(baseOffsetSize);
        const std::uint64_t extents = reader.Number(2);
        for (std::uint64_t e = 0; e < extents && !reader.Failed(); ++e) {
            const std::uint64_t offset = reader.Number(offsetSize);
            const std::uint64_t length = reader.Number(lengthSize);
            location.extents.push_back({baseOffset + offset, length});
        }
        locations.emplace(id, std::move(location));
    }
    if (reader.Failed()) return std::nullopt;
    return locations;
}

// Each item's dimg references as libheif reads them: the reference boxes one after another with
// no regard to their sizes, the first one from an item counting. Nothing when the box does not
// read whole.
std::optional<References> DerivedFrom(std::string_view iref)
{
    References references;
    Reader reader(iref);
    const std::uint64_t version = reader.Number(1);
    reader.Number(3);
    const int idSize = version == 0 ? 2 : 4;
    while (!reader.Failed() && !reader.AtEnd()) {
        const std::uint64_t size = reader.Number(4);
        const std::string_view type = reader.Take(4);
        if (size == 1) reader.Number(8);
        if (type == "uuid") reader.Take(16);
        const auto from = static_cast<std::uint32_t>(reader.Number(idSize));
        const std::uint64_t count = reader.Number(2);
        std::vector<std::uint32_t> to;
        for (std::uint64_t i = 0; i < count && !reader.Failed(); ++i) {
            to.push_back(static_cast<std::uint32_t>(reader.Number(idSize)));
            if (reader.AtEnd()) break;
        }
        if (type == "dimg") references.emplace(from, std::move(to));
    }
    if (reader.Failed()) return std::nullopt;
    return references;
}

// The first bytes of the data at the location, up to wanted of them, from the file or the meta
// box's idat.
std::optional<std::string> ItemData(std::string_view file, const std::vector<Box>& meta, const Location& location,
                                    std::size_t wanted)
{
    std::string data;
    for (const Extent& extent : location.extents) {
        std::string_view source = file;
        if (location.method == 1) {
            const std::optional<std::string_view> idat = First(meta, "idat");
            if (!idat) return std::nullopt;
            // libheif reads an extent that runs past the idat box on into what follows it, so
            // the canvas is measured as it will read it.
            source = file.substr(static_cast<std::size_t>(idat->data() - file.data()));
        } else if (location.method != 0) {
            return std::nullopt;
        }
        if (extent.offset > source.size()) return std::nullopt;
        const std::string_view rest = source.substr(static_cast<std::size_t>(extent.offset));
        const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(extent.length, rest.size()));
        data.append(rest.substr(0, std::min(take, wanted - std::min(wanted, data.size()))));
    }
    return data;
}

// The canvas a grid's or an overlay's description claims; nothing when it does not read.
std::optional<QSize> OwnCanvas(const std::string& description, bool grid)
{
    Reader reader(description);
    const std::uint64_t version = reader.Number(1);
    const std::uint64_t flags = reader.Number(1);
    if (!grid && version != 0) return std::nullopt;
    // A grid's sizes follow its rows and columns; an overlay's its four fill colours.
    reader.Take(grid ? 2 : 8);
    const int field = flags & 1 ? 4 : 2;
    const std::uint64_t width = reader.Number(field);
    const std::uint64_t height = reader.Number(field);
    if (reader.Failed()) return std::nullopt;
    // Sides beyond what an int holds are clamped: they are refused as too large either way.
    const auto side = [](std::uint64_t value) { return static_cast<int>(std::min<std::uint64_t>(value, 0x7FFFFFFF)); };
    return QSize(side(width), side(height));
}

// Whether a derived picture is made, through others, of itself: libheif would follow it round.
// Walked without recursion, however long the chain a file makes.
bool AnyMadeOfItself(const std::map<std::uint32_t, std::string>& types, const References& derivedFrom)
{
    enum class Mark { Unseen, OnTheWay, Done };
    std::map<std::uint32_t, Mark> marks;
    const auto partsOf = [&](std::uint32_t id) -> const std::vector<std::uint32_t>* {
        const auto type = types.find(id);
        const auto parts = derivedFrom.find(id);
        return type != types.end() && IsDerived(type->second) && parts != derivedFrom.end() ? &parts->second : nullptr;
    };
    for (const auto& [start, ignored] : derivedFrom) {
        if (marks[start] != Mark::Unseen) continue;
        marks[start] = Mark::OnTheWay;
        std::vector<std::pair<std::uint32_t, std::size_t>> path{{start, 0}};
        while (!path.empty()) {
            const auto [id, next] = path.back();
            const std::vector<std::uint32_t>* parts = partsOf(id);
            if (parts == nullptr || next == parts->size()) {
                marks[id] = Mark::Done;
                path.pop_back();
                continue;
            }
            ++path.back().second;
            const std::uint32_t part = (*parts)[next];
            Mark& mark = marks[part];
            if (mark == Mark::OnTheWay) return true;
            if (mark == Mark::Unseen) {
                mark = Mark::OnTheWay;
                path.emplace_back(part, 0);
            }
        }
    }
    return false;
}

// The meta box libheif goes by; nothing unless the file has exactly one.
std::optional<std::string_view> OnlyMeta(std::string_view file)
{
    std::optional<std::string_view> meta;
    Reader top(file);
    while (!top.AtEnd()) {
        const Box box = NextBox(top);
        // libheif stops at a box that is not whole, as here.
        if (box.type.empty()) break;
        if (box.type != "meta") continue;
        if (meta) return std::nullopt;
        meta = box.body;
    }
    return meta;
}

}  // namespace

std::optional<QSize> LargestCanvas(std::string_view file)
{
    const std::optional<std::string_view> metaBox = OnlyMeta(file);
    if (!metaBox || metaBox->size() < 4) return std::nullopt;
    const std::optional<std::vector<Box>> meta = Children(metaBox->substr(4));
    if (!meta) return std::nullopt;
    const std::optional<std::string_view> iinf = First(*meta, "iinf");
    const std::optional<std::string_view> iloc = First(*meta, "iloc");
    if (!iinf || !iloc) return std::nullopt;
    const auto types = ItemTypes(*iinf);
    const auto locations = Locations(*iloc);
    const std::optional<std::string_view> iref = First(*meta, "iref");
    const auto derivedFrom = iref ? DerivedFrom(*iref) : References();
    if (!types || !locations || !derivedFrom) return std::nullopt;

    if (AnyMadeOfItself(*types, *derivedFrom)) return std::nullopt;
    QSize largest(0, 0);
    for (const auto& [id, type] : *types) {
        if (!IsDerived(type)) continue;
        if (const auto parts = derivedFrom->find(id); parts != derivedFrom->end())
            for (const std::uint32_t part : parts->second) {
                const auto partType = types->find(part);
                if (partType == types->end() || !IsPicture(partType->second)) return std::nullopt;
            }
        if (type == "iden") continue;
        // A grid's sizes follow 4 bytes; an overlay's follow 2 and its four fill colours.
        const auto location = locations->find(id);
        if (location == locations->end()) return std::nullopt;
        const std::optional<std::string> description = ItemData(file, *meta, location->second, 2 + 8 + 8);
        const std::optional<QSize> canvas = description ? OwnCanvas(*description, type == "grid") : std::nullopt;
        if (!canvas) return std::nullopt;
        if (static_cast<long long>(canvas->width()) * canvas->height() >
            static_cast<long long>(largest.width()) * largest.height())
            largest = *canvas;
    }
    return largest;
}

}  // namespace heifcanvas
