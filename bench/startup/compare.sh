#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up to a visible window, tovek against a bare Qt Widgets window, in
# one run on one X server (Xvfb unless DISPLAY is set), interleaved.
#   bench/startup/compare.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build=${1:-build/default}
rounds=${2:-21}
probe=("$build/bench/startup_probe" "$rounds" "$build/bench/bare_window"
       "$build/bench/bare_label_window" "$build/src/app/tovek")
if [ -n "${DISPLAY:-}" ]; then
  "${probe[@]}"
else
  xvfb-run -a -s "-screen 0 800x600x24 -dpi 96" "${probe[@]}"
fi
