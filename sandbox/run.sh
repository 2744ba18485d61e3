#!/usr/bin/env bash
# Opens the program in the sandbox: a Wine prefix seeded as one of the machine profiles of
# sandbox/prefix.sh, by default a Windows 7 SP1 PC with one SATA SSD on the standard IDE
# driver, with recording stand-ins for sc, fsutil, powercfg and wmic.
#   run.sh <quillmere.exe> [profile [argument...]]
# Each profile has a prefix of its own, build/sandbox/<profile>/prefix, seeded the first time
# the profile is run and kept from run to run, with the backups, the state and language files
# and the log the program writes beside itself (C:\Quillmere). It is seeded again only when
# the profile's inputs change (the fixtures, prefix.sh, Wine); C:\Quillmere is kept then. A
# changed command stub is copied into the kept prefix.
#
# Without arguments it opens the window on a Wine desktop of 1024x768, where the window has
# its title bar and system menu. With a display the program opens there; without one it runs
# on a private Xvfb, the pointer resting in the screen's top-right corner, a picture of the
# window at rest is saved to build/sandbox/quillmere-<profile>-<language>.png, and it is
# closed again.
#
# With arguments (or a command line in QUILLMERE_RUN_ARGS, as it is to reach the program) it
# runs the command line instead ("/apply recommended", "/?"), in the same
# prefix, and prints what the program printed, the lines it added to quillmere.log beside it,
# and its exit code as Windows has it (Wine hands Linux only the low 8 bits: 3010 would be
# 194). The script then ends with 0 for 0 and 3010 (restart needed), else with the code.
#
# QUILLMERE_RUN_LANG=ru|en writes the program's Language file (the choice its system menu
# makes too) and gives Wine Windows in that language; without it the Language file stands as
# the last run left it, and Windows is Russian unless QUILLMERE_DISPLAY_LANGUAGE=en.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
screen=1024x768

if [ -z "${DISPLAY:-}" ]; then
  QUILLMERE_RUN_PRIVATE_DISPLAY=yes exec bash "$here/with-display.sh" "${screen}x24" bash "$0" "$@"
fi
private_display=${QUILLMERE_RUN_PRIVATE_DISPLAY:-no}
unset QUILLMERE_RUN_PRIVATE_DISPLAY

program=$(realpath "$1")
profile=${2:-win7}
arguments=("${@:3}")
build=$(dirname "$program")
mkdir -p "$here/../build/sandbox/$profile"
sandbox=$(realpath "$here/../build/sandbox")
home=$sandbox/$profile
prefix=$home/prefix
program_dir=$prefix/drive_c/Quillmere
stub=$build/sandbox/stubs/command_stub.exe
for file in "$stub" "$build/sandbox/stubs/wait_for_program.exe"; do
  [ -f "$file" ] || { echo "run.sh: $file is missing; build the Windows targets first" >&2; exit 2; }
done

# The language: the one asked for, else the Language file's, else Windows' own.
language=${QUILLMERE_RUN_LANG:-}
case $language in
  '' | ru | en) ;;
  *) echo "run.sh: unknown language '$language' (ru or en)" >&2; exit 2 ;;
esac
if [ -z "$language" ]; then
  language=$(tr -d ' \t\r\n' 2>/dev/null <"$program_dir/Language" || true)
  case $language in
    ru | en) ;;
    *) language=${QUILLMERE_DISPLAY_LANGUAGE:-ru} ;;
  esac
fi
[ "$language" = en ] && export QUILLMERE_DISPLAY_LANGUAGE=en
source "$here/wine-env.sh"

stamp=$( ("$WINE_LOADER" --version; echo "$profile"; cat "$here"/fixtures/*.reg "$here/prefix.sh") \
  | sha256sum | cut -c1-16)
if [ "$(cat "$home/prefix.stamp" 2>/dev/null)" != "$stamp" ]; then
  echo "run.sh: seeding the sandbox prefix as '$profile' (once): $prefix"
  kept=
  if [ -d "$program_dir" ]; then
    kept=$home/Quillmere.kept
    rm -rf "$kept"
    mv "$program_dir" "$kept"
  fi
  rm -f "$home/prefix.stamp"
  bash "$here/prefix.sh" "$prefix" "$stub" "$profile"
  [ -n "$kept" ] && mv "$kept" "$program_dir"
  echo "$stamp" >"$home/prefix.stamp"
fi
export WINEPREFIX=$prefix

# The stand-ins as built now, under each tool name the profile has.
for tool in sc fsutil powercfg wmic; do
  installed=$prefix/drive_c/windows/system32/$tool.exe
  if [ -f "$installed" ] && ! cmp -s "$stub" "$installed"; then cp "$stub" "$installed"; fi
done

mkdir -p "$program_dir"
cp "$program" "$program_dir/quillmere.exe"
for help in Quillmere.chm Quillmere.en.chm; do
  if [ -f "$build/$help" ]; then cp "$build/$help" "$program_dir/"; fi
done
if [ -n "${QUILLMERE_RUN_LANG:-}" ]; then printf '%s' "$language" >"$program_dir/Language"; fi
export QUILLMERE_COMMAND_LOG='C:\commands.log'
echo "run.sh: profile $profile, language $language; console commands are recorded in" \
  "$prefix/drive_c/commands.log"
cd "$program_dir"

# ---- The command line.
line=${QUILLMERE_RUN_ARGS:+ $QUILLMERE_RUN_ARGS}
# Each argument given to the script as Windows splits a command line: quoted when it holds a
# blank.
for argument in "${arguments[@]}"; do
  [[ $argument == *[[:space:]]* || -z $argument ]] && argument="\"$argument\""
  line+=" $argument"
done
if [ -n "$line" ]; then
  log=$program_dir/quillmere.log
  logged=$(stat -c %s "$log" 2>/dev/null || echo 0)
  # A window program is not waited for by cmd, and Wine's start passes a quoted argument on
  # split: wait_for_program starts the line as written, with its own standard output, where
  # the program prints, waits for it and prints its exit code.
  echo "---- quillmere.exe$line"
  limit=()
  [ "$private_display" = yes ] && limit=(timeout 300)
  output=$(QUILLMERE_RUN_COMMAND_LINE="C:\\Quillmere\\quillmere.exe$line" "${limit[@]}" \
    "${display_language[@]}" "$WINE_LOADER" "$build/sandbox/stubs/wait_for_program.exe" 2>&1 | tr -d '\r') \
    || true
  code=$(sed -n 's/^Exit code: \([0-9-]*\)$/\1/p' <<<"$output" | tail -n 1)
  grep -v '^Exit code: ' <<<"$output" || true
  echo "---- quillmere.log, the lines of this run ($log)"
  if [ "$(stat -c %s "$log" 2>/dev/null || echo 0)" -gt "$logged" ]; then
    tail -c +$((logged + 1)) "$log" | tr -d '\r'
  else
    echo "(none)"
  fi
  "$WINE_SERVER" -w
  if [ -z "$code" ]; then
    echo "---- no exit code: the program did not start or did not end" >&2
    exit 1
  fi
  echo "---- exit code $code"
  case $code in
    0 | 3010) exit 0 ;;
    *) [ "$code" -ge 1 ] && [ "$code" -le 255 ] && exit "$code"; exit 1 ;;
  esac
fi

# ---- The window, on a Wine desktop of its own: Wine draws its title bar there.
desktop=(explorer "/desktop=Quillmere,$screen" 'C:\Quillmere\quillmere.exe')
if [ "$private_display" = no ]; then
  exec "${display_language[@]}" "$WINE_LOADER" "${desktop[@]}"
fi

# The desktop first, alone; then the pointer goes to its top-right corner, away from the
# window and its hints (Wine takes the pointer to rest mid-screen until it moves); then the
# program, on that desktop.
"${display_language[@]}" "$WINE_LOADER" "${desktop[@]:0:2}" >/dev/null 2>&1 &
desktop_pid=$!
for _ in $(seq 120); do
  xwininfo -root -tree 2>/dev/null | grep -q '"Quillmere - Wine desktop"' && break
  sleep 0.25
done
width=${screen%x*}
xdotool mousemove $((width - 2)) 1 sleep 0.2 mousemove $((width - 1)) 0
"${display_language[@]}" "$WINE_LOADER" "${desktop[@]}" >/dev/null 2>&1 &
wine_pid=$!
picture=$sandbox/quillmere-$profile-$language.png
# "<width>x<height>+<x>+<y>" at the screen: the window with its frame, on the desktop.
window_geometry() {
  xwininfo -root -tree 2>/dev/null \
    | awk '$2 == "\"Quillmere\":" {split($(NF - 1), size, "+"); print size[1] $NF; exit}'
}
geometry=
for _ in $(seq 120); do
  geometry=$(window_geometry)
  [ -n "$geometry" ] && break
  sleep 0.5
done
if [ -n "$geometry" ]; then
  sleep 2 # painted and still, where it was placed (it may be made elsewhere, then moved)
  geometry=$(window_geometry)
  import -window root -crop "$geometry" +repage "$picture"
  echo "run.sh: the main window is open; picture: $picture"
else
  echo "run.sh: the main window did not appear; the screen: $sandbox/screen.png" >&2
  import -window root "$sandbox/screen.png" || true
fi
"$WINE_SERVER" -k 2>/dev/null || true
wait $wine_pid $desktop_pid 2>/dev/null || true
[ -n "$geometry" ]
