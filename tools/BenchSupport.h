// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

// A kilobyte count of /proc/self/status for this process: "VmRSS", the resident set as the kernel
// counts it, or "VmHWM", its peak. 0 when the kernel gives no such line.
inline long long StatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0) return std::atoll(line.c_str() + prefix.size());
    return 0;
}
