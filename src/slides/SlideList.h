// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "slides/SlideTile.h"

#include <algorithm>
#include <string>
#include <vector>

// An entry's image path: the text before the first ";" (or the whole entry), without the
// blanks (space and control characters) at both ends.
std::string ExtractSlidePath(const std::string& entry);

// The ordered slides of a list file. Each entry is the image path followed by its annotation
// (from the first ";"), kept byte for byte, with what the grid knows of its tile beside it.
class TSlideList {
public:
    TSlideList() = default;
    TSlideList(const TSlideList&) = delete;
    TSlideList& operator=(const TSlideList&) = delete;

    // Mount point tried for files not where the list says; "" when there is no optical drive.
    std::string CDDrive;

    // Replaces the slides with those of the file, asking about missing pictures. Never throws
    // for read errors. True when every line was read (a missing file has none); false when the
    // user cancelled, or the file is there but could not be read whole, so that what the list
    // holds is not what the file holds.
    bool LoadFromFile(const std::string& fileName);
    // Writes the list, replacing the file completely or not at all. Throws Exception. What this
    // writes, LoadFromFile reads back as the same entries, for every path the format can hold: a
    // ";", CR or LF cannot be held in a path (the ";" starts the annotation, CR and LF end the
    // line), so such files must not come into a list.
    void SaveToFile(const std::string& fileName) const;
    void Clear();

    int Count() const { return int(items_.size()); }
    const std::string& Strings(int index) const { return items_.at(size_t(index)).entry; }
    void SetString(int index, const std::string& entry) { items_.at(size_t(index)).entry = entry; }
    TSlideTile Tile(int index) const { return items_.at(size_t(index)).tile; }
    void SetTile(int index, TSlideTile tile);
    int Add(const std::string& entry, TSlideTile tile = TSlideTile::None);
    void Insert(int index, const std::string& entry, TSlideTile tile);
    void Delete(int index);
    // Puts the entries, with their tiles, in the given order: order[i] is the index of the entry
    // that comes to position i.
    void Reorder(const std::vector<int>& order);

    // The lowest index whose entry or tile may have changed since the last call, or
    // Count() when nothing did; each call starts a new watch. The grid re-arranges from there
    // instead of from the top, which keeps opening a long list linear.
    int TakeChangedFrom();

private:
    struct Item {
        std::string entry;
        TSlideTile tile = TSlideTile::None;
    };
    enum class Step { GoOn, Cancel };
    Step AddSlideFile(const std::string& path, const std::string& annotation, const std::string& listFile,
                      bool& asking);
    // The question about a picture not found; path is the one to show.
    static Step AskAboutMissing(const std::string& path, const std::string& listFile, bool& asking);

    void Touch(int index) { changedFrom_ = std::min(changedFrom_, index); }

    std::vector<Item> items_;
    int changedFrom_ = 0;
};
