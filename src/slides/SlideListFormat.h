// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// The line rules of the slide list file: one entry or folder per line, each ended by CR LF, the
// annotation from the first ";". A path can therefore hold neither ";" nor CR nor LF.
namespace slidelist {

// Longest annotation kept, its ";" included.
constexpr size_t MaxAnnotation = 999;

// Blanks are the space and every control character.
bool IsBlank(char c);
std::string TrimBlanks(std::string_view text);
std::string_view TrimmedView(std::string_view text);

struct SplitLine {
    std::string text;        // the path part, blanks trimmed when an annotation was split off
    std::string annotation;  // from the first ";" on, cut to MaxAnnotation; "" when none
};
// Splits the annotation off a line or an entry.
SplitLine Split(std::string_view line);
// The same as views into the line, which is not copied.
struct SplitView {
    std::string_view text;
    std::string_view annotation;
};
SplitView SplitInPlace(std::string_view line);

}  // namespace slidelist
