// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/DateOrder.h"

#include "slides/SlideGrid.h"

#include <algorithm>

namespace dateorder {

std::vector<int> SortOrder(const std::vector<std::string>& entries, const std::vector<std::optional<QDateTime>>& taken)
{
    // From the name order, so that ties and undated pictures fall as the name sort puts them.
    std::vector<int> order = slidegrid::SortOrder(entries);
    const auto dateOf = [&](int index) -> const std::optional<QDateTime>& { return taken[size_t(index)]; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto& first = dateOf(a);
        const auto& second = dateOf(b);
        if (!first || !second) return first.has_value() && !second.has_value();
        return *first < *second;
    });
    return order;
}

}  // namespace dateorder
