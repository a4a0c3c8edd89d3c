// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

// Which reader a picture file goes to. Its name says whether it is a picture at all; its first
// bytes say which kind it is, since files are renamed and saved under the wrong name often enough
// (a PNG saved as ".jpg", a phone's HEIC handed on as ".jpeg").
namespace picturekind {

enum class Kind { None, Jpeg, Png, Bmp, Webp, Heif };

// The extensions, lower-case, of the files taken as pictures: ".jpg", ".jpeg", ".jpe", ".jfif";
// ".png"; ".bmp"; ".webp"; ".heic", ".heif", ".avif" (AVIF is HEIF's container around AV1).
const std::vector<std::string>& Extensions();

// By the lower-cased extension, one of Extensions(); None for every other name.
Kind OfName(const std::string& path);

// By the file's first bytes (HeadBytes of them are enough); None when they are no kind we read.
Kind OfContent(std::string_view head);
constexpr std::size_t HeadBytes = 64;

// The kind a file is read as: None when its name is no picture's; else its content's kind, or
// its name's when the content is no kind we read, or when it is no plain file or cannot be read,
// so that the reader of that kind reports the fault in its own words.
Kind OfFile(const std::string& path);

}  // namespace picturekind
