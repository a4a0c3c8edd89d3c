#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# A list of 40 pictures opens in the real window with its progress in the status bar, the grid
# shows tiles 0 to 39 in rows of six, a drag with the mouse moves a slide, Ctrl+Z takes the move
# back and Ctrl+Y makes it again, and File > Save writes the new order.
set -u
GLIMORA=$1 BUILD=$2
source "$(dirname "$0")/common.sh"
require_tools python3 convert taskset

# Forty large pictures, one plain colour each, so a tile tells by its colour which slide it shows.
# Large PNGs on one core take long enough to watch the progress.
PYTHONDONTWRITEBYTECODE=1 PYTHONPATH="$(dirname "$0")" python3 - "$WORK/pictures" <<'PY'
import os, sys
from plain_png import png
folder = sys.argv[1]
os.makedirs(folder)
lines = ["%s/" % folder]
for i in range(40):
    colour = (i * 53 % 256, (i * 97 + 40) % 256, (i * 29 + 80) % 256)
    open("%s/p%02d.png" % (folder, i), "wb").write(png(colour, 2400, 1800))
    lines.append("p%02d.png" % i)
open(folder + "/../check.glm", "w", newline="").write("".join(l + "\r\n" for l in lines))
PY
LIST=$WORK/check.glm

start_app "Slide Sorter - check.glm" "no window captioned with the list" taskset -c 0 "$GLIMORA" "$LIST"
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"  # X, Y, WIDTH, HEIGHT of the window

# status_bar_has_progress SHOT: the highlight of a progress bar stands in the status bar.
status_bar_has_progress() {
  convert "$1" -crop "$((WIDTH - 110))x14+$((X + 105))+$((Y + HEIGHT - 18))" -depth 8 rgb:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
blue = sum(1 for i in range(0, len(data), 3) if data[i + 2] > data[i] + 60 and data[i + 2] > 120)
sys.exit(0 if blue > 50 else 1)'
}
# all_made: true once every picture has its thumbnail in the cache.
all_made() { [ "$(ls "$XDG_CACHE_HOME"/GLMcache"$WORK"/pictures 2>/dev/null | wc -l)" = 40 ]; }
# The program is held still for each look, so what the screen shows is what it last painted.
progress=no
for _ in $(seq 300); do
  kill -STOP $APP_PID
  # Looked up each time: the window may still be settling into its place on the screen.
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
  screenshot sorter-progress
  status_bar_has_progress "$BUILD/screenshots/sorter-progress.png" && progress=yes
  kill -CONT $APP_PID
  [ $progress = yes ] && break
  # The thumbnails are made ahead of the tiles: a few more looks once they are all there.
  all_made && late=$((${late:-0} + 1))
  [ "${late:-0}" -gt 10 ] && break
  sleep 0.02
done
[ $progress = yes ] || { echo "FAIL: no progress bar seen in the status bar while the list opened"; exit 1; }
wait_until 30 all_made
# At the top of the screen and tall enough for all seven rows.
xdotool windowmove --sync "$WINDOW" 0 0 2>/dev/null || xdotool windowmove "$WINDOW" 0 0
xdotool windowsize --sync "$WINDOW" 626 750 2>/dev/null || xdotool windowsize "$WINDOW" 626 750
sleep 1
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"

# grid_top SHOT: the top of the grid in the window, the first row below the menu bar that shows
# slide 0's colour, less the thumbnail's offset in its tile.
grid_top() {
  convert "$1" -crop "1x${HEIGHT}+$((X + 50))+$Y" -depth 8 rgb:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
rows = [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]
print(next(y for y, p in enumerate(rows) if all(abs(a - b) < 12 for a, b in zip(p, (0, 40, 80)))) - 17)'
}
# tile_colours SHOT: the colour in the middle of every tile, "r,g,b" per line in list order.
tile_colours() {
  convert "$1" -crop "${WIDTH}x${HEIGHT}+$X+$Y" -depth 8 rgb:- | python3 -c '
import sys
width, top = int(sys.argv[1]), int(sys.argv[2])
data = sys.stdin.buffer.read()
def pixel(x, y):
    i = (y * width + x) * 3
    return tuple(data[i:i + 3])
for i in range(40):
    print("%d,%d,%d" % pixel(i % 6 * 100 + 50, top + i // 6 * 100 + 50))' "$WIDTH" "$TOP"
}
# expect_order SHOT ORDER...: tile k shows the picture ORDER[k].
expect_order() {
  local shot=$1; shift
  tile_colours "$shot" | python3 -c '
import sys
order = [int(n) for n in sys.argv[1:]]
seen = [tuple(int(c) for c in line.split(",")) for line in sys.stdin]
for k, i in enumerate(order):
    want = (i * 53 % 256, (i * 97 + 40) % 256, (i * 29 + 80) % 256)
    if any(abs(a - b) > 12 for a, b in zip(seen[k], want)):
        sys.exit("tile %d shows %s, not the colour %s of picture %d" % (k, seen[k], want, i))' "$@"
}
screenshot sorter-grid
TOP=$(grid_top "$BUILD/screenshots/sorter-grid.png") || { echo "FAIL: slide 0 is not at the grid's start"; exit 1; }
expect_order "$BUILD/screenshots/sorter-grid.png" $(seq 0 39) || { echo "FAIL: the grid does not show tiles 0 to 39 in rows"; exit 1; }

# Slide 0 dragged onto the left half of slide 3 comes to stand before it, as slide 2.
xdotool mousemove $((X + 50)) $((Y + TOP + 50)) mousedown 1
for x in 60 120 200 280 320; do xdotool mousemove $((X + x)) $((Y + TOP + 40)); sleep 0.15; done
sleep 0.2
xdotool mouseup 1
moved=no
for _ in $(seq 20); do
  sleep 0.25
  screenshot sorter-moved
  expect_order "$BUILD/screenshots/sorter-moved.png" 1 2 0 $(seq 3 39) 2>"$WORK/order" && { moved=yes; break; }
done
[ $moved = yes ] || { echo "FAIL: the drag did not move slide 0 to 2:"; cat "$WORK/order"; exit 1; }

xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
# expect_after KEY NAME ORDER...: the key brings the grid to that order.
expect_after() {
  local key=$1 name=$2; shift 2
  xdotool key --window "$WINDOW" "$key"
  for _ in $(seq 20); do
    sleep 0.25
    screenshot "$name"
    expect_order "$BUILD/screenshots/$name.png" "$@" 2>"$WORK/order" && return 0
  done
  echo "FAIL: $key did not bring the grid to its order:"; cat "$WORK/order"; exit 1
}
expect_after ctrl+z sorter-undone $(seq 0 39)
expect_after ctrl+y sorter-redone 1 2 0 $(seq 3 39)
xdotool key --window "$WINDOW" alt+f
sleep 0.5
xdotool key s
for _ in $(seq 20); do
  sleep 0.25
  order=$(tail -n +2 "$LIST" | tr -d '\r' | head -n 4 | tr '\n' ' ')
  [ "$order" = "p01.png p02.png p00.png p03.png " ] && break
done
[ "$order" = "p01.png p02.png p00.png p03.png " ] || { echo "FAIL: Save wrote $order"; exit 1; }
kill $APP_PID
echo "ok: 40 slides opened with progress, tiles 0 to 39 in rows, a drag moved slide 0 to 2, Ctrl+Z and Ctrl+Y undid and redid it, Save wrote the order"
