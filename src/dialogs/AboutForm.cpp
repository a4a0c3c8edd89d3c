// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/AboutForm.h"

#include <QApplication>
#include <QLabel>

TAboutBox1::TAboutBox1(const std::string& versionFile, QWidget* parent) : TAboutBox(parent), VerInfo(versionFile)
{
    ProgramIcon->setFixedSize(32, 32);
    Comments->setFixedWidth(257);
    Comments->setMinimumHeight(37);
    Licence->setFixedWidth(257);
    // The labels linked to the version information get their texts as the box is made.
    ProductName->setText(VerInfo.ProductName());
    Version->setText(VerInfo.FileVersion());
    Copyright->setText(VerInfo.LegalCopyright());
    Licence->setText(VerInfo.License());
    FormCreate();
}

void TAboutBox1::FormCreate()
{
    setWindowTitle("About " + VerInfo.ProductName());
    Comments->setText(VerInfo.Comments());
    ProgramIcon->setPixmap(QApplication::windowIcon().pixmap(QSize(32, 32), devicePixelRatioF()));
}
