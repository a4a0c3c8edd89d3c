// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Form.h"

class QFrame;
class QLabel;
class QPushButton;

// A plain about dialog: the program's icon, name, version, copyright, licence and comments in a
// bevelled panel, and an OK button. It shows the texts it was designed with; TAboutBox1 fills them in.
class TAboutBox : public TForm {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Licence;
    QLabel* Comments;
    QPushButton* OKButton;

    void FormShow() override;
};
