#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# What a screen reader sees over the accessibility bus (AT-SPI): the options dialog with the
# dialog role, and its number boxes (the interval, the fade) named by their labels.
set -u
GLIMORA=$1 BUILD=$2
source "$(dirname "$0")/common.sh"
require_atspi

# The program, its accessibility bus and the client share a private session bus, ended with it.
cat >"$WORK/session.sh" <<'SESSION'
set -u
trap 'kill ${APP_PID:-} 2>/dev/null; wait ${APP_PID:-} 2>/dev/null' EXIT
start_app "Slide Sorter" "no window captioned Slide Sorter" env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$GLIMORA"
xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
xdotool key --window "$WINDOW" alt+v
sleep 0.3
xdotool key o
wait_for_window "Glimora Options" >/dev/null || { echo "FAIL: View > Options did not open the dialog"; exit 1; }
/usr/bin/python3 - <<'PY'
import os, sys, time
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.environ["CHECKS"])
from atspi_tree import Atspi, application, walk

def ours():
    return application("glimora")

dialog = None
boxes = []
for _ in range(50):
    app = ours()
    if app is not None:
        boxes = []
        for node in walk(app):
            if node.get_name() == "Glimora Options" and node.get_role() != Atspi.Role.LABEL:
                dialog = node
            if node.get_role() == Atspi.Role.SPIN_BUTTON:
                boxes.append(node.get_name())
    if dialog is not None and boxes:
        break
    time.sleep(0.2)
if dialog is None:
    sys.exit("FAIL: the options dialog is not on the accessibility bus")
if dialog.get_role() != Atspi.Role.DIALOG:
    sys.exit("FAIL: the options dialog has the role %s, not dialog" % dialog.get_role_name())
# Each number box of the dialog is named by its label: the interval's, and the fade's.
for name in ("Interval (seconds)", "Fade between slides"):
    if name not in boxes:
        sys.exit("FAIL: no number box is named %r; they are named %r" % (name, boxes))
PY
SESSION
CHECKS=$(cd "$(dirname "$0")" && pwd)
export GLIMORA WORK BUILD CHECKS
dbus-run-session -- bash -c "$(session_functions); source '$WORK/session.sh'" || exit 1
echo "ok: over AT-SPI the options dialog has the dialog role and its number boxes are named by their labels"
