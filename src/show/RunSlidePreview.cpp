// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/RunSlidePreview.h"

TFormRunSlideShowPreview::TFormRunSlideShowPreview(QWidget* parent) : TFormRunSlideShow(Frame::Window, parent)
{
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Glimora Preview"));
    // The client area of a 488 x 387 window with a usual frame and title bar.
    resize(480, 360);
    CentreOnDesktop();
}
