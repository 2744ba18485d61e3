#!/usr/bin/env bash
# Lays out the C++ sources with clang-format and the tree's .clang-format:
#   format.sh          rewrites every file that differs
#   format.sh --check  changes nothing; lists the files that differ and fails when there are any
# The sources are every .cpp and .h under the folders below, found on disk (not asked of git),
# so new files are checked before they are committed and a plain copy of the tree works too.
# Other major versions of clang-format lay out differently, so the version is checked first.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"
clang_format=${CLANG_FORMAT:-clang-format}
wanted_major=14
folders=(src tests bench fuzz sandbox/stubs help)

command -v "$clang_format" >/dev/null 2>&1 || { echo "format: $clang_format is missing (make deps)" >&2; exit 2; }
version=$("$clang_format" --version | sed -n 's/.*clang-format version \([0-9]*\)\..*/\1/p')
if [ "$version" != "$wanted_major" ]; then
  echo "format: $clang_format is version ${version:-unknown}; the tree is laid out with version $wanted_major" \
       "(CLANG_FORMAT=clang-format-$wanted_major)" >&2
  exit 2
fi

mapfile -d '' sources < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ ${#sources[@]} -gt 0 ] || { echo "format: no sources found" >&2; exit 2; }

if [ "${1:-}" != "--check" ]; then
  printf '%s\0' "${sources[@]}" | xargs -0 -n 50 "$clang_format" -i
  echo "format: ${#sources[@]} files laid out"
  exit 0
fi

# One clang-format for all the files: a process for each would take most of a minute here.
status=0
report=$(printf '%s\0' "${sources[@]}" | xargs -0 "$clang_format" --dry-run 2>&1) || status=$?
mapfile -t differing < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)
if [ $status != 0 ] && [ ${#differing[@]} = 0 ]; then
  echo "$report" >&2
  echo "format-check: $clang_format failed" >&2
  exit 2
fi
if [ ${#differing[@]} -gt 0 ]; then
  printf '  %s\n' "${differing[@]}"
  echo "format-check: ${#differing[@]} of ${#sources[@]} files differ from the layout of .clang-format (make format)" >&2
  exit 1
fi
echo "format-check: ${#sources[@]} files laid out as .clang-format says"
