// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/SlideGrid.h"

#include "platform/Paths.h"

#include <QCollator>
#include <algorithm>
#include <numeric>

namespace slidegrid {

int TilesPerRow(int usableWidth)
{
    // A tile starts a new row when the one after it would not fit entirely.
    return std::max(1, usableWidth / TileSize);
}

QPoint TilePlace(int slot, int tilesPerRow)
{
    return {slot % tilesPerRow * TileSize, slot / tilesPerRow * TileSize};
}

int DropIndex(QPoint point, int scrollTop, int windowClientWidth, int count)
{
    // C++ division truncates toward zero, as the rule asks.
    const int row = std::max(0, (scrollTop + point.y()) / TileSize);
    const int columns = windowClientWidth / TileSize;
    // The nearest boundary between tiles: the left half of a tile means before it.
    const int column = std::min((point.x() + TileSize / 2) / TileSize, columns);
    // A drop left of the grid's first column cannot ask for a place before the first slide.
    return std::clamp(row * columns + column, 0, count);
}

int MovedIndex(int from, int dropIndex)
{
    return dropIndex <= from ? dropIndex : dropIndex - 1;
}

std::vector<int> SortOrder(const std::vector<std::string>& entries)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Each entry becomes text once, not in every comparison: lists hold thousands. (Qt's sort keys
    // would do more, but in the C locale they ignore the case setting.)
    std::vector<QString> texts;
    texts.reserve(entries.size());
    for (const std::string& entry : entries) texts.push_back(paths::ToDisplay(entry));
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return collator.compare(texts[size_t(a)], texts[size_t(b)]) < 0; });
    return order;
}

}  // namespace slidegrid
