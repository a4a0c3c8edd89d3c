// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// What a presenter does to a running show beyond stepping: holding an automatic show and covering
// the screen in black or white.
#include "show/RunSlideShow.h"

#include "platform/Paths.h"
#include "show/PresenterView.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QUrl>

#include <algorithm>

namespace {

const QColor PausedBackground(0, 0, 0, 160);

}  // namespace

void TFormRunSlideShow::CreateMarks()
{
    LabelPaused = new QLabel(QStringLiteral("Paused"), this);
    LabelPaused->setAttribute(Qt::WA_TransparentForMouseEvents);
    LabelPaused->setAutoFillBackground(true);
    QPalette palette = LabelPaused->palette();
    palette.setColor(QPalette::Window, PausedBackground);
    palette.setColor(QPalette::WindowText, Qt::white);
    LabelPaused->setPalette(palette);
    LabelPaused->setContentsMargins(8, 4, 8, 4);
    LabelPaused->hide();

    BlankCover = new QWidget(this);
    BlankCover->setAttribute(Qt::WA_TransparentForMouseEvents);
    BlankCover->hide();
}

void TFormRunSlideShow::PlaceMarks()
{
    BlankCover->setGeometry(rect());
    LabelPaused->adjustSize();
    // The top right corner, a little in from the edges that a projector may crop.
    LabelPaused->move(width() - LabelPaused->width() - 12, 12);
    // A covered screen shows the audience nothing, the pause mark included.
    LabelPaused->raise();
    BlankCover->raise();
}

void TFormRunSlideShow::ResetControls()
{
    Paused = false;
    pausedRemaining_ = -1;
    resumeTimer_ = false;
    Blank = TBlank::None;
    BlankCover->hide();
    LabelPaused->hide();
    PlaceMarks();
}

void TFormRunSlideShow::Step(int32_t step)
{
    if (Blank != TBlank::None) {
        ToggleBlank(Blank);
        return;
    }
    ShowSlide(step);
}

void TFormRunSlideShow::TogglePause()
{
    if (!AutoAdvance || !Loader) return;
    Paused = !Paused;
    if (Paused) {
        // A timer that an unreadable picture stopped stays stopped after the pause too.
        resumeTimer_ = TimerNextPicture.Enabled();
        pausedRemaining_ = TimerNextPicture.Active() ? TimerNextPicture.RemainingTime() : -1;
        TimerNextPicture.SetEnabled(false);
    } else {
        // At least a millisecond: an interval of 0 would never fire.
        if (pausedRemaining_ >= 0) TimerNextPicture.SetInterval(std::max<int64_t>(pausedRemaining_, 1));
        TimerNextPicture.SetEnabled(resumeTimer_);
    }
    LabelPaused->setVisible(Paused);
    PlaceMarks();
    emit StateChanged();
}

void TFormRunSlideShow::ToggleBlank(TBlank blank)
{
    Blank = Blank == blank ? TBlank::None : blank;
    if (Blank == TBlank::None) {
        BlankCover->hide();
    } else {
        QPalette palette = BlankCover->palette();
        palette.setColor(QPalette::Window, Blank == TBlank::Black ? Qt::black : Qt::white);
        BlankCover->setPalette(palette);
        BlankCover->setAutoFillBackground(true);
        BlankCover->show();
        BlankCover->raise();
    }
    emit StateChanged();
}

int64_t TFormRunSlideShow::MillisecondsToAdvance() const
{
    if (!AutoAdvance || Paused || !TimerNextPicture.Active()) return -1;
    return TimerNextPicture.RemainingTime();
}

void TFormRunSlideShow::OfferMediaPlayer()
{
    Mpris->OnNext = [this] { Step(1); };
    Mpris->OnPrevious = [this] { Step(-1); };
    Mpris->OnPlayPause = [this] { TogglePause(); };
    Mpris->OnPlay = [this] {
        if (Paused) TogglePause();
    };
    Mpris->OnPause = [this] {
        if (!Paused) TogglePause();
    };
    Mpris->OnStop = [this] { close(); };
    Mpris->OnRaise = [this] {
        raise();
        activateWindow();
    };
    Mpris->OnQuit = [this] {
        close();
        emit QuitAsked();
    };
    UpdateMediaPlayer();
    // Without a session bus the show runs as it always did.
    Mpris->Register();
}

void TFormRunSlideShow::UpdateMediaPlayer()
{
    TMprisPlayer::State state;
    const bool showing = isVisible() && CurrentIndex >= 0 && CurrentIndex < SlideCount;
    state.playbackStatus = Paused ? QStringLiteral("Paused") : QStringLiteral("Playing");
    state.canGoNext = true;
    // An automatic show steps only onwards, whichever way the key points. A manual one steps back
    // where there is a slide before this one: a remote's Previous on the first slide does nothing,
    // as MPRIS allows, where the key would end the show.
    const int32_t previous = ManualStepTarget(-1, false);
    state.canGoPrevious = !AutoAdvance && Loader && previous >= 0 && previous < SlideCount;
    state.canPlay = state.canPause = AutoAdvance;
    if (showing) {
        const std::string path = ExtractSlidePath(SlideList.Strings(CurrentIndex));
        state.track = CurrentIndex;
        state.title = paths::ToDisplay(paths::ExtractFileName(path));
        state.artUrl = QUrl::fromLocalFile(paths::ToDisplay(path)).toString();
    }
    Mpris->SetState(state);
}

void TFormRunSlideShow::OpenPresenterView(QScreen& showScreen)
{
    if (!PresenterView || !PresenterWindow) return;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen == &showScreen) continue;
        PresenterWindow->Follow(*this, screen);
        return;
    }
}
