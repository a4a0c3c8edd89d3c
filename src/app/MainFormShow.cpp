// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// The commands that put pictures on the screen: one picture full screen, the slide show or its
// windowed preview from a tile or from the start, and the test card on the show's screen.
#include "app/MainForm.h"

#include "show/FullScreen.h"
#include "show/RunSlidePreview.h"
#include "show/RunSlideShow.h"
#include "show/TestCard.h"

void TFormMain::PopupFullScreenClick()
{
    const int index = PopupSlide();
    if (index < 0) return;
    TFormFullScreenPreview& view = windows_->FormFullScreenPreview;
    view.SlideEntry = SlideList.Strings(index);
    view.Enlarge = !Settings.KeepImageSize->Value;
    view.ShowScreen = Settings.ShowScreen->Value;
    view.AutoRotate = Settings.AutoRotate->Value;
    view.ReadCameraData = Settings.ReadCameraData->Value;
    view.show();
}

void TFormMain::PopupGlimoraClick()
{
    StartShowFromTile(true);
}

void TFormMain::PopupPreviewGlimoraClick()
{
    StartShowFromTile(false);
}

// The show reads the list from its file, so changes are written first, without a question. A save
// that fails reports its error and no show starts; so does a save whose name the user did not give.
void TFormMain::StartShowFromTile(bool fullScreen)
{
    if (PopupSlide() < 0) return;
    if (ListChanged) Save1Click();
    if (ListChanged) return;
    StartShow(SlideListFileName, fullScreen, PopupComponent.row(),
              fullScreen ? Settings.AnnotateSlideshow->Value : Settings.AnnotatePreview->Value);
}

// From the start: the user decides about unsaved changes; with No the show reads the file as it
// was last written.
void TFormMain::FullScreenGlimora1Click()
{
    bool ignored = true;
    FormCloseQuery(ignored);
    StartShow(SlideListFileName, true, 0, Settings.AnnotateSlideshow->Value);
}

void TFormMain::Preview1Click()
{
    bool ignored = true;
    FormCloseQuery(ignored);
    StartShow(SlideListFileName, false, 0, Settings.AnnotatePreview->Value);
}

void TFormMain::StartShow(const std::string& listFile, bool fullScreen, int startIndex, bool annotate)
{
    TFormRunSlideShow& show = fullScreen ? windows_->FormRunSlideShow : windows_->FormRunSlideShowPreview;
    SetShowInputs(show, listFile, startIndex, annotate);
    show.HighQuality = fullScreen && Settings.ResampleImages->Value;
    if (fullScreen) {
        show.show();
        // Keys go to the show at once, also where the window manager would keep focus here.
        show.raise();
        show.activateWindow();
    } else {
        show.ShowModal();
    }
}

void TFormMain::StartCommandLineShow()
{
    const TShowOptions& options = CommandLineShow;
    TFormRunSlideShow& show = windows_->FormRunSlideShow;
    SetShowInputs(show, SlideListFileName, options.start.value_or(0), options.annotate.value_or(false));
    // Resampling is not handed over from the settings here: the show keeps its initial setting,
    // off, unless the command line asks for it.
    if (options.resample) show.HighQuality = true;
    // An interval, a loop or a random order is asked of a show that advances by itself.
    if (options.interval || options.loop.value_or(false) || options.random.value_or(false)) show.AutoAdvance = true;
    if (options.interval) show.AdvanceSeconds = *options.interval;
    if (options.loop) show.LoopShow = *options.loop;
    if (options.random) show.RandomOrder = *options.random;
    if (options.screen) show.ShowScreen = *options.screen;
    show.ShowModal();
}

// The inputs every show gets, read from the settings at the moment of the call.
void TFormMain::SetShowInputs(TFormRunSlideShow& show, const std::string& listFile, int startIndex, bool annotate) const
{
    show.SlideListFileName = listFile;
    show.StartIndex = startIndex;
    show.Annotate = annotate;
    show.Enlarge = !Settings.KeepImageSize->Value;
    show.AutoAdvance = Settings.AutoShowEnable->Value;
    show.AdvanceSeconds = Settings.AutoShowInterval->Value;
    show.RandomOrder = Settings.AutoShowRandomOrder->Value;
    show.LoopShow = Settings.AutoShowContinuous->Value;
    show.PageKeysStepOne = Settings.PageKeysStepOne->Value;
    show.FadeMilliseconds = Settings.FadeMilliseconds->Value;
    show.ShowScreen = Settings.ShowScreen->Value;
    show.PresenterView = Settings.PresenterView->Value;
    show.AutoRotate = Settings.AutoRotate->Value;
    show.ReadCameraData = Settings.ReadCameraData->Value;
}

void TFormMain::TestcardClick()
{
    TFormTestcard& card = windows_->FormTestcard;
    card.ShowScreen = Settings.ShowScreen->Value;
    card.show();
    // Keys go to the card at once, as it is closed by typing.
    card.raise();
    card.activateWindow();
}
