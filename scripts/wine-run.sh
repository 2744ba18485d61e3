#!/usr/bin/env bash
# Runs a Windows program under 64-bit Wine in the project's own prefix, creating the prefix
# on first use (a copy of the pristine prefix, sandbox/base-prefix.sh). CTest uses this as its
# emulator for the Windows-side tests.
#   QUILLMERE_WINEPREFIX  prefix to use (default: <repo>/build/wine/test-prefix)
# Without a display it runs under a private Xvfb server, since windows need one; any number
# of these may start at once (sandbox/with-display.sh).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEARCH=win64
export WINEPREFIX=${QUILLMERE_WINEPREFIX:-$repo/build/wine/test-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer dialogs while the prefix is made.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
loader=${QUILLMERE_WINE_LOADER:-/usr/lib/wine/wine64}
source "$repo/sandbox/russian-locale.sh"

mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    base=$(realpath -m "${QUILLMERE_BASE_PREFIX:-$repo/build/wine/base-prefix}")
    bash "$repo/sandbox/base-prefix.sh" "$base"
    mkdir -p "$WINEPREFIX"
    cp -a "$base/." "$WINEPREFIX/"
  fi
) 9>"$WINEPREFIX.lock"

if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  exec bash "$repo/sandbox/with-display.sh" 1280x1024x24 "$loader" "$@"
fi
exec "$loader" "$@"
