// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/OptionsCommand.h"

#include "dialogs/Options.h"
#include "platform/Executable.h"
#include "settings/Association.h"
#include "settings/Settings.h"

void EditOptions(TFormOptions& form, TSettings& settings)
{
    form.AssociateFileType = association::IsRegistered();
#define GLIMORA_OPTIONS_GIVE(kind, name, fallback, control) form.name = settings.name->Value;
    GLIMORA_SETTINGS(GLIMORA_OPTIONS_GIVE)
#undef GLIMORA_OPTIONS_GIVE
    if (form.ShowModal() != mrOk) return;
#define GLIMORA_OPTIONS_TAKE(kind, name, fallback, control) settings.name->Value = form.name;
    GLIMORA_SETTINGS(GLIMORA_OPTIONS_TAKE)
#undef GLIMORA_OPTIONS_TAKE
    // Written again on every OK, so an association that was damaged or names a moved program is
    // mended by opening the dialog and confirming it.
    if (form.AssociateFileType)
        association::Register(executable::Path());
    else
        association::Unregister();
}
