#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up to a mapped and to a drawn window: tovek against a bare Qt
# Widgets window, and tovek-planner against a bare window that paints one
# chart, in one run on one X server (Xvfb unless DISPLAY is set),
# interleaved. The programs start from an empty configuration, so that no
# remembered geometry or entries of this machine's user count.
#   bench/startup/compare.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build=${1:-build/default}
rounds=${2:-21}
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config
probe=("$build/bench/startup_probe" "$rounds" "$build/bench/bare_window"
       "$build/bench/bare_label_window" "$build/src/app/tovek"
       "$build/bench/bare_chart_window" "$build/src/planner/tovek-planner")
if [ -n "${DISPLAY:-}" ]; then
  "${probe[@]}"
else
  xvfb-run -a -s "-screen 0 800x600x24 -dpi 96" "${probe[@]}"
fi
