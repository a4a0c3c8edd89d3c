#pragma once

class TFormFullScreenPreview;
class TFormMain;
class TFormRunSlideShow;
class TFormRunSlideShowPreview;

// The program's windows, made once at start in this order and kept until exit. The main window
// hands each one its inputs through these references before showing it.
struct TForms {
    TFormMain* FormMain = nullptr;
    TFormFullScreenPreview* FormFullScreenPreview = nullptr;
    TFormRunSlideShow* FormRunSlideShow = nullptr;
    TFormRunSlideShowPreview* FormRunSlideShowPreview = nullptr;
};

extern TForms Forms;
