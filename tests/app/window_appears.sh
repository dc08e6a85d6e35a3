#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the real tovek under Xvfb with a window manager, as in a Wayland
# session with XWayland: it must open on X without a word about Wayland, a
# window captioned Kelvaro must appear with its outer rectangle, frame
# included, at 293,147 and 331 x 453, in the window class tovek, and closing
# it must end the program with exit code 0.
set -euo pipefail

. "$(dirname "$0")/x_session.sh"

if [ "${1:-}" != --inside ]; then
  require_x_tools Xvfb xwininfo xprop xdotool openbox
  run_on_own_x_server 800x600x24 "$0" --inside "$1"
  exit
fi
tovek=$2

fail() { echo "FAIL: $*"; exit 1; }

start_window_manager
errors=$(mktemp)
trap 'kill $wm 2>/dev/null || true; rm -f "$errors" "$wm_log"' EXIT
env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=tovek-test-no-compositor "$tovek" 2>"$errors" &
app=$!

outer=$(wait_for_outer_rect Kelvaro "293,147 331x453")
[ -n "$outer" ] || fail "no window captioned Kelvaro appeared"
[ "$outer" = "293,147 331x453" ] || fail "outer rectangle is $outer, not 293,147 331x453"
echo "window Kelvaro: outer $outer"

class=$(xprop -name Kelvaro WM_CLASS)
grep -q '"tovek"' <<<"$class" || fail "window class is $class"

# Alt+F4 through the window manager, as a user closes it. On a loaded
# machine the window may not hold the focus yet when the key is pressed, and
# the key then goes nowhere: focus it and press again every two seconds,
# for up to thirty seconds.
window=$(xdotool search --name '^Kelvaro$' | head -n 1)
for _ in $(seq 15); do
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool key alt+F4
  for _ in $(seq 20); do
    kill -0 "$app" 2>/dev/null || break 2
    sleep 0.1
  done
done
kill -0 "$app" 2>/dev/null && { kill "$app"; fail "tovek did not end when its window was closed"; }
code=0
wait "$app" || code=$?
[ "$code" -eq 0 ] || fail "tovek ended with exit code $code after its window was closed"
echo "closed with exit code 0"
if grep -qi wayland "$errors"; then fail "tovek spoke of Wayland: $(cat "$errors")"; fi
