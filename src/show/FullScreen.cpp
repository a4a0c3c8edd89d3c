// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/FullScreen.h"

#include "platform/Guarded.h"
#include "show/Annotation.h"
#include "show/PictureError.h"
#include "show/ScreenCover.h"
#include "slides/SlideList.h"

TFormFullScreenPreview::TFormFullScreenPreview(QWidget* parent) : TForm(parent)
{
    setWindowTitle(QStringLiteral("Full Screen Preview"));
    PrepareScreenCover(*this);
    ImageDisplay = new TImageDisplay(this);
    connect(&TimerShow, &TTimer::Timer, this, Guarded(this, &TFormFullScreenPreview::TimerShowTimer));
}

TFormFullScreenPreview::~TFormFullScreenPreview() = default;

void TFormFullScreenPreview::setVisible(bool visible)
{
    // The screen is covered before the window appears, so the first step fits the picture to it.
    if (visible && !isVisible()) CoverScreen(*this, ChosenScreen(ShowScreen));
    TForm::setVisible(visible);
}

void TFormFullScreenPreview::FormShow()
{
    ImageDisplay->setGeometry(rect());
    Stage = 0;
    // The window is painted black before the first, possibly slow, load.
    TimerShow.SetEnabled(true);
    activateWindow();
}

void TFormFullScreenPreview::FormResize()
{
    ImageDisplay->setGeometry(rect());
}

void TFormFullScreenPreview::TimerShowTimer()
{
    TimerShow.SetEnabled(false);
    if (Stage == 0) {
        const QSize box = DeviceSize(*this);
        Loader = std::make_unique<TJPEGImageEx>(box.width(), box.height());
        Loader->Enlarge = Enlarge;
        Loader->AutoRotate = AutoRotate;
        const std::string path = ExtractSlidePath(SlideEntry);
        ReadingPicture(path, [&] { Loader->LoadFromFile(path); });
        camera_ = ReadCameraData ? ReadExif(Loader->LoadedExif()) : ExifFields{};
        ShowLoaderPicture();
        Stage = 1;
        // The quick picture is painted before the slow resample starts.
        TimerShow.SetEnabled(true);
    } else if (Stage == 1 && Loader) {
        if (!Loader->Final()) {
            ReadingPicture(Loader->FileName(), [&] { Loader->Resample(); });
            ShowLoaderPicture();
        }
        Stage = 2;
    }
}

void TFormFullScreenPreview::ShowLoaderPicture()
{
    ImageDisplay->Hint = SlideEntry;
    ImageDisplay->SetPicture(Loader->Picture());
    DrawAnnotation(ImageDisplay->Canvas(), ImageDisplay->Hint, ReadCameraData ? &camera_ : nullptr);
    ImageDisplay->update();
}

void TFormFullScreenPreview::FormKeyPress(QChar)
{
    close();
}

void TFormFullScreenPreview::FormMouseUp(Qt::MouseButton button, QPoint position)
{
    if (button != Qt::LeftButton) return;
    if (ImageDisplay->geometry().contains(position))
        ImageDisplayClick();
    else
        FormClick();
}

void TFormFullScreenPreview::FormClick()
{
    close();
}

void TFormFullScreenPreview::ImageDisplayClick()
{
    close();
}

void TFormFullScreenPreview::FormCloseQuery(bool& canClose)
{
    // Stopping the timer here also ends a view closed between its two steps.
    TimerShow.SetEnabled(false);
    ImageDisplay->Clear();
    Loader.reset();
    canClose = true;
}
