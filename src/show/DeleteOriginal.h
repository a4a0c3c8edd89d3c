// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/JpegEx.h"
#include "platform/Form.h"
#include "platform/Timer.h"

#include <memory>
#include <string>

class QLabel;
class QPushButton;

// Asks whether a slide's original picture file is to be deleted, showing the picture so the user
// sees what goes. It only asks: the modal result is mrYes for Yes, mrNo for No and mrCancel for the
// close box. The question is up at once; the picture follows once the window is on screen.
class TFormDeleteOriginal : public TForm {
    Q_OBJECT
public:
    explicit TFormDeleteOriginal(QWidget* parent = nullptr);
    ~TFormDeleteOriginal() override;

    // Input, set before the window is shown: the full path of the picture in question.
    std::string ImageFileName;
    bool AutoRotate = true;  // the picture stands as its camera held it

    // Components.
    QLabel* Panel1;
    QLabel* ImageDisplay;  // on Panel1; the picture centred, never stretched
    QLabel* LabelConfirm;
    QPushButton* ButtonYes;
    QPushButton* ButtonNo;
    TTimer TimerShow{10};

    // Made when the picture loads, freed when the window closes.
    std::unique_ptr<TJPEGImageEx> Loader;

    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void TimerShowTimer();
};
