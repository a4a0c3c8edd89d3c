#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Orvessa
# SPDX-License-Identifier: GPL-3.0-or-later

# Presenting on a display of two X screens (no Xinerama, so both are named "screen"): an automatic
# "glimora LIST show" set to the second screen covers it with the first picture, while the
# presenter view on the first shows the next picture and the show's texts (read over AT-SPI). The
# media player on the session bus answers gdbus: its Metadata names the slide, PlayPause holds the
# show past its interval, P lets it go on, B covers the screen in black and uncovers it, Next steps
# and Previous does not (an automatic show only goes on), and Stop ends the program.
set -u
GLIMORA=$1 BUILD=$2
XVFB_SCREENS="1024x768x24 800x600x24"
source "$(dirname "$0")/common.sh"
require_tools convert openbox dbus-launch gdbus
FIRST=$DISPLAY.0 SECOND=$DISPLAY.1

pictures=$WORK/pictures
mkdir -p "$pictures"
for colour in red lime blue; do convert -size 64x48 "xc:$colour" "$pictures/$colour.png"; done
list=$WORK/show.glm
printf '%s\r\n' "$pictures/red.png" "$pictures/lime.png" "$pictures/blue.png" >"$list"
mkdir -p "$XDG_CONFIG_HOME/Orvessa"
printf '[General]\nShowScreen=2:screen\nPresenterView=1\nAutoShowEnable=1\nAutoShowInterval=3\n' \
  >"$XDG_CONFIG_HOME/Orvessa/glimora.conf"

# The check's own session bus, which also starts the accessibility bus when asked for it.
eval "$(dbus-launch --sh-syntax)"
OWN_PIDS="$DBUS_SESSION_BUS_PID"
for screen in "$FIRST" "$SECOND"; do
  DISPLAY=$screen openbox >"$WORK/openbox.log" 2>&1 &
  OWN_PIDS="$OWN_PIDS $!"
done
sleep 0.5

# The mean colour of an X screen as "r,g,b"; and the share of its pixels of one colour (0 to 1).
screen_colour() {
  DISPLAY=$1 screenshot "$2"
  convert "$BUILD/screenshots/$2.png" -scale '1x1!' -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],%[fx:int(255*b+0.5)]' info:
}
colour_share() {
  DISPLAY=$1 screenshot "$2"
  convert "$BUILD/screenshots/$2.png" -fill white -opaque "$3" -fill black +opaque white -colorspace gray -format '%[fx:mean]' info:
}
# wait_for_colour SCREEN NAME COLOUR: the screen's mean colour once it is COLOUR, within 5 s.
wait_for_colour() {
  local seen
  for _ in $(seq 25); do
    seen=$(screen_colour "$1" "$2")
    [ "$seen" = "$3" ] && break
    sleep 0.2
  done
  echo "$seen"
}
fail() { echo "FAIL: $*"; cat "$WORK/app.log"; exit 1; }
above() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a > b) }'; }

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 DISPLAY=$FIRST "$GLIMORA" "$list" show >"$WORK/app.log" 2>&1 &
APP_PID=$!
player=org.mpris.MediaPlayer2.glimora.instance$APP_PID
mpris() { gdbus call --session --dest "$player" --object-path /org/mpris/MediaPlayer2 --method "$@"; }
metadata() { mpris org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player Metadata; }

colour=$(wait_for_colour "$SECOND" presenting-show 255,0,0)
[ "$colour" = "255,0,0" ] || fail "the second screen is $colour, not covered by the first picture's red"
mpris org.mpris.MediaPlayer2.Player.PlayPause >/dev/null || fail "the show's media player did not answer"
started=$(date +%s.%N)
case "$(metadata)" in
  *"'/com/orvessa/Glimora/slide/0'"*"'xesam:title': <'red.png'>"*) ;;
  *) fail "the Metadata does not name the first slide: $(metadata)" ;;
esac

# The presenter view: the first screen holds the next picture (lime) and the current one (red).
for _ in $(seq 25); do
  share=$(colour_share "$FIRST" presenting-view lime)
  above "$share" 0.02 && break
  sleep 0.2
done
above "$share" 0.02 || fail "the presenter view does not show the next picture (lime share $share)"
above "$(colour_share "$FIRST" presenting-view red)" 0.02 || fail "the presenter view does not show the slide on screen"
# The accessibility bus starts on the first question, and may answer before the program is on it.
for _ in $(seq 25); do
  labels=$(/usr/bin/python3 "$(dirname "$0")/atspi_labels.py" glimora "Presenter View" 2>"$WORK/atspi.log")
  grep -qx "Paused" <<<"$labels" && break
  sleep 0.2
done
for text in "slide 0 of 3" "red.png" "Next" "Paused"; do
  grep -qx "$text" <<<"$labels" || fail "the presenter view's labels lack \"$text\": $(tr '\n' '|' <<<"$labels") $(cat "$WORK/atspi.log")"
done
grep -q "^Elapsed 0:00:0" <<<"$labels" || fail "the presenter view does not tell the time since the start"

# Held past its 3 s interval, then let go with what was left of it.
sleep "$(awk -v now="$(date +%s.%N)" -v started="$started" 'BEGIN { left = 4.5 - (now - started); print (left > 0 ? left : 0) }')"
[ "$(screen_colour "$SECOND" presenting-held)" = "255,0,0" ] || fail "the paused show did not hold its first slide past the interval"
window=$(xdotool search --screen 1 --onlyvisible --name '.*/red.png - Slideshow preview' | head -n 1)
[ -n "$window" ] || fail "no show window on the second screen"
DISPLAY=$SECOND xdotool windowactivate --sync "$window" 2>/dev/null || DISPLAY=$SECOND xdotool windowfocus --sync "$window"
DISPLAY=$SECOND xdotool key --window "$window" p
colour=$(wait_for_colour "$SECOND" presenting-resumed 0,255,0)
[ "$colour" = "0,255,0" ] || fail "the show did not go on after P: $colour"
mpris org.mpris.MediaPlayer2.Player.Pause >/dev/null
window=$(xdotool search --screen 1 --onlyvisible --name '.*/lime.png - Slideshow preview' | head -n 1)

DISPLAY=$SECOND xdotool key --window "$window" b
[ "$(wait_for_colour "$SECOND" presenting-black 0,0,0)" = "0,0,0" ] || fail "B did not turn the screen black"
DISPLAY=$SECOND xdotool key --window "$window" b
[ "$(wait_for_colour "$SECOND" presenting-back 0,255,0)" = "0,255,0" ] || fail "B again did not bring the slide back"

mpris org.mpris.MediaPlayer2.Player.Next >/dev/null
[ "$(wait_for_colour "$SECOND" presenting-next 0,0,255)" = "0,0,255" ] || fail "Next did not step the show"
mpris org.mpris.MediaPlayer2.Player.Previous >/dev/null
sleep 0.3
[ "$(screen_colour "$SECOND" presenting-previous)" = "0,0,255" ] || fail "Previous stepped an automatic show back"
case "$(metadata)" in *"/com/orvessa/Glimora/slide/2'"*) ;; *) fail "the Metadata does not follow the show: $(metadata)" ;; esac

mpris org.mpris.MediaPlayer2.Player.Stop >/dev/null
wait_for_exit $APP_PID || fail "Stop did not end the program"
wait $APP_PID || fail "the program ended with an error"
echo "ok: the show covered the chosen second screen, the presenter view showed the next slide and its texts, pause held the show past its interval and P resumed it, B blanked and restored it, and gdbus stepped, read and stopped the show"
