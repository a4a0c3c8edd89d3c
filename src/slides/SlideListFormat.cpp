// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/SlideListFormat.h"

namespace slidelist {

// Trims blanks and parts a list line at its first semicolon, as views into the caller's text or as
// copies made from them.
bool IsBlank(char c)
{
    // Without the cast, bytes from 128 up, as in UTF-8 names, would be negative where char is
    // signed and count as blanks.
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view TrimmedView(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::string TrimBlanks(std::string_view text)
{
    return std::string(TrimmedView(text));
}

SplitView SplitInPlace(std::string_view line)
{
    const size_t semicolon = line.find(';');
    // Here the text keeps its outer blanks.
    if (semicolon == std::string::npos) return {line, {}};
    // "a.jpg ;x" gives "a.jpg" and ";x".
    return {TrimmedView(line.substr(0, semicolon)), line.substr(semicolon, MaxAnnotation)};
}

SplitLine Split(std::string_view line)
{
    const SplitView split = SplitInPlace(line);
    return {std::string(split.text), std::string(split.annotation)};
}

}  // namespace slidelist
