// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/ScreenCover.h"

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

void PrepareScreenCover(QWidget& window)
{
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    SetBlackBackground(window);
}

void SetBlackBackground(QWidget& window)
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::black);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

QScreen* CoverScreen(QWidget& window, QScreen* screen)
{
    if (!screen) {
        const QWidget* active = QApplication::activeWindow();
        screen = active && active != &window ? active->screen() : window.screen();
    }
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return nullptr;
    // Leave full-screen first: a window manager may otherwise keep the old screen's geometry.
    window.setWindowState(window.windowState() & ~Qt::WindowFullScreen);
    // Screens of one display without Xinerama all start at 0,0: only the screen itself tells them
    // apart, not the geometry.
    window.setScreen(screen);
    window.setGeometry(screen->geometry());
    window.setWindowState(window.windowState() | Qt::WindowFullScreen);
    return screen;
}
