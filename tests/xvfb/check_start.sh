#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# The program starts without a list in a real window captioned "Slide Sorter", and Escape ends it
# with its eight settings written.
set -u
GLIMORA=$1 BUILD=$2
source "$(dirname "$0")/common.sh"

start_app "Slide Sorter" "no window captioned Slide Sorter" "$GLIMORA"
sleep 0.5
screenshot start
xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
xdotool key --window "$WINDOW" Escape
wait_for_exit $APP_PID || { echo "FAIL: Escape did not end the program"; exit 1; }
wait $APP_PID || { echo "FAIL: the program ended with an error"; cat "$WORK/app.log"; exit 1; }

settings="$XDG_CONFIG_HOME/Orvessa/$(basename "$GLIMORA").conf"
[ -f "$settings" ] || { echo "FAIL: no settings written at $settings"; exit 1; }
count=$(grep -c -E '^(KeepImageSize|ResampleImages|AutoShowEnable|AutoShowInterval|AutoShowContinuous|AutoShowRandomOrder|AnnotatePreview|AnnotateSlideshow)=[0-9]+$' "$settings")
[ "$count" = 8 ] || { echo "FAIL: expected 8 settings, found $count"; cat "$settings"; exit 1; }
grep -q '^AutoShowInterval=10$' "$settings" || { echo "FAIL: default interval not written"; exit 1; }
echo "ok: started, captioned Slide Sorter, ended by Escape, 8 settings written"
