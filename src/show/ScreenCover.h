// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QScreen;
class QWidget;

// Makes a top-level window a frameless, always-on-top window on black. Call once, before the
// window is first shown.
void PrepareScreenCover(QWidget& window);

// Fills the window's background with black.
void SetBlackBackground(QWidget& window);

// Gives the window the whole geometry of a screen and asks for the full-screen state as well. The
// geometry is set directly, so the window covers the screen also where no window manager honours
// full-screen requests. Call just before showing the window. screen: nullptr for the screen of the
// window the user is working in (the active window), else the window's own. Gives the screen
// covered, nullptr when there is none.
QScreen* CoverScreen(QWidget& window, QScreen* screen = nullptr);
