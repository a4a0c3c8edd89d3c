// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/MimeApps.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

namespace mimeapps {

namespace {

// Edits the text of a defaults list: the contents are split into lines, one scan locates the
// defaults group and the type's line in it, that line is rebuilt, added or dropped, and the lines
// are joined again. Both public functions take the whole text and return the whole new text, so
// reading and writing the file stays with their caller. Joining ends every line with a line break,
// so a last line that had none gains one when something is changed.
constexpr char DefaultsGroup[] = "[Default Applications]";

// A carriage return counts as a blank, so headers and keys in a file with CRLF line ends still
// compare equal.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> Lines(const std::string& contents)
{
    std::vector<std::string> lines;
    std::istringstream stream(contents);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string contents;
    for (const std::string& line : lines) contents += line + "\n";
    return contents;
}

// The entries a type's line names after its "=".
std::vector<std::string> Entries(const std::string& typeLine)
{
    std::vector<std::string> entries;
    std::istringstream stream(typeLine.substr(typeLine.find('=') + 1));
    for (std::string entry; std::getline(stream, entry, ';');)
        if (!Trimmed(entry).empty()) entries.push_back(Trimmed(entry));
    return entries;
}

std::string Line(const std::string& type, const std::vector<std::string>& entries)
{
    std::string line = type + "=";
    for (const std::string& entry : entries) line += entry + ";";
    return line;
}

// The type's line within the defaults group: its key before "=" (blanks around it allowed).
bool IsTypeLine(const std::string& line, const std::string& type)
{
    const auto equals = line.find('=');
    return equals != std::string::npos && Trimmed(line.substr(0, equals)) == type;
}

bool IsGroupLine(const std::string& line)
{
    return Trimmed(line).starts_with('[');
}

struct Found {
    std::optional<std::size_t> group;  // the defaults group's header
    std::size_t groupEnd = 0;          // the line after the group's last line
    std::optional<std::size_t> type;   // the type's line in the group
};

Found Find(const std::vector<std::string>& lines, const std::string& type)
{
    Found found;
    bool inGroup = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (IsGroupLine(lines[i])) {
            // Only the first defaults group counts: once group is set, a later header of the same
            // name turns inGroup off like any other header.
            inGroup = !found.group && Trimmed(lines[i]) == DefaultsGroup;
            if (inGroup) found.group = i;
        } else if (inGroup && !found.type && IsTypeLine(lines[i], type)) {
            found.type = i;
        }
        // Blank lines do not move groupEnd, so a new line goes right after the group's last text.
        // With the header at index 0, an entry at 1, a blank at 2 and the next header at 3,
        // groupEnd is 2.
        if (inGroup && !Trimmed(lines[i]).empty()) found.groupEnd = i + 1;
    }
    return found;
}

}  // namespace

std::string SetDefault(const std::string& contents, const std::string& type, const std::string& desktopId)
{
    std::vector<std::string> lines = Lines(contents);
    const Found found = Find(lines, type);
    if (found.type) {
        std::vector<std::string> entries = Entries(lines[*found.type]);
        // Erased before it goes in front, so the entry is listed once: setting b on "a;b;" gives
        // "b;a;".
        std::erase(entries, desktopId);
        entries.insert(entries.begin(), desktopId);
        lines[*found.type] = Line(type, entries);
    } else if (found.group) {
        lines.insert(lines.begin() + std::ptrdiff_t(found.groupEnd), Line(type, {desktopId}));
    } else {
        if (!lines.empty() && !Trimmed(lines.back()).empty()) lines.emplace_back();
        lines.emplace_back(DefaultsGroup);
        lines.push_back(Line(type, {desktopId}));
    }
    return Joined(lines);
}

std::string RemoveDefault(const std::string& contents, const std::string& type, const std::string& desktopId)
{
    std::vector<std::string> lines = Lines(contents);
    const Found found = Find(lines, type);
    if (!found.type) return contents;
    std::vector<std::string> entries = Entries(lines[*found.type]);
    // Returning contents itself, not the joined lines, keeps an unaffected text identical to the
    // last byte.
    if (std::erase(entries, desktopId) == 0) return contents;
    if (entries.empty())
        lines.erase(lines.begin() + std::ptrdiff_t(*found.type));
    else
        lines[*found.type] = Line(type, entries);
    return Joined(lines);
}

}  // namespace mimeapps
