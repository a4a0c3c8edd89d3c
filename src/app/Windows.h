// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class TAboutBox1;
class TFormDeleteOriginal;
class TFormFullScreenPreview;
class TFormOptions;
class TFormProperties;
class TFormRunSlideShow;
class TFormRunSlideShowPreview;
class TFormTestcard;

// The windows the main window feeds. main() makes every window once, in the program's order, and
// hands these references to the main window; they live until the program ends.
struct TWindows {
    TFormTestcard& FormTestcard;
    TFormFullScreenPreview& FormFullScreenPreview;
    TAboutBox1& AboutBox1;
    TFormOptions& FormOptions;
    TFormDeleteOriginal& FormDeleteOriginal;
    TFormProperties& FormProperties;
    TFormRunSlideShow& FormRunSlideShow;
    TFormRunSlideShowPreview& FormRunSlideShowPreview;
};
