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
  fonts-liberation poppler-utils python3 python3-pyftpdlib python3-openssl
  xvfb openbox xdotool)
# --packages [MORE...]: install only, with further packages (the sanitizer and fuzz runs).
[ "${1:-}" = "--packages" ] && packages+=("${@:2}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Only the installation needs root: run by root, it installs; run by a user, through sudo (which
# asks for the user's password); where there is no sudo, it names what is missing and stops.
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These packages are missing: ${missing[*]}" >&2
      echo "Install them as root, then run this again:" >&2
      echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
    echo "Installing through sudo (it may ask for your password): ${missing[*]}"
    as_root=(sudo)
  else
    echo "Installing: ${missing[*]}"
  fi
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The sanitizer and fuzz runs configure builds of their own.
[ "${1:-}" = "--packages" ] && exit 0

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCORVANTA_DEBUG_INFO="${CORVANTA_DEBUG_INFO:-OFF}" >/dev/null
fi
cmake --build "$build" -- --quiet
