// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// The dialogs the menus open: a slide's properties from the tile menu, the options from View and
// the about box from Help.
#include "app/MainForm.h"

#include "dialogs/AboutForm.h"
#include "dialogs/JPEGImageProperties.h"
#include "dialogs/OptionsCommand.h"
#include "slides/ThumbnailCache.h"

void TFormMain::PopupPropertiesClick()
{
    if (PopupSlide() < 0) return;
    TFormProperties& properties = windows_->FormProperties;
    properties.ImageFileName = SlideModel.PicturePath(PopupComponent);
    properties.AutoRotate = Settings.AutoRotate->Value;
    properties.ReadCameraData = Settings.ReadCameraData->Value;
    properties.ShowModal();
}

void TFormMain::Options1Click()
{
    EditOptions(windows_->FormOptions, Settings);
    // Tiles made from now on follow the setting; those shown keep theirs until the list is read again.
    ThumbnailCache->SetAutoRotate(Settings.AutoRotate->Value);
}

void TFormMain::About1Click()
{
    windows_->AboutBox1.ShowModal();
}
