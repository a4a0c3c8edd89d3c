// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/SlideSelection.h"

#include <algorithm>

namespace slideselection {

std::vector<int> BlockMoveOrder(int count, const std::vector<int>& selected, int dropIndex)
{
    std::vector<bool> isSelected(size_t(std::max(0, count)), false);
    for (int row : selected)
        if (row >= 0 && row < count) isSelected[size_t(row)] = true;
    // With count 5, rows 1 and 3 selected and a drop at 1, before steps on to 2 and the order
    // becomes 0, 1, 3, 2, 4.
    int before = std::clamp(dropIndex, 0, count);
    while (before < count && isSelected[size_t(before)]) ++before;
    std::vector<int> order;
    order.reserve(size_t(std::max(0, count)));
    // Runs one past the last row, since before may equal count and the block must still be put in.
    for (int row = 0; row <= count; ++row) {
        if (row == before)
            for (int taken = 0; taken < count; ++taken)
                if (isSelected[size_t(taken)]) order.push_back(taken);
        if (row < count && !isSelected[size_t(row)]) order.push_back(row);
    }
    return order;
}

int KeyMoveIndex(KeyMove move, int previousRow, int nextRow, int count)
{
    switch (move) {
        case KeyMove::Back:
            return previousRow;
        case KeyMove::Forward:
            // One past the neighbour, as a drop lands before the slide it names: nextRow 4 gives
            // 5.
            return nextRow < 0 ? -1 : nextRow + 1;
        case KeyMove::ToStart:
            return previousRow < 0 ? -1 : 0;
        case KeyMove::ToEnd:
            return nextRow < 0 ? -1 : count;
    }
    return -1;
}

}  // namespace slideselection
