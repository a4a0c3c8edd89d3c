// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/FormatPictures.h"
#include "common/Quadrants.h"
#include "common/TestEnvironment.h"
#include "imaging/JpegEncoder.h"
#include "imaging/JpegImage.h"
#include "platform/Paths.h"

#include <QImage>

#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>
#include <string>

// Picture files for the thumbnail tests, made on the spot.
namespace thumbtest {

// Writes the quadrant picture, so a thumbnail shows whether it holds the whole picture or only a
// part of it, in the format its extension names (any letter case).
inline void WritePicture(const std::string& path, int width, int height)
{
    const std::string extension = paths::ToLower(paths::ExtractFileExt(path));
    const QImage picture = quadrants::Picture(width, height);
    if (extension == ".jpg" || extension == ".jpeg")
        SaveJpegFile(picture, path);
    else
        // A type no writer knows is written as a BMP, read by its content.
        testenv::WriteFile(
            paths::ToDisplay(path),
            formatpictures::Encoded(picture, extension).value_or(*formatpictures::Encoded(picture, ".bmp")));
}

inline QSize JpegSize(const std::string& path)
{
    TJPEGImage jpeg;
    jpeg.LoadFromFile(path);
    return {jpeg.Width(), jpeg.Height()};
}

inline void SetModified(const std::string& path, std::time_t time)
{
    const struct timespec times[2] = {{time, 0}, {time, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

inline std::time_t Modified(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mtim.tv_sec;
}

inline ino_t Inode(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// An even local time of day, so that it starts a two-second slot.
inline std::time_t SlotStart(int year, int month, int day, int hour, int minute, int second)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

}  // namespace thumbtest
