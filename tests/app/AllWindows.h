// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/Windows.h"
#include "dialogs/AboutForm.h"
#include "dialogs/JPEGImageProperties.h"
#include "dialogs/Options.h"
#include "show/DeleteOriginal.h"
#include "show/FullScreen.h"
#include "show/RunSlidePreview.h"
#include "show/RunSlideShow.h"
#include "show/TestCard.h"

// Every window the main window feeds, made in the program's order, for handing in with UseWindows.
struct AllWindows {
    TFormTestcard testcard;
    TFormFullScreenPreview fullScreen;
    TAboutBox1 about;
    TFormOptions options;
    TFormDeleteOriginal deleteOriginal;
    TFormProperties properties;
    TFormRunSlideShow show;
    TFormRunSlideShowPreview preview;

    operator TWindows() { return {testcard, fullScreen, about, options, deleteOriginal, properties, show, preview}; }
};
