#pragma once

#include <string>

namespace executable {

// Full path of the running program.
std::string Path();
// Its folder, with the closing separator.
std::string Folder();

// The program's file name as the file system stores it, found by searching its folder
// ("" when the file cannot be found there).
std::string StoredName(const std::string& path);

}  // namespace executable
