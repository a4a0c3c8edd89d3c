// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What Qt gives screen readers, mended where it falls short for our windows. Once installed
// (TApplication does it):
// - Our windows are plain widgets, not QDialogs, so a screen reader would take a dialog of ours
//   for an ordinary window: every TForm made as a dialog (window type Qt::Dialog) is seen with the
//   dialog role.
// - Qt leaves popups out of the application's children, so a context menu (a popup whose parent
//   is the application, unlike a menu bar's menus, which hang under their items) is found only
//   through the events it sends as it opens. An open one is listed among the application's
//   windows, with its items, so a walk of the tree finds it however it was opened.
void InstallAccessibleRoles();
