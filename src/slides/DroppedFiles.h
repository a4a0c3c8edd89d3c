// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// What the main window takes from files and folders dropped on it from the desktop.
namespace droppedfiles {

// A dropped file is taken as a slide when its name is a picture's (picturekind::OfName, the
// extension compared without case); anything else (lists, ".gif", ...) is passed over without a
// message. The pictures dialog's filter follows the same list, picturekind::Extensions.

// The "*.jpg" entries of a dropped folder (not of its sub-folders) as full paths, or with
// everyKind those whose names are a picture's. Every entry counts, hidden ones and folders included, and the
// extension is compared without case. They come in the order of their names compared without case
// (upper-cased), the order in which the desktop the program first ran on lists a folder. Throws
// Exception when the folder cannot be read.
std::vector<std::string> FolderPictures(const std::string& folder, bool everyKind);
// Names in that order: upper-cased, and names equal but for case by their bytes, so that the
// order never depends on the order in which the folder was read.
std::vector<std::string> InFolderOrder(std::vector<std::string> names);

// A list file holds one slide per line and ends a path at ";" or at blanks, so a path with a ";",
// a line break or blanks at its end would come back as another file.
bool ListCanHold(const std::string& path);

}  // namespace droppedfiles
