// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <Qt>
#include <cstdint>

// What a key does in a show. The show's own keys step, end it, pause an automatic show or cover
// the screen; every other key does nothing beyond hiding the pointer.
struct ShowKeyAction {
    enum Kind { None, Close, Step, Pause, BlankBlack, BlankWhite };
    Kind kind = None;
    int32_t step = 0;  // Step: +-1 or +-10

    bool operator==(const ShowKeyAction&) const = default;
};

// pageStepsOne: Page Up and Page Down step one slide, as presentation remotes that send them
// expect, instead of ten.
ShowKeyAction ActionForKey(int key, Qt::KeyboardModifiers modifiers, bool pageStepsOne);
