#!/usr/bin/env bash
# Builds the three fuzz targets of the file imports (the certified import, the ASCII import and Get
# Latest's reference update) with this machine's clang, libFuzzer and AddressSanitizer in a build
# folder of their own, then runs them side by side, one core each, for a bounded time.
# Not part of CI.
#
# Usage: tools/fuzz.sh SECONDS [TARGET...]
#   SECONDS  how long each target runs (all run at the same time)
#   TARGET   import_fuzz, ascii_import_fuzz, reference_update_fuzz (default: all three)
# CMAKE_BUILD_PARALLEL_LEVEL limits the build's jobs (default: all cores). The corpora grow in
# build-fuzz/corpus/<target>/ from one run to the next; crashes land in build-fuzz/crashes/<target>/,
# each run's log in build-fuzz/logs/<target>.log, and a summary line per target is printed.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${CORVANTA_FUZZ_DIR:-$here/build-fuzz}
seconds=${1:-}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "Usage: $0 SECONDS [import_fuzz|ascii_import_fuzz|reference_update_fuzz ...]" >&2
  exit 2
fi
shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(import_fuzz ascii_import_fuzz reference_update_fuzz)
for t in "${targets[@]}"; do
  case "$t" in import_fuzz | ascii_import_fuzz | reference_update_fuzz) ;;
  *) echo "Unknown fuzz target: $t" >&2; exit 2 ;; esac
done

# The build's packages, and clang with its sanitizer and libFuzzer runtimes (only those missing).
"$here/tools/setup.sh" --packages clang libclang-rt-dev

if [ ! -f "$build/build.ninja" ]; then
  # Every library instrumented for coverage and AddressSanitizer; the targets link libFuzzer.
  flags="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer"
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANTA_DEBUG_INFO=ON \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS="$flags" \
    -DCORVANTA_FUZZ=ON -DCORVANTA_BENCH=OFF >/dev/null
fi
# Leaks of the Qt platform plugin and of one-time set-ups are not findings (the build runs two
# instrumented programs: the demo database's builder and the demo certified file's writer).
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export QT_QPA_PLATFORM=offscreen
# The demo database and its certified data file are the harnesses' program database and a seed.
# (The gold linker warns once per sanitizer symbol of each shared library: noise, left out.)
cmake --build "$build" --target "${targets[@]}" qellea_db demo_import -- --quiet 2>&1 |
  { grep -v "warning: Cannot export local symbol '__asan" || true; }

app="$build/Corvanta"
mkdir -p "$build/logs" "$build/crashes"
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus" "$build/crashes/$t"
  # Seeds: the few files of interchange/fuzz/seeds/<target>, and for the certified import the
  # demo's certified database.
  if [ -d "$here/interchange/fuzz/seeds/$t" ]; then cp -n "$here/interchange/fuzz/seeds/$t"/* "$corpus"/ 2>/dev/null || true; fi
  if [ "$t" = import_fuzz ] && [ ! -f "$corpus/demo-certified-database" ]; then
    # The database inside the demo's certified data file (first byte odd: the harness seals it
    # itself, cheaply), so that runs reach the validity check and the import.
    "$build/interchange/demo_certified_file" "$app" "$build/demo-certified-database"
    { printf '\1'; cat "$build/demo-certified-database"; } >"$corpus/demo-certified-database"
    rm -f "$build/demo-certified-database"
  fi
done

pids=()
for t in "${targets[@]}"; do
  # The ASCII import's inputs reach values of a quarter of a megabyte (a figure of 60,000 digits
  # among them, a seed); libFuzzer's default stops at a few kilobytes.
  extra=()
  [ "$t" = ascii_import_fuzz ] && extra=(-max_len=262144)
  (cd "$build/crashes/$t" &&
    exec "$build/interchange/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 -print_final_stats=1 \
      "${extra[@]}" -artifact_prefix="$build/crashes/$t/" "$build/corpus/$t") >"$build/logs/$t.log" 2>&1 &
  pids+=($!)
done
rc=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || rc=1
done

# One line per target: executions, coverage (edges and features), corpus size, crashes.
for t in "${targets[@]}"; do
  log="$build/logs/$t.log"
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
  cov=$(echo "$last" | grep -o 'cov: [0-9]*' | grep -o '[0-9]*' || echo "?")
  ft=$(echo "$last" | grep -o 'ft: [0-9]*' | grep -o '[0-9]*' || echo "?")
  files=$(find "$build/corpus/$t" -type f | wc -l)
  bytes=$(du -sb "$build/corpus/$t" | cut -f1)
  crashes=$(find "$build/crashes/$t" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  echo "$t: ${execs} executions in ${seconds} s, coverage ${cov} edges / ${ft} features, corpus ${files} files (${bytes} bytes), ${crashes} crash files"
done
exit $rc
