#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tovek-planner on a real X server under openbox, at Qt's scale 1, 1.25 and
# 2: a screenshot of each, frame included, in OUT_DIR (planner-1x.png,
# planner-1.25x.png, planner-2x.png), and one of a refusal beside its entry.
# The window is scaled whole: at 2 its client area is twice the size at 1,
# at 1.25 a quarter larger, and each shows the answer.
#   planner_screenshots.sh OUT_DIR TOVEK_PLANNER
set -euo pipefail

. "$(dirname "$0")/../app/x_session.sh"

if [ "${1:-}" != --inside ]; then
  require_x_tools Xvfb xprop xwininfo xdotool openbox import convert
  run_on_own_x_server 3200x3200x24 "$0" --inside "$@"
  exit
fi
out=$2 planner=$3
mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }

start_window_manager

# "W H" of the client area of window $1.
client_size() {
  xwininfo -id "$1" | awk '/^ *Width:/ {w = $2} /^ *Height:/ {h = $2} END {print w, h}'
}

# shoot SCALE NAME ENTRY...
shoot() {
  local scale=$1 name=$2 config id app extents left right top bottom x y w h
  config=$(mktemp -d)
  env -u QT_QPA_PLATFORM -u QT_SCREEN_SCALE_FACTORS XDG_CONFIG_HOME="$config" QT_ENABLE_HIGHDPI_SCALING=1 \
    QT_SCALE_FACTOR="$scale" "$planner" "${@:3}" &
  app=$!
  id=""
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --classname tovek-planner 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && break
    id=""
    sleep 0.1
  done
  [ -n "$id" ] || { kill "$app" 2>/dev/null || true; fail "no window at scale $scale"; }
  # The answers follow within milliseconds; the pause is 150 ms.
  sleep 1
  extents=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"$extents"
  x=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y/ {print $4}')
  read -r w h < <(client_size "$id")
  import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" +repage \
    "$out/$name.png"
  echo "$w $h" >"$out/$name.size"
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  rm -rf "$config"
}

shoot 1 planner-1x fixed-amount 60 10 10 200
shoot 1.25 planner-1.25x fixed-amount 60 10 10 200
shoot 2 planner-2x fixed-amount 60 10 10 200
shoot 1 planner-refusal-1x fixed-ratio 40 2 5 300 301
read -r w1 h1 <"$out/planner-1x.size"
read -r w2 h2 <"$out/planner-2x.size"
read -r wq hq <"$out/planner-1.25x.size"
echo "client 1x: ${w1}x${h1}, 1.25x: ${wq}x${hq}, 2x: ${w2}x${h2}"
# A fractional scale rounds each widget's size on its own: a few pixels' slack.
[ $((4 * wq - 5 * w1)) -ge -16 ] && [ $((4 * wq - 5 * w1)) -le 16 ] || fail "1.25x is ${wq} wide, not 1.25 times ${w1}"
[ $((4 * hq - 5 * h1)) -ge -16 ] && [ $((4 * hq - 5 * h1)) -le 16 ] || fail "1.25x is ${hq} high, not 1.25 times ${h1}"
[ $((w2 - 2 * w1)) -ge -2 ] && [ $((w2 - 2 * w1)) -le 2 ] || fail "2x is ${w2} wide, not twice ${w1}"
[ $((h2 - 2 * h1)) -ge -2 ] && [ $((h2 - 2 * h1)) -le 2 ] || fail "2x is ${h2} high, not twice ${h1}"
for name in planner-1x planner-1.25x planner-2x planner-refusal-1x; do
  colours=$(convert "$out/$name.png" -format %k info:)
  [ "$colours" -gt 16 ] || fail "$name.png has $colours colours: nothing drawn"
done
echo "screenshots: $out/planner-1x.png $out/planner-1.25x.png $out/planner-2x.png $out/planner-refusal-1x.png"
