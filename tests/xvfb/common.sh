# Shared by the real-window checks: starts Xvfb on a free display with a private HOME.
# Sourced by check_*.sh; exits 77 (skipped) when the X tools are not installed. The screen is
# 1024 x 768 unless XVFB_SCREEN names another (WIDTHxHEIGHTxDEPTH) before sourcing.
for tool in Xvfb xdotool xwd; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

WORK=$(mktemp -d /tmp/glimora-xvfb-XXXXXX)
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/config XDG_CACHE_HOME=$WORK/cache XDG_DATA_HOME=$WORK/data
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
unset QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb

for number in $(seq 90 140); do
  [ -e /tmp/.X11-unix/X$number ] || [ -e /tmp/.X$number-lock ] && continue
  Xvfb :$number -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  export DISPLAY=:$number
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 && break
  kill $XVFB_PID 2>/dev/null; XVFB_PID=
done
[ -n "${XVFB_PID:-}" ] || { echo "FAIL: Xvfb did not start"; cat "$WORK/xvfb.log"; exit 1; }
trap 'kill ${APP_PID:-} 2>/dev/null; kill $XVFB_PID 2>/dev/null; rm -rf "$WORK"' EXIT

# screenshot NAME: the whole screen as a PNG in the build's screenshots folder.
screenshot() {
  mkdir -p "$BUILD/screenshots"
  xwd -root -silent >"$WORK/$1.xwd" && convert "xwd:$WORK/$1.xwd" "png:$BUILD/screenshots/$1.png" 2>/dev/null || true
}

# wait_for_window TITLE: the id of a visible window with that exact title, within 10 s.
wait_for_window() {
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# wait_for_exit PID: true when the process ends within 10 s.
wait_for_exit() {
  for _ in $(seq 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}
