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
# build-fuzz/corpus/<target>/ from one run to the next; crashes land in build-fuzz/crashes/<target>/
# (an input written after a run was interrupted, no finding, in its written-after-interrupt/), each
# run's log in build-fuzz/logs/<target>.log, and a summary line per target is printed.
# CORVANTA_FUZZ_DIR names another folder in place of build-fuzz/. With CORVANTA_FUZZ_PREBUILT=1
# (the tests of this script set it, over stand-in targets) the targets already in its interchange/
# are run as they stand: nothing is installed, configured or built, no seed is made from the build's
# demo files, and a target that is not there as a program ends the script at once (exit 2).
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

built=0
if [ "${CORVANTA_FUZZ_PREBUILT:-}" = 1 ]; then
  built=1
  for t in "${targets[@]}"; do
    if ! [ -f "$build/interchange/$t" ] || ! [ -x "$build/interchange/$t" ]; then
      echo "No program $build/interchange/$t to run as it stands (CORVANTA_FUZZ_PREBUILT): nothing is built." >&2
      exit 2
    fi
  done
fi

if [ "$built" -eq 0 ]; then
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
  # The demo database and its certified data file are the harnesses' program database and a seed.
  # The build runs two instrumented programs (the demo database's builder and the demo certified
  # file's writer), whose one-time set-ups at exit are not findings: no leak detection there.
  # (The gold linker warns once per sanitizer symbol of each shared library: noise, left out.)
  ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" \
    cmake --build "$build" --target "${targets[@]}" qellea_db demo_import -- --quiet 2>&1 |
    { grep -v "warning: Cannot export local symbol '__asan" || true; }
fi
export QT_QPA_PLATFORM=offscreen
# The runs look for leaks too, with the suppressions of the sanitizer run (third-party frames only).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$here/tools/sanitize.supp:print_suppressions=0"

# Each target's process keeps its copy of the demo database in corvanta-*fuzz-<its id> of the
# temporary folder (one folder for harnesses and script alike), and removes it when it ends by
# itself; a process that stops on a finding ends past its exit handlers, and its folder goes here.
export TMPDIR=${TMPDIR:-/tmp}
remove_scratch() {
  rm -rf -- "$TMPDIR/corvanta-fuzz-$1" "$TMPDIR/corvanta-ascii-fuzz-$1" "$TMPDIR/corvanta-getlatest-fuzz-$1"
}

app="$build/Corvanta"
mkdir -p "$build/logs" "$build/crashes"
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus" "$build/crashes/$t"
  # Seeds: the few files of interchange/fuzz/seeds/<target>, and for the certified import the
  # demo's certified database.
  if [ -d "$here/interchange/fuzz/seeds/$t" ]; then cp -n "$here/interchange/fuzz/seeds/$t"/* "$corpus"/ 2>/dev/null || true; fi
  # (Targets run as they stand have no build's demo files to seed from.)
  [ "$built" -eq 0 ] || continue
  if [ "$t" = import_fuzz ] && [ ! -f "$corpus/demo-certified-database" ]; then
    # The database inside the demo's certified data file (first byte odd: the harness seals it
    # itself, cheaply), so that runs reach the validity check and the import.
    "$build/interchange/demo_certified_file" "$app" "$build/demo-certified-database"
    { printf '\1'; cat "$build/demo-certified-database"; } >"$corpus/demo-certified-database"
    rm -f "$build/demo-certified-database"
  fi
  if [ "$t" = reference_update_fuzz ] && [ ! -f "$corpus/demo-directory" ]; then
    # A file of some twenty kilobytes that loads: the demo's LEA directory and preloads as an
    # update writes them (libFuzzer's inputs start out as long as the longest seed).
    { printf 'QEL_LEAS directory\r\n'
      sqlite3 -separator , -newline $'\r\n' "$app/QELLEA_Template.db" "SELECT 'QEL_LEAS', * FROM QEL_LEAS"
      printf '\r\nPreload,preloads\r\n'
      sqlite3 -separator , -newline $'\r\n' "$app/QELLEA_Template.db" "SELECT 'Preload', * FROM Preload"
      printf '\r\nEnd,\r\n'; } >"$corpus/demo-directory"
  fi
  if [ "$t" = import_fuzz ] && [ ! -f "$corpus/sealed-demo" ]; then
    # Seeds of the sealed half (first byte even): the demo's database sealed by the harness itself
    # (one round: it opens, and goes on to the validity check), the demo's certified file as the
    # export sealed it (its rounds lowered by the harness, so its tag fails), and headers with a
    # body too short for its tag, a body that is not the sealed one, a wrong magic, no rounds and
    # too many rounds.
    CORVANTA_FUZZ_SEALED_SEED="$corpus/sealed-demo" "$build/interchange/import_fuzz" -runs=1 \
      "$corpus/demo-certified-database" >"$build/logs/import_fuzz-seed.log" 2>&1 &
    seeder=$!
    wait "$seeder" || true
    remove_scratch "$seeder"
    if [ ! -s "$corpus/sealed-demo" ]; then
      echo "The certified import's target sealed no seed: see $build/logs/import_fuzz-seed.log" >&2
      exit 1
    fi
    demo=$(find "$app/Import" -maxdepth 1 -type f -name 'CorvantaV*' -print -quit)
    [ -n "$demo" ] && { printf '\0'; cat "$demo"; } >"$corpus/sealed-demo-export"
    # Its header's parts: magic (8 bytes), rounds (4), salt and nonce (28). Cut from files, never
    # by a pipe that closes early (a broken pipe would end the script).
    head -c 37 "$corpus/sealed-demo" | tail -c 36 >"$build/seal-header"
    head -c 8 "$build/seal-header" >"$build/seal-magic"
    tail -c 28 "$build/seal-header" >"$build/seal-salt-nonce"
    { printf '\0'; cat "$build/seal-header"; printf 'short'; } >"$corpus/sealed-short-body"
    { printf '\0'; cat "$build/seal-header"; head -c 8192 /dev/zero; } >"$corpus/sealed-bad-body"
    { printf '\0CVCDF\2\r\n'; tail -c +10 "$corpus/sealed-demo"; } >"$corpus/sealed-wrong-magic"
    { printf '\0'; cat "$build/seal-magic"; printf '\0\0\0\0'; cat "$build/seal-salt-nonce"; head -c 64 /dev/zero; } \
      >"$corpus/sealed-no-rounds"
    { printf '\0'; cat "$build/seal-magic"; printf '\377\377\377\377'; cat "$build/seal-salt-nonce"; head -c 64 /dev/zero; } \
      >"$corpus/sealed-too-many-rounds"
    rm -f "$build/seal-header" "$build/seal-magic" "$build/seal-salt-nonce"
  fi
done

pids=()
# A Ctrl+C reaches the runs too (one process group): each ends at once, telling its figures, and
# the script sums them up as interrupted. SIGTERM and SIGHUP are told as SIGINT is. A signal to the
# script alone is passed on to the runs as SIGTERM, on which libFuzzer ends as on SIGINT (a run
# started from a script without job control ignores SIGINT until libFuzzer takes it over). libFuzzer
# dies on SIGHUP with no figures: the runs ignore it, and one sent to the whole group (a terminal
# that closes) ends them through the script. The first signal sets the script's exit status, and
# when the script passed it on: a run still there `grace` seconds later is killed (libFuzzer's
# interrupt handler can hang, waiting on a lock the run held when the signal came).
grace=10
interrupts=0
signal=0
passed=0
interrupt() {
  interrupts=$((interrupts + 1))
  if [ "$signal" -eq 0 ]; then
    signal=$1
    passed=$SECONDS
  fi
  kill -TERM "${pids[@]}" 2>/dev/null || true
}
trap 'interrupt 2' INT
trap 'interrupt 15' TERM
trap 'interrupt 1' HUP
started=$(date +%s.%N)
# The largest input of each corpus before the run: what the run's own largest is measured against;
# and the files each target's crashes folder held before it (an input written again keeps its name).
declare -A before had
for t in "${targets[@]}"; do
  before[$t]=$(find "$build/corpus/$t" -type f -printf '%s\n' | sort -n | tail -n 1)
  had[$t]=$(find "$build/crashes/$t" -maxdepth 1 -type f -printf '/%f/')
done
for t in "${targets[@]}"; do
  # The ASCII and reference update targets give libFuzzer their own input limit as -max_len, and
  # turn its length control off, so that inputs grow past the largest seed at once. Each harness
  # keeps its record (the largest input from each input on, the sealed half's reach) in
  # logs/<target>.record as it goes, so that it outlives a run stopped on a finding.
  rm -f "$build/logs/$t.record"
  (trap '' HUP
    cd "$build/crashes/$t" &&
    CORVANTA_FUZZ_RECORD="$build/logs/$t.record" \
    exec "$build/interchange/$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=30 -print_final_stats=1 \
      -artifact_prefix="$build/crashes/$t/" "$build/corpus/$t") >"$build/logs/$t.log" 2>&1 &
  pids+=($!)
  # A signal before the last run started: the runs started since are ended too.
  [ "$signal" -eq 0 ] || kill -TERM "${pids[@]}" 2>/dev/null || true
done
# The runs are watched rather than waited for: a `wait` holds the script until its run ends, and
# the script must also end a run that outstays the grace. It looks at them every fifth of a second
# (a trap runs between two looks), and takes each one's status once every run has ended. (An ended
# run stays a zombie until bash reaps it, and kill -0 still finds it.)
running() {
  local stat
  kill -0 "$1" 2>/dev/null || return 1
  read -r stat <"/proc/$1/stat" 2>/dev/null || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}
declare -A status killed
while :; do
  left=0
  for i in "${!targets[@]}"; do
    running "${pids[$i]}" || continue
    left=1
    t=${targets[$i]}
    if [ "$signal" -ne 0 ] && [ $((SECONDS - passed)) -gt "$grace" ] && [ -z "${killed[$t]:-}" ]; then
      kill -KILL "${pids[$i]}" 2>/dev/null || true
      killed[$t]=1
    fi
  done
  [ "$left" -eq 1 ] || break
  sleep 0.2 || true
done 2>/dev/null # (bash's notice of a run it saw killed: the run's line tells it)
for i in "${!targets[@]}"; do
  while :; do
    seen=$interrupts
    code=0
    wait "${pids[$i]}" || code=$?
    # A wait a trap cut short (a second signal): the run has ended, its status is to come. (Bash can
    # miss the end of a run that ends as a signal comes, and its wait then answers -1: a status no
    # process has, told below as unknown.)
    [ "$code" -gt 128 ] && [ "$interrupts" -ne "$seen" ] && continue
    break
  done
  status[${targets[$i]}]=$code
  remove_scratch "${pids[$i]}"
done
trap - INT TERM HUP

# One line per target, taken from the run itself: executions, coverage (edges and features) and the
# corpus (inputs and size) as libFuzzer tells them at its end (its "#N DONE" line, or its last
# status line when the run stopped on a finding), the input limit, the largest input the run made
# after replaying its corpus (from the harness's record of the largest from each input on;
# libFuzzer's "#N INITED" tells how many inputs the replay took), crashes, and how a run that
# stopped on a finding stopped (libFuzzer's or the sanitizer's summary, and the input's file).
# A figure the run left no record of is said to be unknown. A run the user interrupted says so.
rc=0
interrupted=0
unknown=0
for t in "${targets[@]}"; do
  log="$build/logs/$t.log"
  record="$build/logs/$t.record"
  [ -s "$record" ] || record=""
  # (A leak found at the process's exit comes after libFuzzer's end: the statistics twice, the last
  # one counts.)
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$' || echo "?")
  last=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true)
  [ -n "$last" ] || last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  cov=$(echo "$last" | grep -o 'cov: [0-9]*' | grep -o '[0-9]*' || echo "?")
  ft=$(echo "$last" | grep -o 'ft: [0-9]*' | grep -o '[0-9]*' || echo "?")
  # "corp: 121/3135Kb": libFuzzer's Kb and Mb are KiB and MiB.
  corp=$(echo "$last" | grep -o 'corp: [0-9]*/[0-9]*[KM]\?b' | sed -E 's|corp: ([0-9]*)/([0-9]*)b|\1 inputs, \2 bytes|; s|corp: ([0-9]*)/([0-9]*)Kb|\1 inputs, \2 KiB|; s|corp: ([0-9]*)/([0-9]*)Mb|\1 inputs, \2 MiB|' || true)
  # The inputs this run wrote ("Test unit written to <file>" in its log). A crash, leak, time-out
  # or out-of-memory input (crash-, leak-, timeout-, oom-) written before libFuzzer said "run
  # interrupted" is a finding; one written after it (its interrupt handler hung, and its time-out or
  # another handler wrote the input it was on) is no finding, and goes to
  # crashes/<target>/written-after-interrupt/ (copied, where an earlier run had left that file).
  # A slow input (slow-unit-, one that took over 10 s, within the -timeout) is no finding: it stays
  # where libFuzzer wrote it, and the line names it. Each file counts once: libFuzzer can write one
  # input twice (a fatal error at the target's exit, after the finding that ends it).
  interrupted_at=$(grep -n -m 1 'libFuzzer: run interrupted' "$log" | cut -d: -f1 || true)
  crashes=0
  found=()
  apart=()
  slow=()
  declare -A written=()
  while IFS=: read -r at unit; do
    [ -z "${written[$unit]:-}" ] || continue
    written[$unit]=1
    case "${unit##*/}" in
    crash-* | leak-* | timeout-* | oom-*) ;;
    slow-unit-*) slow+=("${unit##*/}"); continue ;;
    *) continue ;;
    esac
    if [ -n "$interrupted_at" ] && [ "$at" -gt "$interrupted_at" ]; then
      [ -f "$unit" ] || continue
      mkdir -p "$build/crashes/$t/written-after-interrupt"
      case "${had[$t]}" in
      */"${unit##*/}"/*) cp -p -- "$unit" "$build/crashes/$t/written-after-interrupt/" ;;
      *) mv -f -- "$unit" "$build/crashes/$t/written-after-interrupt/" ;;
      esac
      apart+=("${unit##*/}")
    else
      crashes=$((crashes + 1))
      found+=("${unit##*/}")
    fi
  done < <(grep -n -o 'Test unit written to .*' "$log" | sed 's/:Test unit written to /:/' || true)
  slow_note=""
  [ ${#slow[@]} -eq 0 ] ||
    slow_note="${#slow[@]} slow input$([ ${#slow[@]} -eq 1 ] || echo s) (${slow[*]})"
  apart_note=""
  [ ${#apart[@]} -eq 0 ] ||
    apart_note="libFuzzer wrote ${apart[*]} after the interrupt: no finding, kept in $build/crashes/$t/written-after-interrupt/"
  maxlen=$(grep -m 1 -o 'max_len=[0-9]*\|larger than [0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  replayed=$(grep -E -m 1 '^#[0-9]+[[:space:]]+INITED' "$log" | grep -o '^#[0-9]*' | tr -d '#' || true)
  before_text="the corpus's largest before the run: ${before[$t]:-no} bytes"
  if [ -z "$replayed" ]; then
    largest="unknown (the run stopped before the end of its corpus's replay; $before_text)"
  elif [ -z "$record" ]; then
    largest="unknown (the harness left no record; past the $replayed inputs of its corpus's replay; $before_text)"
  else
    largest=$(awk -v after="$replayed" '/^largest input from input [0-9]+ on: [0-9]+ bytes$/ && $5 > after { print $7 " bytes"; exit }' "$record")
    largest="${largest:-none} (past the $replayed inputs of its corpus's replay; $before_text)"
  fi
  # The certified import's sealed half: how many inputs it took, how many had the magic, how many it opened.
  sealed=""
  if [ "$t" = import_fuzz ]; then
    [ -n "$record" ] && sealed=$(grep -o 'sealed half: .*' "$record" | tail -n 1 || true)
    sealed=${sealed:-sealed half unknown}
  fi
  # How long the run took, measured: from its start to its log's last line, which it writes as it
  # ends (a run stopped by a finding, before its time, too).
  ran=$(awk -v from="$started" -v to="$(date -r "$log" +%s.%N)" 'BEGIN { printf "%.0f", to - from }')
  took="in ${ran} s"
  # A finding: the summary line libFuzzer or the sanitizer printed, and where libFuzzer wrote the input.
  stopped=""
  note=""
  code=${status[$t]}
  if [ "$code" -lt 0 ] || [ "$code" -gt 255 ]; then
    code=unknown
  fi
  if [ "$crashes" -eq 0 ] && {
    [ -n "$interrupted_at" ] ||
      { [ "$signal" -ne 0 ] && case "$code" in 129 | 130 | 143 | unknown) true ;; *) false ;; esac; } ||
      [ -n "${killed[$t]:-}" ]; }; then
    # A run interrupted, with no finding before: its log says "run interrupted" (libFuzzer's own
    # exit on an interrupt, its -interrupted_exitcode, or whatever came after it), whatever the
    # shell's wait answered; or, once a signal came, the status of a signal the script takes
    # (a run that had not yet ignored SIGHUP, or libFuzzer not yet taken over SIGINT and SIGTERM),
    # a status the shell could not tell, or the script's own kill.
    took="in ${ran} s of the ${seconds} asked"
    stopped="interrupted"
    [ -z "${killed[$t]:-}" ] || note="it had not ended ${grace} s after the script passed on the signal: killed"
    [ -z "$apart_note" ] || note="${note:+$note; }$apart_note"
    [ -z "$note" ] || stopped="interrupted ($note)"
    interrupted=1
  elif [ "$code" = unknown ]; then
    # No exit status a process has (the shell answered ${status[$t]}): never told as a finding.
    unknown=1
    took="in ${ran} s of the ${seconds} asked"
    stopped="ended with an exit status the shell could not tell (${status[$t]}), see $log"
  elif [ "$code" -ne 0 ]; then
    rc=1
    took="in ${ran} s of the ${seconds} asked"
    summary=$(grep -m 1 -o 'SUMMARY: .*' "$log" | sed 's/^SUMMARY: //' || true)
    unit=${found[0]:-}
    stopped="stopped on a finding (${summary:-exit status $code, see $log}${unit:+; input $unit}${apart_note:+; $apart_note})"
  fi
  # A slow input is no finding: said so of a run that ended or was interrupted with none; a run that
  # stopped on a finding names the input it stopped on.
  case "$stopped" in "" | interrupted*) slow_note=${slow_note:+$slow_note, no finding} ;; esac
  # (Where the terminal closed, the line goes nowhere: the exit status still tells.)
  echo "$t: ${execs} executions ${took}, coverage ${cov} edges / ${ft} features, corpus ${corp:-?}, inputs up to ${maxlen} bytes, largest input the run made ${largest}, ${crashes} crash files${slow_note:+, $slow_note}${sealed:+, $sealed}${stopped:+, $stopped}" || true
done
# A finding fails the script; else an interrupted run ends it as the signal the script had does
# (130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP; 130 for a run another interrupted); a run whose
# end is unknown fails it.
[ "$rc" -eq 0 ] && [ "$interrupted" -eq 1 ] && exit $((128 + (signal ? signal : 2)))
[ "$rc" -eq 0 ] && [ "$unknown" -eq 1 ] && exit 1
exit $rc
