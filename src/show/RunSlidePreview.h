// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "show/RunSlideShow.h"

// The slide show in an ordinary, resizable window: the same show, a different frame. Pictures are
// fitted to the window's client area.
class TFormRunSlideShowPreview : public TFormRunSlideShow {
    Q_OBJECT
public:
    explicit TFormRunSlideShowPreview(QWidget* parent = nullptr);
};
