// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening a list: its slides read, then their tiles placed in list order as their thumbnails come
// from the workers, while the window goes on painting, scrolling and answering its commands.
#include "app/MainForm.h"

#include "platform/Guarded.h"
#include "slides/SlideGridView.h"
#include "slides/ThumbnailCache.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTimer>

namespace {

// A step places tiles for at most a frame's time, so the window paints (progress and all) at most
// once a frame and never waits longer than that for its turn; while the workers are behind, the
// next step looks again a frame later.
constexpr int StepMs = 16;

}  // namespace

struct TFormMain::OpeningState {
    QEventLoop loop;
    QTimer step;
    QProgressBar* progress = nullptr;
    int next = 0;
    int count = 0;
    QString ofCount;
    std::exception_ptr error;
};

void TFormMain::OpenSlideList(const std::string& fileName)
{
    StopOpening();
    // Yes to the save question and then no name for the file: the changes stay, and so does the list.
    if (!MaySetListAside()) return;
    std::exception_ptr failed;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        SlideModel.Replace([this] { SlideList.Clear(); });
        SlideListFileName = fileName;
        listReadPartly_ = false;
        if (!fileName.empty()) SlideModel.Replace([&] { listReadPartly_ = !SlideList.LoadFromFile(fileName); });
        ListChanged = false;
        SetShowItemsEnabled(false);
        if (SlideList.Count() > 0) {
            SetListCaption(fileName);
            SetShowItemsEnabled(true);
            failed = BuildTiles();
        }
    }
    // As after any arrangement: what the list holds, now that the progress has gone.
    ShowSlideCount();
    // Told once an open, for the first slide that failed, once the building is over; every failed
    // slide has its marked tile.
    if (failed) ReportEscapedError(failed);
}

// The thumbnails that are missing or stale are made on all cores ahead of the tiles; the tiles take
// them in the list's order, so texts, messages and failing slides are those of a loop that makes
// each one itself. The open runs the event loop until its last tile is placed, it is stopped, or
// the program quits.
std::exception_ptr TFormMain::BuildTiles()
{
    OpeningState opening;
    opening.count = SlideList.Count();
    opening.ofCount = " of " + QString::number(opening.count);
    opening.progress = new QProgressBar(StatusBar1);
    const int left = StatusPanel0->width() + 2;
    opening.progress->setGeometry(left, 2, StatusBar1->width() - left, StatusBar1->height() - 2);
    opening.progress->setTextVisible(false);
    // A range of 0 to 0 would make Qt's bar a busy indicator.
    opening.progress->setRange(0, std::max(opening.count - 1, 1));
    opening.progress->show();
    StatusPanel0->clear();

    std::vector<std::string> sources;
    sources.reserve(size_t(opening.count));
    for (int i = 0; i < opening.count; ++i) sources.push_back(ExtractSlidePath(SlideList.Strings(i)));
    ThumbnailCache->Prefetch(sources, PrefetchThreads);

    opening_ = &opening;
    opening.step.setSingleShot(true);
    connect(&opening.step, &QTimer::timeout, this, Guarded([this, &opening] { PlaceReadyTiles(opening); }));
    opening.step.start(0);
    opening.loop.exec();
    // The program quits while the list opens: the open ends with the loop.
    if (opening_ == &opening) FinishOpening(opening);
    return opening.error;
}

void TFormMain::PlaceReadyTiles(OpeningState& opening)
{
    const int first = opening.next;
    bool waiting = false;
    QElapsedTimer step;
    step.start();
    while (opening.next < opening.count && step.elapsed() < StepMs) {
        const std::string picture = ExtractSlidePath(SlideList.Strings(opening.next));
        try {
            PlaceOrMarkTile(opening.next, [&] {
                const std::optional<std::string> thumbnail = ThumbnailCache->TakePrefetched(picture);
                waiting = !thumbnail;
                if (thumbnail) PlaceTile(opening.next, *thumbnail);
            });
        } catch (...) {
            // The building goes on past a slide that failed; the first error is the open's to tell.
            if (!opening.error) opening.error = std::current_exception();
        }
        if (waiting) break;
        ++opening.next;
    }
    if (opening.next > first) {
        SlideModel.TilesChanged(first, opening.next - 1);
        ArrangeSlides();
        StatusPanel0->setText(QString::number(opening.next) + opening.ofCount);
        opening.progress->setValue(opening.next - 1);
    }
    if (opening.next == opening.count) {
        FinishOpening(opening);
        return;
    }
    opening.step.start(waiting ? StepMs : 0);
}

void TFormMain::FinishOpening(OpeningState& opening)
{
    opening_ = nullptr;
    opening.step.stop();
    ThumbnailCache->CancelPrefetch();
    delete opening.progress;
    opening.progress = nullptr;
    ShowSlideCount();
    opening.loop.exit();
}

void TFormMain::StopOpening()
{
    if (opening_) FinishOpening(*opening_);
}
