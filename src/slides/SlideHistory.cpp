// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/SlideHistory.h"

#include "slides/SlideGrid.h"
#include "slides/SlideOrder.h"

namespace {

// Keeps the list's changes as a deque of steps, with position_ as the border between those done
// and those undone. Record collects changes in the open step; when the outermost EndStep closes
// it, the undone steps are dropped, the new one is added and Limit trims the oldest. Undo and Redo
// play a step through TSlideEdits while Applying makes Record ignore the changes this causes.
// Wherever steps are dropped, weight_, saved_ and position_ must stay in line with steps_.
std::size_t Weight(const TSlideChange& change)
{
    // Counted in units of one int: with 4-byte ints a 40-byte entry weighs 1 + 10 = 11, and a sort
    // of 100,000 slides 100,001.
    return 1 + change.order.size() + change.entry.size() / sizeof(int);
}

void Apply(const TSlideChange& change, TSlideEdits& list)
{
    switch (change.kind) {
        case TSlideChange::Kind::Insert:
            list.Insert(change.row, change.entry, change.tile);
            break;
        case TSlideChange::Kind::Remove:
            list.Remove(change.row);
            break;
        case TSlideChange::Kind::Move:
            list.Move(change.row, change.to);
            break;
        case TSlideChange::Kind::Reorder:
            list.Reorder(change.order);
            break;
    }
}

// Takes the change back. An inserted slide may have got its tile since: it is kept for the redo.
void Revert(TSlideChange& change, TSlideEdits& list)
{
    switch (change.kind) {
        case TSlideChange::Kind::Insert:
            change.tile = list.Tile(change.row);
            list.Remove(change.row);
            break;
        case TSlideChange::Kind::Remove:
            list.Insert(change.row, change.entry, change.tile);
            break;
        case TSlideChange::Kind::Move: {
            // Move counts its target before the slide is taken out. A move from 2 to 5 leaves the
            // slide at 4, taken back by Move(4, 2); one from 5 to 2 leaves it at 2, and needs
            // Move(2, 6) to land on 5 again.
            const int at = slidegrid::MovedIndex(change.row, change.to);
            list.Move(at, change.row > at ? change.row + 1 : change.row);
            break;
        }
        case TSlideChange::Kind::Reorder:
            list.Reorder(slideorder::Inverse(change.order));
            break;
    }
}

// Changes the history makes are not recorded again, even when one of them fails.
struct Applying {
    explicit Applying(bool& flag) : flag_(flag) { flag_ = true; }
    ~Applying() { flag_ = false; }
    bool& flag_;
};

}  // namespace

void TSlideHistory::BeginStep(std::string name)
{
    if (depth_++ > 0) return;
    open_.emplace();
    open_->name = std::move(name);
}

void TSlideHistory::EndStep()
{
    // Only the outermost end closes the step; an end without a begin does nothing.
    if (depth_ == 0 || --depth_ > 0) return;
    Step step = std::move(*open_);
    open_.reset();
    // A command that changed nothing leaves the undone steps redoable.
    if (step.changes.empty()) return;
    // A new change after undoing: what was undone can no longer be redone.
    while (steps_.size() > position_) {
        weight_ -= steps_.back().weight;
        steps_.pop_back();
    }
    // Must come before position_ grows: saved at 4 and undone to 3, a new step makes the position
    // 4 again, and AtSaved would take the new list for the saved one.
    if (saved_ && *saved_ > position_) saved_.reset();
    weight_ += step.weight;
    steps_.push_back(std::move(step));
    ++position_;
    Limit();
    Changed();
}

void TSlideHistory::Changed() const
{
    if (OnChange) OnChange();
}

void TSlideHistory::Record(TSlideChange change)
{
    // Undo and redo may change the list through methods that record, as TSlideModel's do.
    if (applying_) return;
    const bool own = depth_ == 0;
    if (own) BeginStep();
    open_->weight += Weight(change);
    open_->changes.push_back(std::move(change));
    if (own) EndStep();
}

void TSlideHistory::Limit()
{
    // The newest step was just added, so position_ equals the size here and cannot fall below 1.
    // Of sorts of 100,000 slides 39 fit, as 40 weigh 4,000,040.
    while (steps_.size() > 1 && (steps_.size() > MaxSteps || weight_ > MaxWeight)) {
        weight_ -= steps_.front().weight;
        steps_.pop_front();
        --position_;
        // Positions shift down with the dropped step; a save at 0 lay before it and can no longer
        // be reached.
        if (saved_) saved_ = *saved_ == 0 ? std::nullopt : std::optional(*saved_ - 1);
    }
}

std::string TSlideHistory::Name(const Step& step)
{
    if (!step.name.empty()) return step.name;
    switch (step.changes.front().kind) {
        case TSlideChange::Kind::Insert:
            return "add";
        case TSlideChange::Kind::Remove:
            return "remove";
        case TSlideChange::Kind::Move:
            return "move";
        case TSlideChange::Kind::Reorder:
            return "sort";
    }
    return {};
}

std::string TSlideHistory::UndoName() const
{
    return CanUndo() ? Name(steps_[position_ - 1]) : std::string();
}

std::string TSlideHistory::RedoName() const
{
    return CanRedo() ? Name(steps_[position_]) : std::string();
}

bool TSlideHistory::Undo(TSlideEdits& list)
{
    if (!CanUndo() || depth_ > 0) return false;
    const Applying applying(applying_);
    Step& step = steps_[--position_];
    // Last change first, since each row is counted in the list as the changes before it left it.
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) Revert(*change, list);
    Changed();
    return true;
}

bool TSlideHistory::Redo(TSlideEdits& list)
{
    if (!CanRedo() || depth_ > 0) return false;
    const Applying applying(applying_);
    for (const TSlideChange& change : steps_[position_++].changes) Apply(change, list);
    Changed();
    return true;
}

void TSlideHistory::Clear()
{
    steps_.clear();
    position_ = 0;
    weight_ = 0;
    saved_ = 0;
    Changed();
}

void TSlideHistory::Forget()
{
    Clear();
    // Clear has set this to 0, so the reset has to follow it; without a value AtSaved is false at
    // every position.
    saved_.reset();
}
