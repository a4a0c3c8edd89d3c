// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/SlideOrder.h"

#include <sys/stat.h>

#include <algorithm>
#include <numeric>

namespace slideorder {

// Computes orders as permutations: the value at i is the old index of the slide that goes to
// position i. ModificationTimes gives times in the form ByTime sorts by, and Inverse turns a
// permutation round.
std::vector<int> ByTime(const std::vector<FileTime>& times)
{
    std::vector<int> order(times.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const FileTime& ta = times[size_t(a)];
        const FileTime& tb = times[size_t(b)];
        // Two missing times compare as equal, so the stable sort keeps their order: times {none,
        // 5, none, 3} give {3, 1, 0, 2}.
        if (!ta || !tb) return ta.has_value() && !tb.has_value();
        return *ta < *tb;
    });
    return order;
}

std::vector<FileTime> ModificationTimes(const std::vector<std::string>& paths)
{
    std::vector<FileTime> times;
    times.reserve(paths.size());
    for (const std::string& path : paths) {
        struct stat status {};
        if (stat(path.c_str(), &status) != 0) {
            // An empty entry holds the place, so that times[i] still belongs to paths[i].
            times.emplace_back();
            continue;
        }
        // Whole seconds alone would leave pictures copied in one go in an arbitrary order.
        times.emplace_back(std::int64_t(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec);
    }
    return times;
}

std::vector<int> Shuffled(int count, std::mt19937_64& random)
{
    // A negative count gives an empty order instead of a huge size.
    std::vector<int> order(size_t(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    // std::shuffle is the Fisher-Yates draw over uniform_int_distribution: each order equally likely.
    std::shuffle(order.begin(), order.end(), random);
    return order;
}

std::vector<int> Inverse(const std::vector<int>& order)
{
    std::vector<int> inverse(order.size());
    // {2, 0, 1} gives {1, 2, 0}. Each index from 0 to size - 1 must occur exactly once, as the
    // values are used as positions unchecked.
    for (std::size_t i = 0; i < order.size(); ++i) inverse[std::size_t(order[i])] = int(i);
    return inverse;
}

}  // namespace slideorder
