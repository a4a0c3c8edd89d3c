// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/DateOrder.h"

#include <gtest/gtest.h>

namespace {

// Runs a table of slide lists through dateorder::SortOrder and compares the permutation that comes
// back: each number is the index, in the list given, of the slide that belongs at that place. A
// row keeps every path beside its date, and the loop splits the pairs into the two parallel
// vectors the call takes.
TEST(DateOrder, DatedFirstOldestFirstThenByName)
{
    const auto at = [](int year, int month, int day, int hour = 0) {
        return std::optional<QDateTime>(QDateTime(QDate(year, month, day), QTime(hour, 0)));
    };
    const std::optional<QDateTime> none;
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::optional<QDateTime>>> slides;
        std::vector<int> order;
    };
    // In the first row the dates are 2003, 2001 and 2002, so the slide at index 1 leads, then 2,
    // then 0.
    const Case cases[] = {
        {"oldest first",
         {{"/p/a.jpg", at(2003, 1, 1)}, {"/p/b.jpg", at(2001, 7, 14)}, {"/p/c.jpg", at(2002, 5, 5)}},
         {1, 2, 0}},
        {"by the hour", {{"/p/a.jpg", at(2001, 7, 14, 18)}, {"/p/b.jpg", at(2001, 7, 14, 9)}}, {1, 0}},
        // Undated after every dated one, in name order, case ignored.
        {"undated last", {{"/p/Zoo.jpg", none}, {"/p/b.jpg", at(2009, 1, 1)}, {"/p/apple.jpg", none}}, {1, 2, 0}},
        // Equal dates by name, case ignored, whatever their place in the list.
        {"equal dates by name",
         {{"/p/c.jpg", at(2001, 1, 1)}, {"/p/B.jpg", at(2001, 1, 1)}, {"/p/a.jpg", at(2001, 1, 1)}},
         {2, 1, 0}},
        {"nothing dated: the name order", {{"/p/b.jpg", none}, {"/p/a.jpg", none}}, {1, 0}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> entries;
        std::vector<std::optional<QDateTime>> taken;
        for (const auto& [entry, date] : c.slides) {
            entries.push_back(entry);
            taken.push_back(date);
        }
        EXPECT_EQ(dateorder::SortOrder(entries, taken), c.order) << c.what;
    }
}

}  // namespace
