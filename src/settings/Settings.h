// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "settings/RegistryVariables.h"

#include <memory>

// The seconds a show may stay on a slide before it advances by itself.
constexpr int ShortestAutoShowInterval = 3;
constexpr int LongestAutoShowInterval = 99;

// The settings the program keeps, each written once here: the kind of its stored object, its name
// (the member's name and the stored value's name), its default, and the control of the options
// dialog that edits it. The first eight are the program's first ones; then the "Pictures" page's,
// then the "Presenting" page's, each of those off by default so that a show stays as it was.
#define GLIMORA_SETTINGS(SETTING)                                         \
    SETTING(Boolean, KeepImageSize, false, CheckBoxKeepSmallImages)       \
    SETTING(Boolean, ResampleImages, false, CheckBoxResample)             \
    SETTING(Boolean, AutoShowEnable, false, CheckBoxAutoShow)             \
    SETTING(Integer, AutoShowInterval, 10, SpinEditAutoTimerInterval)     \
    SETTING(Boolean, AutoShowContinuous, false, CheckBoxLoopShow)         \
    SETTING(Boolean, AutoShowRandomOrder, false, CheckBoxRandomOrder)     \
    SETTING(Boolean, AnnotatePreview, true, CheckBoxAnnotatePreview)      \
    SETTING(Boolean, AnnotateSlideshow, false, CheckBoxAnnotateGlimora)   \
    SETTING(Boolean, AutoRotate, true, CheckBoxAutoRotate)                \
    SETTING(Boolean, ReadCameraData, true, CheckBoxReadCameraData)        \
    SETTING(Boolean, FolderAllPictures, false, CheckBoxFolderAllPictures) \
    SETTING(Screen, ShowScreen, TScreenChoice{}, ComboBoxShowScreen)      \
    SETTING(Boolean, PresenterView, false, CheckBoxPresenterView)         \
    SETTING(Boolean, PageKeysStepOne, false, CheckBoxPageKeysStepOne)     \
    SETTING(Integer, FadeMilliseconds, 0, SpinEditFadeMilliseconds)

// The settings of a running program, owned by the main window. Each object reads its stored value
// when made and writes it back when freed, unless this copy left it as it was and another copy
// stored a value since; in between the values live in memory only.
struct TSettings {
#define GLIMORA_SETTING_MEMBER(kind, name, fallback, control) std::unique_ptr<TRegistry##kind> name;
    GLIMORA_SETTINGS(GLIMORA_SETTING_MEMBER)
#undef GLIMORA_SETTING_MEMBER

    // Makes every setting, in the table's order.
    void Create();
    // Frees every setting in the order they were made; each stores its value as it goes.
    void Free();
};
