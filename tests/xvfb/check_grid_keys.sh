#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# The grid in the real window: Alt+Right moves the focused slide one place, two tiles selected with
# Ctrl+click are dragged as one block with the drop marker standing where they will land, and
# File > Save writes each order.
set -u
GLIMORA=$1 BUILD=$2
source "$(dirname "$0")/common.sh"
require_tools python3 convert

mkdir -p "$WORK/pictures"
printf '%s\r\n' "$WORK/pictures/" >"$WORK/keys.glm"
colours=(red green blue yellow magenta cyan orange purple)
for i in "${!colours[@]}"; do
  convert -size 200x200 "xc:${colours[$i]}" "$WORK/pictures/p$i.png"
  printf 'p%s.png\r\n' "$i" >>"$WORK/keys.glm"
done
LIST=$WORK/keys.glm

start_app "Slide Sorter - keys.glm" "no window captioned with the list" "$GLIMORA" "$LIST"
xdotool windowmove --sync "$WINDOW" 0 0 2>/dev/null || xdotool windowmove "$WINDOW" 0 0
sleep 1
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
screenshot grid-keys-start
# The grid's top: the first row at x 50 in red (slide 0), less the thumbnail's 6-pixel offset.
TOP=$(convert "$BUILD/screenshots/grid-keys-start.png" -crop "1x${HEIGHT}+$((X + 50))+$Y" -depth 8 rgb:- | python3 -c '
import sys
data = sys.stdin.buffer.read()
rows = [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]
print(next(y for y, p in enumerate(rows) if p[0] > 200 and p[1] < 40 and p[2] < 40) - 6)') ||
  { echo "FAIL: slide 0 is not at the grid's start"; exit 1; }

# saved ORDER: File > Save wrote the pictures in ORDER.
saved() {
  xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
  xdotool key --window "$WINDOW" alt+f
  sleep 0.5
  xdotool key s
  local want="" order=""
  for i in "$@"; do want+="p$i.png "; done
  for _ in $(seq 20); do
    sleep 0.25
    order=$(tail -n +2 "$LIST" | tr -d '\r' | tr '\n' ' ')
    [ "$order" = "$want" ] && return 0
  done
  echo "Save wrote $order, not $want"
  return 1
}
click() { xdotool mousemove $((X + $1)) $((Y + TOP + $2)) click "${3:-1}"; sleep 0.3; }

# A click on slide 2 gives it the focus; Alt+Right puts it after slide 3.
click 250 50
xdotool key --window "$WINDOW" alt+Right
sleep 0.3
saved 0 1 3 2 4 5 6 7 || { echo "FAIL: Alt+Right did not move slide 2 one place"; exit 1; }

# Slides 0 and 1 selected, dragged by slide 0 onto the left half of slide 5: both go before it.
click 50 50
xdotool keydown ctrl; click 150 50; xdotool keyup ctrl
xdotool mousemove $((X + 50)) $((Y + TOP + 50)) mousedown 1
for x in 80 160 260 360 460 520; do xdotool mousemove $((X + x)) $((Y + TOP + 40)); sleep 0.15; done
sleep 0.3
screenshot grid-keys-marker
# The marker: a bar in the highlight colour on the edge between slides 4 and 5, where none was.
marker=$(convert "$BUILD/screenshots/grid-keys-marker.png" -crop "1x1+$((X + 500))+$((Y + TOP + 20))" -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:)
before=$(convert "$BUILD/screenshots/grid-keys-start.png" -crop "1x1+$((X + 500))+$((Y + TOP + 20))" -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:)
xdotool mouseup 1
[ "$marker" != "$before" ] || { echo "FAIL: no drop marker between slides 4 and 5 (found $marker, as before the drag)"; exit 1; }
saved 3 2 4 0 1 5 6 7 || { echo "FAIL: the two selected slides did not move as one block"; exit 1; }
echo "ok: Alt+Right moved the focused slide, a drop marker showed, and two selected slides moved as one block"
