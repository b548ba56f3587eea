#!/usr/bin/env bash
# The slowest compile and link steps of the last build, and the build time by folder, read from
# Ninja's log. Usage: tools/build-report.sh [build folder] [rows]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-${CORVANTA_BUILD_DIR:-$here/build}}
rows=${2:-25}
log=$build/.ninja_log
[ -f "$log" ] || { echo "No Ninja log in $build: build first." >&2; exit 1; }
# The log appends a line per step and run; the last line of an output is its latest run.
awk -F"\t" -v rows="$rows" -v build="$build" '
  /^#/ { next }
  { o = $4; sub("^" build "/", "", o); last[o] = $2 - $1 }
  END {
    for (o in last) {
      ms = last[o]; total += ms
      area = o
      sub(/\/CMakeFiles\/[^\/]*\.dir\//, "/", area)
      n = split(area, parts, "/")
      key = (n > 1) ? parts[1] : "(top)"
      if (o ~ /\.o$/) { kind = "compile" } else if (o ~ /\.(so|a)$/ || o !~ /\./) { kind = "link" } else { kind = "other" }
      byArea[key " " kind] += ms
      printf "%9.2f s  %s\n", ms / 1000, o | "sort -rn | head -n " rows
    }
    close("sort -rn | head -n " rows)
    printf "\nBy folder and kind (sum of step times, seconds):\n"
    for (k in byArea) printf "%9.1f  %s\n", byArea[k] / 1000, k | "sort -rn"
    close("sort -rn")
    printf "\nAll steps: %.1f s of work\n", total / 1000
  }' "$log"
