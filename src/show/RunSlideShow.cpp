// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/RunSlideShow.h"

#include "platform/Guarded.h"
#include "platform/Paths.h"
#include "show/Annotation.h"
#include "show/ImageDisplay.h"
#include "show/PictureError.h"
#include "show/ScreenCover.h"
#include "show/ShowKeys.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

TFormRunSlideShow::TFormRunSlideShow(QWidget* parent) : TFormRunSlideShow(Frame::FullScreen, parent) {}

TFormRunSlideShow::TFormRunSlideShow(Frame frame, QWidget* parent)
    : TForm(parent),
      ImageDisplay(new TImageDisplay(this)),
      ScreenSaver(std::make_unique<TScreenSaver>()),
      Mpris(std::make_unique<TMprisPlayer>()),
      frame_(frame)
{
    if (frame_ == Frame::FullScreen) {
        PrepareScreenCover(*this);
        setWindowTitle(QStringLiteral("Full Screen Slideshow"));
    }
    CreateMarks();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    connect(&TimerNextPicture, &TTimer::Timer, this, Guarded(this, &TFormRunSlideShow::TimerNextPictureTimer));
    connect(&TimerHideCursor, &TTimer::Timer, this, Guarded(this, &TFormRunSlideShow::TimerHideCursorTimer));
    connect(&TimerRefit, &TTimer::Timer, this, Guarded(this, &TFormRunSlideShow::TimerRefitTimer));
    connect(&Preloader, &TPreloader::Finished, this, Guarded(this, &TFormRunSlideShow::PreloadFinished));
    connect(this, &TFormRunSlideShow::SlideShown, this, Guarded(this, &TFormRunSlideShow::UpdateMediaPlayer));
    connect(this, &TFormRunSlideShow::StateChanged, this, Guarded(this, &TFormRunSlideShow::UpdateMediaPlayer));
}

TFormRunSlideShow::~TFormRunSlideShow() = default;

void TFormRunSlideShow::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // Read before the window appears: the questions about missing pictures would otherwise
        // open beneath a window that stays on top of everything.
        SlideList.Clear();
        SlideList.LoadFromFile(SlideListFileName);
        SlideCount = SlideList.Count();
        QScreen* covered = frame_ == Frame::FullScreen ? CoverScreen(*this, ChosenScreen(ShowScreen)) : nullptr;
        TForm::setVisible(visible);
        if (covered) OpenPresenterView(*covered);
        return;
    }
    TForm::setVisible(visible);
}

void TFormRunSlideShow::FormShow()
{
    ImageDisplay->setGeometry(rect());
    SetBlackBackground(*this);

    SavedCursor = ApplicationCursor();
    SetApplicationCursor(crNone);
    Forwards = true;
    Visited.assign(size_t(SlideCount), 0);
    random_.seed(uint32_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    CurrentIndex = -1;
    ShownCount = 0;
    if (StartIndex >= 1 && StartIndex <= SlideCount - 1) {
        ShownCount = StartIndex;
        CurrentIndex = StartIndex - 1;
        RandomOrder = false;
    }
    Loader.reset();
    upcomingDraw_.reset();
    ResetControls();
    OfferMediaPlayer();
    TimerNextPicture.SetInterval(50);
    TimerNextPicture.SetEnabled(true);
}

void TFormRunSlideShow::TimerNextPictureTimer()
{
    if (!Loader) {
        const QSize box = DeviceSize(*this);
        Loader = std::make_unique<TJPEGImageEx>(box.width(), box.height());
        Loader->Enlarge = Enlarge;
        Loader->AutoRotate = AutoRotate;
    }
    TimerNextPicture.SetEnabled(false);
    TimerNextPicture.SetInterval(IntervalMs());
    if (ShowSlide(0)) TimerNextPicture.SetEnabled(true);
}

bool TFormRunSlideShow::ShowSlide(int32_t step)
{
    // A step before the first tick has no loader yet; the first slide is on its way.
    if (!Loader) return false;
    // A step during a fade ends it at once: the next fade starts from the slide it was bringing.
    ImageDisplay->FinishFade();
    const uint32_t started = Clock();
    if (step < 0) Forwards = false;
    if (step > 0) Forwards = true;

    if (ShownCount >= SlideCount) {
        if (AutoAdvance && LoopShow) {
            ShownCount = 0;
            std::fill(Visited.begin(), Visited.end(), 0);
            CurrentIndex = -1;
            TimerNextPicture.SetInterval(50);
            if (Paused) pausedRemaining_ = -1;
            return true;
        }
        close();
        return false;
    }

    int32_t nextIndex = -1;
    if (!ChooseSlide(step, nextIndex)) {
        close();
        return false;
    }
    DisplaySlide(started);
    Preload(AutoAdvance ? UpcomingAutomaticSlide() : nextIndex);
    TimerNextPicture.SetInterval(NextPictureDelay(IntervalMs(), Clock() - started));
    // A step taken while paused gives the slide it shows a whole delay of its own once resumed.
    if (Paused) pausedRemaining_ = -1;
    emit SlideShown();
    return AutoAdvance;
}

// Sets CurrentIndex; false when a manual step leaves the list.
bool TFormRunSlideShow::ChooseSlide(int32_t step, int32_t& nextIndex)
{
    if (AutoAdvance) {
        if (RandomOrder) {
            CurrentIndex = upcomingDraw_ ? *upcomingDraw_ : DrawUnvisitedSlide(false);
            upcomingDraw_.reset();
            Visited[size_t(CurrentIndex)] = 1;
        } else {
            CurrentIndex = ShownCount;
        }
        // Counted before it is read: a picture that fails to load is passed over by the next step
        // instead of failing again, and random order always has an unvisited slide left to draw.
        ++ShownCount;
        return true;
    }
    CurrentIndex = ManualStepTarget(step, Forwards);
    nextIndex = Forwards ? CurrentIndex + 1 : CurrentIndex - 1;
    return CurrentIndex >= 0 && CurrentIndex < SlideCount;
}

int32_t TFormRunSlideShow::ManualStepTarget(int32_t step, bool forwards) const
{
    if (forwards && step > 1) step = std::max(0, std::min(step, SlideCount - 1 - CurrentIndex));
    if (!forwards && step < -1) step = std::min(0, std::max(step, -CurrentIndex));
    if (step == 0) step = 1;
    return CurrentIndex + (forwards ? std::abs(step) : -std::abs(step));
}

// Draws uniformly until a slide that this cycle has not shown comes up; at the start of a new
// cycle every slide is such a one.
int32_t TFormRunSlideShow::DrawUnvisitedSlide(bool newCycle)
{
    std::uniform_int_distribution<int32_t> draw(0, SlideList.Count() - 1);
    int32_t index;
    do index = draw(random_);
    while (!newCycle && Visited[size_t(index)] != 0);
    return index;
}

// The slide the automatic order shows next; -1 when the show ends after this one. In random order
// the draw is made now and kept for that step.
int32_t TFormRunSlideShow::UpcomingAutomaticSlide()
{
    const bool newCycle = ShownCount >= SlideCount;
    if (newCycle && !LoopShow) return -1;
    if (!RandomOrder) return newCycle ? 0 : ShownCount;
    if (!upcomingDraw_) upcomingDraw_ = DrawUnvisitedSlide(newCycle);
    return *upcomingDraw_;
}

void TFormRunSlideShow::DisplaySlide(std::optional<uint32_t> started)
{
    const bool fade = started && FadeMilliseconds > 0;
    const std::string& entry = SlideList.Strings(CurrentIndex);
    const std::string path = ExtractSlidePath(entry);
    if (BoxChanged) {
        const QSize box = DeviceSize(*this);
        Loader->SetBoxSize(box.width(), box.height());
        BoxChanged = false;
    }
    const QImage picture = SlidePicture(path);
    if (fade) ImageDisplay->KeepForFade();
    // The display draws on its own copy; the picture may be shown again later.
    ImageDisplay->SetPicture(picture);
    ImageDisplay->Hint = entry;
    if (Annotate)
        DrawAnnotation(ImageDisplay->Canvas(), ImageDisplay->Hint, WantsCameraData() ? &shownCamera_ : nullptr);
    setWindowTitle(paths::ToDisplay(path) + QStringLiteral(" - Slideshow preview"));
    if (fade) {
        // The fade is part of the interval: it ends before the next advance, however long the read.
        const int64_t delay = AutoAdvance ? NextPictureDelay(IntervalMs(), Clock() - *started) : 0;
        ImageDisplay->StartFade(FadeDuration(FadeMilliseconds, delay));
    }
    ImageDisplay->repaint();
}

// The picture on screen when it is of this file, else the one read ahead for it, else read now.
QImage TFormRunSlideShow::SlidePicture(const std::string& path)
{
    if (path == shownPath_ && !shownPicture_.isNull()) return shownPicture_;
    // Named before the read, so a picture whose read failed is read (and reported) again by the
    // next step rather than shown as an empty screen.
    shownPath_ = path;
    shownPicture_ = QImage();
    shownCamera_ = {};
    if (std::optional<QImage> preloaded = Preloader.Take(path, &shownCamera_)) {
        shownPicture_ = std::move(*preloaded);
    } else {
        ReadingPicture(path, [&] {
            Loader->LoadFromFile(path);
            if (HighQuality) Loader->Resample();
        });
        shownPicture_ = Loader->Picture();
        if (WantsCameraData()) shownCamera_ = ReadExif(Loader->LoadedExif());
    }
    return shownPicture_;
}

// Has the slide the next step is expected to show read, once the current one is on screen. What
// was read ahead for the step before is of no use now: it is forgotten.
void TFormRunSlideShow::Preload(int32_t nextIndex)
{
    readAheadIndex_ = nextIndex;
    const std::string nextPath =
        nextIndex >= 0 && nextIndex < SlideCount ? ExtractSlidePath(SlideList.Strings(nextIndex)) : std::string();
    if (nextPath.empty() || nextPath == shownPath_) {
        Preloader.Forget();
        return;
    }
    Preloader.Preload({nextPath, Loader->BoxWidth(), Loader->BoxHeight(), Loader->Enlarge, HighQuality, AutoRotate,
                       WantsCameraData()});
}

// A manual show reports a picture that could not be read ahead as soon as it is known, as it did
// when the step itself read ahead; its step reads it again. An automatic show reports it when the
// picture's turn comes, so that the error stops the timer as a failed read in a tick does.
void TFormRunSlideShow::PreloadFinished()
{
    if (AutoAdvance || !isVisible()) return;
    if (std::exception_ptr error = Preloader.TakeFailure()) std::rethrow_exception(error);
}

int64_t TFormRunSlideShow::NextPictureDelay(int64_t intervalMs, uint32_t elapsedMs)
{
    if (int64_t(elapsedMs) > intervalMs) return intervalMs;
    return std::min(std::max<int64_t>(intervalMs - elapsedMs, 50), intervalMs);
}

int TFormRunSlideShow::FadeDuration(int fadeMs, int64_t delayMs)
{
    const int fade = std::clamp(fadeMs, 0, 2000);
    if (delayMs <= 0 || fade <= delayMs) return fade;
    return int(delayMs / 2);
}

void TFormRunSlideShow::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    SetApplicationCursor(crNone);
    const ShowKeyAction action = ActionForKey(key, modifiers, PageKeysStepOne);
    switch (action.kind) {
        case ShowKeyAction::Close:
            close();
            break;
        case ShowKeyAction::Step:
            Step(action.step);
            break;
        case ShowKeyAction::Pause:
            TogglePause();
            break;
        case ShowKeyAction::BlankBlack:
            ToggleBlank(TBlank::Black);
            break;
        case ShowKeyAction::BlankWhite:
            ToggleBlank(TBlank::White);
            break;
        case ShowKeyAction::None:
            break;
    }
}

void TFormRunSlideShow::FormMouseDown(Qt::MouseButton, QPoint)
{
    SetApplicationCursor(crNone);
}

void TFormRunSlideShow::FormMouseUp(Qt::MouseButton button, QPoint)
{
    SetApplicationCursor(crNone);
    if (button == Qt::LeftButton)
        Step(1);
    else if (button == Qt::RightButton)
        Step(-1);
}

void TFormRunSlideShow::FormMouseMove(Qt::MouseButtons, QPoint)
{
    SetApplicationCursor(crHandPoint);
    TimerHideCursor.SetEnabled(true);
}

void TFormRunSlideShow::TimerHideCursorTimer()
{
    TimerHideCursor.SetEnabled(false);
    SetApplicationCursor(crNone);
}

void TFormRunSlideShow::FormResize()
{
    ImageDisplay->setGeometry(rect());
    PlaceMarks();
    BoxChanged = true;
    // The preview fits its picture anew once the user stops resizing it, rather than reading the
    // picture again at every step of the drag.
    if (frame_ == Frame::Window && Loader) {
        TimerRefit.SetInterval(TimerRefit.Interval());
        TimerRefit.SetEnabled(true);
    }
}

void TFormRunSlideShow::TimerRefitTimer()
{
    TimerRefit.SetEnabled(false);
    if (!Loader || CurrentIndex < 0 || CurrentIndex >= SlideCount) return;
    // The picture on screen and the one read ahead were fitted to the old size: both are read anew.
    shownPath_.clear();
    shownPicture_ = QImage();
    Preloader.Forget();
    DisplaySlide();
    Preload(readAheadIndex_);
    emit SlideShown();
}

void TFormRunSlideShow::FormActivate()
{
    ScreenSaver->Inhibit(QStringLiteral("Slide show"));
}

void TFormRunSlideShow::FormDeactivate()
{
    ScreenSaver->UnInhibit();
}

void TFormRunSlideShow::StopTimersAndClear()
{
    TimerNextPicture.SetEnabled(false);
    TimerHideCursor.SetEnabled(false);
    TimerRefit.SetEnabled(false);
    ImageDisplay->Clear();
}

void TFormRunSlideShow::FormCloseQuery(bool& canClose)
{
    StopTimersAndClear();
    canClose = true;
}

void TFormRunSlideShow::FormClose()
{
    SlideList.Clear();
    StopTimersAndClear();
}

void TFormRunSlideShow::FormHide()
{
    SetApplicationCursor(SavedCursor);
    Visited.clear();
    Loader.reset();
    Preloader.Forget();
    shownPath_.clear();
    shownPicture_ = QImage();
    shownCamera_ = {};
    ScreenSaver->UnInhibit();
    // The desktop's media keys reach the show while it runs, however the focus moves.
    Mpris->Unregister();
}
