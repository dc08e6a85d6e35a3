#!/usr/bin/env bash
# Starts the real tovek under Xvfb with a window manager: a window captioned
# Kelvaro must appear with its outer rectangle, frame included, at 293,147 and
# 331 x 453, in the window class tovek, and closing it must end the program
# with exit code 0.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  for tool in xvfb-run xwininfo xprop xdotool openbox; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  exec xvfb-run -a -s "-screen 0 800x600x24 -dpi 96" "$0" --inside "$1"
fi
tovek=$2

fail() { echo "FAIL: $*"; exit 1; }

openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

env -u QT_QPA_PLATFORM "$tovek" &
app=$!

outer=""
for _ in $(seq 100); do
  if info=$(xwininfo -name Kelvaro 2>/dev/null); then
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
    h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
    extents=$(xprop -name Kelvaro _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
    if [ -n "$extents" ]; then
      IFS=, read -r left right top bottom <<<"$extents"
      outer="$((x - left)),$((y - top)) $((w + left + right))x$((h + top + bottom))"
      [ "$outer" = "293,147 331x453" ] && break
    fi
  fi
  sleep 0.1
done
[ -n "$outer" ] || fail "no window captioned Kelvaro appeared"
[ "$outer" = "293,147 331x453" ] || fail "outer rectangle is $outer, not 293,147 331x453"
echo "window Kelvaro: outer $outer (frame $extents)"

class=$(xprop -name Kelvaro WM_CLASS)
grep -q '"tovek"' <<<"$class" || fail "window class is $class"

# Alt+F4 through the window manager, as a user closes it.
xdotool search --name '^Kelvaro$' windowactivate --sync >/dev/null 2>&1 || true
xdotool key alt+F4
for _ in $(seq 50); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app" 2>/dev/null && { kill "$app"; fail "tovek did not end when its window was closed"; }
code=0
wait "$app" || code=$?
[ "$code" -eq 0 ] || fail "tovek ended with exit code $code after its window was closed"
echo "closed with exit code 0"
