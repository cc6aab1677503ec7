#!/usr/bin/env bash
# Starts the window system some tests need: an X server of its own (Xvfb)
# on a display number it picks itself, with a small window manager
# (openbox) on it, so that focus, menus and the clipboard between programs
# behave as on a desktop.
#
#   test-display.sh start   start the server and the window manager (idempotent)
#   test-display.sh stop    stop both and remove their state
#
# The tests find the display through $ZV_TEST_SERVICES_DIR/display (":N");
# they skip when it is missing or the server does not answer, and fail
# instead under CI (CI=true).
set -uo pipefail

state_dir="${ZV_TEST_SERVICES_DIR:-/tmp/zentrova-test-services}"
x="$state_dir/x"
display_file="$state_dir/display"

say() { echo "test-display: $*"; }

# A process we started, when it still runs its own command.
alive() {  # alive <pid file> <command word>
  [ -f "$1" ] || return 1
  local pid; pid="$(cat "$1" 2>/dev/null)"
  [ -n "$pid" ] && [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -q -- "$2" && echo "$pid"
}

answers() { [ -f "$display_file" ] && DISPLAY="$(cat "$display_file")" xdpyinfo >/dev/null 2>&1; }

stop() {
  local pid
  for name in wm xvfb; do
    if pid="$(alive "$x/$name.pid" "$([ $name = wm ] && echo openbox || echo Xvfb)")"; then
      kill "$pid" 2>/dev/null
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    fi
  done
  rm -rf "$x" "$display_file"
}

start() {
  if ! command -v Xvfb >/dev/null || ! command -v openbox >/dev/null; then
    say "Xvfb or openbox is not installed (scripts/deps.sh installs them); desktop tests will skip" >&2
    return 1
  fi
  if alive "$x/xvfb.pid" Xvfb >/dev/null && alive "$x/wm.pid" openbox >/dev/null && answers; then
    say "X server already up on $(cat "$display_file")"
    return 0
  fi
  stop
  mkdir -p "$x"
  # The server writes the display number it took to the pipe: no guessing
  # at free numbers beside other servers.
  local number_file="$x/number"
  setsid Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$number_file" \
    >"$x/xvfb.log" 2>&1 </dev/null &
  echo $! >"$x/xvfb.pid"
  for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
  if [ ! -s "$number_file" ]; then
    say "Xvfb did not start:" >&2; cat "$x/xvfb.log" >&2
    return 1
  fi
  local display=":$(tr -d '[:space:]' <"$number_file")"
  DISPLAY="$display" setsid openbox --sm-disable >"$x/wm.log" 2>&1 </dev/null &
  echo $! >"$x/wm.pid"
  # The window manager is up once it owns the screen's manager selection.
  for _ in $(seq 100); do
    DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
  if ! DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    say "openbox did not take the display $display:" >&2; cat "$x/wm.log" >&2
    return 1
  fi
  echo "$display" >"$display_file"
  say "X server up on $display with openbox"
}

case "${1:-start}" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
