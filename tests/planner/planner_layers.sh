#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The planner stands on questions, render and plot, as tovek-calc does: a
# file of src/planner that includes a header of ruin, planning, history,
# cli or app fails.
#   planner_layers.sh SRC_PLANNER
set -uo pipefail
dir=$1
found=$(cd "$dir" && grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' -- *.h *.cpp |
        sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]*/:#include /' |
        grep -vE ':#include "(planner|questions|render|plot)/[^"]+"$|:#include "version\.h"$')
if [ -n "$found" ]; then
  echo "FAIL: src/planner includes below questions, render and plot:" >&2
  echo "$found" >&2
  exit 1
fi
echo "planner layers: questions, render and plot only"
