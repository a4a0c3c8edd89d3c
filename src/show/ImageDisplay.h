// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QRectF>
#include <QTimer>
#include <QWidget>
#include <string>

// Shows one picture at its own size in the screen's pixels, centred on black (a larger picture is
// cropped around its centre, never scaled): on a screen of pixel ratio 2 a picture of 800 pixels
// covers 400 logical ones, so a picture fitted to DeviceSize() is shown at the screen's full
// resolution. Mouse events pass through to the window beneath, so clicks on the picture and on the
// black border reach the same handlers.
class TImageDisplay : public QWidget {
    Q_OBJECT
public:
    explicit TImageDisplay(QWidget* parent = nullptr);

    const QImage& Picture() const { return picture_; }
    // Shows a copy of picture, its pixels taken as the screen's own.
    void SetPicture(const QImage& picture);
    // The display's own picture to draw on (the copy: the image it came from is never changed),
    // carrying the screen's pixel ratio so that what a painter draws on it is as sharp as the screen.
    QImage& Canvas();
    void Clear();

    // A fade from what the display shows now to the next picture: KeepForFade before the next
    // picture is set (and drawn on), StartFade once it is ready. The next picture is blended over
    // the last over the given time, then stands alone. A fade of 0 ms cuts at once.
    void KeepForFade();
    void StartFade(int milliseconds);
    // Ends a fade under way at once, on the next picture.
    void FinishFade();
    bool Fading() const { return !fadeTo_.isNull(); }
    // How far the fade has come, from 0 to 1; 1 when there is none.
    qreal FadeProgress() const;
    // The length of the fade under way, or of the last one.
    int FadeLength() const { return fadeMilliseconds_; }
    // Frames painted during fades, for the curious (the benchmark).
    int64_t FadeFramesPainted() const { return fadeFrames_; }

    // Text carried with the picture (the slide entry); never shown.
    std::string Hint;

    // Where the picture lies, in the widget's logical coordinates; whole screen pixels.
    QRectF PictureArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The whole display as painted, black around the picture, in the screen's pixels.
    QImage Frame() const;

    QImage picture_;
    qreal ratio_ = 1;  // screen pixels per logical pixel when the picture was set
    QImage fadeFrom_, fadeTo_;  // while fading: the display before and after, whole
    int fadeMilliseconds_ = 0;
    QElapsedTimer fadeClock_;
    QTimer fadeTicks_;  // asks for the next frame while fading
    int64_t fadeFrames_ = 0;
};

// The widget's size in its screen's pixels: the box to fit a picture to for TImageDisplay.
QSize DeviceSize(const QWidget& widget);
