#include "show/ImageDisplay.h"

#include <QPaintEvent>
#include <QPainter>

TImageDisplay::TImageDisplay(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel is painted here, so Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImageDisplay::SetPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void TImageDisplay::Clear()
{
    picture_ = QImage();
    Hint.clear();
    update();
}

QPoint TImageDisplay::PictureOrigin() const
{
    return {(width() - picture_.width()) / 2, (height() - picture_.height()) / 2};
}

void TImageDisplay::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    if (picture_.isNull()) {
        painter.fillRect(area, Qt::black);
        return;
    }
    const QRect pictureRect(PictureOrigin(), picture_.size());
    // Black only around the picture, so a large picture is not painted twice.
    const QRegion border = QRegion(area) - QRegion(pictureRect);
    for (const QRect& part : border) painter.fillRect(part, Qt::black);
    const QRect visible = area & pictureRect;
    if (!visible.isEmpty()) painter.drawImage(visible.topLeft(), picture_, visible.translated(-pictureRect.topLeft()));
}
