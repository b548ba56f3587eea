#!/usr/bin/env bash
# Set up, build and run the whole test suite (headless). Prints how long the build and the tests
# took, so that their cost stays visible.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
t0=$(date +%s)
"$here/tools/setup.sh"
t1=$(date +%s)
export QT_QPA_PLATFORM=offscreen
cd "${CORVANTA_BUILD_DIR:-$here/build}"
rc=0
ctest --output-on-failure -j "$(nproc)" "$@" || rc=$?
t2=$(date +%s)
# ctest lists a case that did not run by its name only: its output says why.
grep -h '^Not run: ' Testing/Temporary/LastTest.log 2>/dev/null | sort -u || true
echo "Times: set-up and build $((t1 - t0)) s, tests $((t2 - t1)) s, on $(nproc) cores"
exit $rc
