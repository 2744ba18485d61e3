#!/usr/bin/env bash
# Runs a command on a private Xvfb display of the given screen, which ends with it:
#   with-display.sh <width>x<height>x<depth> <command> [argument...]
# Xvfb picks a free display number itself (-displayfd) and names it once it takes
# connections, so any number of these may start at the same moment: xvfb-run -a can hand
# two servers that start together the same number, and one of them fails.
set -euo pipefail

screen=$1
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-display.XXXXXX")
xvfb=
command=
finish() {
  if [ -n "$command" ]; then
    kill "$command" 2>/dev/null || true
  fi
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap finish EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

mkfifo "$dir/number"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/number" 2>"$dir/log" &
xvfb=$!
number=
read -r -t 60 number <"$dir/number" || true
if [ -z "$number" ]; then
  echo "with-display: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi

# A child, not exec: the display is ended however the command ends.
status=0
DISPLAY=:$number "$@" &
command=$!
wait "$command" || status=$?
command=
exit "$status"
