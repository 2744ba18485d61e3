#!/usr/bin/env bash
# Runs a Windows program under 64-bit Wine in the project's own prefix, creating the prefix
# on first use. CTest uses this as its emulator for the Windows-side tests.
#   QUILLMERE_WINEPREFIX  prefix to use (default: <repo>/build/wine/test-prefix)
# Without a display it runs under a private Xvfb server, since windows need one.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEARCH=win64
export WINEPREFIX=${QUILLMERE_WINEPREFIX:-$repo/build/wine/test-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer dialogs while the prefix is made.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
loader=${QUILLMERE_WINE_LOADER:-/usr/lib/wine/wine64}

mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$loader" wineboot --init >/dev/null 2>&1 || true
    /usr/lib/wine/wineserver -w || true
  fi
) 9>"$WINEPREFIX.lock"

if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$loader" "$@"
fi
exec "$loader" "$@"
