#pragma once

#include <QString>
#include <string>

// Path rules of the program. Paths are bytes, exactly as read from a slide list or given by the
// desktop; "/" is the only separator and a path has no drive part.
namespace paths {

// Absolute and normal ("." and ".." folded, repeated separators merged) against the current
// directory, without resolving symbolic links. Trailing blanks of a name are kept.
std::string ExpandFileName(const std::string& path);

// Everything up to and including the last separator ("" when there is none).
std::string ExtractFilePath(const std::string& path);
// What follows the last separator.
std::string ExtractFileName(const std::string& path);
// From the last "." of the name part to the end, the dot included ("" when the name has none).
std::string ExtractFileExt(const std::string& path);
// The file name without its extension.
std::string ChangeFileExtToNone(const std::string& path);
std::string ToLower(std::string text);

// The user's own cache folder, ending in "/": $XDG_CACHE_HOME when it names an absolute path,
// else ~/.cache. Never a folder shared with other users, such as /tmp.
std::string UserCacheFolder();

// A regular file (or a link to one) exists at the path.
bool FileExists(const std::string& path);
// A regular file exists at the path and this user can read it.
bool ReadableFileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// Bytes of a path to text for the user's eyes, and back for paths the desktop gives us.
QString ToDisplay(const std::string& bytes);
std::string FromQString(const QString& text);

// Writes the file completely or not at all: a new file beside the target replaces it only once
// every byte is on disk, so a full disk or a crash never leaves half a file. Throws Exception.
void WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace paths
