#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Screenshots of both pages after 計算, for the README: tovek under Xvfb and
# openbox, driven from the keyboard, cropped to the window's outer rectangle.
# Needs xvfb, openbox, xdotool, x11-utils and imagemagick.
#   docs/take_screenshots.sh [path/to/tovek]
set -euo pipefail
script=$(realpath "$0")
cd "$(dirname "$script")"
tovek=$(realpath "${1:-../build/default/src/app/tovek}")

if [ "${2:-}" != --inside ]; then
  exec xvfb-run -a -s "-screen 0 800x700x24 -dpi 96" "$script" "$tovek" --inside
fi

openbox >/dev/null 2>&1 &
sleep 0.5
"$tovek" >/dev/null 2>&1 &
app=$!
xdotool search --sync --name '^Kelvaro$' windowactivate --sync >/dev/null 2>&1 || true
sleep 0.5
shoot() { import -window root -crop 331x453+293+147 +repage "$1"; }

xdotool key Tab space                  # 計算 on 定額
sleep 0.3
shoot fixed-amount.png
xdotool key ctrl+Tab space             # 定率: the focus moves on to its 計算
sleep 0.3
shoot fixed-ratio.png

kill "$app"
