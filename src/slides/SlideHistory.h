// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "slides/SlideTile.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the history changes the list through when it takes a step back or forward.
class TSlideEdits {
public:
    virtual ~TSlideEdits() = default;
    virtual void Insert(int row, const std::string& entry, TSlideTile tile) = 0;
    virtual void Remove(int row) = 0;
    // As a drop moves: the slide at `from` put before the one at `to`.
    virtual void Move(int from, int to) = 0;
    // order[i] is the row that comes to position i.
    virtual void Reorder(const std::vector<int>& order) = 0;
    virtual TSlideTile Tile(int row) const = 0;
};

// One change of the list as it was made, enough to make it again or take it back. Only the
// inverse of each change is kept, never a copy of the list: a move costs two numbers, a removal
// one entry, a sort one number per slide.
struct TSlideChange {
    enum class Kind { Insert, Remove, Move, Reorder };
    Kind kind;
    int row = 0;  // Insert, Remove: the slide's row; Move: from
    int to = 0;   // Move
    std::string entry;
    TSlideTile tile = TSlideTile::None;
    std::vector<int> order;  // Reorder
};

// The undo and redo history of the list in memory. A step is what one command changed (one drop,
// one sort, one removal of one or several slides); changes recorded outside a command's step are a
// step each. The history also knows which step was last saved, so that the list's changed mark
// follows it back and forth.
class TSlideHistory {
public:
    // The oldest steps are forgotten beyond these, so that a long session of sorting 100,000
    // slides keeps its memory bounded; the newest step is always kept.
    static constexpr std::size_t MaxSteps = 100;
    static constexpr std::size_t MaxWeight = 4'000'000;  // about 16 MB of rows and entries

    // Changes recorded between Begin and End (nested as commands call each other) are one step.
    // The step is named by its first change ("move", "sort", ...) unless the outermost Begin names
    // it: a block of slides moved is stored as a reorder, but the user made a move.
    void BeginStep(std::string name = {});
    void EndStep();
    // A command's step, ended however the command ends.
    class TStepScope {
    public:
        explicit TStepScope(TSlideHistory& history, std::string name = {}) : history_(history)
        {
            history_.BeginStep(std::move(name));
        }
        ~TStepScope() { history_.EndStep(); }
        TStepScope(const TStepScope&) = delete;
        TStepScope& operator=(const TStepScope&) = delete;

    private:
        TSlideHistory& history_;
    };
    // Called whenever what can be undone or redone may have changed.
    std::function<void()> OnChange;
    // A change just made to the list; ignored while the history itself undoes or redoes.
    void Record(TSlideChange change);

    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < steps_.size(); }
    // What the next undo or redo takes back or makes again: "move", "sort", "remove", "add".
    std::string UndoName() const;
    std::string RedoName() const;
    // false when there was nothing to undo or redo.
    bool Undo(TSlideEdits& list);
    bool Redo(TSlideEdits& list);

    // A fresh list (opened, read again, closed): nothing to undo, and what is shown is saved.
    void Clear();
    // A change that cannot be taken back: nothing to undo, and the list is not what was saved.
    void Forget();
    // The list as it is now was written.
    void MarkSaved() { saved_ = position_; }
    bool AtSaved() const { return saved_ == position_; }

private:
    struct Step {
        // Written out: clang 14 cannot default it inside the unfinished TSlideHistory, and
        // open_.emplace() needs it there.
        Step() {}
        std::vector<TSlideChange> changes;
        std::size_t weight = 0;
        std::string name;  // empty: named by its first change
    };
    static std::string Name(const Step& step);
    void Limit();
    void Changed() const;

    std::deque<Step> steps_;
    // Steps before position_ are done; those from it on were undone and can be redone.
    std::size_t position_ = 0;
    // The position at which the list was saved; none once that state cannot be reached again.
    std::optional<std::size_t> saved_ = 0;
    std::optional<Step> open_;
    int depth_ = 0;
    bool applying_ = false;
    std::size_t weight_ = 0;
};
