# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the real-window checks: starts Xvfb on a display of its choosing with a private HOME
# and XDG folders.
# Sourced by check_*.sh; exits 77 (skipped) when the X tools are not installed. The screen is
# 1024 x 768 unless XVFB_SCREEN names another (WIDTHxHEIGHTxDEPTH) before sourcing; XVFB_SCREENS
# names several, one X screen each (:N.0, :N.1, ...), as a display without Xinerama has them.
# require_tools TOOL...: skips the check unless every TOOL is installed.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
}
# require_atspi: skips the check unless a private session bus with the accessibility bus can start
# and the system's Python, which the AT-SPI bindings are installed for, can read it.
require_atspi() {
  require_tools dbus-run-session
  [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "skipped: at-spi2-core is not installed"; exit 77; }
  /usr/bin/python3 -c "import gi; gi.require_version('Atspi', '2.0')" 2>/dev/null ||
    { echo "skipped: the AT-SPI client (gir1.2-atspi-2.0, python3-gi) is not installed"; exit 77; }
}
require_tools Xvfb xdotool import

WORK=$(mktemp -d /tmp/glimora-xvfb-XXXXXX)
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/config XDG_CACHE_HOME=$WORK/cache XDG_DATA_HOME=$WORK/data
export XDG_STATE_HOME=$WORK/state
# The system's data and configuration folders as the unit tests have them: only the desktop's shared
# MIME database of the build, so no other program's files (an installed Glimora's) reach a check.
export XDG_DATA_DIRS=$WORK/data-dirs XDG_CONFIG_DIRS=$WORK/config-dirs
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_DATA_DIRS" "$XDG_CONFIG_DIRS"
ln -s "$BUILD/tests/shared-data/mime" "$XDG_DATA_DIRS/mime"
# The accessibility bus does not start without the schemas of its settings (their values would be
# in the private XDG_CONFIG_HOME).
export GSETTINGS_SCHEMA_DIR=/usr/share/glib-2.0/schemas
unset QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb

# Xvfb chooses a free display itself and writes its number once it accepts clients: no other
# server can take the display between our choice and its start.
screens=()
place=0
for size in ${XVFB_SCREENS:-${XVFB_SCREEN:-1024x768x24}}; do
  screens+=(-screen $place "$size")
  place=$((place + 1))
done
Xvfb -displayfd 3 "${screens[@]}" -nolisten tcp 3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do
  [ -s "$WORK/display" ] && break
  kill -0 $XVFB_PID 2>/dev/null || break
  sleep 0.1
done
number=$(head -n 1 "$WORK/display" 2>/dev/null)
[ -n "$number" ] || { echo "FAIL: Xvfb did not start"; cat "$WORK/xvfb.log"; kill $XVFB_PID 2>/dev/null; rm -rf "$WORK"; exit 1; }
export DISPLAY=:$number

# Our own processes end before the check does: a server still shutting down would otherwise
# hold its display while the next check starts.
# OWN_PIDS: helpers a check started (window managers, a message bus), ended with it.
end_own_processes() {
  if [ -n "${APP_PID:-}" ]; then kill $APP_PID 2>/dev/null; wait $APP_PID 2>/dev/null; fi
  for pid in ${OWN_PIDS:-}; do kill "$pid" 2>/dev/null; done
  kill $XVFB_PID 2>/dev/null
  wait $XVFB_PID 2>/dev/null
  rm -rf "$WORK"
}
trap end_own_processes EXIT

# screenshot NAME: the whole screen, as the server shows it, as a PNG in the build's screenshots
# folder. Not by xwd -root: Qt gives its windows a colormap of their own, which sends xwd to read
# window by window, and that reading leaves a dialog over its parent black.
screenshot() {
  mkdir -p "$BUILD/screenshots"
  import -silent -window root "png:$BUILD/screenshots/$1.png" 2>/dev/null || true
}

# painted NAME WINDOW: true when WINDOW shows more than one colour in the screenshot NAME.
painted() {
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$2")"
  [ "$(convert "$BUILD/screenshots/$1.png" -crop "${WIDTH}x$HEIGHT+$X+$Y" -format %k info:)" -gt 1 ]
}

# colour_boxes SHOT TEST...: for each TEST, a Python condition on a pixel's r, g and b, the box
# the pixels that pass it cover in the screenshot, as "left top right bottom", or "none"; a line
# each, in the order given.
colour_boxes() {
  local shot=$BUILD/screenshots/$1.png
  shift
  convert "$shot" -depth 8 rgb:- | python3 -c '
import sys
width = int(sys.argv[1])
tests = [eval("lambda r, g, b: " + test) for test in sys.argv[2:]]
boxes = [None] * len(tests)
data = sys.stdin.buffer.read()
for i in range(0, len(data), 3):
    r, g, b = data[i], data[i + 1], data[i + 2]
    for k, test in enumerate(tests):
        if not test(r, g, b): continue
        x, y = (i // 3) % width, (i // 3) // width
        box = boxes[k]
        boxes[k] = [x, y, x, y] if box is None else [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
for box in boxes: print(*box) if box else print("none")' "$(convert "$shot" -format %w info:)" "$@"
}

# wait_until SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds; false when
# it has not within SECONDS.
wait_until() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# not COMMAND...: true when COMMAND fails, for wait_until.
not() { ! "$@"; }

# running PID: true while the process runs.
running() { kill -0 "$1" 2>/dev/null; }

# visible_window TITLE: the id of a visible window with that exact title; false when there is none.
visible_window() {
  local id
  id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$id" ] && echo "$id"
}

# wait_for_window TITLE: the id of a visible window with that exact title, within 30 s (a
# sanitizer build on a busy machine can take that long to map its first window).
wait_for_window() { wait_until 30 visible_window "$1"; }

# wait_for_exit PID: true when the process ends within 10 s.
wait_for_exit() { wait_until 10 not running "$1"; }

# wait_for_no_window TITLE: true once no visible window has that exact title, within 5 s.
wait_for_no_window() { wait_until 5 not visible_window "$1" >/dev/null; }

# start_app TITLE FAILURE COMMAND...: runs COMMAND (the program, or a command that runs it in its
# place) with its output in app.log as APP_PID, and waits for its window captioned TITLE, whose id
# it leaves in WINDOW; when none comes, fails the check with FAILURE and the log.
start_app() {
  local title=$1 failure=$2
  shift 2
  "$@" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  WINDOW=$(wait_for_window "$title") || { echo "FAIL: $failure" >&2; cat "$WORK/app.log" >&2; exit 1; }
}

# session_functions: the definitions a script run in a session of its own (dbus-run-session) needs
# to start the program and look at its windows.
session_functions() { declare -f wait_until not running visible_window wait_for_window start_app screenshot painted; }

# window_count: how many windows the program APP_PID shows; more_windows_than COUNT: more than COUNT.
window_count() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l; }
more_windows_than() { [ "$(window_count)" -gt "$1" ]; }

# file_menu WINDOW KEY: opens the File menu of WINDOW, of the program APP_PID, and picks the item
# of that access key once the menu is up (a key pressed before it would go to the window).
file_menu() {
  local windows
  windows=$(window_count)
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  xdotool key --window "$1" alt+f
  wait_until 5 more_windows_than "$windows"
  sleep 0.2
  xdotool key "$2"
}
