#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds.
# Quiet on a machine that already has everything. Used by run.sh, test.sh, sanitize.sh and .ci/run.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${CORVANTA_BUILD_DIR:-$here/build}

packages=(build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-private-dev libxcb1-dev libqt6sql6-sqlite libsqlite3-dev sqlite3
  libcurl4-openssl-dev libssl-dev
  qtkeychain-qt6-dev libsecret-1-0 gnome-keyring dbus-daemon libsecret-tools
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation poppler-utils python3 python3-pyftpdlib python3-openssl)
# --packages [MORE...]: install only, with further packages (the sanitizer and fuzz runs).
[ "${1:-}" = "--packages" ] && packages+=("${@:2}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The sanitizer and fuzz runs configure builds of their own.
[ "${1:-}" = "--packages" ] && exit 0

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCORVANTA_DEBUG_INFO="${CORVANTA_DEBUG_INFO:-OFF}" >/dev/null
fi
cmake --build "$build" -- --quiet
