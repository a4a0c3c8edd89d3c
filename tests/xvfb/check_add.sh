#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# File > Add pictures... in the real window, through the real file dialog: two names typed in its
# name field are added in the order typed, and the dialog's folder is kept in the state file.
set -u
GLIMORA=$1 BUILD=$2
source "$(dirname "$0")/common.sh"
require_tools convert

convert -size 200x150 xc:'#ff0000' "$HOME/red.png"
convert -size 200x150 xc:'#0000ff' "$HOME/blue.png"

start_app "Slide Sorter" "no window captioned Slide Sorter" "$GLIMORA"
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
# The empty window's hint: dark text across the middle of the grid, within a few seconds.
hint_shown() {
  convert "$BUILD/screenshots/add-empty.png" -crop "$((WIDTH - 40))x30+$((X + 20))+$((Y + HEIGHT / 2 - 15))" \
    -depth 8 gray:- | python3 -c 'import sys; sys.exit(sum(1 for v in sys.stdin.buffer.read() if v < 180) < 100)'
}
for _ in $(seq 30); do
  screenshot add-empty
  hint_shown && break
  sleep 0.2
done
hint_shown || { echo "FAIL: the empty window shows no hint"; exit 1; }
xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
xdotool key --window "$WINDOW" alt+f
sleep 0.3
screenshot add-file-menu
xdotool key p
dialog=$(wait_for_window "Add pictures") || { echo "FAIL: File > Add pictures did not open a dialog"; exit 1; }
sleep 0.5
screenshot add-dialog
# The dialog starts in the home folder, where the pictures are.
xdotool type --delay 20 '"blue.png" "red.png"'
xdotool key Return
wait_for_no_window "Add pictures"

# tile_colour INDEX: the colour in the middle of the tile's picture, below the menu bar.
tile_colour() {
  convert "$BUILD/screenshots/add-tiles.png" -crop "1x1+$((X + $1 * 100 + 50))+$((Y + 75))" -depth 8 \
    -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info:
}
# near R,G,B WANTED: each channel within 8 of the wanted one (thumbnails are JPEG).
near() {
  python3 -c 'import sys; a, b = ([int(v) for v in s.split(",")] for s in sys.argv[1:]); sys.exit(max(abs(x - y) for x, y in zip(a, b)) > 8)' "$1" "$2"
}
for _ in $(seq 30); do
  screenshot add-tiles
  near "$(tile_colour 0)" 0,0,255 && near "$(tile_colour 1)" 255,0,0 && break
  sleep 0.2
done
near "$(tile_colour 0)" 0,0,255 || { echo "FAIL: tile 0 shows $(tile_colour 0), not blue.png"; exit 1; }
near "$(tile_colour 1)" 255,0,0 || { echo "FAIL: tile 1 shows $(tile_colour 1), not red.png"; exit 1; }
state=$XDG_STATE_HOME/Orvessa/$(basename "$GLIMORA").state
grep -qx "folder.add=$HOME/" "$state" || { echo "FAIL: the dialog's folder is not kept"; cat "$state"; exit 1; }

# The list has changed: Escape asks to save it, and No ends the program.
xdotool key --window "$WINDOW" Escape
question=$(wait_for_window "The slide list has changed") || { echo "FAIL: no save question"; exit 1; }
xdotool key --window "$question" alt+n
wait_for_exit $APP_PID || { echo "FAIL: the program did not end"; exit 1; }
# What the window remembers is no part of the settings.
settings="$XDG_CONFIG_HOME/Orvessa/$(basename "$GLIMORA").conf"
[ -f "$settings" ] || { echo "FAIL: no settings written"; exit 1; }
! grep -qE '^(window|maximized|folder\.|recent)' "$settings" || { echo "FAIL: state among the settings"; cat "$settings"; exit 1; }
echo "ok: two pictures added through the real dialog, in the order typed, its folder kept"
