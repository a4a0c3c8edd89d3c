// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// The orders of the Sort menu: by file name, by the date taken, by the files' modification times,
// and shuffled; each puts the whole list in its new order at once.
#include "app/MainForm.h"

#include "app/SlideDate.h"
#include "slides/DateOrder.h"
#include "slides/SlideGrid.h"
#include "slides/SlideOrder.h"

#include <random>

void TFormMain::ReorderSlides(const std::vector<int>& order)
{
    StopOpening();
    SlideModel.Reorder(order);
    ListChanged = true;
    ArrangeSlides();
}

void TFormMain::SortByFilename1Click()
{
    std::vector<std::string> entries;
    entries.reserve(size_t(SlideList.Count()));
    for (int i = 0; i < SlideList.Count(); ++i) entries.push_back(SlideList.Strings(i));
    ReorderSlides(slidegrid::SortOrder(entries));
}

void TFormMain::SortByDateTaken1Click()
{
    std::vector<std::string> entries;
    std::vector<std::optional<QDateTime>> taken;
    for (int i = 0; i < SlideList.Count(); ++i) {
        entries.push_back(SlideList.Strings(i));
        taken.push_back(SlideDateTaken(entries.back(), Settings.ReadCameraData->Value));
    }
    ReorderSlides(dateorder::SortOrder(entries, taken));
}

void TFormMain::SortByModified1Click()
{
    std::vector<std::string> paths;
    paths.reserve(size_t(SlideList.Count()));
    for (int i = 0; i < SlideList.Count(); ++i) paths.push_back(ExtractSlidePath(SlideList.Strings(i)));
    ReorderSlides(slideorder::ByTime(slideorder::ModificationTimes(paths)));
}

void TFormMain::Shuffle1Click()
{
    static std::mt19937_64 random{std::random_device{}()};
    ReorderSlides(slideorder::Shuffled(SlideList.Count(), random));
}
