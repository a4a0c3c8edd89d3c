#pragma once

#include "settings/RegistryVariables.h"

#include <memory>

// The eight settings the program keeps, each written once here: the kind of its stored object,
// its name (the member's name and the stored value's name) and its default.
#define GLIMORA_SETTINGS(SETTING)                 \
    SETTING(Boolean, KeepImageSize, false)        \
    SETTING(Boolean, ResampleImages, false)       \
    SETTING(Boolean, AutoShowEnable, false)       \
    SETTING(Integer, AutoShowInterval, 10)        \
    SETTING(Boolean, AutoShowContinuous, false)   \
    SETTING(Boolean, AutoShowRandomOrder, false)  \
    SETTING(Boolean, AnnotatePreview, true)       \
    SETTING(Boolean, AnnotateSlideshow, false)

// The settings of a running program, owned by the main window. Each object reads its stored value
// when made and writes it back when freed; in between the values live in memory only.
struct TSettings {
#define GLIMORA_SETTING_MEMBER(kind, name, fallback) std::unique_ptr<TRegistry##kind> name;
    GLIMORA_SETTINGS(GLIMORA_SETTING_MEMBER)
#undef GLIMORA_SETTING_MEMBER

    // Makes every setting, in the table's order.
    void Create();
    // Frees every setting in the order they were made; each writes its value as it goes.
    void Free();
};
