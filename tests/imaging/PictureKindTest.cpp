// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/PictureKind.h"

#include "common/TestEnvironment.h"
#include "imaging/ImagingTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using picturekind::Kind;

TEST(PictureKind, NamesOfPictures)
{
    const std::vector<std::pair<std::string, Kind>> cases{
        {"/p/a.jpg", Kind::Jpeg},   {"/p/a.JPEG", Kind::Jpeg}, {"/p/a.Jpe", Kind::Jpeg}, {"/p/a.jfif", Kind::Jpeg},
        {"/p/a.png", Kind::Png},    {"/p/a.BMP", Kind::Bmp},   {"/p/a.webp", Kind::Webp}, {"/p/a.HEIC", Kind::Heif},
        {"/p/a.heif", Kind::Heif},  {"/p/a.avif", Kind::Heif}, {"/p/a.gif", Kind::None}, {"/p/a.jpgx", Kind::None},
        {"/p/jpeg", Kind::None},    {"/p.jpg/a", Kind::None},  {"/p/a.glm", Kind::None},
    };
    for (const auto& [path, kind] : cases) EXPECT_EQ(picturekind::OfName(path), kind) << path;
}

TEST(PictureKind, FirstBytesOfEachKind)
{
    using namespace std::string_literals;
    const std::string bitmapHeader = "BM"s + std::string(12, '\0') + "\x28\0\0\0"s;
    const std::vector<std::pair<std::string, Kind>> cases{
        {"\xFF\xD8\xFF\xE0"s, Kind::Jpeg},
        {"\xFF\xD8\xFF"s, Kind::Jpeg},
        // A JPEG start marker with no marker after it is no JPEG yet.
        {"\xFF\xD8"s, Kind::None},
        {"\x89PNG\r\n\x1A\n"s, Kind::Png},
        {"\x89PNG\r\n"s, Kind::None},
        {"RIFF\x10\0\0\0WEBPVP8L"s, Kind::Webp},
        // Another RIFF file (a sound) is no picture.
        {"RIFF\x10\0\0\0WAVEfmt "s, Kind::None},
        {"\0\0\0\x18" "ftypheic\0\0\0\0mif1heic"s, Kind::Heif},
        {"\0\0\0\x1C" "ftypavif\0\0\0\0avifmif1miaf"s, Kind::Heif},
        // Known only by a compatible brand.
        {"\0\0\0\x18" "ftypabcd\0\0\0\0isommif1"s, Kind::Heif},
        // A video: an ISO file of no picture brand.
        {"\0\0\0\x18" "ftypisom\0\0\0\0isommp41"s, Kind::None},
        // A compatible brand past the box's own end does not count.
        {"\0\0\0\x10" "ftypisom\0\0\0\0heic"s, Kind::None},
        {bitmapHeader, Kind::Bmp},
        // "BM" begins many texts; without a bitmap's header size it is none.
        {"BMW owners' club, minutes"s, Kind::None},
        {"", Kind::None},
        {"GIF89a"s, Kind::None},
    };
    for (const auto& [head, kind] : cases) EXPECT_EQ(picturekind::OfContent(head), kind) << head;
}

TEST(PictureKind, FileIsReadByContentWhereTheNameIsAPictures)
{
    const QString folder = testenv::NewFolder("picture-kind");
    struct Case {
        const char* name;
        std::string content;
        Kind kind;
    };
    const std::string png = "\x89PNG\r\n\x1A\n and the rest";
    const std::vector<Case> cases{
        {"png.jpg", png, Kind::Png},
        {"png.webp", png, Kind::Png},
        {"png.png", png, Kind::Png},
        // The content of no kind we read leaves the name's.
        {"text.heic", "plain text", Kind::Heif},
        {"empty.jpeg", "", Kind::Jpeg},
        // A name that is no picture's stays none, whatever it holds.
        {"png.txt", png, Kind::None},
    };
    for (const Case& c : cases) {
        testenv::WriteFile(folder + "/" + c.name, c.content);
        EXPECT_EQ(picturekind::OfFile(imagingtest::Bytes(folder + "/" + c.name)), c.kind) << c.name;
    }
    // A file that cannot be opened is left to its reader to report.
    EXPECT_EQ(picturekind::OfFile(imagingtest::Bytes(folder + "/missing.png")), Kind::Png);
    // A pipe is not looked into: that would wait for a writer and take the bytes its reader needs.
    const std::string pipe = imagingtest::Bytes(folder + "/pipe.webp");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(picturekind::OfFile(pipe), Kind::Webp);
}

}  // namespace
