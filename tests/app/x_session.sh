# SPDX-License-Identifier: MIT
# Sourced by the tests that run tovek on a real X server under a window
# manager: the tools they need, openbox, and a window's outer rectangle.

# Skips the test (exit 77) when one of the tools is missing.
require_x_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
}

# Runs "$@" on an X server of its own, with the screen $1 at 96 dpi. Xvfb
# itself picks a free display and tells it on a descriptor (-displayfd), so
# that tests starting together never share one: xvfb-run -a scans the lock
# files first and binds after, and two tests once met on one server, the
# first to end taking the other's window with it.
run_on_own_x_server() {
  local screen=$1 dir server display code=0
  shift
  dir=$(mktemp -d)
  mkfifo "$dir/display"
  Xvfb -displayfd 3 -screen 0 "$screen" -dpi 96 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  server=$!
  if ! read -r -t 30 display <"$dir/display" || [ -z "$display" ]; then
    echo "FAIL: Xvfb gave no display: $(cat "$dir/xvfb.log")"
    kill "$server" 2>/dev/null || true
    rm -rf "$dir"
    return 1
  fi
  DISPLAY=":$display" "$@" || code=$?
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -rf "$dir"
  return "$code"
}

# Starts openbox, stops it when the script ends, and waits up to thirty
# seconds until it runs. Should it end before, it is started again, up to
# three times; should it never run, the test fails with what it said.
# Without a window manager no window gets its frame, and the wait for one
# would only time out.
start_window_manager() {
  wm_log=$(mktemp)
  openbox >"$wm_log" 2>&1 &
  wm=$!
  trap 'kill $wm 2>/dev/null || true; rm -f "$wm_log"' EXIT
  local restarts=0
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    if ! kill -0 "$wm" 2>/dev/null && [ "$restarts" -lt 3 ]; then
      restarts=$((restarts + 1))
      openbox >>"$wm_log" 2>&1 &
      wm=$!
    fi
    sleep 0.1
  done
  echo "FAIL: openbox did not start within 30 s: $(cat "$wm_log")"
  exit 1
}

# "X,Y WxH" of the window captioned $1, frame included; nothing while the
# window or its frame is not there yet.
outer_rect() {
  local info x y w h extents left right top bottom
  info=$(xwininfo -name "$1" 2>/dev/null) || return 0
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
  h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
  extents=$(xprop -name "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  [ -n "$extents" ] || return 0
  IFS=, read -r left right top bottom <<<"$extents"
  echo "$((x - left)),$((y - top)) $((w + left + right))x$((h + top + bottom))"
}

# Waits up to thirty seconds for the window captioned $1 to stand at $2,
# and prints where it stands last: the suites run in parallel, and on a
# loaded machine ten seconds were once not enough for a start.
wait_for_outer_rect() {
  local outer=""
  for _ in $(seq 300); do
    outer=$(outer_rect "$1")
    [ "$outer" = "$2" ] && break
    sleep 0.1
  done
  echo "$outer"
}
