#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# A list of 100,000 slides opens in the real window, which scrolls to its end; the last slide
# dragged to the top of the grid (scrolling there as the drag waits at the edge) becomes the
# first, and Close empties the grid. Then a long open stopped by Escape ends the program at once.
set -u
GLIMORA=$1 BUILD=$2
source "$(dirname "$0")/common.sh"
require_tools python3 convert taskset

# A list of 100,000 slides: a small grey picture 99,999 times, then a red one.
PYTHONDONTWRITEBYTECODE=1 PYTHONPATH="$(dirname "$0")" python3 - "$WORK/pictures" <<'PY'
import os, sys
from plain_png import png
folder = sys.argv[1]
os.makedirs(folder)
open(folder + "/grey.png", "wb").write(png((128, 128, 128), 8, 6))
open(folder + "/red.png", "wb").write(png((220, 0, 0), 8, 6))
lines = [folder + "/"] + ["grey.png"] * 99999 + ["red.png"]
open(folder + "/../long.glm", "w", newline="").write("".join(l + "\r\n" for l in lines))
# Large pictures, under names of their own, take a while to open on one core.
open(folder + "/big0000.png", "wb").write(png((0, 80, 160), 2400, 1800))
for i in range(1, 2000):
    os.link(folder + "/big0000.png", "%s/big%04d.png" % (folder, i))
lines = [folder + "/"] + ["big%04d.png" % i for i in range(2000)]
open(folder + "/../slow.glm", "w", newline="").write("".join(l + "\r\n" for l in lines))
PY
LIST=$WORK/long.glm

# red_tiles SHOT: the grid places (column,row of the window's 100-pixel cells below the grid's top)
# whose middle shows the red picture.
red_tiles() {
  convert "$1" -crop "${WIDTH}x${HEIGHT}+$X+$Y" -depth 8 rgb:- | python3 -c '
import sys
width, height = int(sys.argv[1]), int(sys.argv[2])
data = sys.stdin.buffer.read()
for y in range(0, height - 60, 4):
    for x in range(50, width - 20, 100):
        i = (y * width + x) * 3
        r, g, b = data[i:i + 3]
        if r > 180 and g < 60 and b < 60:
            print(x, y)
            sys.exit(0)' "$WIDTH" "$HEIGHT"
}

start_app "Slide Sorter - long.glm" "no window captioned with the list" "$GLIMORA" "$LIST"
xdotool windowmove --sync "$WINDOW" 0 0 2>/dev/null || xdotool windowmove "$WINDOW" 0 0
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"  # X, Y, WIDTH, HEIGHT of the window

# The open is done once the last slide's tile can be reached: End (with the grid focused by a
# click on its first tile) scrolls to it.
found=""
for _ in $(seq 120); do
  xdotool mousemove $((X + 50)) $((Y + 60)) click 1
  xdotool key --window "$WINDOW" End
  sleep 0.5
  screenshot sorter-long-end
  found=$(red_tiles "$BUILD/screenshots/sorter-long-end.png") && [ -n "$found" ] && break
done
[ -n "$found" ] || { echo "FAIL: the last of 100,000 slides never came into view"; exit 1; }
read -r rx ry <<<"$found"

# Dragged from the end to the top edge of the grid, held there while the grid scrolls up, then
# dropped on the left half of the first tile.
xdotool mousemove $((X + rx)) $((Y + ry)) mousedown 1
for step in 10 30 60 120 200; do xdotool mousemove $((X + rx)) $((Y + ry - step)); sleep 0.05; done
xdotool mousemove $((X + 20)) $((Y + 40))
sleep 0.1
xdotool mousemove $((X + 20)) $((Y + 35))
sleep 5
xdotool mousemove $((X + 20)) $((Y + 80))
sleep 0.3
xdotool mousemove $((X + 22)) $((Y + 92))
sleep 0.3
xdotool mouseup 1
moved=""
for _ in $(seq 20); do
  sleep 0.25
  screenshot sorter-long-moved
  moved=$(red_tiles "$BUILD/screenshots/sorter-long-moved.png")
  [ -n "$moved" ] && [ "${moved% *}" = 50 ] && [ "${moved#* }" -lt 150 ] && break
  moved=""
done
[ -n "$moved" ] || { echo "FAIL: the last slide did not come first"; exit 1; }

# File > Close, and No to the save question: the grid empties at once.
xdotool key --window "$WINDOW" alt+f
sleep 0.3
xdotool key c
sleep 0.5
xdotool key n
emptied=no
for _ in $(seq 20); do
  sleep 0.1
  screenshot sorter-long-closed
  [ -z "$(red_tiles "$BUILD/screenshots/sorter-long-closed.png")" ] && { emptied=yes; break; }
done
[ $emptied = yes ] || { echo "FAIL: Close left the grid showing"; exit 1; }
xdotool key --window "$WINDOW" Escape
wait_for_exit $APP_PID || { echo "FAIL: the program did not end after Escape"; exit 1; }

# Two thousand large pictures on one core take many seconds to open (a fast machine makes about a
# hundred a second), far longer than a key takes to arrive: Escape once the first thumbnails are
# made stops the open and ends the program at once.
start_app "Slide Sorter - slow.glm" "no window for the second open" taskset -c 0 "$GLIMORA" "$WORK/slow.glm"
made() { ls "$XDG_CACHE_HOME/GLMcache$WORK/pictures" 2>/dev/null | grep -c '^big'; }
some_made() { [ "$(made)" -gt 0 ]; }
wait_until 10 some_made || { echo "FAIL: the second open made no thumbnail in 10 s"; exit 1; }
xdotool key --window "$WINDOW" Escape
wait_until 2 not running $APP_PID || { echo "FAIL: the program still runs 2 s after Escape stopped its open"; exit 1; }
[ "$(made)" -lt 2000 ] || { echo "FAIL: the open of 2,000 pictures had ended before Escape"; exit 1; }
echo "ok: 100,000 slides opened, scrolled to the end, the last dragged to the front, closed; an open stopped by Escape ended the program"
