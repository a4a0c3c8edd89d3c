#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# The main window tells the X desktop who it is: the program's icon, drawn from its SVG, and the
# window class that the installed desktop entry names (StartupWMClass).
set -u
GLIMORA=$1 BUILD=$2
source "$(dirname "$0")/common.sh"
require_tools xprop

start_app "Slide Sorter" "no window captioned Slide Sorter" "$GLIMORA"
properties=$(xprop -id "$WINDOW" _NET_WM_ICON WM_CLASS)
# An icon that could not be drawn (no SVG plugin, no resource) leaves the property out.
grep -q 'Icon (32 x 32)' <<<"$properties" || { echo "FAIL: the window has no icon"; grep -v $'^\t' <<<"$properties"; exit 1; }
class=$(grep '^WM_CLASS' <<<"$properties")
entry_class=$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../../data/com.orvessa.Glimora.desktop")
[ "$class" = "WM_CLASS(STRING) = \"$entry_class\", \"$entry_class\"" ] ||
  { echo "FAIL: the window's class is $class, the desktop entry expects $entry_class"; exit 1; }
kill $APP_PID
echo "ok: the window has the program's icon and the class its desktop entry names"
