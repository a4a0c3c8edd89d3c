#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# A list of a good picture, a broken one and a good one opens in the real window as three tiles:
# the error is told once, the middle tile is marked as a broken picture with its file name, the
# others show their pictures, and the status bar says "3 slides", as a screen reader hears it too.
set -u
GLIMORA=$1 BUILD=$2
source "$(dirname "$0")/common.sh"
require_tools python3 convert
require_atspi

mkdir -p "$WORK/pictures"
convert -size 200x150 xc:'#ff0000' "$WORK/pictures/red.png"
printf 'not a picture' >"$WORK/pictures/broken.png"
convert -size 200x150 xc:'#0000ff' "$WORK/pictures/blue.png"
printf '%s\r\nred.png\r\nbroken.png\r\nblue.png\r\n' "$WORK/pictures/" >"$WORK/failing.glm"

cat >"$WORK/session.sh" <<'SESSION'
set -u
trap 'kill ${APP_PID:-} 2>/dev/null; wait ${APP_PID:-} 2>/dev/null' EXIT
start_app "Slide Sorter - failing.glm" "no window captioned with the list" env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$GLIMORA" "$WORK/failing.glm"
# The error box is captioned as the program is: the second window of that title.
error_box() {
  local id
  id=$(xdotool search --onlyvisible --name '^Slide Sorter - failing.glm$' 2>/dev/null | grep -vx "$WINDOW" | head -n 1)
  [ -n "$id" ] && echo "$id"
}
box=$(wait_until 10 error_box) || { echo "FAIL: no error box for the broken picture"; exit 1; }
sleep 1.5
screenshot failed-tile-error
painted failed-tile-error "$box" || { echo "FAIL: the error box is one colour on screen"; exit 1; }
xdotool windowfocus --sync "$box"
xdotool key Return
sleep 1
boxes=$(xdotool search --onlyvisible --name '^Slide Sorter - failing.glm$' | grep -vxc "$WINDOW")
[ "$boxes" = 0 ] || { echo "FAIL: $boxes more error boxes after the first"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
screenshot failed-tile
# The tiles stand in the first row under the menu bar; each tile's middle, and its upper half.
convert "$BUILD/screenshots/failed-tile.png" -crop "300x120+$X+$Y" -depth 8 rgb:- | /usr/bin/python3 -c '
import sys
data = sys.stdin.buffer.read()
def pixel(x, y):
    i = (y * 300 + x) * 3
    return tuple(data[i:i + 3])
near = lambda p, q: all(abs(a - b) < 24 for a, b in zip(p, q))
# The menu bar above the tiles: the first row where tile 0 shows red.
top = next((y for y in range(120) if near(pixel(50, y), (255, 0, 0))), None)
if top is None:
    sys.exit("FAIL: tile 0 does not show red.png")
if not near(pixel(250, top + 10), (0, 0, 255)):
    sys.exit("FAIL: tile 2 does not show blue.png: %s" % (pixel(250, top + 10),))
tile = [pixel(x, y) for x in range(102, 198) for y in range(max(0, top - 20), min(120, top + 60))]
badge = sum(1 for p in tile if p[0] > 150 and p[1] < 90 and p[2] < 90)
picture = sum(1 for p in tile if near(p, (255, 0, 0)) or near(p, (0, 0, 255)))
if badge < 30:
    sys.exit("FAIL: tile 1 has no mark of a broken picture (%d red pixels)" % badge)
if picture > badge:
    sys.exit("FAIL: tile 1 shows a picture")
' || exit 1
# Selected, as a click on it leaves it.
xdotool mousemove $((X + 150)) $((Y + 60)) click 1
sleep 0.5
screenshot failed-tile-selected
/usr/bin/python3 - <<'PY' || exit 1
import os, sys, time
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.environ["CHECKS"])
from atspi_tree import application, walk
from gi.repository import GLib

# The tiles by their names, and the status bar's count, which a label is named by.
wanted = {"0, red.png", "1, broken.png, cannot be shown", "2, blue.png", "3 slides"}
found = set()
for _ in range(50):
    app = application("glimora")
    try:
        if app is not None:
            found = {node.get_name() for node in walk(app)}
    except GLib.Error:
        pass  # a node went while the tree was walked: the next look sees the tree as it is
    if wanted <= found:
        break
    time.sleep(0.2)
if not wanted <= found:
    sys.exit("FAIL: over AT-SPI, %r are missing" % sorted(wanted - found))
PY
SESSION
CHECKS=$(cd "$(dirname "$0")" && pwd)
export GLIMORA WORK BUILD CHECKS
dbus-run-session -- bash -c "$(session_functions); source '$WORK/session.sh'" || exit 1
echo "ok: three tiles, the broken picture's marked and named, one error box, and \"3 slides\" in the status bar"
