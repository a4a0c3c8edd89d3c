#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# "glimora LIST WORD" fills the screen with the list's first picture, the Right arrow brings the
# second and then a square third centred on black, and Escape ends the program.
set -u
GLIMORA=$1 BUILD=$2
source "$(dirname "$0")/common.sh"
require_tools convert

# Solid pictures in the screen's 4:3 shape, so an enlarged picture covers the whole screen, and a
# square one that leaves black bands at the sides.
pictures=$WORK/pictures
mkdir -p "$pictures"
for colour in red lime; do
  convert -size 64x48 "xc:$colour" "$pictures/$colour.png"
done
convert -size 48x48 xc:blue "$pictures/blue.png"
list=$WORK/show.glm
printf '%s\r\n' "$pictures/red.png" "$pictures/lime.png" "$pictures/blue.png" >"$list"

# pixel_colour NAME X Y: one pixel of a screenshot as "r,g,b".
pixel_colour() {
  convert "$BUILD/screenshots/$1.png" -crop "1x1+$2+$3" -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info:
}

# The mean colour of the whole screen as "r,g,b": a primary colour's exact mean means every pixel.
screen_colour() {
  screenshot "$1"
  convert "$BUILD/screenshots/$1.png" -scale '1x1!' -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info:
}

# wait_for_screen_colour NAME COLOUR: the screen's mean colour once it is COLOUR, within 5 s, else
# the last one seen. The caption names a picture before the picture is painted, so a busy machine
# may still show the one before.
wait_for_screen_colour() {
  local seen
  for _ in $(seq 25); do
    seen=$(screen_colour "$1")
    [ "$seen" = "$2" ] && break
    sleep 0.2
  done
  echo "$seen"
}

# The show's window once its caption names the picture (the caption is a pattern to xdotool).
wait_for_slide() { wait_for_window ".*/$1 - Slideshow preview"; }

# Any second word starts the show, also one that Qt itself would take as its own option.
start_app ".*/red.png - Slideshow preview" "the show did not bring up the first picture" "$GLIMORA" "$list" -reverse
colour=$(wait_for_screen_colour show-first 255,0,0)
[ "$colour" = "255,0,0" ] || { echo "FAIL: screen is $colour, not filled with the first picture's red"; exit 1; }

xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
xdotool key --window "$WINDOW" Right
wait_for_slide lime.png >/dev/null || { echo "FAIL: Right did not bring the second picture"; exit 1; }
colour=$(wait_for_screen_colour show-second 0,255,0)
[ "$colour" = "0,255,0" ] || { echo "FAIL: screen is $colour, not filled with the second picture's green"; exit 1; }

xdotool key --window "$WINDOW" Right
wait_for_slide blue.png >/dev/null || { echo "FAIL: Right did not bring the third picture"; exit 1; }
for _ in $(seq 25); do
  screenshot show-third
  [ "$(pixel_colour show-third 512 384)" = "0,0,255" ] && break
  sleep 0.2
done
# 48 x 48 enlarged to 768 x 768 in the middle of 1024 x 768: black from x 0 to 127 and 896 to 1023.
for spot in "0 0 0,0,0" "127 767 0,0,0" "128 0 0,0,255" "512 384 0,0,255" "895 767 0,0,255" "896 384 0,0,0" "1023 767 0,0,0"; do
  set -- $spot
  colour=$(pixel_colour show-third "$1" "$2")
  [ "$colour" = "$3" ] || { echo "FAIL: the square picture is not centred on black: $colour at $1,$2, not $3"; exit 1; }
done

xdotool key --window "$WINDOW" Escape 2>/dev/null
wait_for_exit $APP_PID || { echo "FAIL: Escape did not end the program"; exit 1; }
wait $APP_PID || { echo "FAIL: the program ended with an error"; cat "$WORK/app.log"; exit 1; }
echo "ok: the show covered the screen with the first picture, Right showed the second and a square third centred on black, Escape ended it"
