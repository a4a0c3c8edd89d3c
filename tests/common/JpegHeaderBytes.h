// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace testenv {

// The markers of a baseline JPEG up to its first scan and nothing after: all a header read needs,
// far less than any real picture. A comment segment pads it to totalBytes (at least 39 for colour).
inline std::string JpegHeaderBytes(int width, int height, bool grayscale, size_t totalBytes)
{
    const int components = grayscale ? 1 : 3;
    const auto word = [](int value) { return std::string{char(value >> 8), char(value & 0xFF)}; };
    std::string frame = "\xFF\xC0" + word(8 + 3 * components) + "\x08" + word(height) + word(width) + char(components);
    std::string scan = "\xFF\xDA" + word(6 + 2 * components) + char(components);
    for (int id = 1; id <= components; ++id) {
        frame += std::string{char(id), '\x11', '\x00'};
        scan += std::string{char(id), '\x00'};
    }
    scan += std::string{'\x00', '\x3F', '\x00'};
    const size_t used = 2 + frame.size() + scan.size() + 4;
    const std::string comment(totalBytes > used ? totalBytes - used : 0, 'x');
    return "\xFF\xD8\xFF\xFE" + word(static_cast<int>(comment.size()) + 2) + comment + frame + scan;
}

}  // namespace testenv
