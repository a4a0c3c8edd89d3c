// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/CdRom.h"

#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

namespace cdrom {

namespace {

// The mount table writes a space as \040 and the like; turn the escapes back into bytes.
std::string Unescape(const std::string& field)
{
    std::string result;
    for (size_t i = 0; i < field.size(); ++i) {
        // The three digits must lie inside the field, so an escape in its last four bytes still
        // decodes. Base 8 turns 040 into 32, a space.
        if (field[i] == '\\' && i + 3 < field.size() && std::isdigit(static_cast<unsigned char>(field[i + 1]))) {
            result += char(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            result += field[i];
        }
    }
    return result;
}

bool IsOptical(const std::string& device, const std::string& type)
{
    static const std::regex opticalDevice(R"(/dev/(sr[0-9]+|scd[0-9]+|cdrom[0-9]*|dvd[0-9]*|cdrw[0-9]*))");
    // regex_match needs the whole name: /dev/sr0 matches, /dev/sr0p1 does not. The file system
    // type admits a disc mounted from another device name.
    return std::regex_match(device, opticalDevice) || type == "iso9660" || type == "udf";
}

}  // namespace

std::string FirstMountPointIn(const std::string& mountTable)
{
    std::istringstream lines(mountTable);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint, type;
        // A line with fewer than three fields is skipped. Splitting comes before unescaping, or a
        // space in the mount point would end that field early.
        if (!(fields >> device >> mountPoint >> type)) continue;
        if (IsOptical(device, type)) return Unescape(mountPoint);
    }
    return {};
}

std::string FirstMountPoint()
{
    std::ifstream table("/proc/mounts");
    std::stringstream text;
    // An unreadable table leaves the text empty, and so the result.
    text << table.rdbuf();
    return FirstMountPointIn(text.str());
}

}  // namespace cdrom
