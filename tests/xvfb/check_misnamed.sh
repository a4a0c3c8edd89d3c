#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# A JPEG saved under a PNG's name is read as the JPEG it is: its cache file and its tile in the
# grid hold the whole picture, not a single pixel.
set -u
GLIMORA=$1 BUILD=$2
source "$(dirname "$0")/common.sh"
require_tools convert identify python3

# 240 x 160 of one colour, which no part of the window has: its tile is 88 x 59 of it.
pictures=$WORK/pictures
mkdir -p "$pictures"
convert -size 240x160 xc:'#10e0e0' -quality 95 "JPEG:$pictures/jpeg.png"
list=$WORK/misnamed.glm
printf '%s\r\n' "$pictures/jpeg.png" >"$list"

# picture_box SHOT: "left top right bottom" of the pixels of the picture's colour on the screen;
# fails where there are none.
picture_box() {
  local box
  box=$(colour_boxes "$1" 'abs(r - 0x10) <= 24 and abs(g - 0xe0) <= 24 and abs(b - 0xe0) <= 24')
  [ -n "$box" ] && [ "$box" != none ] && echo "$box"
}

start_app "Slide Sorter - misnamed.glm" "no window captioned with the list" "$GLIMORA" "$list"

# The tile once it is painted at its full size, within 10 s, else the last box seen.
box=none
for _ in $(seq 50); do
  screenshot misnamed-grid
  box=$(picture_box misnamed-grid) || box=none
  if [ "$box" != none ]; then
    read -r left top right bottom <<<"$box"
    [ $((right - left + 1)) -ge 88 ] && [ $((bottom - top + 1)) -ge 59 ] && break
  fi
  sleep 0.2
done
[ "$box" != none ] || { echo "FAIL: the picture's colour is nowhere in the grid"; cat "$WORK/app.log"; exit 1; }
read -r left top right bottom <<<"$box"
size="$((right - left + 1))x$((bottom - top + 1))"
[ "$size" = 88x59 ] || { echo "FAIL: the tile shows the picture as $size, not 88x59 (box $box)"; exit 1; }

cache=$XDG_CACHE_HOME/GLMcache$pictures/jpeg.png.jpg
[ -f "$cache" ] || { echo "FAIL: no cache file at $cache"; exit 1; }
cached=$(identify -format %wx%h "$cache")
[ "$cached" = 88x59 ] || { echo "FAIL: the cache file is $cached, not 88x59"; exit 1; }
echo "ok: a JPEG named .png filled its tile (88x59 at $left,$top) and its cache file ($cached)"
