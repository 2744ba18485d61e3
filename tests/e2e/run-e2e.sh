#!/usr/bin/env bash
# Runs end-to-end test cases, each in a fresh Wine prefix seeded as the given profile:
#   run-e2e.sh <build dir> <profile> <gtest filter>
# Without a display it starts a private one of QUILLMERE_E2E_SCREEN (default 1280x1024x24).
# The build dir holds quillmere.exe, e2e_tests.exe, the command stub, the planted marker DLL and
# its probe. Screenshots, the command logs and the marks of planted DLLs of each case land in
# <build dir>/e2e-output/<case>/.
set -euo pipefail

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 ${QUILLMERE_E2E_SCREEN:-1280x1024x24}" bash "$0" "$@"
fi

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$repo/sandbox/wine-env.sh"

build=$(realpath "$1")
profile=$2
filter=$3
work=$build/e2e-work/$profile
output_root=$build/e2e-output
seeded=$work/seeded

for file in quillmere.exe e2e_tests.exe sandbox/stubs/command_stub.exe planted_dll.dll dll_search_probe.exe; do
  [ -f "$build/$file" ] || { echo "run-e2e: $build/$file is missing; build first" >&2; exit 2; }
done

mkdir -p "$work" "$output_root"
bash "$repo/sandbox/prefix.sh" "$seeded" "$build/sandbox/stubs/command_stub.exe" "$profile"

mapfile -t cases < <(WINEPREFIX=$seeded "$WINE_LOADER" "$build/e2e_tests.exe" --gtest_list_tests \
  --gtest_filter="$filter" 2>/dev/null | tr -d '\r' | awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}')
WINEPREFIX=$seeded "$WINE_SERVER" -w
[ ${#cases[@]} -gt 0 ] || { echo "run-e2e: no test case matches '$filter'" >&2; exit 1; }

failed=()
for case in "${cases[@]}"; do
  prefix=$work/case
  "$WINE_SERVER" -k 2>/dev/null || true
  rm -rf "$prefix"
  cp -a "$seeded" "$prefix"
  export WINEPREFIX=$prefix
  program_dir=$prefix/drive_c/Quillmere
  mkdir -p "$program_dir" "$prefix/drive_c/users/Public/Documents/Work"
  cp "$build/quillmere.exe" "$program_dir/"
  [ -f "$build/Quillmere.chm" ] && cp "$build/Quillmere.chm" "$program_dir/"
  cp "$build/e2e_tests.exe" "$prefix/drive_c/"
  mkdir -p "$prefix/drive_c/stubs"
  cp "$build/sandbox/stubs/command_stub.exe" "$build/planted_dll.dll" "$build/dll_search_probe.exe" \
    "$prefix/drive_c/stubs/"
  # The registry editor, the help viewer and the defragmenter are recorded, not opened.
  for program in windows/regedit.exe windows/hh.exe windows/system32/dfrgui.exe; do
    cp "$build/sandbox/stubs/command_stub.exe" "$prefix/drive_c/$program"
  done
  output=$output_root/${case//[^A-Za-z0-9_.-]/_}
  rm -rf "$output"
  mkdir -p "$output"

  echo "== $case ($profile)"
  status=0
  QUILLMERE_E2E_PROGRAM='C:\Quillmere\quillmere.exe' \
  QUILLMERE_COMMAND_LOG='C:\commands.log' \
  QUILLMERE_E2E_OUTPUT=$(windows_path "$output") \
  QUILLMERE_E2E_STUB='C:\stubs\command_stub.exe' \
  QUILLMERE_E2E_PLANTED_DLL='C:\stubs\planted_dll.dll' \
  QUILLMERE_E2E_DLL_PROBE='C:\stubs\dll_search_probe.exe' \
  WINEDLLOVERRIDES="$WINEDLLOVERRIDES;regedit.exe,hh.exe,dfrgui.exe=n" \
    timeout 300 "$WINE_LOADER" 'C:\e2e_tests.exe' --gtest_filter="$case" 2>&1 | tr -d '\r' || status=1
  cp "$prefix/drive_c/commands.log" "$output/" 2>/dev/null || true
  cp -r "$prefix/drive_c/planted-dll-markers" "$output/" 2>/dev/null || true
  "$WINE_SERVER" -k 2>/dev/null || true
  for bitmap in "$output"/*.bmp; do
    [ -f "$bitmap" ] && convert "$bitmap" "${bitmap%.bmp}.png" && rm -f "$bitmap"
  done
  [ $status = 0 ] || failed+=("$case")
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "run-e2e: failed: ${failed[*]}" >&2
  exit 1
fi
echo "run-e2e: ${#cases[@]} case(s) passed ($profile)"
