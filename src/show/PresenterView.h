// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Form.h"
#include "show/Preloader.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <string>

class QLabel;
class QScreen;
class TFormRunSlideShow;

// A picture scaled to fit its box, centred on black: the presenter's views of the slides.
class TSlideThumbnail : public QWidget {
    Q_OBJECT
public:
    explicit TSlideThumbnail(QWidget* parent = nullptr);
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    // The box a picture is fitted to, in the screen's pixels.
    QSize Box() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// The presenter's window, on a screen other than the show's: the slide on screen and the one that
// comes next, where the show is ("slide n of N", n the tile's number from 0 as the grid and --start
// count, N the slides), the file name and the annotation, the time since
// the show began, the clock, and in an automatic show the seconds to the next advance or that it is
// paused. Every key and button of the show works here too; it closes with the show.
class TFormPresenterView : public TForm {
    Q_OBJECT
public:
    explicit TFormPresenterView(QWidget* parent = nullptr);
    ~TFormPresenterView() override;

    // Components.
    TSlideThumbnail* CurrentSlide;
    TSlideThumbnail* NextSlide;
    QLabel* LabelNext;      // "Next", or "End of show"
    QLabel* LabelPosition;  // "slide 3 of 12": tile 3, as the grid numbers it, of twelve slides
    QLabel* LabelFileName;
    QLabel* LabelAnnotation;
    QLabel* LabelElapsed;  // "Elapsed 0:01:23"
    QLabel* LabelClock;    // "14:05"
    QLabel* LabelAdvance;  // "Next in 7 s" or "Paused"; empty in a manual show
    QTimer TimerTick;

    // Covers the screen and follows the show until it closes.
    void Follow(TFormRunSlideShow& show, QScreen* screen);

    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    void FormMouseDown(Qt::MouseButton button, QPoint position) override;
    void FormMouseUp(Qt::MouseButton button, QPoint position) override;
    void FormMouseMove(Qt::MouseButtons buttons, QPoint position) override;
    void FormHide() override;
    void TimerTickTimer();
    // Takes what the show has on screen now, and asks for the picture of the slide after it.
    void ShowSlideShown();
    void ShowStateChanged();

private:
    void NextPictureRead();

    QPointer<TFormRunSlideShow> show_;
    QElapsedTimer started_;
    std::string nextPath_;  // the picture NextSlide is to show; empty for none
    TPreloader nextReader_;
};
