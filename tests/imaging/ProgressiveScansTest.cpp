// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/ProgressiveScans.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using progressivescans::Read;

std::string Segment(unsigned char marker, const std::string& payload)
{
    const size_t length = payload.size() + 2;
    return std::string{'\xff', static_cast<char>(marker), static_cast<char>(length >> 8),
                       static_cast<char>(length & 0xff)} +
           payload;
}

std::string Bytes(std::initializer_list<int> bytes)
{
    std::string text;
    for (const int byte : bytes) text += static_cast<char>(byte);
    return text;
}

// A progressive frame of 16 x 16 pixels with components 1, 2 and 3 (4:2:0).
std::string Frame(int marker = 0xC2, int precision = 8, int secondId = 2)
{
    return Segment(static_cast<unsigned char>(marker),
                   Bytes({precision, 0, 16, 0, 16, 3, 1, 0x22, 0, secondId, 0x11, 1, 3, 0x11, 1}));
}

// A Huffman table of one code two bits long; two codes of one bit leave no room (all ones).
std::string Table(int kind, bool codesFit = true)
{
    std::string counts(16, '\0');
    counts[codesFit ? 1 : 0] = codesFit ? 1 : 2;
    return Segment(0xC4, Bytes({kind}) + counts + std::string(codesFit ? 1 : 2, '\0'));
}

// A scan header over the components (by id, tables 0 and acTable) and its entropy-coded data,
// which nothing here decodes.
std::string Scan(std::vector<int> ids, int first, int last, int high, int low, const std::string& data, int acTable = 0)
{
    std::string header = Bytes({static_cast<int>(ids.size())});
    for (const int id : ids) header += Bytes({id, acTable});
    return Segment(0xDA, header + Bytes({first, last, high << 4 | low})) + data;
}

// One piece of a made-up file.
struct Piece {
    std::string bytes;
};

std::string JfifSegment()
{
    return std::string("JFIF\0", 5) + Bytes({1, 1, 0, 0, 1, 0, 1, 0, 0});
}

// Adobe's segment, saying the three components are YCbCr.
std::string AdobeSegment()
{
    return std::string("Adobe", 5) + Bytes({0, 100, 0, 0, 0, 0, 1});
}

// A complete file with successive approximation, restart markers, stuffed bytes, fill bytes
// before a marker, and markers between the scans.
std::vector<Piece> CompleteFile()
{
    return {
        {Bytes({0xFF, 0xD8}) + Segment(0xDB, std::string(65, '\x01')) + Segment(0xE0, JfifSegment()) + Frame() +
         Table(0x00) + Table(0x10)},
        {Scan({1, 2, 3}, 0, 0, 0, 1, Bytes({0x12, 0x34}))},
        {Scan({1}, 1, 5, 0, 1, Bytes({0x56, 0xFF, 0x00, 0x78, 0xFF, 0xD0, 0x9A, 0xFF, 0xD1, 0xBC}))},
        {Segment(0xDD, Bytes({0, 4})) + Table(0x11)},
        {Scan({2}, 1, 63, 0, 0, Bytes({0xAB, 0xFF, 0x00}), 1)},
        {Scan({1}, 6, 63, 0, 1, Bytes({0xEF, 0xFF, 0xFF}))},
        {Segment(0xFE, "made here") + Segment(0xEE, AdobeSegment())},
        {Scan({3}, 1, 63, 0, 0, Bytes({0x01}))},
        {Scan({1, 2, 3}, 0, 0, 1, 0, Bytes({0x02}))},
        {Scan({1}, 1, 63, 1, 0, Bytes({0x03, 0xFF, 0xD7}))},
        {Bytes({0xFF, 0xD9})},
    };
}

std::string Joined(const std::vector<Piece>& pieces)
{
    std::string file;
    for (const Piece& piece : pieces) file += piece.bytes;
    return file;
}

TEST(ProgressiveScans, ReadsEveryScanWithItsTablesAndData)
{
    const std::string file = Joined(CompleteFile()) + "trailing bytes, never read";
    const std::optional<progressivescans::File> read = Read(file);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->width, 16);
    EXPECT_EQ(read->height, 16);
    ASSERT_EQ(read->components.size(), 3u);
    EXPECT_EQ(read->components[0].h, 2);
    EXPECT_EQ(read->components[0].v, 2);
    EXPECT_EQ(read->components[2].id, 3);
    EXPECT_EQ(read->components[2].quantTable, 1);
    // The quantization table and the JFIF segment, whole; the library reads no colour space from
    // the Adobe segment after the first scan.
    const std::vector<std::string> segments{Segment(0xDB, std::string(65, '\x01')), Segment(0xE0, JfifSegment())};
    EXPECT_EQ(read->pictureSegments, std::vector<std::string_view>(segments.begin(), segments.end()));
    struct Expected {
        std::vector<int> components;
        int first, last, high, low;
        unsigned restartInterval;
        std::string data;
    };
    const std::vector<Expected> expected{
        {{0, 1, 2}, 0, 0, 0, 1, 0, Bytes({0x12, 0x34})},
        // Restart markers and stuffed bytes stay in the data.
        {{0}, 1, 5, 0, 1, 0, Bytes({0x56, 0xFF, 0x00, 0x78, 0xFF, 0xD0, 0x9A, 0xFF, 0xD1, 0xBC})},
        {{1}, 1, 63, 0, 0, 4, Bytes({0xAB, 0xFF, 0x00})},
        // Fill bytes before the next marker too.
        {{0}, 6, 63, 0, 1, 4, Bytes({0xEF, 0xFF, 0xFF})},
        {{2}, 1, 63, 0, 0, 4, Bytes({0x01})},
        {{0, 1, 2}, 0, 0, 1, 0, 4, Bytes({0x02})},
        {{0}, 1, 63, 1, 0, 4, Bytes({0x03, 0xFF, 0xD7})},
    };
    ASSERT_EQ(read->scans.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const progressivescans::Scan& scan = read->scans[i];
        EXPECT_EQ(scan.components, expected[i].components);
        EXPECT_EQ(std::vector({scan.first, scan.last, scan.high, scan.low}),
                  std::vector({expected[i].first, expected[i].last, expected[i].high, expected[i].low}));
        EXPECT_EQ(scan.restartInterval, expected[i].restartInterval);
        EXPECT_EQ(scan.data, expected[i].data);
    }
    // The DC refinement uses no table; the chroma bands use the AC table defined before them.
    EXPECT_EQ(read->scans[5].tables, std::vector({-1, -1, -1}));
    ASSERT_EQ(read->scans[2].tables.size(), 1u);
    EXPECT_EQ(read->tables[size_t(read->scans[2].tables[0])].counts[1], 1);
    EXPECT_NE(read->scans[2].tables[0], read->scans[1].tables[0]);
}

TEST(ProgressiveScans, TruncatedFilesAreNotRead)
{
    const std::string file = Joined(CompleteFile());
    for (size_t length = 0; length < file.size(); ++length)
        EXPECT_FALSE(Read(file.substr(0, length)).has_value()) << "cut at " << length;
}

TEST(ProgressiveScans, FilesTheLibraryWouldTreatOtherwiseAreNotRead)
{
    using Change = std::function<void(std::vector<Piece>&)>;
    const auto replace = [](size_t piece, std::string bytes) -> Change {
        return [piece, bytes](std::vector<Piece>& pieces) { pieces[piece].bytes = bytes; };
    };
    const auto append = [](size_t piece, std::string bytes) -> Change {
        return [piece, bytes](std::vector<Piece>& pieces) { pieces[piece].bytes += bytes; };
    };
    const std::string head = Bytes({0xFF, 0xD8}) + Segment(0xDB, std::string(65, '\x01'));
    const std::string tables = Table(0x00) + Table(0x10);
    // Low bits of luma's first band sent down to 14, then refined to 1 like the rest of luma.
    std::string fourteenBits = Scan({1}, 1, 5, 0, 14, "");
    for (int high = 14; high >= 2; --high) fourteenBits += Scan({1}, 1, 5, high, high - 1, "");
    struct Case {
        const char* what;
        Change change;
    };
    const std::vector<Case> cases{
        {"baseline frame", replace(0, head + Frame(0xC0) + tables)},
        {"arithmetic-coded progressive frame", replace(0, head + Frame(0xCA) + tables)},
        {"12-bit samples", replace(0, head + Frame(0xC2, 12) + tables)},
        // Bytes the library skips on its way to the next marker, though they read as a segment.
        {"garbage between markers", replace(0, head + Bytes({0xFE, 0, 2}) + Frame() + tables)},
        {"marker the library does not know", replace(6, Segment(0xF0, "extension"))},
        {"restart interval of the wrong length", replace(3, Segment(0xDD, Bytes({0, 0, 4})) + Table(0x11))},
        // The library refuses these scans outright.
        {"DC scan with AC coefficients",
         [](std::vector<Piece>& pieces) {
             pieces[1].bytes = Scan({1, 2, 3}, 0, 63, 0, 1, "");
             for (const size_t band : {2, 4, 5, 7}) pieces[band].bytes.clear();
             pieces[9].bytes += Scan({2}, 1, 63, 1, 0, "") + Scan({3}, 1, 63, 1, 0, "");
         }},
        {"AC scan of two components",
         [](std::vector<Piece>& pieces) {
             pieces[4].bytes = Scan({2, 3}, 1, 63, 0, 0, "", 1);
             pieces[7].bytes.clear();
         }},
        {"refinement more than one bit down",
         [](std::vector<Piece>& pieces) {
             pieces[2].bytes = Scan({1}, 1, 5, 0, 2, "");
             pieces[5].bytes = Scan({1}, 6, 63, 0, 2, "");
             pieces[9].bytes = Scan({1}, 1, 63, 2, 0, "");
         }},
        {"precision beyond 13 bits", replace(2, fourteenBits)},
        {"component the frame lacks", append(7, Scan({4}, 1, 63, 0, 0, ""))},
        {"one component twice in a scan", replace(1, Scan({1, 2, 3, 1}, 0, 0, 0, 1, ""))},
        {"components out of the frame's order", replace(1, Scan({1, 3, 2}, 0, 0, 0, 1, ""))},
        {"two components of one id", replace(0, head + Frame(0xC2, 8, 1) + tables)},
        // The library only warns about these, and its picture may then differ.
        {"AC before the component's DC", [](std::vector<Piece>& pieces) { std::swap(pieces[1], pieces[2]); }},
        {"refinement of bits never sent", replace(9, Scan({1}, 1, 63, 2, 1, "") + Scan({1}, 1, 63, 1, 0, ""))},
        {"band sent twice", append(4, Scan({2}, 1, 63, 0, 0, "", 1))},
        // Coefficients short of full precision are estimated by the library's smoothing.
        {"band never sent", replace(7, "")},
        {"DC never refined", replace(8, "")},
        // The library sets up each scan's tables, and fails on a bad one.
        {"table of a scan undefined", replace(4, Scan({2}, 1, 63, 0, 0, "", 2))},
        {"table of a scan beyond the four slots", replace(4, Scan({2}, 1, 63, 0, 0, "", 12))},
        {"table of a scan whose codes overflow", replace(3, Segment(0xDD, Bytes({0, 4})) + Table(0x11, false))},
        {"DC table with a size beyond 15 bits",
         replace(0, head + Frame() + Segment(0xC4, Bytes({0x00, 0, 1}) + std::string(14, '\0') + Bytes({16})) +
                        Table(0x10))},
        // A table changed once a component has begun would reach only the others.
        {"quantization table between scans", append(3, Segment(0xDB, std::string(65, '\x02')))},
        {"MCU of more than ten blocks",
         replace(0, head + Segment(0xC2, Bytes({8, 0, 16, 0, 16, 3, 1, 0x33, 0, 2, 0x11, 1, 3, 0x11, 1})) + tables)},
    };
    ASSERT_TRUE(Read(Joined(CompleteFile())).has_value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Piece> pieces = CompleteFile();
        c.change(pieces);
        EXPECT_FALSE(Read(Joined(pieces)).has_value());
    }
}

}  // namespace
