// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "slides/SlideHistory.h"
#include "slides/SlideList.h"

#include <QAbstractListModel>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

// The slide list as Qt's item views see it: one row per entry, in list order. Every change of the
// list's order or length goes through here, so that the views, their current item, their
// selection and the accessibility tree follow each slide where it moves. A row's text is its
// caption (its index), its tooltip the picture's file name, and its accessible name both
// ("7, harbour.jpg"); a slide whose tile failed says so in both, its tooltip with the error.
class TSlideModel : public QAbstractListModel, public TSlideEdits {
    Q_OBJECT
public:
    explicit TSlideModel(TSlideList& list, QObject* parent = nullptr);

    TSlideList& List() const { return list_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The slide's picture (its entry's path), or "" for an index that names no slide.
    std::string PicturePath(const QModelIndex& index) const;
    TSlideTile Tile(int row) const override { return list_.Tile(row); }
    // Gives slides their tiles: the rows from `first` to `last` changed only in their tiles.
    void SetTile(int row, TSlideTile tile) { list_.SetTile(row, tile); }
    // Gives the slide the marked tile of a picture whose thumbnail cannot be made, with why.
    void SetFailed(int row, const std::string& error);
    // Why the slide's thumbnail could not be made; "" for a slide whose tile did not fail.
    std::string Failure(int row) const;
    void TilesChanged(int first, int last);

    // Every change below is recorded there from now on, so that it can be undone; a replaced list
    // starts a fresh history.
    void RecordInto(TSlideHistory* history) { history_ = history; }

    // The list replaced as a whole (cleared, read from a file).
    void Replace(const std::function<void()>& change);
    int Append(const std::string& entry, TSlideTile tile = TSlideTile::None);
    void Insert(int row, const std::string& entry, TSlideTile tile) override;
    // The slide at `from` put before the one at `to` (`to` = Count() puts it last), as a drop puts
    // it: at `to` when it moves towards the start, at `to` - 1 towards the end.
    void Move(int from, int to) override;
    void Remove(int row) override;
    // order[i] is the row that comes to position i.
    void Reorder(const std::vector<int>& order) override;

private:
    void Record(TSlideChange change)
    {
        if (history_) history_->Record(std::move(change));
    }

    TSlideList& list_;
    TSlideHistory* history_ = nullptr;
    // The errors of the pictures whose tiles failed, by picture: they travel with their slides
    // through every move, removal and undo, and go when the list is replaced.
    std::unordered_map<std::string, std::string> failures_;
};
