// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// The ".glm" file type's association with the program, kept the freedesktop way in the user's
// own folders: a MIME package that names the type "Glimora list" and gives it the "*.glm" files
// ($XDG_DATA_HOME/mime/packages), a desktop entry that opens a list (one argument) and one that
// shows it at once (a second argument, "show") in $XDG_DATA_HOME/applications, and the opening
// entry as the type's default ($XDG_CONFIG_HOME/mimeapps.list). No part of it is installed with
// the program, so whether lists open in Glimora stays the user's choice.
namespace association {

inline constexpr char MimeType[] = "application/x-glimora-list";
inline constexpr char PackageFile[] = "glimora-list.xml";
inline constexpr char OpenEntry[] = "com.orvessa.Glimora.Open.desktop";
inline constexpr char ShowEntry[] = "com.orvessa.Glimora.Show.desktop";

// Whether the association is made, told by the showing entry alone: an association missing it is
// taken as none, and applying "none" then clears what is left of it.
bool IsRegistered();

// Writes every part anew for the program at executablePath, repairing entries that were edited
// or name a program that has moved, then updates the desktop's databases. A folder that cannot
// be made or written ends the writing without a word; a file that cannot be written throws
// Exception.
void Register(const std::string& executablePath);

// Removes what is ours: both entries, the package and the default while it names our entry. The
// type's default given to another program, and other programs' types for "*.glm", stay.
void Unregister();

// The Exec value of a desktop entry running the program with the opened file (and the extra
// argument, when one is given): the path in its own case, quoted where the desktop entry rules
// ask for quotes and bare otherwise.
std::string ExecLine(const std::string& executablePath, const std::string& extraArgument = {});

}  // namespace association
