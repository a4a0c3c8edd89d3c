// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/SlideHistory.h"
#include "slides/SlideModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Entries "a".."e"; "b" and "d" have tiles, so that the tiles are seen to travel with their slides.
struct Fixture {
    // Declared before the model, which is built on it: members are initialised in this order.
    TSlideList list;
    TSlideModel model{list};
    TSlideHistory history;
    Fixture()
    {
        for (const char* entry : {"a", "b", "c", "d", "e"})
            model.Append(entry, entry[0] == 'b' || entry[0] == 'd' ? TSlideTile::CacheFile : TSlideTile::None);
        // Recording starts once the five entries are in, so no undo can take them out again. Each
        // test begins with nothing to undo and with this state counted as saved.
        model.RecordInto(&history);
        history.Clear();
    }
    // The entries in order, with a star after each that has a tile: the fixture starts as
    // "ab*cd*e". CacheFile and Picture both give the same star.
    std::string State() const
    {
        std::string state;
        for (int i = 0; i < list.Count(); ++i)
            state += list.Strings(i) + (list.Tile(i) == TSlideTile::None ? "" : "*");
        return state;
    }
};

// The expected State() after the change, and the step name that undo and then redo must report.
struct Case {
    const char* name;
    std::function<void(Fixture&)> change;
    const char* after;
    const char* step;
};

TEST(SlideHistory, EachChangeIsUndoneAndRedoneExactly)
{
    // The target of a move is a gap counted before the slide is taken out: Move(0, 3) puts a in
    // front of d, giving "b*cad*e", and 5 means the end. Reorder lists old indices in their new
    // order, so {4, 2, 0, 3, 1} gives e, c, a, d, b.
    const std::vector<Case> cases = {
        {"move towards the end", [](Fixture& f) { f.model.Move(0, 3); }, "b*cad*e", "move"},
        {"move to the end", [](Fixture& f) { f.model.Move(1, 5); }, "acd*eb*", "move"},
        {"move to the start", [](Fixture& f) { f.model.Move(3, 0); }, "d*ab*ce", "move"},
        {"sort", [](Fixture& f) { f.model.Reorder({4, 2, 0, 3, 1}); }, "ecad*b*", "sort"},
        {"remove", [](Fixture& f) { f.model.Remove(1); }, "acd*e", "remove"},
        {"several removals in one step",
         [](Fixture& f) {
             f.history.BeginStep();
             // From the back: taking out d at 3 leaves b at 1.
             f.model.Remove(3);
             f.model.Remove(1);
             f.history.EndStep();
         },
         "ace", "remove"},
        {"additions in one step, the tile given after",
         [](Fixture& f) {
             f.history.BeginStep();
             f.model.Append("f");
             // The new f is at 5, behind the five entries of the fixture. Its tile belongs to the
             // same step, so redo has to bring back the star too.
             f.model.SetTile(5, TSlideTile::Picture);
             f.model.Append("g");
             f.history.EndStep();
         },
         "ab*cd*ef*g", "add"},
        {"a block moved by two moves in one step",
         [](Fixture& f) {
             f.history.BeginStep();
             // The first move gives "b*cd*ea", which puts b at 0 for the second. Undo must take
             // them back in reverse order.
             f.model.Move(0, 5);
             f.model.Move(0, 5);
             f.history.EndStep();
         },
         "cd*eab*", "move"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        const std::string before = f.State();
        EXPECT_FALSE(f.history.CanUndo());
        c.change(f);
        ASSERT_EQ(f.State(), c.after);
        EXPECT_EQ(f.history.UndoName(), c.step);
        EXPECT_FALSE(f.history.AtSaved());
        ASSERT_TRUE(f.history.Undo(f.model));
        EXPECT_EQ(f.State(), before);
        EXPECT_TRUE(f.history.AtSaved());
        EXPECT_FALSE(f.history.CanUndo());
        EXPECT_EQ(f.history.RedoName(), c.step);
        ASSERT_TRUE(f.history.Redo(f.model));
        EXPECT_EQ(f.State(), c.after);
        EXPECT_FALSE(f.history.CanRedo());
        // Undoing and redoing records nothing of its own.
        ASSERT_TRUE(f.history.Undo(f.model));
        // One undo takes back the whole step, however many changes it held; a second finds nothing
        // and leaves the list alone.
        EXPECT_FALSE(f.history.Undo(f.model));
        EXPECT_EQ(f.State(), before);
    }
}

TEST(SlideHistory, SavedStateAndBranches)
{
    // An empty redo name means that nothing is left to redo.
    struct SavedCase {
        const char* name;
        std::function<void(Fixture&)> steps;
        bool atSaved;
        const char* redo;
    };
    const std::vector<SavedCase> cases = {
        {"saved after a move, undone", [](Fixture& f) {
             f.model.Move(0, 2);
             f.history.MarkSaved();
             f.history.Undo(f.model);
         }, false, "move"},
        {"saved after a move, undone and redone", [](Fixture& f) {
             f.model.Move(0, 2);
             f.history.MarkSaved();
             f.history.Undo(f.model);
             f.history.Redo(f.model);
         }, true, ""},
        {"a new change after undoing drops the redo and the saved state beyond it", [](Fixture& f) {
             f.model.Move(0, 2);
             f.history.MarkSaved();
             f.history.Undo(f.model);
             // This takes the place of the undone move, after which the list was saved. The undo
             // below brings back the starting entries, yet they are not the saved state.
             f.model.Remove(0);
             f.history.Undo(f.model);
         }, false, "remove"},
        {"a change that cannot be undone", [](Fixture& f) {
             f.model.Move(0, 2);
             f.history.Forget();
         }, false, ""},
        {"a fresh list", [](Fixture& f) {
             f.model.Move(0, 2);
             // Replacing the contents starts the history afresh, so the emptied list counts as
             // saved although a move came before it.
             f.model.Replace([&] { f.list.Clear(); });
         }, true, ""},
        {"an empty step is no step", [](Fixture& f) {
             f.history.BeginStep();
             f.history.EndStep();
         }, true, ""},
    };
    for (const SavedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        c.steps(f);
        EXPECT_EQ(f.history.AtSaved(), c.atSaved);
        EXPECT_EQ(f.history.RedoName(), c.redo);
        EXPECT_EQ(f.history.CanRedo(), *c.redo != 0);
    }
}

// Takes the steps without changing anything: only how many there are to take is looked at.
struct NoList : TSlideEdits {
    // Nothing is stored, so the recorded indices and permutations need not match a real list.
    void Insert(int, const std::string&, TSlideTile) override {}
    void Remove(int) override {}
    void Move(int, int) override {}
    void Reorder(const std::vector<int>&) override {}
    TSlideTile Tile(int) const override { return TSlideTile::None; }
};

TEST(SlideHistory, OldestStepsAreForgottenBeyondTheLimits)
{
    struct LimitCase {
        const char* name;
        TSlideChange change;
        std::size_t repeat;
        std::size_t undoable;
    };
    // The first row loses its five oldest steps. In the second, three sorts hold at most MaxWeight
    // - 3 indices together and a fourth would pass the limit. In the third, each sort alone is
    // over the limit, and just the newest is kept.
    const std::vector<LimitCase> cases = {
        {"many moves", {TSlideChange::Kind::Move, 0, 2, {}, TSlideTile::None, {}}, TSlideHistory::MaxSteps + 5,
         TSlideHistory::MaxSteps},
        {"sorts of many slides",
         {TSlideChange::Kind::Reorder, 0, 0, {}, TSlideTile::None, std::vector<int>(TSlideHistory::MaxWeight / 3 - 1)}, 10,
         3},
        {"one sort beyond the weight is still undone",
         {TSlideChange::Kind::Reorder, 0, 0, {}, TSlideTile::None, std::vector<int>(TSlideHistory::MaxWeight * 2)}, 2,
         1},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSlideHistory history;
        // Recorded outside BeginStep and EndStep, each change is a step of its own.
        for (std::size_t i = 0; i < c.repeat; ++i) history.Record(c.change);
        NoList list;
        std::size_t undone = 0;
        while (history.Undo(list)) ++undone;
        EXPECT_EQ(undone, c.undoable);
        // The state saved before the forgotten steps cannot be reached again.
        EXPECT_FALSE(history.AtSaved());
    }
}

}  // namespace
