#!/usr/bin/env bash
# Makes a Wine prefix that looks like a Windows PC of a given profile:
#   prefix.sh <prefix> <command_stub.exe> <profile>
# Profiles: win7 (Windows 7 SP1, IDE driver, page file, hibernation file), win81 (Windows 8.1
# on AHCI, no page file, no hibernation file), server (the server edition of win7),
# no-services (win7 without the search and defragmentation services), win11 (Windows 11
# 24H2 on the IDE driver with a page file; no wmic.exe, and the Trim query answers in the
# two-line form of Windows 10 and 11), and win7-144dpi (win7 with the display at 150 %,
# 144 dots per inch).
# A pristine Wine prefix is made once under build/wine/ and copied; each profile's registry
# fixtures are imported into the copy and checked, and the command stubs go into system32.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-env.sh"

prefix=$(realpath -m "$1")
stub=$2
profile=$3
fixtures=$here/fixtures
base=${QUILLMERE_BASE_PREFIX:-$here/../build/wine/base-prefix}
base=$(realpath -m "$base")

tools=(sc fsutil powercfg wmic)
trim_answer=
utf16_import=no
case $profile in
  win7) overlays=() ; hibernation=yes ;;
  win81) overlays=(win81-ahci-no-page-file.reg) ; hibernation=no ;;
  server) overlays=(server-2008r2.reg) ; hibernation=yes ;;
  no-services) overlays=(no-search-no-defrag.reg) ; hibernation=yes ;;
  win11)
    overlays=(win11-24h2.reg) ; hibernation=yes ; tools=(sc fsutil powercfg) ; utf16_import=yes
    trim_answer=$'NTFS DisableDeleteNotify = 0  (Disabled)\r\nReFS DisableDeleteNotify = 0  (Disabled)\r\n'
    ;;
  win7-144dpi) overlays=(display-144-dpi.reg) ; hibernation=yes ;;
  *) echo "prefix.sh: unknown profile '$profile'" >&2; exit 2 ;;
esac

bash "$here/base-prefix.sh" "$base"
rm -rf "$prefix"
mkdir -p "$(dirname "$prefix")"
cp -a "$base" "$prefix"
export WINEPREFIX=$prefix

# Wine's regedit takes the hex(2) and hex(7) bytes of an 8-bit .reg file for 8-bit text, one
# character per byte, where Windows' regedit takes them for UTF-16. A profile with
# utf16_import=yes gets its fixtures in UTF-16, as Windows' regedit writes them, so those
# values arrive as written; the older profiles keep the 8-bit import their tests were made on.
import_dir=$(mktemp -d)
trap 'rm -rf "$import_dir"' EXIT
for fixture in wine-fonts.reg win7-ide-ssd.reg "${overlays[@]}"; do
  file=$fixtures/$fixture
  if [ "$utf16_import" = yes ]; then
    { printf '\xff\xfe'; iconv -f utf-8 -t utf-16le "$file"; } > "$import_dir/$fixture"
    file=$import_dir/$fixture
  fi
  "$WINE_LOADER" regedit /S "$(windows_path "$file")" >/dev/null 2>&1
done

memory_key='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Memory Management'
class_key='HKLM\SYSTEM\ControlSet001\Control\Class\{4D36E96A-E325-11CE-BFC1-08002BE10318}'
query() { "$WINE_LOADER" reg query "$@" 2>/dev/null | tr -d '\r'; }
query "$memory_key" /v PagingFiles | grep -q 'REG_MULTI_SZ' \
  || { echo "prefix.sh: PagingFiles is not REG_MULTI_SZ after seeding" >&2; exit 1; }
query "$class_key\\0000" /v InfSection | grep -q 'InfSection' \
  || { echo "prefix.sh: the storage-controller class key is missing after seeding" >&2; exit 1; }
# Every Windows has the power key; its hibernation switch agrees with the hibernation file.
power_key='HKLM\SYSTEM\CurrentControlSet\Control\Power'
hibernate_enabled=0x0
[ "$hibernation" = yes ] && hibernate_enabled=0x1
query "$power_key" /v HibernateEnabled | grep -q "REG_DWORD *$hibernate_enabled\$" \
  || { echo "prefix.sh: HibernateEnabled is not $hibernate_enabled after seeding" >&2; exit 1; }
if [ "$profile" = win7-144dpi ]; then
  query 'HKCU\Control Panel\Desktop' /v LogPixels | grep -q '0x90' \
    || { echo "prefix.sh: LogPixels is not 144 after seeding" >&2; exit 1; }
fi

system32=$prefix/drive_c/windows/system32
if [[ " ${tools[*]} " != *" wmic "* ]]; then
  # Wine ships a wmic.exe of its own; a system without wmic must not find it.
  rm -f "$system32/wmic.exe" "$system32/wbem/wmic.exe" \
    "$prefix/drive_c/windows/syswow64/wmic.exe" "$prefix/drive_c/windows/syswow64/wbem/wmic.exe"
fi
for tool in "${tools[@]}"; do
  cp "$stub" "$system32/$tool.exe"
done
# The fsutil stub prints this file, when present, for the Trim query (command_stub.cpp).
rm -f "$system32/fsutil-trim-answer.txt"
if [ -n "$trim_answer" ]; then
  printf '%s' "$trim_answer" > "$system32/fsutil-trim-answer.txt"
fi
rm -f "$prefix/drive_c/hiberfil.sys"
if [ "$hibernation" = yes ]; then
  head -c 4096 /dev/zero > "$prefix/drive_c/hiberfil.sys"
fi
"$WINE_SERVER" -w
