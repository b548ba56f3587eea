#!/usr/bin/env bash
# Set up, build and start Corvanta.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$here/tools/setup.sh"
exec "${CORVANTA_BUILD_DIR:-$here/build}/Corvanta/corvanta" "$@"
