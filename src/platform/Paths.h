// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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
// The extension in lower case (ASCII letters only), as pictures and lists are told apart by it.
std::string LowerFileExt(const std::string& path);
// The file name without its extension.
std::string ChangeFileExtToNone(const std::string& path);
std::string ToLower(std::string text);

// The user's own cache folder, ending in "/": $XDG_CACHE_HOME when it names an absolute path,
// else ~/.cache. Never a folder shared with other users, such as /tmp.
std::string UserCacheFolder();
// The user's folder for history and view state, ending in "/": $XDG_STATE_HOME when it names an
// absolute path, else ~/.local/state.
std::string UserStateFolder();
// Makes every missing folder of path up to its last "/" private to the user (0700), as the
// base-directory rules ask of the folders a program makes under the user's own; those that are
// there stay as they are.
void MakePrivateFolders(const std::string& path);

// The system names files by C strings: a path holding a NUL byte names no file at all, and the
// part before the NUL is never taken for it.
bool HoldsNul(const std::string& path);

// A regular file (or a link to one) exists at the path.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

enum class ReadEnd { Whole, Stopped, Failed };
// Reads a regular file piece by piece, handing each piece to take, which returns false to stop
// there. Nothing when no regular file is at the path (a folder, a FIFO or a device is not one);
// otherwise how reading ended: at the end of the file, stopped by take, or by a failed read.
// Throws Exception "Cannot read file PATH: reason" when a file is there but cannot be opened.
std::optional<ReadEnd> ReadRegularFile(const std::string& path, const std::function<bool(std::string_view)>& take);
// The same for the entry name of an open folder, never through a link: a link there is no regular
// file. Errors name shown.
std::optional<ReadEnd> ReadRegularFileAt(int folder, const std::string& name,
                                         const std::function<bool(std::string_view)>& take, const std::string& shown);

// The longest path the system takes, its end included: a longer one names no file at all.
constexpr size_t MaxPathBytes = 4096;

// A path (first followed by second) for a message: a long one keeps its beginning and its end,
// which tell the folder and the name, around an ellipsis in the middle, cut between characters
// of UTF-8. At most ShortenedBytes long.
constexpr size_t ShortenedBytes = 160;
std::string Shortened(std::string_view first, std::string_view second = {});
// Shortened, as text: every path a message box shows goes through it.
QString ShownPath(std::string_view path);

// Bytes of a path to text for the user's eyes, and back for paths the desktop gives us.
QString ToDisplay(const std::string& bytes);
std::string FromQString(const QString& text);

// Writes the file completely or not at all: a temporary beside the target replaces it only once
// every byte is on disk, so a full disk or a crash never leaves half a file. A link is written
// through to its target; a link that leads nowhere is an error. A FIFO or a device is written
// into (a FIFO with no reader is an error). Where the folder takes no new file but the file may
// be written, it is rewritten in place instead. Throws Exception "Cannot create file PATH: reason"
// or "Cannot write file PATH: reason".
void WriteFileAtomically(const std::string& path, const std::string& bytes);

// The same for the entry name of an open folder, with the file's mode given exactly. A link at
// the name is replaced, never written through. Errors name shown.
void WriteFileAtomicallyAt(int folder, const std::string& name, const std::string& bytes, unsigned mode,
                           const std::string& shown);

// Removes the temporaries of ours in the folder that a killed save left behind: every one that no
// running save holds locked, however young. Once per folder and run: a kill leaves one at most,
// and a folder of thousands of thumbnails is not read for each. Saving does it; so does reading a
// list from the folder.
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace paths
