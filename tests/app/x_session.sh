# SPDX-License-Identifier: MIT
# Sourced by the tests that run tovek on a real X server under a window
# manager: the tools they need, openbox, and a window's outer rectangle.

# Skips the test (exit 77) when one of the tools is missing.
require_x_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
}

# Starts openbox, stops it when the script ends, and waits until it runs.
start_window_manager() {
  openbox >/dev/null 2>&1 &
  wm=$!
  trap 'kill $wm 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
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
