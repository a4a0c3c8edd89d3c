// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/TestEnvironment.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "slides/SlideGridView.h"
#include "slides/SlideModel.h"
#include "slides/ThumbnailCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A model one of whose slides cannot be told about: the grid's arrangement, which asks every slide
// from the first changed one on whether it has a tile, meets the error.
class FailingModel : public TSlideModel {
public:
    using TSlideModel::TSlideModel;
    TSlideTile Tile(int row) const override
    {
        if (row == failingRow) throw Exception("Slide " + std::to_string(row) + " cannot be read");
        return TSlideModel::Tile(row);
    }
    int failingRow = -1;
};

// The grid follows every change of the model from within the model's signal; an error there is
// shown, and the model's change, the grid and the next change all go on.
TEST(SlideGridViewErrors, AnErrorEscapingAModelChangeIsShownAndTheGridGoesOn)
{
    struct Case {
        const char* what;
        std::function<void(FailingModel&)> change;
        int rows;  // after the change
    };
    const std::vector<Case> cases{
        {"a slide inserted", [](FailingModel& model) { model.Insert(1, "/p/new.jpg", TSlideTile::Picture); }, 5},
        {"a slide removed", [](FailingModel& model) { model.Remove(1); }, 3},
        {"a slide moved", [](FailingModel& model) { model.Move(1, 3); }, 4},
        {"the list reordered",
         [](FailingModel& model) {
             model.Reorder({3, 2, 1, 0});
         },
         4},
        {"the list replaced",
         [](FailingModel& model) {
             model.Replace([&] {
                 model.List().Clear();
                 for (const char* name : {"/p/a.jpg", "/p/b.jpg"}) model.List().Add(name, TSlideTile::Picture);
             });
         },
         2},
    };
    TThumbnailCache cache(paths::FromQString(testenv::NewFolder("cache")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts prompts;
        TSlideList list;
        for (const char* name : {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/p/d.jpg"}) list.Add(name, TSlideTile::Picture);
        FailingModel model(list);
        TSlideGridView grid(model, cache);
        grid.Arrange(3, 0);
        ASSERT_EQ(grid.TileCount(), 4);

        model.failingRow = 1;
        EXPECT_NO_THROW(c.change(model));
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(prompts.messages[0].text, "Slide 1 cannot be read");
        EXPECT_EQ(model.rowCount(), c.rows) << "the change itself is made";

        // The next change is followed as ever: every slide has its tile again.
        model.failingRow = -1;
        std::vector<int> reversed;
        for (int row = c.rows - 1; row >= 0; --row) reversed.push_back(row);
        model.Reorder(reversed);
        EXPECT_EQ(grid.TileCount(), c.rows);
        EXPECT_EQ(prompts.messages.size(), 1u);
    }
}

}  // namespace
