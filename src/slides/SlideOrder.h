// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

// Orders for the slides beyond the file name's. Each returns, for each new position, the index the
// slide had before (what TSlideList::Reorder takes).
namespace slideorder {

// A file's modification time in nanoseconds since the epoch; nothing when it cannot be read.
using FileTime = std::optional<std::int64_t>;

// Oldest first, by the times of the slides in list order. Slides of equal time keep their order,
// and those whose time cannot be read come last, in their order.
std::vector<int> ByTime(const std::vector<FileTime>& times);

// The modification time of each file (links followed, as a picture is read through them).
std::vector<FileTime> ModificationTimes(const std::vector<std::string>& paths);

// A random order of `count` slides in which every order is equally likely.
std::vector<int> Shuffled(int count, std::mt19937_64& random);

// The order that takes `order` back: for each slide's position before `order`, the position
// `order` gave it. It keeps the view's indexes with their slides, and undoes a sort.
std::vector<int> Inverse(const std::vector<int>& order);

}  // namespace slideorder
