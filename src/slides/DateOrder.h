// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>

#include <optional>
#include <string>
#include <vector>

namespace dateorder {

// The order of "Sort by date taken": the entries with a date first, oldest first; equal dates, and
// then the entries without one, in the order of "Sort by filename" (slidegrid::SortOrder). taken
// holds each entry's date. Returns, for each new position, the index the entry had before.
std::vector<int> SortOrder(const std::vector<std::string>& entries, const std::vector<std::optional<QDateTime>>& taken);

}  // namespace dateorder
