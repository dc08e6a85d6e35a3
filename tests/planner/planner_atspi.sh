#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tovek-planner as a screen reader sees it: the window on a real X server
# under openbox, in a D-Bus session of its own whose accessibility bus is
# started first, and planner_atspi.py reading and typing through AT-SPI.
#   planner_atspi.sh TOVEK_PLANNER TOVEK_CALC
set -euo pipefail

here=$(dirname "$0")
. "$here/../app/x_session.sh"
# Debian's own Python: pyatspi is its package, not another Python's.
python=/usr/bin/python3

if [ "${1:-}" != --inside ]; then
  require_x_tools Xvfb
  if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "skipped: pyatspi is not installed (Debian's python3-pyatspi)"
    exit 77
  fi
  for tool in openbox xprop dbus-run-session dbus-send; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
  done
  run_on_own_x_server 1600x1200x24 dbus-run-session -- "$0" --inside "$@"
  exit
fi
planner=$2 calc=$3

start_window_manager
# The accessibility bus as a desktop session starts it: asked of the
# session bus, which starts at-spi-bus-launcher; the registry follows.
if ! address=$(dbus-send --session --print-reply=literal --reply-timeout=30000 --dest=org.a11y.Bus \
    /org/a11y/bus org.a11y.Bus.GetAddress 2>&1); then
  echo "FAIL: no accessibility bus: $address"
  exit 1
fi
echo "accessibility bus: $(echo $address)"
"$python" "$here/planner_atspi.py" "$planner" "$calc"
