#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# On a screen of pixel ratio 2 (QT_SCALE_FACTOR=2 on a 1024 x 768 screen: 512 x 384 logical pixels)
# the show paints a picture of the screen's own size pixel for pixel: its one-pixel lines stay one
# pixel wide instead of being fitted to the logical size and doubled.
set -u
GLIMORA=$1 BUILD=$2
source "$(dirname "$0")/common.sh"
require_tools convert compare

# One-pixel lines both ways: white, red, green and black pixels in 2 x 2 tiles.
pictures=$WORK/pictures
mkdir -p "$pictures"
convert -size 2x2 xc:black -fill white -draw 'point 0,0' -fill red -draw 'point 1,0' -fill lime -draw 'point 0,1' \
  -write mpr:tile +delete -size 1024x768 tile:mpr:tile "PNG24:$pictures/lines.png"
list=$WORK/lines.glm
printf '%s\r\n' "$pictures/lines.png" >"$list"

start_app ".*/lines.png - Slideshow preview" "the show did not bring up the picture" env QT_SCALE_FACTOR=2 "$GLIMORA" "$list" show
# The caption names the picture before it is painted: look again until it is on the screen.
for _ in $(seq 25); do
  screenshot scale2-lines
  differing=$(compare -metric AE "$BUILD/screenshots/scale2-lines.png" "$pictures/lines.png" null: 2>&1)
  [ "$differing" = 0 ] && break
  sleep 0.2
done
[ "$differing" = 0 ] || { echo "FAIL: $differing screen pixels differ from the picture's own (see screenshots/scale2-lines.png)"; exit 1; }

xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
xdotool key --window "$WINDOW" Escape 2>/dev/null
wait_for_exit $APP_PID || { echo "FAIL: Escape did not end the program"; exit 1; }
wait $APP_PID || { echo "FAIL: the program ended with an error"; cat "$WORK/app.log"; exit 1; }
echo "ok: at scale 2 the show painted the screen-sized picture pixel for pixel"
