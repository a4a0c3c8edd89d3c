// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class TFormOptions;
struct TSettings;

// The main window's "&Options..." command: shows the settings and whether ".glm" files are
// associated in the options dialog, modally, and only when it closes with OK takes the values
// back into the settings (stored at exit) and writes or removes the association, every time.
void EditOptions(TFormOptions& form, TSettings& settings);
