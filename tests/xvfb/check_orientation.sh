#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# A portrait photograph stored sideways with EXIF Orientation 6, as phones write them, stands
# upright in the grid's tile and in the full-screen show.
set -u
GLIMORA=$1 BUILD=$2
source "$(dirname "$0")/common.sh"
require_tools convert exiftool python3

# Upright the picture is 48 x 64, red above blue; stored a quarter turn back (red on the left) and
# tagged to be turned clockwise.
pictures=$WORK/pictures
mkdir -p "$pictures"
convert -size 48x32 xc:red -size 48x32 xc:blue -append -rotate -90 -quality 100 "$pictures/portrait.jpg"
exiftool -q -overwrite_original -Orientation#=6 "$pictures/portrait.jpg"
list=$WORK/portrait.glm
printf '%s\r\n' "$pictures/portrait.jpg" >"$list"

# red_and_blue SHOT: the boxes the red and the blue pixels of the screenshot cover, as
# "left top right bottom" each, then whether red stands above blue in a box taller than wide.
red_and_blue() {
  local red blue
  { read -r red; read -r blue; } < <(colour_boxes "$1" 'r > 200 and g < 60 and b < 60' 'b > 200 and r < 60 and g < 60')
  if [ "${red:-none}" = none ] || [ "${blue:-none}" = none ]; then echo "missing red $red, blue $blue"; return 1; fi
  local rl rt rr rb bl bt br bb
  read -r rl rt rr rb <<<"$red"
  read -r bl bt br bb <<<"$blue"
  local left=$((rl < bl ? rl : bl)) right=$((rr > br ? rr : br)) apart=$((rl > bl ? rl - bl : bl - rl))
  local shown="[$rl, $rt, $rr, $rb] [$bl, $bt, $br, $bb]"
  if [ "$rb" -lt "$bt" ] && [ "$apart" -le 1 ] && [ $((bb - rt)) -gt $((right - left)) ]; then
    echo "upright $shown"
  else
    echo "sideways $shown"
    return 1
  fi
}

# wait_upright SHOT: red_and_blue's answer once the picture stands upright, within 10 s, else the last.
wait_upright() {
  local seen
  for _ in $(seq 50); do
    screenshot "$1"
    seen=$(red_and_blue "$1") && break
    sleep 0.2
  done
  echo "$seen"
}

start_app "Slide Sorter - portrait.glm" "no window captioned with the list" "$GLIMORA" "$list"
seen=$(wait_upright orientation-grid)
[ "${seen%% *}" = upright ] || { echo "FAIL: the tile does not stand upright: $seen"; exit 1; }
kill $APP_PID; wait $APP_PID 2>/dev/null; APP_PID=

# The show: 48 x 64 enlarged to 576 x 768 in the middle of 1024 x 768, red above blue.
start_app ".*/portrait.jpg - Slideshow preview" "the show did not come up" "$GLIMORA" "$list" show
seen=$(wait_upright orientation-show)
[ "${seen%% *}" = upright ] || { echo "FAIL: the show does not stand the picture upright: $seen"; exit 1; }
case "$seen" in
  "upright [224, 0, 799, 383] [224, 384, 799, 767]") ;;
  *) echo "FAIL: the upright picture is not fitted to the screen's height and centred: $seen"; exit 1 ;;
esac
echo "ok: a photo stored sideways with orientation 6 stood upright in its tile and filled the show's height, centred"
