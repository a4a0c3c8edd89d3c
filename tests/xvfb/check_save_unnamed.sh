#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# Slides added to the empty window have no list file yet: File > Save asks for a name in the real
# Save As dialog and writes the list there, and File > Close then leaves the plain caption.
set -u
GLIMORA=$1 BUILD=$2
source "$(dirname "$0")/common.sh"
require_tools convert

convert -size 200x150 xc:'#ff0000' "$HOME/red.png"
convert -size 200x150 xc:'#0000ff' "$HOME/blue.png"

start_app "Slide Sorter" "no window captioned Slide Sorter" "$GLIMORA"
sleep 0.5
file_menu "$WINDOW" p
wait_for_window "Add pictures" >/dev/null || { echo "FAIL: File > Add pictures did not open a dialog"; exit 1; }
sleep 0.5
xdotool type --delay 20 '"red.png" "blue.png"'
xdotool key Return
wait_for_no_window "Add pictures" || { echo "FAIL: the Add pictures dialog stayed"; exit 1; }
sleep 0.5

file_menu "$WINDOW" s
dialog=$(wait_for_window "Save As") || {
  screenshot save-unnamed-failed
  echo "FAIL: File > Save on slides without a list file opened no Save As dialog"
  xdotool search --onlyvisible --name . getwindowname %@
  exit 1
}
sleep 0.5
screenshot save-unnamed-dialog
# The dialog starts in the home folder, its name field holding untitled.glm: a name typed there
# without an extension is saved as a list.
xdotool key --window "$dialog" ctrl+a
xdotool type --delay 20 'trip'
xdotool key Return
wait_for_no_window "Save As" || { echo "FAIL: the Save As dialog stayed"; exit 1; }
wait_for_window "Slide Sorter - trip.glm" >/dev/null || { echo "FAIL: the caption does not name trip.glm"; exit 1; }
lines=$(tr -d '\r' <"$HOME/trip.glm" | tr '\n' ' ')
[ "$lines" = "$HOME/ red.png blue.png " ] || { echo "FAIL: Save wrote: $lines"; exit 1; }

file_menu "$WINDOW" c
wait_for_no_window "Slide Sorter - trip.glm" || { echo "FAIL: after File > Close the caption still names trip.glm"; exit 1; }
WINDOW=$(wait_for_window "Slide Sorter") || { echo "FAIL: after File > Close the caption is not Slide Sorter"; exit 1; }
screenshot save-unnamed-closed
xdotool key --window "$WINDOW" Escape
wait_for_exit $APP_PID || { echo "FAIL: Escape did not end the program"; exit 1; }
wait $APP_PID || { echo "FAIL: the program ended with an error"; cat "$WORK/app.log"; exit 1; }
APP_PID=
echo "ok: Save on slides without a list file asked for its name in the Save As dialog and wrote trip.glm; Close left the plain caption"
