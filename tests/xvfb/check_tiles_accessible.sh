#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# What a screen reader sees of the grid over the accessibility bus (AT-SPI) while it is worked
# from the keyboard: the tiles named by number and file name, the selected ones and the focused one
# marked so, and the tile menu with its items, opened by the Menu key, Shift+F10 or a right click.
set -u
GLIMORA=$1 BUILD=$2
source "$(dirname "$0")/common.sh"
require_tools convert
require_atspi

mkdir -p "$WORK/pictures"
printf '%s\r\n' "$WORK/pictures/" >"$WORK/tiles.glm"
for i in 0 1 2 3; do
  convert -size 60x40 xc:gray "$WORK/pictures/p$i.png"
  printf 'p%s.png\r\n' "$i" >>"$WORK/tiles.glm"
done

cat >"$WORK/session.sh" <<'SESSION'
set -u
trap 'kill ${APP_PID:-} 2>/dev/null; wait ${APP_PID:-} 2>/dev/null' EXIT
start_app "Slide Sorter - tiles.glm" "no window captioned with the list" env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$GLIMORA" "$WORK/tiles.glm"
xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
sleep 0.5
# Tab reaches the grid; Home takes the first tile, Right the next, Shift+Right selects a second.
for keys in Tab Home Right shift+Right; do xdotool key --window "$WINDOW" "$keys"; sleep 0.2; done
/usr/bin/python3 - tiles <<'PY' || exit 1
import os, sys, time
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.environ["CHECKS"])
from atspi_tree import Atspi, application, walk

def ours():
    return application("glimora")

def states(node):
    set_ = node.get_state_set()
    return {name for name, state in (("selected", Atspi.StateType.SELECTED), ("focused", Atspi.StateType.FOCUSED))
            if set_.contains(state)}

expected = {"0, p0.png": set(), "1, p1.png": {"selected"}, "2, p2.png": {"selected", "focused"}, "3, p3.png": set()}
found = {}
for _ in range(50):
    app = ours()
    if app is not None:
        found = {node.get_name(): states(node) for node in walk(app) if node.get_name() in expected}
        if found == expected:
            break
    time.sleep(0.2)
if found != expected:
    sys.exit("FAIL: the tiles over AT-SPI are %r, not %r" % (found, expected))
PY
# A screen reader learns of a menu from the events it sends as it opens, as this client does.
/usr/bin/python3 - "$WINDOW" <<'PY' || exit 1
import subprocess, sys
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib

wanted = {"Full screen view", "Remove slide  ...", "Delete original  ...", "Properties"}
seen = set()

def items(node):
    return {node.get_child_at_index(i).get_name() for i in range(node.get_child_count())}

def heard(event):
    try:
        node = event.source
        for candidate in (node, node.get_parent()):
            if candidate is not None and candidate.get_role() in (Atspi.Role.POPUP_MENU, Atspi.Role.MENU):
                seen.update(items(candidate))
    except GLib.Error:
        return
    if wanted <= seen:
        Atspi.event_quit()

listener = Atspi.EventListener.new(heard)
for kind in ("object:state-changed:showing", "window:activate", "object:state-changed:focused", "window:create"):
    listener.register(kind)
GLib.timeout_add(500, lambda: subprocess.call(["xdotool", "key", "--window", sys.argv[1], "Menu"]) and False)
GLib.timeout_add(8000, lambda: Atspi.event_quit() or False)
Atspi.event_main()
if not wanted <= seen:
    sys.exit("FAIL: the tile menu's items heard over AT-SPI are %r, not all of %r" % (sorted(seen), sorted(wanted)))
PY
# The tile menu, however it is opened, is among the application's windows with its items while it
# is open, and gone once Escape closes it; the client walks the tree as a screen reader's review
# does. The right click lands on the middle of tile 3 as the tree places it.
/usr/bin/python3 - "$WINDOW" <<'PY' || exit 1
import os, subprocess, sys, time
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.environ["CHECKS"])
from atspi_tree import Atspi, application, walk

window = sys.argv[1]
wanted = ["Full screen view", "Slideshow from here", "Preview slideshow from here", "Remove slide  ...",
          "Delete original  ...", "Properties"]

def tile_menus():
    """The item names of every open popup menu that holds the tile menu's items."""
    found = []
    for node in walk(application("glimora")):
        if node.get_role() == Atspi.Role.POPUP_MENU and node.get_state_set().contains(Atspi.StateType.SHOWING):
            items = [node.get_child_at_index(i).get_name() for i in range(node.get_child_count())]
            if set(wanted) <= set(items):
                found.append([item for item in items if item])
    return found

def settle(done):
    for _ in range(50):
        if done():
            return True
        time.sleep(0.1)
    return False

def right_click_on_tile():
    tile = next(node for node in walk(application("glimora")) if node.get_name() == "3, p3.png")
    box = tile.get_extents(Atspi.CoordType.SCREEN)
    return ["mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "3"]

openers = [("the Menu key", lambda: ["key", "--window", window, "Menu"]),
           ("Shift+F10", lambda: ["key", "--window", window, "shift+F10"]),
           ("a right click", right_click_on_tile)]
# The menu the events were heard from is closed first.
subprocess.check_call(["xdotool", "key", "--window", window, "Escape"])
if not settle(lambda: not tile_menus()):
    sys.exit("FAIL: the tile menu stays on the bus after Escape")
for what, command in openers:
    subprocess.check_call(["xdotool"] + command())
    if not settle(lambda: tile_menus()):
        sys.exit("FAIL: the tile menu opened by %s is not on the accessibility bus" % what)
    if tile_menus() != [wanted]:
        sys.exit("FAIL: the tile menu opened by %s holds %r, not %r" % (what, tile_menus(), wanted))
    subprocess.check_call(["xdotool", "key", "--window", window, "Escape"])
    if not settle(lambda: not tile_menus()):
        sys.exit("FAIL: the tile menu opened by %s stays on the bus after Escape" % what)
PY
SESSION
CHECKS=$(cd "$(dirname "$0")" && pwd)
export GLIMORA WORK BUILD CHECKS
dbus-run-session -- bash -c "$(session_functions); source '$WORK/session.sh'" || exit 1
echo "ok: over AT-SPI the tiles are named with their selected and focused states, and the tile menu is there with its items whether the Menu key, Shift+F10 or a right click opens it"
