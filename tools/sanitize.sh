#!/usr/bin/env bash
# Builds everything, engines included, with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of its own, runs the whole suite headless and exits non-zero on any finding.
# Not part of CI: it doubles the build. Usage: tools/sanitize.sh [ctest arguments]
# CMAKE_BUILD_PARALLEL_LEVEL limits both the build's and the suite's parallel jobs (default: all
# cores), so that the run can share a machine.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${CORVANTA_SANITIZE_DIR:-$here/build-sanitize}
"$here/tools/setup.sh" --packages
# GCC's "undefined" leaves out float-cast-overflow: without it a double cast to an integer out of
# range passes silently.
flags="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs
# ccache, where present, makes a second run cost a link instead of a build.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f "$build/build.ninja" ]; then
  # -O1 and line tables only: what the sanitizers need for exact reports and readable stacks, at
  # half the compile time of -O2 with full debug information.
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANTA_DEBUG_INFO=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" \
    "${launcher[@]}" -DCORVANTA_BENCH=OFF >/dev/null
fi
# The sanitizers slow every test down: each test's time limit is three times the plain build's.
grep -q '^CORVANTA_TEST_TIME_SCALE:STRING=3$' "$build/CMakeCache.txt" || cmake -DCORVANTA_TEST_TIME_SCALE=3 "$build" >/dev/null
# Set before the build: the build runs the single-file test programs to list their cases.
export QT_QPA_PLATFORM=offscreen
# A finding ends the process with an exit code that no test uses: the sanitizers' own 1 is also the
# "no" of a test's forked child, so a finding in a child that is meant to refuse would pass as the
# refusal. (Leak reports take AddressSanitizer's code.)
exitcode=86
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:exitcode=$exitcode"
export LSAN_OPTIONS="suppressions=$here/tools/sanitize.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=$exitcode"
t0=$(date +%s)
cmake --build "$build" -- --quiet
t1=$(date +%s)
cd "$build"
rc=0
# A run in which no test ran (a pattern that matches none) is no pass.
ctest --output-on-failure --no-tests=error -j "$jobs" "$@" || rc=$?
t2=$(date +%s)
# ctest lists a case that did not run by its name only: its output says why.
grep -h '^Not run: ' Testing/Temporary/LastTest.log 2>/dev/null | sort -u || true
echo "Times: build $((t1 - t0)) s, tests $((t2 - t1)) s, $jobs jobs"
[ $rc -eq 0 ] && echo "Sanitizers: no finding" || echo "Sanitizers: findings or failures above"
exit $rc
