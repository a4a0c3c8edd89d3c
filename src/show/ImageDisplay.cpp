// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/ImageDisplay.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

TImageDisplay::TImageDisplay(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel is painted here, so Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A frame every 10 ms at most: smooth on any screen, and never more than the screen can show.
    fadeTicks_.setTimerType(Qt::PreciseTimer);
    fadeTicks_.setInterval(10);
    connect(&fadeTicks_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void TImageDisplay::SetPicture(const QImage& picture)
{
    picture_ = picture;
    ratio_ = devicePixelRatioF();
    update();
}

QImage& TImageDisplay::Canvas()
{
    // Setting the ratio copies a shared picture's pixels, which drawing on it would do anyway.
    picture_.setDevicePixelRatio(ratio_);
    return picture_;
}

void TImageDisplay::Clear()
{
    FinishFade();
    picture_ = QImage();
    Hint.clear();
    update();
}

void TImageDisplay::KeepForFade()
{
    FinishFade();
    fadeFrom_ = Frame();
}

void TImageDisplay::StartFade(int milliseconds)
{
    if (milliseconds <= 0 || fadeFrom_.isNull()) {
        fadeFrom_ = QImage();
        update();
        return;
    }
    fadeTo_ = Frame();
    fadeMilliseconds_ = milliseconds;
    fadeClock_.start();
    fadeTicks_.start();
    update();
}

void TImageDisplay::FinishFade()
{
    if (fadeFrom_.isNull() && fadeTo_.isNull()) return;
    fadeTicks_.stop();
    fadeFrom_ = QImage();
    fadeTo_ = QImage();
    update();
}

qreal TImageDisplay::FadeProgress() const
{
    if (!Fading()) return 1;
    return std::min<qreal>(1, qreal(fadeClock_.elapsed()) / fadeMilliseconds_);
}

QImage TImageDisplay::Frame() const
{
    QImage frame(DeviceSize(*this), QImage::Format_RGB32);
    frame.fill(Qt::black);
    if (!picture_.isNull()) {
        QPainter painter(&frame);
        const QSize device = frame.size();
        QImage plain = picture_;
        plain.setDevicePixelRatio(1);
        painter.drawImage(QPoint((device.width() - plain.width()) / 2, (device.height() - plain.height()) / 2), plain);
    }
    frame.setDevicePixelRatio(devicePixelRatioF());
    return frame;
}

void TImageDisplay::resizeEvent(QResizeEvent* event)
{
    // The frames of a fade are of the old size.
    FinishFade();
    QWidget::resizeEvent(event);
}

QRectF TImageDisplay::PictureArea() const
{
    // Centred in whole screen pixels, so each of the picture's pixels covers exactly one of them.
    const QSize device = DeviceSize(*this);
    const QPointF origin((device.width() - picture_.width()) / 2, (device.height() - picture_.height()) / 2);
    return {origin / ratio_, QSizeF(picture_.size()) / ratio_};
}

void TImageDisplay::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    if (Fading()) {
        const qreal progress = FadeProgress();
        if (progress < 1) {
            ++fadeFrames_;
            const qreal ratio = fadeTo_.devicePixelRatio();
            const QRectF source(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio);
            painter.drawImage(area, fadeFrom_, source);
            painter.setOpacity(progress);
            painter.drawImage(area, fadeTo_, source);
            return;
        }
        // The last frame of the fade is the picture alone.
        fadeTicks_.stop();
        fadeFrom_ = QImage();
        fadeTo_ = QImage();
    }
    if (picture_.isNull()) {
        painter.fillRect(area, Qt::black);
        return;
    }
    const QRectF pictureArea = PictureArea();
    // Black only around the picture, so a large picture is not painted twice; a logical pixel the
    // picture covers only in part is painted black first and then by the picture.
    const QRect inside(QPoint(int(std::ceil(pictureArea.left())), int(std::ceil(pictureArea.top()))),
                       QPoint(int(std::floor(pictureArea.right())) - 1, int(std::floor(pictureArea.bottom())) - 1));
    const QRegion border = QRegion(area) - QRegion(inside);
    for (const QRect& part : border) painter.fillRect(part, Qt::black);
    const QRectF visible = QRectF(area) & pictureArea;
    if (visible.isEmpty()) return;
    const QRectF source((visible.topLeft() - pictureArea.topLeft()) * ratio_, visible.size() * ratio_);
    painter.drawImage(visible, picture_, source);
}

QSize DeviceSize(const QWidget& widget)
{
    const qreal ratio = widget.devicePixelRatioF();
    return {qRound(widget.width() * ratio), qRound(widget.height() * ratio)};
}
