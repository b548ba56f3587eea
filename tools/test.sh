#!/usr/bin/env bash
# Set up, build and run the whole test suite (headless).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/tools/setup.sh"
export QT_QPA_PLATFORM=offscreen
cd "${CORVANTA_BUILD_DIR:-$here/build}"
ctest --output-on-failure -j "$(nproc)" "$@"
