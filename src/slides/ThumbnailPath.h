// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// Where the thumbnail cache keeps a picture's thumbnail, and when that thumbnail is fresh.
namespace thumbnailpath {

// The cache file of a picture: cacheRoot (ending in "/") + "GLMcache" + the picture's full path
// + ".jpg". The whole file name stays, so beach.jpg, beach.png and beach.bmp of one folder keep
// one thumbnail each (beach.jpg.jpg, beach.png.jpg, beach.bmp.jpg).
std::string CacheFileName(const std::string& cacheRoot, const std::string& fullPath);

// A file time as local date and time at two-second resolution, packed so that later times give
// larger numbers: year, month, day, hour, minute and seconds div 2 from the highest bits down, as
// the file systems of old kept them (64 bits wide, so no year runs out of room).
std::int64_t PackedLocalTime(std::time_t time);

// A thumbnail made at thumbnailTime is fresh only when the picture was last written in an
// earlier two-second slot; a picture written in the same slot may have changed after it.
bool IsFresh(std::time_t pictureTime, std::time_t thumbnailTime);

// The comment a cache file carries to name the rule it was made under: pictures turned as their
// camera held them, or left as stored. A file without the current rule's marker is made again
// when next read; freshness is otherwise IsFresh's alone.
std::string RuleMarker(bool autoRotate);

}  // namespace thumbnailpath
