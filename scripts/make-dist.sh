#!/usr/bin/env bash
# Builds the release package from clean build folders:
#   build/dist/quillmere-<version>.zip
# with both executables, the help in Russian and in English, a readme for Windows users in
# each language, the licence and SHA-256 sums.
# The same sources give the same zip, byte for byte: the executables carry no link time,
# the help files no build time, and every file in the zip gets the time of the last commit.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"
version=$(sed -n 's/^project(Quillmere VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
work=build/dist-work
out=build/dist
name=quillmere-$version
jobs=$(nproc 2>/dev/null || echo 2)

rm -rf "$work"
mkdir -p "$work" "$out"
cmake -S . -B "$work/win32" -DCMAKE_BUILD_TYPE=Release --toolchain cmake/mingw-i686.cmake >/dev/null
cmake --build "$work/win32" -j "$jobs" --target quillmere >/dev/null
cmake -S . -B "$work/win64" -DCMAKE_BUILD_TYPE=Release --toolchain cmake/mingw-x86_64.cmake >/dev/null
cmake --build "$work/win64" -j "$jobs" --target quillmere >/dev/null
cmake -S . -B "$work/host" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/host" -j "$jobs" --target help_file help_file_en >/dev/null

stage=$work/stage/$name
mkdir -p "$stage"
cp "$work/win32/quillmere.exe" "$stage/quillmere.exe"
cp "$work/win64/quillmere.exe" "$stage/quillmere64.exe"
cp "$work/host/Quillmere.chm" "$stage/Quillmere.chm"
cp "$work/host/Quillmere.en.chm" "$stage/Quillmere.en.chm"
sed 's/$/\r/' LICENSE > "$stage/LICENSE"
# Notepad on Windows 7 reads UTF-8 by its byte-order mark, and wants CR LF.
for readme in readme.txt readme.en.txt; do
  { printf '\xEF\xBB\xBF'; sed 's/$/\r/' "dist/$readme"; } > "$stage/$readme"
done
files=(LICENSE Quillmere.chm Quillmere.en.chm quillmere.exe quillmere64.exe readme.en.txt readme.txt)
(cd "$stage" && sha256sum "${files[@]}" | sed 's/$/\r/' > SHA256SUMS.txt)
files+=(SHA256SUMS.txt)

stamp=$(git log -1 --format=%ct 2>/dev/null || echo 1767225600)
find "$work/stage" -exec touch -h -d "@$stamp" {} +
zip_file=$(realpath "$out")/$name.zip
rm -f "$zip_file"
(cd "$work/stage" && TZ=UTC zip -q -X -D -9 "$zip_file" "${files[@]/#/$name/}")
sha256sum "$zip_file" | sed "s|  .*/|  |"
