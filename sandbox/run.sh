#!/usr/bin/env bash
# Opens the program in the sandbox: a Wine prefix seeded as one of the machine profiles of
# sandbox/prefix.sh, by default a Windows 7 SP1 PC with one SATA SSD on the standard IDE
# driver, with recording stand-ins for sc, fsutil, powercfg and wmic.
#   run.sh <quillmere.exe> [profile]
# The prefix is made once under build/sandbox/ (again when the profile, a fixture or the stub
# changes).
# With a display the program opens there; without one it runs under Xvfb, a screenshot of
# its window is saved to build/sandbox/quillmere.png, and it is closed again.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"

program=$(realpath "$1")
profile=${2:-win7}
build=$(dirname "$program")
sandbox=$here/../build/sandbox
mkdir -p "$sandbox"
sandbox=$(realpath "$sandbox")
prefix=$sandbox/prefix
stub=$build/sandbox/stubs/command_stub.exe
[ -f "$stub" ] || { echo "run.sh: $stub is missing; build the Windows targets first" >&2; exit 2; }

stamp=$( (echo "$profile"; cat "$here"/fixtures/*.reg "$here/prefix.sh" "$stub") | sha256sum | cut -c1-16)
if [ "$(cat "$sandbox/prefix.stamp" 2>/dev/null)" != "$stamp" ]; then
  echo "run.sh: seeding the sandbox prefix as '$profile' (once)"
  bash "$here/prefix.sh" "$prefix" "$stub" "$profile"
  echo "$stamp" > "$sandbox/prefix.stamp"
fi
export WINEPREFIX=$prefix

program_dir=$prefix/drive_c/Quillmere
mkdir -p "$program_dir"
cp "$program" "$program_dir/quillmere.exe"
[ -f "$build/Quillmere.chm" ] && cp "$build/Quillmere.chm" "$program_dir/"
[ -f "$build/Quillmere.en.chm" ] && cp "$build/Quillmere.en.chm" "$program_dir/"
export QUILLMERE_COMMAND_LOG='C:\commands.log'
echo "run.sh: console commands are recorded in $prefix/drive_c/commands.log"

if [ -n "${DISPLAY:-}" ]; then
  cd "$program_dir"
  exec "${display_language[@]}" "$WINE_LOADER" 'C:\Quillmere\quillmere.exe'
fi

# No display: a private Xvfb, a screenshot once the window shows, then the program ends.
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

(cd "$program_dir" && exec "${display_language[@]}" "$WINE_LOADER" 'C:\Quillmere\quillmere.exe') &
wine_pid=$!
shown=no
for _ in $(seq 120); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Quillmere"'; then shown=yes; break; fi
  sleep 0.5
done
if [ $shown = yes ]; then
  sleep 2
  window=$(xwininfo -root -tree | grep '"Quillmere"' | head -1 | awk '{print $1}')
  import -window "$window" "$sandbox/quillmere.png"
  echo "run.sh: the main window is open; screenshot: $sandbox/quillmere.png"
else
  echo "run.sh: the main window did not appear" >&2
  import -window root "$sandbox/screen.png" || true
fi
"$WINE_SERVER" -k 2>/dev/null || true
wait $wine_pid 2>/dev/null || true
[ $shown = yes ]
