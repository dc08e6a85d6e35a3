#!/bin/sh
# SPDX-License-Identifier: MIT
# The check of include arrows refuses each arrow across the layers, each
# circle of files and each stale line of its tolerated list, and lets
# through what the layers allow. Each case below is a small tree: after a
# line "== passes|NAME" or "== fails|NAME|TEXT" (TEXT: what the check must
# say), each line "PATH|LINE" adds LINE to the file PATH, src/ or the
# tolerated list. The layers are low, mid on low, top on mid, and side on
# nothing.
#
# Usage: include_arrows_test.sh CHECK
set -u
check=$1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
wrong=0
verdict=

finish_case() {
  [ -n "$verdict" ] || return 0
  if "$check" "$dir/case/src" "$dir/case/layers" "$dir/case/tolerated" >"$dir/said" 2>&1; then
    got=passes
  else
    got=fails
  fi
  if [ "$got" != "$verdict" ]; then
    echo "expected: $verdict, was: $got: $name"
    sed 's/^/  /' "$dir/said"
    wrong=1
  elif [ -n "$text" ] && ! grep -qF -- "$text" "$dir/said"; then
    echo "the check did not say '$text': $name"
    sed 's/^/  /' "$dir/said"
    wrong=1
  fi
}

start_case() {  # VERDICT NAME [TEXT]
  verdict=$1 name=$2 text=${3:-}
  rm -rf "$dir/case"
  mkdir -p "$dir/case/src"
  printf '%s\n' 'low' 'mid low  # above low' 'top mid' 'side' >"$dir/case/layers"
  printf '# nothing tolerated\n' >"$dir/case/tolerated"
}

while IFS= read -r fixture_line; do
  case "$fixture_line" in
    '== '*)
      finish_case
      rest=${fixture_line#== }
      IFS='|' read -r v n t <<EOF
$rest
EOF
      start_case "$v" "$n" "$t"
      ;;
    '') ;;
    *)
      path=${fixture_line%%|*}
      mkdir -p "$(dirname "$dir/case/$path")"
      printf '%s\n' "${fixture_line#*|}" >>"$dir/case/$path"
      ;;
  esac
done <<'CASES'
== passes|arrows down one layer and within one
src/low/b.h|#pragma once
src/mid/a.h|#include "low/b.h"
src/mid/a.cpp|#include "mid/a.h"
src/top/c.cpp|#include "mid/a.h"
src/top/c.cpp|#include "version.h"
src/top/c.cpp|#include <boost/math/tools/roots.hpp>
src/top/c.cpp|#include <cmath>
src/low/b.cpp|// #include "top/c.h" is what this must never do
== fails|an arrow past the layer below|src/top/c.cpp: includes "low/b.h", but top may use only mid
src/low/b.h|#pragma once
src/top/c.cpp|#include "low/b.h"
== fails|an arrow up|src/low/b.cpp: includes "mid/a.h"
src/mid/a.h|#pragma once
src/low/b.cpp|#include "mid/a.h"
== fails|an arrow up in angle brackets|src/low/b.cpp: includes "mid/a.h"
src/low/b.cpp|#include <mid/a.h>
== fails|an arrow up, spaced|src/low/b.h: includes "top/c.h"
src/low/b.h|  #  include "top/c.h"  // why not
== fails|an arrow from a layer that may use nothing|side may use only itself
src/side/s.cpp|#include "low/b.h"
== fails|an arrow into a folder in no layer|src/other: a folder in no layer
src/other/o.h|#pragma once
src/low/b.cpp|#include "other/o.h"
== fails|two headers that include each other|a circle of files:
src/mid/a.h|#include "mid/b.h"
src/mid/b.h|#include "mid/a.h"
== fails|a circle through the sources|a circle of files:
src/mid/a.h|#pragma once
src/mid/a.cpp|#include "mid/b.h"
src/mid/b.h|#pragma once
src/mid/b.cpp|#include "mid/a.h"
== fails|a circle of four, through a source|mid/d
src/low/b.h|#pragma once
src/mid/a.h|#include "mid/b.h"
src/mid/b.h|#include "mid/c.h"
src/mid/c.h|#include "low/b.h"
src/mid/c.cpp|#include "mid/d.h"
src/mid/d.h|#pragma once
src/mid/d.cpp|#include "mid/a.h"
== passes|a file and its header, and a diamond, are no circle
src/mid/a.h|#include "mid/b.h"
src/mid/a.h|#include "mid/c.h"
src/mid/a.cpp|#include "mid/a.h"
src/mid/b.h|#include "mid/d.h"
src/mid/c.h|#include "mid/d.h"
src/mid/d.h|#pragma once
== passes|a tolerated arrow
src/low/b.h|#pragma once
src/top/c.cpp|#include "low/b.h"
tolerated|cross top/c.cpp low/b.h  # being moved onto mid
== fails|a tolerated arrow does not hide another of its file|src/top/c.cpp: includes "low/d.h"
src/low/b.h|#pragma once
src/low/d.h|#pragma once
src/top/c.cpp|#include "low/b.h"
src/top/c.cpp|#include "low/d.h"
tolerated|cross top/c.cpp low/b.h
== fails|a tolerated arrow that no longer happens|"cross top/c.cpp low/b.h" no longer happens
src/low/b.h|#pragma once
src/top/c.cpp|#include "mid/a.h"
src/mid/a.h|#pragma once
tolerated|cross top/c.cpp low/b.h
== passes|a tolerated circle, written in another order
src/mid/a.h|#include "mid/b.h"
src/mid/b.h|#include "mid/c.h"
src/mid/c.h|#include "mid/a.h"
tolerated|circle mid/c mid/a mid/b
== fails|a tolerated circle that grew a file|a circle of files:
src/mid/a.h|#include "mid/b.h"
src/mid/b.h|#include "mid/c.h"
src/mid/c.h|#include "mid/a.h"
tolerated|circle mid/a mid/b
== fails|a tolerated circle that is gone|"circle mid/a mid/b" no longer happens
src/mid/a.h|#include "mid/b.h"
src/mid/b.h|#pragma once
tolerated|circle mid/a mid/b
== fails|a tolerated line that is neither|not a cross or circle line
src/mid/a.h|#pragma once
tolerated|cross top/c.cpp
CASES
finish_case

exit $wrong
