#!/usr/bin/env bash
# Makes the pristine 64-bit Wine prefix (wineboot --init) at the given path unless it is there;
# the machine profiles (prefix.sh) and the Windows-side tests (scripts/wine-run.sh) start from
# copies of it, so that wineboot, the slowest step, runs once per build tree.
#   base-prefix.sh <prefix>
# Any number may run at once: one makes it, the others wait for it.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"

base=$(realpath -m "$1")
mkdir -p "$(dirname "$base")"
(
  flock 9
  if [ ! -f "$base/system.reg" ]; then
    rm -rf "$base"
    WINEPREFIX=$base "$WINE_LOADER" wineboot --init >/dev/null 2>&1 || true
    WINEPREFIX=$base "$WINE_SERVER" -w
    [ -f "$base/system.reg" ] || { echo "base-prefix.sh: wineboot made no prefix" >&2; exit 1; }
  fi
) 9>"$base.lock"
