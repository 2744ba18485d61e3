#!/usr/bin/env bash
# Checks a built quillmere.exe without running it:
#   inspect-exe.sh <exe> <objdump> <32|64>
# PE32 (or PE32+) GUI program, manifest asking for administrator rights and per-monitor DPI
# awareness, and only system DLLs imported: the runtime is linked in, so nothing can be
# planted beside it.
set -euo pipefail
exe=$1 objdump=$2 bits=$3
failures=0
fail() { echo "inspect-exe: $*" >&2; failures=$((failures + 1)); }

kind=$(file -b "$exe")
if [ "$bits" = 32 ]; then
  [[ $kind == "PE32 executable (GUI) Intel 80386"* ]] || fail "not a 32-bit GUI program: $kind"
else
  [[ $kind == "PE32+ executable (GUI) x86-64"* ]] || fail "not a 64-bit GUI program: $kind"
fi

grep -aq 'level="requireAdministrator"' "$exe" || fail "the manifest does not ask for administrator rights"
grep -aq 'name="Microsoft.Windows.Common-Controls"' "$exe" || fail "the manifest does not name common controls 6"
grep -aq '>PerMonitorV2' "$exe" || fail "the manifest does not declare per-monitor DPI awareness (v2)"
grep -aq '>true/pm<' "$exe" || fail "the manifest lacks the DPI awareness of Windows 7 and 8.1"

allowed='^(kernel32|user32|gdi32|advapi32|shell32|comctl32|comdlg32|ole32|msvcrt)\.dll$'
while read -r dll; do
  lower=$(tr '[:upper:]' '[:lower:]' <<<"$dll")
  [[ $lower =~ $allowed ]] || fail "imports $dll"
done < <("$objdump" -p "$exe" | awk '/DLL Name:/ {print $3}')

[ $failures = 0 ] && echo "inspect-exe: $kind; administrator, per-monitor DPI manifest; system DLLs only"
exit $((failures > 0))
