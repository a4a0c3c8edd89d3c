// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/PresenterView.h"

#include "platform/Guarded.h"
#include "platform/Paths.h"
#include "show/Annotation.h"
#include "show/ImageDisplay.h"
#include "show/RunSlideShow.h"
#include "show/ScreenCover.h"
#include "slides/SlideList.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <optional>

// Shows the presenter the current slide, the coming one, their texts and the times, and hands keys
// and mouse events on to the show. Follow attaches the window to a show, whose signals then refill
// the slides and texts, while TimerTick keeps the times current. The coming picture is read by
// nextReader_ and put up by NextPictureRead; nextPath_ names the picture NextSlide holds or waits
// for. FormHide undoes the attachment, and the handlers that use show_ do nothing or leave the
// show out while it is null.
TSlideThumbnail::TSlideThumbnail(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TSlideThumbnail::SetPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

// In screen pixels, not logical ones, so that a picture read to this size is sharp on a screen of
// higher pixel ratio.
QSize TSlideThumbnail::Box() const
{
    return DeviceSize(*this);
}

void TSlideThumbnail::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (picture_.isNull()) return;
    // A picture of 1600 x 1200 in a widget of 400 x 400 becomes 400 x 300 with its top at 50; a
    // small picture is enlarged in the same way.
    const QSizeF fitted = QSizeF(picture_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture_);
}

namespace {

QLabel* TextLabel(int pixelSize, bool bold = false)
{
    auto* label = new QLabel;
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);  // file names and annotations are data, never markup
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    label->setPalette(palette);
    return label;
}

QString Elapsed(qint64 milliseconds)
{
    // Whole seconds, rounded down: 3725900 ms is 3725 s and reads "Elapsed 1:02:05". The hours are
    // not wrapped at 24.
    const qint64 seconds = milliseconds / 1000;
    return QStringLiteral("Elapsed %1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

TFormPresenterView::TFormPresenterView(QWidget* parent)
    : TForm(parent),
      CurrentSlide(new TSlideThumbnail),
      NextSlide(new TSlideThumbnail),
      LabelNext(TextLabel(20)),
      LabelPosition(TextLabel(28, true)),
      LabelFileName(TextLabel(20)),
      LabelAnnotation(TextLabel(16)),
      LabelElapsed(TextLabel(28)),
      LabelClock(TextLabel(28)),
      LabelAdvance(TextLabel(28, true))
{
    setWindowTitle(QStringLiteral("Presenter View"));
    PrepareScreenCover(*this);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(32, 32, 32));
    setPalette(palette);
    setFocusPolicy(Qt::StrongFocus);
    // Moves are reported with no button held too, so FormMouseMove can pass them to the show.
    setMouseTracking(true);
    LabelAnnotation->setWordWrap(true);
    LabelFileName->setWordWrap(true);

    auto* next = new QVBoxLayout;
    next->addWidget(LabelNext);
    next->addWidget(NextSlide, 1);
    auto* times = new QVBoxLayout;
    times->addWidget(LabelAdvance);
    times->addWidget(LabelElapsed);
    times->addWidget(LabelClock);
    times->addStretch(1);
    // Set on this window, the layout makes it the parent, and so the owner, of the labels and
    // thumbnails that were made without one.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(CurrentSlide, 0, 0, 2, 1);
    layout->addLayout(next, 0, 1);
    layout->addLayout(times, 1, 1);
    layout->addWidget(LabelPosition, 2, 0, 1, 2);
    layout->addWidget(LabelFileName, 3, 0, 1, 2);
    layout->addWidget(LabelAnnotation, 4, 0, 1, 2);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    layout->setRowStretch(0, 3);
    layout->setRowStretch(1, 2);

    // Four ticks a second, so a changed second or minute appears about a quarter of a second late
    // at most.
    TimerTick.setInterval(250);
    connect(&TimerTick, &QTimer::timeout, this, Guarded(this, &TFormPresenterView::TimerTickTimer));
    connect(&nextReader_, &TPreloader::Finished, this, Guarded(this, &TFormPresenterView::NextPictureRead));
}

TFormPresenterView::~TFormPresenterView() = default;

void TFormPresenterView::Follow(TFormRunSlideShow& slideShow, QScreen* screen)
{
    // Without this, following the same show twice would run each handler twice, and a show
    // followed before would still drive this window.
    if (show_) disconnect(show_, nullptr, this, nullptr);
    show_ = &slideShow;
    connect(&slideShow, &TFormRunSlideShow::SlideShown, this, Guarded(this, &TFormPresenterView::ShowSlideShown));
    connect(&slideShow, &TFormRunSlideShow::StateChanged, this, Guarded(this, &TFormPresenterView::ShowStateChanged));
    connect(&slideShow, &TForm::Closed, this, &QWidget::close);
    started_.start();
    CurrentSlide->SetPicture({});
    NextSlide->SetPicture({});
    // NextSlide is blank now, so the path must be too: otherwise ShowSlideShown would find the
    // coming picture unchanged and leave the thumbnail empty.
    nextPath_.clear();
    CoverScreen(*this, screen);
    // Shown before it is filled, so the layout has sized NextSlide when ShowSlideShown asks for
    // its box.
    show();
    ShowSlideShown();
    TimerTick.start();
}

void TFormPresenterView::ShowSlideShown()
{
    if (!show_) return;
    const int index = show_->CurrentIndex, count = show_->SlideCount;
    if (index < 0 || index >= count) {
        LabelPosition->setText(count == 0 ? QStringLiteral("No slides") : QString());
        TimerTickTimer();
        return;
    }
    const std::string& entry = show_->SlideList.Strings(index);
    const std::string path = ExtractSlidePath(entry);
    CurrentSlide->SetPicture(show_->ImageDisplay->Picture());
    LabelPosition->setText(QStringLiteral("slide %1 of %2").arg(index).arg(count));
    LabelFileName->setText(paths::ToDisplay(paths::ExtractFileName(path)));
    // The overlay's lines without the path, which the file name above already gives.
    LabelAnnotation->setText(AnnotationLines(entry).mid(1).join('\n'));

    const int next = show_->UpcomingIndex();
    const std::string nextPath = next >= 0 && next < count ? ExtractSlidePath(show_->SlideList.Strings(next)) : "";
    LabelNext->setText(nextPath.empty() ? QStringLiteral("End of show") : QStringLiteral("Next"));
    if (nextPath != nextPath_) {
        nextPath_ = nextPath;
        NextSlide->SetPicture({});
        if (nextPath_ == path) {
            NextSlide->SetPicture(CurrentSlide->Picture());
        } else if (!nextPath_.empty()) {
            QSize box = NextSlide->Box();
            if (box.width() < 16 || box.height() < 16) box = {640, 480};
            nextReader_.Preload({nextPath_, box.width(), box.height(), true, false, show_->AutoRotate});
        } else {
            nextReader_.Forget();
        }
    }
    TimerTickTimer();
}

void TFormPresenterView::NextPictureRead()
{
    // A picture that cannot be read is the show's to report, when its turn comes.
    if (std::optional<QImage> picture = nextReader_.Take(nextPath_)) NextSlide->SetPicture(*picture);
    // Take has already dropped a failure for nextPath_; this clears one left by a read of another
    // path.
    nextReader_.TakeFailure();
}

// Pausing or resuming shows at once instead of at the next tick.
void TFormPresenterView::ShowStateChanged()
{
    TimerTickTimer();
}

void TFormPresenterView::TimerTickTimer()
{
    LabelElapsed->setText(Elapsed(started_.isValid() ? started_.elapsed() : 0));
    LabelClock->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    QString advance;
    if (show_ && show_->AutoAdvance) {
        // Rounded up below, so 4001 ms reads "Next in 5 s" and 1 ms still reads 1; zero appears
        // only when no time is left. A negative value leaves the label empty, but a paused show
        // says so whatever the value.
        const int64_t ms = show_->MillisecondsToAdvance();
        if (show_->Paused)
            advance = QStringLiteral("Paused");
        else if (ms >= 0)
            advance = QStringLiteral("Next in %1 s").arg((ms + 999) / 1000);
    }
    LabelAdvance->setText(advance);
}

void TFormPresenterView::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (show_) show_->FormKeyDown(key, modifiers);
}

// The position goes on unchanged, in this window's coordinates, as it does for the other mouse
// events.
void TFormPresenterView::FormMouseDown(Qt::MouseButton button, QPoint position)
{
    if (show_) show_->FormMouseDown(button, position);
}

void TFormPresenterView::FormMouseUp(Qt::MouseButton button, QPoint position)
{
    if (show_) show_->FormMouseUp(button, position);
}

void TFormPresenterView::FormMouseMove(Qt::MouseButtons buttons, QPoint position)
{
    if (show_) show_->FormMouseMove(buttons, position);
}

// After this no tick, signal or key reaches the show through this window, so the show may go away
// while the window stays hidden. Follow has to be called again to bring the view back to life.
void TFormPresenterView::FormHide()
{
    TimerTick.stop();
    nextReader_.Forget();
    if (show_) disconnect(show_, nullptr, this, nullptr);
    show_ = nullptr;
}
