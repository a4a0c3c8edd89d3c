// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/ThumbnailPath.h"

namespace thumbnailpath {

std::string CacheFileName(const std::string& cacheRoot, const std::string& fullPath)
{
    return cacheRoot + "GLMcache" + fullPath + ".jpg";
}

std::int64_t PackedLocalTime(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    std::int64_t packed = std::int64_t(local.tm_year) + 1900;
    // Each factor exceeds the largest value added after it, so a lower field never carries into a
    // higher one.
    packed = packed * 16 + local.tm_mon + 1;
    packed = packed * 32 + local.tm_mday;
    packed = packed * 32 + local.tm_hour;
    packed = packed * 64 + local.tm_min;
    return packed * 32 + local.tm_sec / 2;
}

bool IsFresh(std::time_t pictureTime, std::time_t thumbnailTime)
{
    // Seconds 4 and 5 both pack as 2, so equal slots count as stale.
    return PackedLocalTime(pictureTime) < PackedLocalTime(thumbnailTime);
}

std::string RuleMarker(bool autoRotate)
{
    // IsWholeThumbnail compares this text byte for byte, so rewording it makes that check refuse
    // existing cache files.
    return autoRotate ? "Glimora thumbnail: turned as the camera held it" : "Glimora thumbnail: as stored";
}

}  // namespace thumbnailpath
