// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/About.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* TextLabel(const QString& text)
{
    auto* label = new QLabel(text);
    // The texts come from the executable's version information: data, never markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : TForm(parent),
      Panel1(new QFrame),
      ProgramIcon(new QLabel),
      ProductName(TextLabel("Product Name")),
      Version(TextLabel("Version")),
      Copyright(TextLabel("Copyright")),
      Licence(TextLabel("Licence")),
      Comments(TextLabel("Comments")),
      OKButton(new QPushButton("OK"))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle("About");
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    Panel1->setMinimumSize(281, 161);
    ProgramIcon->setFixedSize(65, 57);
    ProgramIcon->setScaledContents(true);
    Licence->setWordWrap(true);
    Comments->setWordWrap(true);

    auto* panel = new QGridLayout(Panel1);
    panel->setContentsMargins(8, 8, 8, 8);
    panel->setHorizontalSpacing(15);
    panel->addWidget(ProgramIcon, 0, 0, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    panel->addWidget(ProductName, 0, 1);
    panel->addWidget(Version, 1, 1);
    panel->addWidget(Copyright, 2, 0, 1, 2);
    panel->addWidget(Licence, 3, 0, 1, 2);
    panel->addWidget(Comments, 4, 0, 1, 2);
    panel->setRowStretch(5, 1);
    panel->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Panel1, 1);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    OKButton->setMinimumSize(75, 25);
    SetDefaultButton(OKButton);
    SetButtonResult(OKButton, mrOk);
}

void TAboutBox::FormShow()
{
    adjustSize();
    CentreOnDesktop();
}
