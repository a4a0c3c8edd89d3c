#pragma once

class TFormFullScreenPreview;
class TFormRunSlideShow;
class TFormRunSlideShowPreview;

// The windows the main window feeds. main() makes every window once, in the program's order, and
// hands these references to the main window; they live until the program ends.
struct TWindows {
    TFormFullScreenPreview& FormFullScreenPreview;
    TFormRunSlideShow& FormRunSlideShow;
    TFormRunSlideShowPreview& FormRunSlideShowPreview;
};
