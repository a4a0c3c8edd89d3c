// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// The orders beyond the file name's: by the date taken, by the files' modification times, and
// shuffled.
#include "app/MainForm.h"

#include "app/SlideDate.h"
#include "slides/DateOrder.h"
#include "slides/SlideOrder.h"

#include <random>

void TFormMain::SortByDateTaken1Click()
{
    std::vector<std::string> entries;
    std::vector<std::optional<QDateTime>> taken;
    for (int i = 0; i < SlideList.Count(); ++i) {
        entries.push_back(SlideList.Strings(i));
        taken.push_back(SlideDateTaken(entries.back(), Settings.ReadCameraData->Value));
    }
    ApplySortOrder(dateorder::SortOrder(entries, taken));
}

void TFormMain::SortByModified1Click()
{
    std::vector<std::string> paths;
    paths.reserve(size_t(SlideList.Count()));
    for (int i = 0; i < SlideList.Count(); ++i) paths.push_back(ExtractSlidePath(SlideList.Strings(i)));
    ApplySortOrder(slideorder::ByTime(slideorder::ModificationTimes(paths)));
}

void TFormMain::Shuffle1Click()
{
    static std::mt19937_64 random{std::random_device{}()};
    ApplySortOrder(slideorder::Shuffled(SlideList.Count(), random));
}
