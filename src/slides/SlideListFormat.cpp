// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/SlideListFormat.h"

namespace slidelist {

bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

std::string TrimBlanks(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

SplitLine Split(const std::string& line)
{
    const size_t semicolon = line.find(';');
    if (semicolon == std::string::npos) return {line, {}};
    return {TrimBlanks(line.substr(0, semicolon)), line.substr(semicolon, MaxAnnotation)};
}

}  // namespace slidelist
