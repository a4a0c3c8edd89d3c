// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <vector>

class QScreen;

// The screen a show is to cover: the main window's (nothing chosen), or a screen by its name and
// its place in the screen list. Screens often share a name (every screen of an X display without
// Xinerama is called "screen"), and places change as screens come and go, so both are kept.
struct TScreenChoice {
    QString name;    // empty: by place alone, or nothing chosen when place is -1 too
    int place = -1;  // 0-based place in the screen list; -1 for none

    bool Chosen() const { return !name.isEmpty() || place >= 0; }
    bool operator==(const TScreenChoice&) const = default;

    // As stored: "" for nothing chosen, else the place counted from 1, ":" and the name.
    QString ToText() const;
    // Nothing chosen for a text that is not of that form.
    static TScreenChoice FromText(const QString& text);
};

// The place of the chosen screen in a list of screen names, or -1 for the main window's screen.
// A name picks the screen of that name; where several have it, the one at the kept place, else the
// nearest to it. A place alone picks the screen there. A screen that is absent gives -1.
int ChooseScreen(const std::vector<QString>& names, const TScreenChoice& choice);

// The names of the screens the application has now, in their order.
std::vector<QString> ScreenNames();
// The chosen screen among the application's screens; nullptr for the main window's screen.
QScreen* ChosenScreen(const TScreenChoice& choice);
