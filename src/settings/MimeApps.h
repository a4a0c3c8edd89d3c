// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// Edits of the user's MIME defaults file (mimeapps.list), line by line so that everything else
// in it stays as the user and other programs left it. Its default groups list desktop entries
// for a type in order of preference: "application/x-type=first.desktop;second.desktop;".
namespace mimeapps {

// Makes the entry the type's first default; the entries named before follow it, so taking it
// away again gives the previous choice back.
std::string SetDefault(const std::string& contents, const std::string& type, const std::string& desktopId);

// Takes the entry out of the type's defaults; a type left with none loses its line. Nothing else
// changes, so a default the user gave to another program survives.
std::string RemoveDefault(const std::string& contents, const std::string& type, const std::string& desktopId);

}  // namespace mimeapps
