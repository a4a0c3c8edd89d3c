// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/SlideModel.h"

#include "platform/Paths.h"
#include "slides/SlideOrder.h"

// Shows a TSlideList to Qt's views and holds no entries of its own. Insert, Move, Remove and
// Reorder each announce the change to the views, make it in the list, and then record it if a
// history is set. Undo and redo can come back through these same methods, as they implement
// TSlideEdits.
TSlideModel::TSlideModel(TSlideList& list, QObject* parent) : QAbstractListModel(parent), list_(list) {}

int TSlideModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a slide, which has no rows under it.
    return parent.isValid() ? 0 : list_.Count();
}

std::string TSlideModel::PicturePath(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    return ExtractSlidePath(list_.Strings(index.row()));
}

QVariant TSlideModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const bool failed = list_.Tile(index.row()) == TSlideTile::Failed;
    // Painting asks for every tile's caption alone: the file name is made only for the roles that show it.
    const auto name = [&] { return paths::ToDisplay(paths::ExtractFileName(PicturePath(index))); };
    switch (role) {
        case Qt::DisplayRole:
            return QString::number(index.row());
        case Qt::ToolTipRole:
            return failed ? name() + "\nCannot be shown: " + QString::fromLocal8Bit(Failure(index.row())) : name();
        case Qt::AccessibleTextRole:
            return QString::number(index.row()) + ", " + name() + (failed ? ", cannot be shown" : "");
        default:
            return {};
    }
}

void TSlideModel::SetFailed(int row, const std::string& error)
{
    failures_[ExtractSlidePath(list_.Strings(row))] = error;
    list_.SetTile(row, TSlideTile::Failed);
}

std::string TSlideModel::Failure(int row) const
{
    if (list_.Tile(row) != TSlideTile::Failed) return {};
    const auto failure = failures_.find(ExtractSlidePath(list_.Strings(row)));
    return failure == failures_.end() ? std::string() : failure->second;
}

Qt::ItemFlags TSlideModel::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

void TSlideModel::TilesChanged(int first, int last)
{
    if (first <= last) emit dataChanged(index(first), index(last));
}

void TSlideModel::Replace(const std::function<void()>& change)
{
    beginResetModel();
    // The reset ends even when the change fails part-way: the views then show what is there.
    struct End {
        TSlideModel& model;
        ~End() { model.endResetModel(); }
    } end{*this};
    failures_.clear();
    change();
    if (history_) history_->Clear();
}

int TSlideModel::Append(const std::string& entry, TSlideTile tile)
{
    const int row = list_.Count();
    Insert(row, entry, tile);
    return row;
}

void TSlideModel::Insert(int row, const std::string& entry, TSlideTile tile)
{
    beginInsertRows({}, row, row);
    list_.Insert(row, entry, tile);
    endInsertRows();
    Record({TSlideChange::Kind::Insert, row, 0, entry, tile, {}});
}

void TSlideModel::Move(int from, int to)
{
    // A slide put just before or just after itself stays where it is.
    if (to == from || to == from + 1) return;
    // Qt also counts the target before the move, so `to` passes unchanged; it refuses the two
    // targets returned on above.
    beginMoveRows({}, from, from, {}, to);
    // A copy, because the insertion below may move the entries that Strings refers to.
    const std::string entry = list_.Strings(from);
    const TSlideTile tile = list_.Tile(from);
    list_.Insert(to, entry, tile);
    // The old entry has slid down by one if the new one went in above it: from 5 to 2, it is now
    // at 6.
    list_.Delete(to > from ? from : from + 1);
    endMoveRows();
    Record({TSlideChange::Kind::Move, from, to, {}, TSlideTile::None, {}});
}

void TSlideModel::Remove(int row)
{
    // Entry and tile are read before the deletion, as undo needs both to put the slide back.
    TSlideChange removed{TSlideChange::Kind::Remove, row, 0, list_.Strings(row), list_.Tile(row), {}};
    beginRemoveRows({}, row, row);
    list_.Delete(row);
    endRemoveRows();
    Record(std::move(removed));
}

void TSlideModel::Reorder(const std::vector<int>& order)
{
    emit layoutAboutToBeChanged();
    // Current items and selections stay with their slides.
    const std::vector<int> newRow = slideorder::Inverse(order);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    // For order {1, 2, 0} newRow is {2, 0, 1}: a selection on row 0 goes to row 2.
    for (const QModelIndex& old : before) after.append(index(newRow[size_t(old.row())]));
    list_.Reorder(order);
    changePersistentIndexList(before, after);
    emit layoutChanged();
    Record({TSlideChange::Kind::Reorder, 0, 0, {}, TSlideTile::None, order});
}
