// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/ShowKeys.h"

ShowKeyAction ActionForKey(int key, Qt::KeyboardModifiers modifiers, bool pageStepsOne)
{
    // Digits count only from the keypad (with Num Lock on); without it the keypad sends the
    // arrow and page keys themselves. The keypad's 9 and 3 keep their ten slides: a remote sends
    // the page keys, not those.
    const bool keypad = modifiers & Qt::KeypadModifier;
    const int32_t page = pageStepsOne ? 1 : 10;
    switch (key) {
        case Qt::Key_Escape:
            return {ShowKeyAction::Close};
        case Qt::Key_PageUp:
            return {ShowKeyAction::Step, -page};
        case Qt::Key_PageDown:
            return {ShowKeyAction::Step, page};
        case Qt::Key_Left:
        case Qt::Key_Backspace:
            return {ShowKeyAction::Step, -1};
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Right:
            return {ShowKeyAction::Step, 1};
        case Qt::Key_P:
        case Qt::Key_Pause:
            return {ShowKeyAction::Pause};
        case Qt::Key_B:
        case Qt::Key_Period:
            return {ShowKeyAction::BlankBlack};
        case Qt::Key_W:
            return {ShowKeyAction::BlankWhite};
    }
    if (!keypad) return {};
    switch (key) {
        case Qt::Key_9:
            return {ShowKeyAction::Step, -10};
        case Qt::Key_4:
            return {ShowKeyAction::Step, -1};
        case Qt::Key_6:
            return {ShowKeyAction::Step, 1};
        case Qt::Key_3:
            return {ShowKeyAction::Step, 10};
    }
    return {};
}
