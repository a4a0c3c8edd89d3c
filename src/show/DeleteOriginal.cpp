// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/DeleteOriginal.h"

#include "platform/Guarded.h"
#include "platform/Paths.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

TFormDeleteOriginal::TFormDeleteOriginal(QWidget* parent) : TForm(parent)
{
    setWindowTitle(QStringLiteral("Confirm delete original image"));
    // A question put to the user: desktops and screen readers treat it as a dialog.
    setWindowFlag(Qt::Dialog);
    UseLayoutFont();
    // 290 x 380 with an ordinary frame and title bar around it.
    move(192, 107);
    resize(282, 353);

    Panel1 = new QLabel(QStringLiteral("Please wait while the image loads ....."), this);
    Panel1->setGeometry(8, 8, 265, 265);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAlignment(Qt::AlignCenter);
    // The picture's label has no background of its own: the waiting text shows until a picture
    // covers it.
    ImageDisplay = new QLabel(Panel1);
    ImageDisplay->setGeometry(8, 8, 249, 249);
    ImageDisplay->setAlignment(Qt::AlignCenter);

    LabelConfirm = new QLabel(this);
    LabelConfirm->setGeometry(16, 280, 257, 33);
    LabelConfirm->setTextFormat(Qt::PlainText);
    LabelConfirm->setWordWrap(true);
    LabelConfirm->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Made in tab order: Yes first, then No.
    ButtonYes = new QPushButton(QStringLiteral("Yes"), this);
    ButtonYes->setGeometry(104, 320, 65, 25);
    ButtonNo = new QPushButton(QStringLiteral("No"), this);
    ButtonNo->setGeometry(200, 320, 65, 25);
    SetButtonResult(ButtonYes, mrYes);
    SetButtonResult(ButtonNo, mrNo);
    SetDefaultButton(ButtonNo);

    connect(&TimerShow, &TTimer::Timer, this, Guarded(this, &TFormDeleteOriginal::TimerShowTimer));
}

TFormDeleteOriginal::~TFormDeleteOriginal() = default;

void TFormDeleteOriginal::FormShow()
{
    LabelConfirm->setText(QStringLiteral("Are you sure you want to delete the orginal image: ") +
                          paths::ShownPath(ImageFileName) + QStringLiteral(" ?"));
    setWindowTitle(QStringLiteral("Confirm delete of ") + paths::ToDisplay(paths::ExtractFileName(ImageFileName)));
    // No, the answer that loses nothing, is the one a hurried Enter gives.
    ButtonNo->setFocus();
    TimerShow.SetEnabled(true);
}

void TFormDeleteOriginal::TimerShowTimer()
{
    TimerShow.SetEnabled(false);
    Loader = std::make_unique<TJPEGImageEx>(ImageDisplay->width(), ImageDisplay->height());
    Loader->AutoRotate = AutoRotate;
    Loader->LoadFromFile(ImageFileName);
    // The user decides on the best picture, whatever the show's own setting.
    if (!Loader->Final()) Loader->Resample();
    ImageDisplay->setPixmap(QPixmap::fromImage(Loader->Picture()));
}

void TFormDeleteOriginal::FormCloseQuery(bool& canClose)
{
    // A window closed before its picture came must not load it afterwards.
    TimerShow.SetEnabled(false);
    ImageDisplay->clear();
    Loader.reset();
    canClose = true;
}
