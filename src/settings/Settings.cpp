// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/Settings.h"

// Expands the settings table to make and free each object, so a new row needs no edit here.
void TSettings::Create()
{
#define GLIMORA_SETTING_CREATE(kind, name, fallback, control) name = std::make_unique<TRegistry##kind>(#name, fallback);
    GLIMORA_SETTINGS(GLIMORA_SETTING_CREATE)
#undef GLIMORA_SETTING_CREATE
}

void TSettings::Free()
{
// The struct's destructor alone would free them in reverse order.
#define GLIMORA_SETTING_FREE(kind, name, fallback, control) name.reset();
    GLIMORA_SETTINGS(GLIMORA_SETTING_FREE)
#undef GLIMORA_SETTING_FREE
}
