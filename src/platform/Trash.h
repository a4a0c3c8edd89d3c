// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// The user's trash as freedesktop.org describes it, so a file manager lists what went there and
// can put it back. Paths are bytes; a name need not be valid UTF-8.
namespace trash {

// Moves the file into the trash of its own file system: the home trash ($XDG_DATA_HOME/Trash,
// made when missing) for a file on the file system that holds it, else the trash at the top of the
// file's volume (.Trash/UID where the administrator made .Trash, else .Trash-UID). false, with
// nothing changed, when no trash can take the file or the file cannot be moved (it is gone, or its
// folder is not writable).
bool MoveToTrash(const std::string& path);

// Into the trash, or deleted where no trash can take it. false when the file is still there, or
// was not there to begin with.
bool TrashOrDelete(const std::string& path);

}  // namespace trash
