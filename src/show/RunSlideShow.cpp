#include "show/RunSlideShow.h"

#include "platform/Guarded.h"
#include "platform/Paths.h"
#include "show/Annotation.h"
#include "show/ImageDisplay.h"
#include "show/PictureError.h"
#include "show/ScreenCover.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

TFormRunSlideShow::TFormRunSlideShow(QWidget* parent) : TFormRunSlideShow(Frame::FullScreen, parent) {}

TFormRunSlideShow::TFormRunSlideShow(Frame frame, QWidget* parent)
    : TForm(parent), ImageDisplay(new TImageDisplay(this)), ScreenSaver(std::make_unique<TScreenSaver>()), frame_(frame)
{
    if (frame_ == Frame::FullScreen) {
        PrepareScreenCover(*this);
        setWindowTitle(QStringLiteral("Full Screen Slideshow"));
    }
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    connect(&TimerNextPicture, &TTimer::Timer, this, Guarded(this, &TFormRunSlideShow::TimerNextPictureTimer));
    connect(&TimerHideCursor, &TTimer::Timer, this, Guarded(this, &TFormRunSlideShow::TimerHideCursorTimer));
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
        if (frame_ == Frame::FullScreen) CoverScreen(*this);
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
    TimerNextPicture.SetInterval(50);
    TimerNextPicture.SetEnabled(true);
}

void TFormRunSlideShow::TimerNextPictureTimer()
{
    if (!Loader) {
        const QSize box = DeviceSize(*this);
        Loader = std::make_unique<TJPEGImageEx>(box.width(), box.height());
        Loader->Enlarge = Enlarge;
    }
    TimerNextPicture.SetEnabled(false);
    TimerNextPicture.SetInterval(IntervalMs());
    if (ShowSlide(0)) TimerNextPicture.SetEnabled(true);
}

bool TFormRunSlideShow::ShowSlide(int32_t step)
{
    // A step before the first tick has no loader yet; the first slide is on its way.
    if (!Loader) return false;
    const uint32_t started = Clock();
    if (step < 0) Forwards = false;
    if (step > 0) Forwards = true;

    if (ShownCount >= SlideCount) {
        if (AutoAdvance && LoopShow) {
            ShownCount = 0;
            std::fill(Visited.begin(), Visited.end(), 0);
            CurrentIndex = -1;
            TimerNextPicture.SetInterval(50);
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
    DisplaySlide();
    Preload(nextIndex);
    TimerNextPicture.SetInterval(NextPictureDelay(IntervalMs(), Clock() - started));
    return AutoAdvance;
}

// Sets CurrentIndex; false when a manual step leaves the list.
bool TFormRunSlideShow::ChooseSlide(int32_t& step, int32_t& nextIndex)
{
    if (AutoAdvance) {
        if (RandomOrder) {
            std::uniform_int_distribution<int32_t> draw(0, SlideList.Count() - 1);
            int32_t index;
            do index = draw(random_);
            while (Visited[size_t(index)] != 0);
            Visited[size_t(index)] = 1;
            CurrentIndex = index;
        } else {
            CurrentIndex = ShownCount;
        }
        // Counted before it is read: a picture that fails to load is passed over by the next step
        // instead of failing again, and random order always has an unvisited slide left to draw.
        ++ShownCount;
        return true;
    }
    if (Forwards && step > 1) step = std::max(0, std::min(step, SlideCount - 1 - CurrentIndex));
    if (!Forwards && step < -1) step = std::min(0, std::max(step, -CurrentIndex));
    if (step == 0) step = 1;
    CurrentIndex += Forwards ? std::abs(step) : -std::abs(step);
    nextIndex = Forwards ? CurrentIndex + 1 : CurrentIndex - 1;
    return CurrentIndex >= 0 && CurrentIndex < SlideCount;
}

void TFormRunSlideShow::DisplaySlide()
{
    const std::string& entry = SlideList.Strings(CurrentIndex);
    const std::string path = ExtractSlidePath(entry);
    if (BoxChanged) {
        const QSize box = DeviceSize(*this);
        Loader->SetBoxSize(box.width(), box.height());
        BoxChanged = false;
    }
    // The loader names a picture whose read failed too, so a failed preload is read (and reported)
    // again rather than shown as an empty screen.
    ReadingPicture(path, [&] {
        if (Loader->FileName() != path || Loader->Picture().isNull()) Loader->LoadFromFile(path);
        if (HighQuality) Loader->Resample();
    });
    // The display draws on its own copy; the loader's picture may be shown again later.
    ImageDisplay->SetPicture(Loader->Picture());
    ImageDisplay->Hint = entry;
    if (Annotate) DrawAnnotation(ImageDisplay->Canvas(), ImageDisplay->Hint);
    setWindowTitle(paths::ToDisplay(path) + QStringLiteral(" - Slideshow preview"));
    ImageDisplay->repaint();
}

// Reads the slide the next step in this direction will show, after the current one is on screen.
void TFormRunSlideShow::Preload(int32_t nextIndex)
{
    if (nextIndex < 0 || nextIndex > SlideCount - 1) return;
    const std::string nextPath = ExtractSlidePath(SlideList.Strings(nextIndex));
    ReadingPicture(nextPath, [&] {
        if (Loader->FileName() != nextPath) Loader->LoadFromFile(nextPath);
        if (HighQuality) Loader->Resample();
    });
}

int64_t TFormRunSlideShow::NextPictureDelay(int64_t intervalMs, uint32_t elapsedMs)
{
    if (int64_t(elapsedMs) > intervalMs) return intervalMs;
    return std::min(std::max<int64_t>(intervalMs - elapsedMs, 50), intervalMs);
}

void TFormRunSlideShow::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    SetApplicationCursor(crNone);
    // Digits count only from the keypad (with Num Lock on); without it the keypad sends the
    // arrow and page keys themselves.
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (key == Qt::Key_Escape) close();
    if (key == Qt::Key_PageUp || (keypad && key == Qt::Key_9)) ShowSlide(-10);
    if (key == Qt::Key_Left || key == Qt::Key_Backspace || (keypad && key == Qt::Key_4)) ShowSlide(-1);
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Right ||
        (keypad && key == Qt::Key_6))
        ShowSlide(1);
    if (key == Qt::Key_PageDown || (keypad && key == Qt::Key_3)) ShowSlide(10);
}

void TFormRunSlideShow::FormMouseDown(Qt::MouseButton, QPoint)
{
    SetApplicationCursor(crNone);
}

void TFormRunSlideShow::FormMouseUp(Qt::MouseButton button, QPoint)
{
    SetApplicationCursor(crNone);
    if (button == Qt::LeftButton)
        ShowSlide(1);
    else if (button == Qt::RightButton)
        ShowSlide(-1);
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
    BoxChanged = true;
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
    ScreenSaver->UnInhibit();
}
