#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds.
# Quiet on a machine that already has everything. Used by run.sh, test.sh, sanitize.sh and .ci/run.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${CORVANTA_BUILD_DIR:-$here/build}

packages=(build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-private-dev libxcb1-dev libqt6sql6-sqlite libsqlite3-dev sqlite3
  libcurl4-openssl-dev libssl-dev
  qtkeychain-qt6-dev libsecret-1-0 gnome-keyring dbus-daemon libsecret-tools dbus-x11
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation poppler-utils python3 python3-pyftpdlib python3-openssl
  xvfb openbox icewm fluxbox mutter kwin-x11 kwin-style-breeze xdotool btrfs-progs
  fonts-dejavu-core fonts-noto-core)
# mutter, kwin-x11: the window managers of GNOME and KDE, under which the X11 tests run the program's
# windows too; kwin-style-breeze: KWin's own window border (without it KWin draws none).
# fonts-dejavu-core: DejaVu Sans, the family the tests measure the program at whatever the desktop's
# sans-serif resolves to (tests/support/test_environment.h). fonts-noto-core and fonts-liberation:
# Noto Sans and Liberation Sans, families users have, at which one case tries every window and box.
# --packages [MORE...]: install only, with further packages (the sanitizer and fuzz runs).
[ "${1:-}" = "--packages" ] && packages+=("${@:2}")

# A build folder that another user made (root, by an older README that asked for the set-up as
# root), or a file of another user's in it however deep, cannot be built in by this user: say which
# it is, whose, and how to take it over, before anything. What is the user's own passes, read-only or a
# link however it points: the build can replace it. --check-build-folder: this check alone.
if [ "$(id -u)" -ne 0 ] && [ -e "$build" ]; then
  # find looks at a folder before it goes in, so another user's folder the user cannot open is
  # told with its owner; what else find could not read (a folder of the user's own, shut to its
  # owner) is told in find's own words, never passed over.
  errors=$(mktemp)
  looked=0
  blocked=$(find "$build" ! -user "$(id -u)" -print -quit 2>"$errors") || looked=$?
  unread=$(cat "$errors")
  rm -f "$errors"
  if [ -n "$blocked" ]; then
    owner=$(stat -c %U "$blocked")
    # find names the folder itself first: who made it is said only of a folder another user owns.
    if [ "$blocked" = "$build" ]; then
      echo "The build folder $build was made by another user ($owner):" >&2
    else
      case $(stat -c %F "$blocked") in
        directory) what="a folder" ;;
        "symbolic link") what="a link" ;;
        *) what="a file" ;;
      esac
      echo "The build folder $build holds $what of another user's ($owner):" >&2
    fi
    echo "$blocked belongs to $owner, not to $(id -un)." >&2
    echo "Give the folder and all it holds to yourself, then run this again:" >&2
    printf '  sudo chown -R "$(id -un)": %q\n' "$build" >&2
    exit 1
  fi
  if [ "$looked" -ne 0 ]; then
    echo "Not all of the build folder $build can be read by $(id -un):" >&2
    echo "${unread:-find stopped with status $looked}" >&2
    echo "Open it to yourself, then run this again:" >&2
    printf '  chmod -R u+rwX %q\n' "$build" >&2
    exit 1
  fi
fi
[ "${1:-}" = "--check-build-folder" ] && exit 0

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
  # Another apt or dpkg at work (an unattended upgrade, a second set-up) holds their locks, and a
  # package it is configuring reads as missing: wait for the locks rather than stop at once. The
  # install waits by itself; the update of the package lists does not, so it is tried again.
  apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
  for try in $(seq 120); do
    if out=$("${as_root[@]}" "${apt[@]}" update -qq 2>&1); then break; fi
    if ! grep -q "Could not get lock" <<<"$out" || [ "$try" -eq 120 ]; then echo "$out" >&2; exit 1; fi
    [ "$try" -eq 1 ] && echo "Waiting for another package manager to finish ..."
    sleep 5
  done
  "${as_root[@]}" "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The sanitizer and fuzz runs configure builds of their own.
[ "${1:-}" = "--packages" ] && exit 0

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCORVANTA_DEBUG_INFO="${CORVANTA_DEBUG_INFO:-OFF}" >/dev/null
fi
cmake --build "$build" -- --quiet
