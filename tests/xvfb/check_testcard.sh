#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# The test card fills a 1280 x 800 screen with the pattern its arithmetic gives, pixel for pixel;
# a right click and keys that type nothing leave it up, a left click closes it.
set -u
BUILD=$2
export XVFB_SCREEN=1280x800x24
source "$(dirname "$0")/common.sh"
require_tools convert
CHECK=$BUILD/bin/glimora-window-check

start_app Testcard "no window captioned Testcard" "$CHECK" testcard
# The caption comes before the first paint: look again until the pattern is on the screen.
matched=no
for _ in $(seq 25); do
  screenshot testcard
  faults=$("$CHECK" compare "$BUILD/screenshots/testcard.png" 2>&1) && { matched=yes; break; }
  sleep 0.2
done
[ $matched = yes ] || { echo "FAIL: the screen differs from the pattern:"; echo "$faults"; exit 1; }

xdotool mousemove --sync 200 100 click 3
xdotool key --window "$WINDOW" Down F1 shift
sleep 0.5
kill -0 $APP_PID 2>/dev/null || { echo "FAIL: a right click or a key that types nothing closed the test card"; exit 1; }
xdotool click 1
wait_for_exit $APP_PID || { echo "FAIL: a left click did not close the test card"; exit 1; }
wait $APP_PID || { echo "FAIL: the test card ended with an error"; cat "$WORK/app.log"; exit 1; }
echo "ok: the test card covered the 1280 x 800 screen pixel for pixel, stayed up for a right click and Down, F1, Shift, and a left click closed it"
