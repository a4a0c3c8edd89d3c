// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace executable {

// Full path of the running program.
std::string Path();
// Its folder, with the closing separator.
std::string Folder();

// The folder of the program's own files of one kind ("help"), with the closing separator: beside
// the executable (the build tree), then in the share folder of the prefix it is installed under,
// then in the user's and the system's data folders. "" when none has it.
std::string DataFolder(const std::string& kind);
// The same, for a program whose executable lies in executableFolder.
std::string DataFolderFor(const std::string& executableFolder, const std::string& kind);

// The program's file name as the file system stores it, found by searching its folder
// ("" when the file cannot be found there).
std::string StoredName(const std::string& path);

}  // namespace executable
