// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ScreenChoice.h"

class QComboBox;
class TForm;

// How the options dialog's list of screens shows the screen chosen for shows and takes the user's
// choice at OK. The list offers the main window's screen and every screen there is now, by its
// place counted from 1, its name and its size; a chosen screen that is absent stays in the list
// as it was kept, so confirming the dialog does not forget it.
void Bind(TForm* form, QComboBox* box, TScreenChoice& field);
void Show(QComboBox* box, const TScreenChoice& choice);
void Take(QComboBox* box, TScreenChoice& field);
