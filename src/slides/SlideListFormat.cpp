// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/SlideListFormat.h"

namespace slidelist {

bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

std::string TrimBlanks(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

SplitLine Split(std::string_view line)
{
    const size_t semicolon = line.find(';');
    if (semicolon == std::string::npos) return {std::string(line), {}};
    return {TrimBlanks(line.substr(0, semicolon)), std::string(line.substr(semicolon, MaxAnnotation))};
}

}  // namespace slidelist
