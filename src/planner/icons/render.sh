#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the PNG sizes of the icon from tovek-planner.svg (needs
# rsvg-convert, from Debian's librsvg2-bin). Run after changing the SVG, and
# commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")"
for size in 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" tovek-planner.svg -o "tovek-planner-$size.png"
done
