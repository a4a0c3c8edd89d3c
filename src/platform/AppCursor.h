// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// The application-wide cursor: one pointer shape shown over every window of the program, whatever
// each window would show itself. Values are those the windows store and restore.
enum TCursor : int16_t { crDefault = 0, crNone = -1, crHandPoint = -21 };

// The cursor set last (crDefault when none is set).
TCursor ApplicationCursor();
// crNone hides the pointer, crHandPoint shows the pointing hand, crDefault lets each window show
// its own pointer again.
void SetApplicationCursor(TCursor cursor);

// While one lives, the application-wide cursor gives way to each window's own pointer, so a box
// that comes up over a show can be answered with the mouse. A cursor set meanwhile (the show's
// timer hiding the pointer, say) is shown once the last of them is gone.
class TNormalPointer {
public:
    TNormalPointer();
    ~TNormalPointer();
    TNormalPointer(const TNormalPointer&) = delete;
    TNormalPointer& operator=(const TNormalPointer&) = delete;
};
