// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/Exif.h"
#include "imaging/JpegEx.h"
#include "platform/Form.h"
#include "platform/ScreenChoice.h"
#include "platform/Timer.h"
#include "show/ImageDisplay.h"

#include <memory>
#include <string>

// One slide's picture full screen on black with its annotation, until a click or a typed key.
// The picture comes in two steps: quickly fitted first, then, when the loader had to reduce it,
// replaced by the resampled version.
class TFormFullScreenPreview : public TForm {
    Q_OBJECT
public:
    explicit TFormFullScreenPreview(QWidget* parent = nullptr);
    ~TFormFullScreenPreview() override;

    // Inputs, set before the window is shown.
    std::string SlideEntry;      // the whole entry: path and annotation
    bool Enlarge = true;         // small pictures grow to touch the screen's edges
    TScreenChoice ShowScreen;    // the screen to cover; nothing chosen for the main window's
    bool AutoRotate = true;      // the picture stands as its camera held it
    bool ReadCameraData = true;  // the overlay takes what the entry lacks from the picture's EXIF

    // Components.
    TImageDisplay* ImageDisplay;
    TTimer TimerShow{10};

    // 0: nothing shown yet; 1: the quick picture is up; 2: the final picture is up.
    int Stage = 0;
    // Made at the first step of every show, freed when the window closes.
    std::unique_ptr<TJPEGImageEx> Loader;

    void setVisible(bool visible) override;

    void FormShow() override;
    void FormResize() override;
    void FormKeyPress(QChar key) override;
    void FormMouseUp(Qt::MouseButton button, QPoint position) override;
    void FormCloseQuery(bool& canClose) override;
    void FormClick();
    void ImageDisplayClick();
    void TimerShowTimer();

private:
    // A fresh copy of the loader's picture with the annotation drawn on the copy.
    void ShowLoaderPicture();

    ExifFields camera_;
};
