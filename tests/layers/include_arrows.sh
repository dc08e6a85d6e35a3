#!/bin/sh
# SPDX-License-Identifier: MIT
# The arrows of includes point down the layers and never come back: fails
# naming each file that includes a layer its own may not use, and each
# circle of files (a.h or a.cpp includes b, which through any number of
# others includes a), unless TOLERATED lists it; and fails naming each line
# of TOLERATED that no longer happens, so that the list only shrinks.
#
# Usage: include_arrows.sh SRC LAYERS TOLERATED
#
# LAYERS names each folder of SRC and the folders its files may include
# besides their own; a folder of SRC it does not name is refused, so that
# a new library is placed before it is used. TOLERATED holds lines
#   cross FILE INCLUDE      FILE (below SRC) includes INCLUDE across the layers
#   circle NAME NAME...     these files include each other (NAME is a path
#                           below SRC without .h or .cpp, in any order)
# and comments after #. An #include names a layer by its first folder,
# "ruin/extended.h" or <ruin/extended.h>; a name without a folder ("version.h",
# <cmath>) and a folder that is no layer (<boost/...>) are not the layers'.
set -u

if [ $# -ne 3 ]; then
  echo "usage: $0 SRC LAYERS TOLERATED" >&2
  exit 2
fi
src=$1 layers=$2 tolerated=$3
for file in "$layers" "$tolerated"; do
  [ -f "$file" ] || { echo "$0: no file $file" >&2; exit 2; }
done
[ -d "$src" ] || { echo "$0: no directory $src" >&2; exit 2; }

# The facts, one a line: "folder D", "file F", "include F NAME".
facts() {
  (cd "$src" && find . -mindepth 1 -maxdepth 1 -type d) | sed 's|^\./|folder |'
  (cd "$src" && find . -mindepth 2 -type f \( -name '*.h' -o -name '*.cpp' \)) | sed 's|^\./|file |'
  (cd "$src" && find . -mindepth 2 -type f \( -name '*.h' -o -name '*.cpp' \) -exec awk '
    /^[ \t]*#[ \t]*include[ \t]*["<]/ {
      name = $0
      sub(/^[ \t]*#[ \t]*include[ \t]*["<]/, "", name)
      sub(/[">].*$/, "", name)
      f = FILENAME
      sub(/^\.\//, "", f)
      print "include", f, name
    }' {} +)
}

problems=$(facts | awk -v src="$src" -v layers="$layers" -v tolerated="$tolerated" '
  function first_folder(path) { return index(path, "/") ? substr(path, 1, index(path, "/") - 1) : "" }
  function module(path) { sub(/\.(h|cpp)$/, "", path); return path }
  # "circle" and the names in order, so that a circle reads the same
  # however it was found or written.
  function circle_key(names,    w, n, i, j, t, key) {
    n = split(names, w, " ")
    for (i = 2; i <= n; i++)
      for (j = i; j > 1 && w[j - 1] > w[j]; j--) { t = w[j]; w[j] = w[j - 1]; w[j - 1] = t }
    key = "circle"
    for (i = 1; i <= n; i++) key = key " " w[i]
    return key
  }
  # Tarjan: each strongly connected set of modules of more than one is a circle.
  function connect(v,    k, w, members, count, key) {
    order[v] = low[v] = ++counter
    stack[++top] = v
    on_stack[v] = 1
    for (k = 1; k <= out_count[v]; k++) {
      w = next_of[v, k]
      if (!(w in order)) {
        connect(w)
        if (low[w] < low[v]) low[v] = low[w]
      } else if (on_stack[w] && order[w] < low[v]) {
        low[v] = order[w]
      }
    }
    if (low[v] == order[v]) {
      members = ""
      count = 0
      do {
        w = stack[top--]
        on_stack[w] = 0
        members = members " " w
        count++
      } while (w != v)
      if (count > 1) { key = circle_key(members); found[key] = "a circle of files: " substr(key, 8) }
    }
  }
  BEGIN {
    while ((getline line < layers) > 0) {
      sub(/#.*/, "", line)
      n = split(line, w, " ")
      if (n == 0) continue
      layer[w[1]] = 1
      may[w[1]] = ""
      for (i = 2; i <= n; i++) { allowed[w[1], w[i]] = 1; may[w[1]] = may[w[1]] " " w[i] }
    }
    while ((getline line < tolerated) > 0) {
      sub(/#.*/, "", line)
      sub(/[ \t]+$/, "", line)
      n = split(line, w, " ")
      if (n == 0) continue
      if (w[1] == "cross" && n == 3) key = w[1] " " w[2] " " w[3]
      else if (w[1] == "circle" && n >= 3) { names = line; sub(/^[ \t]*circle/, "", names); key = circle_key(names) }
      else { print tolerated ": not a cross or circle line: " line; continue }
      listed[key] = line
    }
  }
  $1 == "folder" { folder[$2] = 1 }
  $1 == "file" { is_file[$2] = 1 }
  $1 == "include" { includer[++includes] = $2; included[includes] = $3 }
  END {
    for (d in folder) if (!(d in layer)) print src "/" d ": a folder in no layer; place it in " layers
    for (i = 1; i <= includes; i++) {
      from = first_folder(includer[i])
      to = first_folder(included[i])
      if (to != "" && to != from && to in layer && !((from, to) in allowed))
        found["cross " includer[i] " " included[i]] = "includes \"" included[i] "\", but " from " may use only" \
          (may[from] == "" ? " itself" : may[from])
      if (included[i] in is_file) {
        u = module(includer[i])
        v = module(included[i])
        if (!((u, v) in edge)) { edge[u, v] = 1; next_of[u, ++out_count[u]] = v; node[u] = node[v] = 1 }
      }
    }
    for (v in node) if (!(v in order)) connect(v)
    for (k in found) {
      if (k in listed) continue
      split(k, w, " ")
      print (w[1] == "cross" ? src "/" w[2] ": " : src ": ") found[k]
    }
    for (k in listed) if (!(k in found)) print tolerated ": \"" listed[k] "\" no longer happens; remove its line"
  }' | sort)

if [ -n "$problems" ]; then
  printf '%s\n' "$problems"
  exit 1
fi
exit 0
