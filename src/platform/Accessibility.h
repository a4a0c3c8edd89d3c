// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Our windows are plain widgets, not QDialogs, so a screen reader would take a dialog of ours for
// an ordinary window. Once installed (TApplication does it), every TForm made as a dialog
// (window type Qt::Dialog) is seen with the dialog role.
void InstallAccessibleRoles();
