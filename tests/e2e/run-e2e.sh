#!/usr/bin/env bash
# Runs end-to-end test cases, each in a fresh Wine prefix seeded as the given profile:
#   run-e2e.sh <build dir> <profile> <gtest filter>
# Without a display it starts a private one of QUILLMERE_E2E_SCREEN (default 1280x1024x24).
# The build dir holds quillmere.exe, e2e_tests.exe, the command stub, the planted marker DLL and
# its probe. Screenshots, the command logs and the marks of planted DLLs of each case land in
# <build dir>/e2e-output/<case>/.
# Any number of runs may go at once: each has its own work folder, prefix, wineserver and
# display; a profile's seeded prefix is made once (<build dir>/e2e-seeded/) and copied.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec bash "$repo/sandbox/with-display.sh" "${QUILLMERE_E2E_SCREEN:-1280x1024x24}" bash "$0" "$@"
fi
source "$repo/sandbox/wine-env.sh"

build=$(realpath "$1")
profile=$2
filter=$3
stub=$build/sandbox/stubs/command_stub.exe
output_root=$build/e2e-output

for file in quillmere.exe e2e_tests.exe sandbox/stubs/command_stub.exe planted_dll.dll dll_search_probe.exe; do
  [ -f "$build/$file" ] || { echo "run-e2e: $build/$file is missing; build first" >&2; exit 2; }
done

mkdir -p "$build/e2e-work" "$build/e2e-seeded" "$output_root"
work=$(mktemp -d "$build/e2e-work/$profile.XXXXXX")
prefix=$work/case
# Only this run's own wineserver is ever stopped: every call names its prefix.
stop_wine() { WINEPREFIX=$prefix "$WINE_SERVER" -k 2>/dev/null || true; }
trap 'stop_wine; rm -rf "$work"' EXIT

# The seeded prefix of a profile is made by the first run that needs it and kept while its
# inputs stay the same; the others wait for it (exclusive lock) and copy it (shared lock).
seeded=$build/e2e-seeded/$profile
stamp=$( ("$WINE_LOADER" --version; echo "$profile"; cat "$repo"/sandbox/fixtures/*.reg \
  "$repo/sandbox/prefix.sh" "$repo/sandbox/wine-env.sh" "$repo/sandbox/russian-locale.sh" "$stub") | sha256sum | cut -c1-16)
(
  flock 9
  if [ "$(cat "$seeded.stamp" 2>/dev/null)" != "$stamp" ]; then
    rm -f "$seeded.stamp"
    bash "$repo/sandbox/prefix.sh" "$seeded" "$stub" "$profile"
    echo "$stamp" > "$seeded.stamp"
  fi
) 9>"$seeded.lock"
fresh_prefix() {
  stop_wine
  rm -rf "$prefix"
  flock -s "$seeded.lock" cp -a "$seeded" "$prefix"
}

# The cases of this build's e2e_tests.exe are listed once (in a prefix of their own) and
# kept; each run picks its own by gtest's rule: a case runs when its name matches one of the
# ':'-separated patterns before a '-' (any when there are none) and none of those after it.
list=$build/e2e-seeded/cases.txt
exe_stamp=$(sha256sum <"$build/e2e_tests.exe" | cut -c1-16)
(
  flock 9
  if [ "$(head -n 1 "$list" 2>/dev/null)" != "$exe_stamp" ]; then
    fresh_prefix
    listed=$(WINEPREFIX=$prefix "$WINE_LOADER" "$build/e2e_tests.exe" --gtest_list_tests 2>/dev/null \
      | tr -d '\r' | awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}')
    stop_wine  # at once: waiting for the idle server to end by itself takes seconds
    [ -n "$listed" ] || { echo "run-e2e: e2e_tests.exe lists no test case" >&2; exit 1; }
    printf '%s\n%s\n' "$exe_stamp" "$listed" >"$list.new"
    mv "$list.new" "$list"
  fi
) 9>"$list.lock"
matches_any() {
  local name=$1 pattern patterns
  IFS=: read -ra patterns <<<"$2"
  for pattern in "${patterns[@]}"; do
    # shellcheck disable=SC2053  # the pattern is a glob on purpose
    [[ $name == $pattern ]] && return 0
  done
  return 1
}
positive=${filter%%-*}
negative=
[[ $filter == *-* ]] && negative=${filter#*-}
cases=()
while read -r name; do
  if matches_any "$name" "${positive:-*}" && ! matches_any "$name" "$negative"; then
    cases+=("$name")
  fi
done < <(tail -n +2 "$list")
[ ${#cases[@]} -gt 0 ] || { echo "run-e2e: no test case matches '$filter'" >&2; exit 1; }

failed=()
run_case() {
  local case=$1
  fresh_prefix
  export WINEPREFIX=$prefix
  program_dir=$prefix/drive_c/Quillmere
  mkdir -p "$program_dir" "$prefix/drive_c/users/Public/Documents/Work"
  cp "$build/quillmere.exe" "$program_dir/"
  [ -f "$build/Quillmere.chm" ] && cp "$build/Quillmere.chm" "$program_dir/"
  [ -f "$build/Quillmere.en.chm" ] && cp "$build/Quillmere.en.chm" "$program_dir/"
  cp "$build/e2e_tests.exe" "$prefix/drive_c/"
  mkdir -p "$prefix/drive_c/stubs"
  cp "$stub" "$build/planted_dll.dll" "$build/dll_search_probe.exe" "$prefix/drive_c/stubs/"
  # The registry editor, the help viewer and the defragmenter are recorded, not opened.
  for program in windows/regedit.exe windows/hh.exe windows/system32/dfrgui.exe; do
    cp "$stub" "$prefix/drive_c/$program"
  done
  output=$output_root/${case//[^A-Za-z0-9_.-]/_}
  rm -rf "$output"
  mkdir -p "$output"

  echo "== $case ($profile)"
  local status=0
  QUILLMERE_E2E_PROGRAM='C:\Quillmere\quillmere.exe' \
  QUILLMERE_COMMAND_LOG='C:\commands.log' \
  QUILLMERE_E2E_OUTPUT=$(windows_path "$output") \
  QUILLMERE_E2E_STUB='C:\stubs\command_stub.exe' \
  QUILLMERE_E2E_PLANTED_DLL='C:\stubs\planted_dll.dll' \
  QUILLMERE_E2E_DLL_PROBE='C:\stubs\dll_search_probe.exe' \
  WINEDLLOVERRIDES="$WINEDLLOVERRIDES;regedit.exe,hh.exe,dfrgui.exe=n" \
    "${display_language[@]}" timeout 300 "$WINE_LOADER" 'C:\e2e_tests.exe' --gtest_filter="$case" 2>&1 \
    | tr -d '\r' | tee "$work/case.log" || status=1
  cp "$prefix/drive_c/commands.log" "$output/" 2>/dev/null || true
  cp -r "$prefix/drive_c/planted-dll-markers" "$output/" 2>/dev/null || true
  stop_wine
  for bitmap in "$output"/*.bmp; do
    [ -f "$bitmap" ] && convert "$bitmap" "${bitmap%.bmp}.png" && rm -f "$bitmap"
  done
  [ $status = 0 ] && return 0
  # Wine under load now and then fails to start the test program at all; that says
  # nothing of the case, which then gets one more fresh prefix.
  grep -q '^Running main()' "$work/case.log" && return 1
  return 2
}

for case in "${cases[@]}"; do
  run_case "$case" && continue
  if [ $? = 2 ]; then
    echo "run-e2e: Wine did not start the tests for $case; once more" >&2
    run_case "$case" && continue
  fi
  failed+=("$case")
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "run-e2e: failed: ${failed[*]}" >&2
  exit 1
fi
echo "run-e2e: ${#cases[@]} case(s) passed ($profile)"
