#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tovek on an X desktop whose resolution is set the usual way, Xft.dpi in
# the X resources, with Qt's default environment: the window keeps its outer
# 331 x 453, the font follows the resolution, the controls follow the font's
# measured height, and the result strip reaches the screen unresampled.
#   high_dpi.sh DPI TOVEK SCREEN_PROBE
set -euo pipefail

. "$(dirname "$0")/x_session.sh"

if [ "${1:-}" != --inside ]; then
  require_x_tools Xvfb xwininfo xprop openbox xrdb
  run_on_own_x_server 800x600x24 "$0" --inside "$@"
  exit
fi
dpi=$2 tovek=$3 probe=$4

fail() { echo "FAIL at $dpi dpi: $*"; exit 1; }

# The window font's pixel size, 12 × dpi / 96 rounded, and the height IPA P
# Gothic measures at it (ascent 0.88 and descent 0.195 of the size).
case $dpi in
  96) font=12 height=12 ;;
  120) font=15 height=16 ;;
  144) font=18 height=19 ;;
  192) font=24 height=25 ;;
  *) fail "no expectation for this resolution" ;;
esac

start_window_manager
echo "Xft.dpi: $dpi" | xrdb -merge

# Qt's default environment: none of the variables that choose a platform
# or a scaling.
qt_default=(env -u QT_QPA_PLATFORM -u QT_ENABLE_HIGHDPI_SCALING -u QT_SCALE_FACTOR
            -u QT_SCREEN_SCALE_FACTORS -u QT_SCALE_FACTOR_ROUNDING_POLICY
            -u QT_USE_PHYSICAL_DPI -u QT_FONT_DPI -u QT_AUTO_SCREEN_SCALE_FACTOR)

"${qt_default[@]}" "$tovek" &
app=$!
outer=$(wait_for_outer_rect Kelvaro "293,147 331x453")
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
[ "$outer" = "293,147 331x453" ] || fail "tovek's outer rectangle is '$outer', not 293,147 331x453"
echo "tovek: outer $outer"

measured=$("${qt_default[@]}" "$probe") || fail "the screen probe failed"
value() { awk -v k="$1" '$1 == k {print $2}' <<<"$measured"; }
echo "$measured"
expect() { [ "$(value "$1")" = "$2" ] || fail "$1 is '$(value "$1")', not '$2'"; }
expect logical_dpi "$dpi"
expect device_pixel_ratio 1
expect font_pixel_size "$font"
expect text_height "$height"
expect button1 "$(value button1_by_rule)"
expect picture "$(value image1)"
expect strip_on_screen exact
echo "high_dpi $dpi: as the designed rule asks"
