// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/ImageDisplay.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

TImageDisplay::TImageDisplay(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel is painted here, so Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    picture_ = QImage();
    Hint.clear();
    update();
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
