// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/JpegEx.h"
#include "platform/AppCursor.h"
#include "platform/Form.h"
#include "platform/Mpris.h"
#include "platform/ScreenChoice.h"
#include "platform/ScreenSaver.h"
#include "platform/Timer.h"
#include "show/Preloader.h"
#include "slides/SlideList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

class QLabel;
class TFormPresenterView;
class TImageDisplay;

// The slide show: a slide list, read from its file at every show, presented one picture at a
// time on black. Stepped by keys and mouse buttons (manual), or advanced by its timer in list or
// random order, once through or looping (automatic).
class TFormRunSlideShow : public TForm {
    Q_OBJECT
public:
    explicit TFormRunSlideShow(QWidget* parent = nullptr);
    ~TFormRunSlideShow() override;

    // Components.
    TImageDisplay* ImageDisplay;
    TTimer TimerNextPicture{50};
    TTimer TimerHideCursor{7000};
    // Runs once a resize of the preview has paused, to fit the picture on screen to the new size.
    TTimer TimerRefit{250};

    // Inputs, set before every show.
    std::string SlideListFileName;
    int32_t StartIndex = 0;  // honoured when 1 <= StartIndex <= count - 1
    bool Annotate = false;
    bool Enlarge = true;
    bool HighQuality = false;
    bool AutoAdvance = false;
    int32_t AdvanceSeconds = 10;
    bool RandomOrder = false;
    bool LoopShow = false;
    // Page Up and Page Down step one slide instead of ten.
    bool PageKeysStepOne = false;
    // Milliseconds over which each slide blends over the one before (0 to 2000); 0 cuts.
    int32_t FadeMilliseconds = 0;
    // The screen the full-screen show covers; nothing chosen for the main window's.
    TScreenChoice ShowScreen;
    // The presenter's view on another screen, where there is one, for a full-screen show.
    bool PresenterView = false;
    // The window that gives it, made once with the others; none for a show without one.
    TFormPresenterView* PresenterWindow = nullptr;
    bool AutoRotate = true;      // pictures stand as their camera held them
    bool ReadCameraData = true;  // the overlay takes what the entry lacks from the picture's EXIF

    // State of the running show.
    TCursor SavedCursor = crDefault;
    TSlideList SlideList;
    bool Forwards = true;
    std::vector<uint8_t> Visited;  // random order: the slides shown in this cycle
    int32_t SlideCount = 0;
    int32_t ShownCount = 0;  // slides shown in this automatic cycle; in list order the next index
    int32_t CurrentIndex = -1;
    bool BoxChanged = false;
    // An automatic show held by P or Pause: its timer stops, and what was left of the interval
    // runs on when it resumes.
    bool Paused = false;
    // The screen covered in black or white over the slide (B or ".", W); a step key brings the
    // slide back.
    enum class TBlank { None, Black, White };
    TBlank Blank = TBlank::None;
    // The small mark in a corner while paused, and the cover of a blanked screen.
    QLabel* LabelPaused;
    QWidget* BlankCover;
    // Reads the pictures of steps that nothing read ahead; made at the first tick, fitting to the
    // window's size in screen pixels.
    std::unique_ptr<TJPEGImageEx> Loader;
    // Reads the slide the next step is expected to show while the current one is up: the next in
    // the direction of travel (manual) or of the automatic order.
    TPreloader Preloader;

    // The clock the advance delay is measured with.
    std::function<uint32_t()> Clock = TickCount;
    // Keeps the screen saver off while the show is the active window.
    std::unique_ptr<TScreenSaver> ScreenSaver;
    // The show as a media player on the desktop's bus while it runs, for media keys and remotes.
    std::unique_ptr<TMprisPlayer> Mpris;

    // Handlers.
    void FormShow() override;
    void FormHide() override;
    void FormResize() override;
    void FormActivate() override;
    void FormDeactivate() override;
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    void FormMouseDown(Qt::MouseButton button, QPoint position) override;
    void FormMouseUp(Qt::MouseButton button, QPoint position) override;
    void FormMouseMove(Qt::MouseButtons buttons, QPoint position) override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose() override;
    void TimerNextPictureTimer();
    void TimerHideCursorTimer();
    void TimerRefitTimer();

    // P and Pause: holds an automatic show, or lets it go on; a manual show has nothing to hold.
    void TogglePause();
    // Covers the screen in that colour, or uncovers it when it is covered so already.
    void ToggleBlank(TBlank blank);
    // Milliseconds until the timer advances the show; -1 when nothing will (manual, held, stopped).
    int64_t MillisecondsToAdvance() const;
    // The slide the next step is expected to show (read ahead for it); -1 for none.
    int32_t UpcomingIndex() const { return readAheadIndex_; }

signals:
    // A slide has been put on the screen, or the show's state (paused, covered) has changed.
    void SlideShown();
    void StateChanged();
    // The desktop asked the program to quit (MPRIS Quit); the show has ended already.
    void QuitAsked();

public:
    // Picks, loads and shows a slide. Step 0: the next one in the current direction; +-1 one
    // slide, +-10 ten slides (manual mode). True when the automatic advance is to go on.
    bool ShowSlide(int32_t step);

    // Time until the next automatic advance: one interval after the slide's work began, but not
    // sooner than 50 ms from now; when the work took longer than the interval, a whole interval.
    static int64_t NextPictureDelay(int64_t intervalMs, uint32_t elapsedMs);
    // The fade of a slide whose next advance is delayMs away (0: none will come): the fade asked
    // for, within 0 to 2000 ms, when it fits in the delay, else half the delay, so the slide still
    // stands alone for a while before the next one comes.
    static int FadeDuration(int fadeMs, int64_t delayMs);

protected:
    enum class Frame { FullScreen, Window };
    TFormRunSlideShow(Frame frame, QWidget* parent);

    // Reads the list and, for the full-screen frame, takes the whole screen before the window
    // appears.
    void setVisible(bool visible) override;

private:
    bool ChooseSlide(int32_t step, int32_t& nextIndex);
    // The slide a manual step of that size and direction lands on; outside the list when it steps
    // off either end, which ends the show.
    int32_t ManualStepTarget(int32_t step, bool forwards) const;
    int32_t DrawUnvisitedSlide(bool newCycle);
    int32_t UpcomingAutomaticSlide();
    // Shows the chosen slide; fading when asked, for as long as the step begun at `started` allows.
    void DisplaySlide(std::optional<uint32_t> started = std::nullopt);
    QImage SlidePicture(const std::string& path);
    bool WantsCameraData() const { return Annotate && ReadCameraData; }
    void Preload(int32_t nextIndex);
    void PreloadFinished();
    int64_t IntervalMs() const { return int64_t(AdvanceSeconds) * 1000; }
    void StopTimersAndClear();
    // The show's own keys and buttons step, unless the screen is covered: then they uncover it.
    void Step(int32_t step);
    void CreateMarks();
    void PlaceMarks();
    void ResetControls();
    // Puts the show on the desktop's bus as a media player, and tells the bus what it shows.
    void OfferMediaPlayer();
    // The presenter's view on the first screen other than the show's, when asked for and there is one.
    void OpenPresenterView(QScreen& showScreen);
    void UpdateMediaPlayer();

    Frame frame_;
    std::mt19937 random_;
    // The slide asked to be read ahead last, -1 for none: read again for a new size.
    int32_t readAheadIndex_ = -1;
    // Random order: the slide the next automatic step shows, drawn when it was read ahead.
    std::optional<int32_t> upcomingDraw_;
    // The picture on screen (before its overlay) and its file, shown again without a read when the
    // same file comes up next. The path stays when its read failed, the picture is then null.
    std::string shownPath_;
    QImage shownPicture_;
    // While paused: whether the timer ran, and what was left of its countdown (-1: its interval,
    // set anew by a step taken while paused).
    bool resumeTimer_ = false;
    int64_t pausedRemaining_ = -1;
    // The camera data of the picture on screen, read when the overlay may need it.
    ExifFields shownCamera_;
};
