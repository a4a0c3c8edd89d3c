#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# The main window comes back at the place and size it was left at, in a real window across two runs.
set -u
GLIMORA=$1 BUILD=$2
source "$(dirname "$0")/common.sh"

# run_and_leave ACTION...: starts the program, prints its window's geometry, does ACTION with the
# window's id, lets the place settle and ends the program with Escape.
run_and_leave() {
  start_app "Slide Sorter" "no window captioned Slide Sorter" "$GLIMORA"
  sleep 0.3
  xdotool getwindowgeometry --shell "$WINDOW" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '
  "$@" "$WINDOW"
  sleep 1
  xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
  # Through the server's own input (no --window): xdotool sends the release as an event to a window
  # that no longer has the focus once the press has closed it, so the server would keep Escape held
  # and its autorepeat would close the next run's window.
  xdotool key Escape
  wait_for_exit $APP_PID || { echo "FAIL: Escape did not end the program" >&2; exit 1; }
  # The server may take the ended program's window away a moment later: the next run must not
  # find this one.
  wait_for_no_window "Slide Sorter"
}
place() { xdotool windowsize "$1" 500 400; xdotool windowmove "$1" 60 70; }
nothing() { :; }

first=$(run_and_leave place) || exit 1
second=$(run_and_leave nothing) || exit 1
[ "$second" = "X=60 Y=70 WIDTH=500 HEIGHT=400 " ] ||
  { echo "FAIL: the window came back as $second (first run: $first)"; cat "$XDG_STATE_HOME"/Orvessa/*.state "$WORK/app.log"; exit 1; }
grep -qx 'window=60,70,500,400' "$XDG_STATE_HOME"/Orvessa/*.state || { echo "FAIL: no place kept"; exit 1; }
echo "ok: the window came back at 60,70 in 500 x 400"
