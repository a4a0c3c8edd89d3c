#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# The delete confirmation answers real keys: Enter at once gives No (the focus is on it), Tab to
# Yes and Enter gives Yes, Escape gives no answer; the picture shows meanwhile. (Without a window
# manager nothing here can press the close box; the offscreen tests cover it.)
set -u
BUILD=$2
source "$(dirname "$0")/common.sh"
require_tools convert
CHECK=$BUILD/bin/glimora-window-check
picture=$WORK/red.png
convert -size 100x50 xc:red "$picture"

# ask KEYS...: the modal result after the keys are typed into the confirmation.
ask() {
  "$CHECK" confirm "$picture" >"$WORK/result" 2>"$WORK/app.log" &
  APP_PID=$!
  window=$(wait_for_window "Confirm delete of red.png") || { echo "FAIL: no confirmation window"; cat "$WORK/app.log"; exit 1; }
  sleep 0.3
  xdotool windowfocus --sync "$window"
  for keys in "$@"; do xdotool key "$keys"; sleep 0.2; done
}

ask Return
wait_for_exit $APP_PID || { echo "FAIL: Enter did not answer"; exit 1; }
[ "$(cat "$WORK/result")" = 7 ] || { echo "FAIL: Enter at once answered $(cat "$WORK/result"), not No (7)"; exit 1; }

ask shift+Tab
screenshot delete-confirmation
# The 100 x 50 picture, enlarged to 249 x 124, fills the middle of its panel in red.
colour=$(convert "$BUILD/screenshots/delete-confirmation.png" -crop 1x1+$(xdotool getwindowgeometry "$window" |
  awk '/Position/ { split($2, p, ","); print p[1] + 8 + 8 + 124 "+" p[2] + 8 + 8 + 124 }') -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:)
[ "$colour" = "255,0,0" ] || { echo "FAIL: the picture is not shown in its panel (found $colour)"; exit 1; }
xdotool key Return
wait_for_exit $APP_PID || { echo "FAIL: Enter on Yes did not answer"; exit 1; }
[ "$(cat "$WORK/result")" = 6 ] || { echo "FAIL: Tab back to Yes and Enter answered $(cat "$WORK/result"), not Yes (6)"; exit 1; }

ask Escape
kill -0 $APP_PID 2>/dev/null || { echo "FAIL: Escape answered the confirmation"; exit 1; }
xdotool key Return
wait_for_exit $APP_PID || { echo "FAIL: Enter after Escape did not answer"; exit 1; }
[ "$(cat "$WORK/result")" = 7 ] || { echo "FAIL: Enter after Escape answered $(cat "$WORK/result"), not No (7)"; exit 1; }
echo "ok: Enter answered No, Tab back and Enter answered Yes with the picture shown, Escape gave no answer"
