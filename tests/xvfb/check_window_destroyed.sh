#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# The main window destroyed by another client (XDestroyWindow, as `xdotool windowclose` does) ends
# the program as a close does: at once while nothing is to be saved, also in the middle of an open;
# with a changed list after the save question, whose Yes writes the list (and one question only,
# when it is already up); and a Save As cancelled there brings the window back, as a refused close
# keeps it.
set -u
GLIMORA=$1 BUILD=$2
source "$(dirname "$0")/common.sh"
require_tools python3 convert taskset

# Sixty large pictures, so that on one core the open takes seconds; and three small ones.
PYTHONDONTWRITEBYTECODE=1 PYTHONPATH="$(dirname "$0")" python3 - "$WORK" <<'PY'
import os, sys
from plain_png import png
work = sys.argv[1]
for name, count, size in (("large", 60, (2400, 1800)), ("small", 3, (60, 40))):
    os.makedirs("%s/%s" % (work, name))
    lines = ["%s/%s/" % (work, name)]
    for i in range(count):
        open("%s/%s/p%02d.png" % (work, name, i), "wb").write(png((i * 70 % 256, 90, 160), *size))
        lines.append("p%02d.png" % i)
    open("%s/%s.glm" % (work, name), "w", newline="").write("".join(l + "\r\n" for l in lines))
PY

# start TITLE [ARGUMENT...]: runs the program and waits for its window captioned TITLE (WINDOW).
start() { start_app "$1" "no window captioned $1" taskset -c 0 "$GLIMORA" "${@:2}"; }
# destroy_and_expect_end WHAT: destroys the window from outside; the program is to end with 0 in 5 s.
destroy_and_expect_end() {
  local started=$(date +%s%N)
  xdotool windowclose "$WINDOW"
  wait_until 5 not running $APP_PID || { echo "FAIL: $1: the program still runs 5 s after its window was destroyed"; exit 1; }
  wait $APP_PID
  local status=$?
  APP_PID=
  [ $status = 0 ] || { echo "FAIL: $1: the program ended with status $status"; cat "$WORK/app.log"; exit 1; }
  ! grep -q "XCB error" "$WORK/app.log" || { echo "FAIL: $1: X errors logged"; cat "$WORK/app.log"; exit 1; }
  echo "$1: ended with status 0 in $((($(date +%s%N) - started) / 1000000)) ms"
}
# focused WINDOW: gives WINDOW the focus; true once it has it.
focused() {
  xdotool windowfocus --sync "$1" 2>/dev/null
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}
# press WINDOW KEY: presses KEY once, when WINDOW has the focus.
press() {
  wait_until 5 focused "$1"
  # A dialog still filling itself in may take no key yet.
  sleep 0.7
  xdotool key "$2"
}
# shown TITLE ID: true while the window ID is visible with that exact title.
shown() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -qx "$2"; }
# answer TITLE KEY: presses KEY in the window captioned TITLE once it is there, and waits for it to
# go. Pressed once only: a second press would reach the window behind it.
answer() {
  local id
  id=$(wait_for_window "$1") || { echo "FAIL: no window captioned $1"; exit 1; }
  press "$id" "$2"
  wait_until 10 not shown "$1" "$id" || { echo "FAIL: $2 did not answer $1"; exit 1; }
}
# change_order: Alt+Right moves the grid's first slide one place on.
change_order() {
  sleep 0.5
  xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
  for keys in Tab Home alt+Right; do xdotool key --window "$WINDOW" "$keys"; sleep 0.2; done
}

start "Slide Sorter"
sleep 0.5
destroy_and_expect_end "the empty window"

start "Slide Sorter - large.glm" "$WORK/large.glm"
made=$(ls "$XDG_CACHE_HOME/GLMcache$WORK/large" 2>/dev/null | wc -l)
[ "$made" -lt 60 ] || { echo "FAIL: the open was over before the window was destroyed"; exit 1; }
destroy_and_expect_end "the window in the middle of an open ($made of 60 thumbnails made)"

start "Slide Sorter - small.glm" "$WORK/small.glm"
change_order
xdotool windowclose "$WINDOW"
answer "The slide list has changed" alt+y
wait_for_exit $APP_PID || { echo "FAIL: the program did not end after Yes"; exit 1; }
wait $APP_PID || { echo "FAIL: the program ended with an error after Yes"; exit 1; }
APP_PID=
order=$(tail -n +2 "$WORK/small.glm" | tr -d '\r' | tr '\n' ' ')
[ "$order" = "p01.png p00.png p02.png " ] || { echo "FAIL: Yes wrote $order"; exit 1; }
echo "a changed list: the save question, and Yes wrote the list whole"

# Destroyed while Escape's save question is up: that question alone decides.
start "Slide Sorter - small.glm" "$WORK/small.glm"
change_order
# Through the focus: sent to the window, the press that brings the question up (it takes the focus
# before the release) leaves the server holding Escape down, and its next press of Escape is lost.
press "$WINDOW" Escape
question=$(wait_for_window "The slide list has changed") || { echo "FAIL: Escape asked nothing"; exit 1; }
sleep 0.5
screenshot window-destroyed-question
painted window-destroyed-question "$question" || { echo "FAIL: the save question is one colour on screen"; exit 1; }
xdotool windowclose "$WINDOW"
sleep 1
questions=$(xdotool search --onlyvisible --name "^The slide list has changed\$" | wc -l)
[ "$questions" = 1 ] || { echo "FAIL: $questions save questions up at once"; exit 1; }
answer "The slide list has changed" alt+n
wait_for_exit $APP_PID || { echo "FAIL: the program did not end after No"; exit 1; }
wait $APP_PID || { echo "FAIL: the program ended with an error after No"; exit 1; }
APP_PID=
echo "destroyed during the save question: one question, and No ended the program"

# Yes with no list file asks for a name; cancelling that keeps the program, with its window back.
start "Slide Sorter - small.glm" "$WORK/small.glm"
change_order
# File > Close, No: the changed list goes; then slides added through Add pictures have no file.
file_menu "$WINDOW" c
answer "The slide list has changed" alt+n
sleep 0.3
file_menu "$WINDOW" p
wait_for_window "Add pictures" >/dev/null || { echo "FAIL: File > Add pictures did not open a dialog"; exit 1; }
sleep 0.5
xdotool type --delay 20 "\"$WORK/small/p00.png\""
xdotool key Return
wait_for_window "Slide Sorter" >/dev/null
sleep 1
xdotool windowclose "$WINDOW"
answer "The slide list has changed" alt+y
wait_for_window "Save As" >/dev/null || { echo "FAIL: Yes with no list file asked for no name"; exit 1; }
answer "Save As" Escape
back=$(wait_for_window "Slide Sorter") || { echo "FAIL: the window did not come back after the Save As was cancelled"; exit 1; }
kill -0 $APP_PID 2>/dev/null || { echo "FAIL: the program ended though the save was cancelled"; exit 1; }
screenshot window-destroyed-back
WINDOW=$back
# The window that came back takes keys: Escape asks again, and its Save As cancelled keeps it.
press "$WINDOW" Escape
wait_for_window "The slide list has changed" >/dev/null || { echo "FAIL: Escape asked nothing in the window that came back"; exit 1; }
answer "The slide list has changed" alt+y
answer "Save As" Escape
kill -0 $APP_PID 2>/dev/null || { echo "FAIL: Escape in the window that came back ended the program unsaved"; exit 1; }
sleep 0.5
file_menu "$WINDOW" x
answer "The slide list has changed" alt+n
wait_for_exit $APP_PID || { echo "FAIL: File > Exit did not end the program in the window that came back"; exit 1; }
wait $APP_PID || { echo "FAIL: the program ended with an error"; exit 1; }
APP_PID=
echo "ok: a destroyed main window ends the program as a close does, its save question included"
