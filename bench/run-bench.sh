#!/usr/bin/env bash
# Measures Quillmere under 64-bit Wine, side by side with the baseline program and with the
# baseline given Quillmere's window (to tell what the window costs from what the program
# does), and prints a table of the figures (medians):
#   run-bench.sh <win64 build dir> <win32 build dir> [runs] [warm-up runs]
# The prefix is made afresh under build/bench/ as the Windows 7 PC of the sandbox (profile
# win7), so every run starts from the same registry. Without a display it runs under Xvfb.
set -euo pipefail

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$repo/sandbox/wine-env.sh"

win64=$(realpath "$1")
win32=$(realpath "$2")
runs=${3:-15}
warm_ups=${4:-2}
work=$repo/build/bench
prefix=$work/prefix

for file in "$win64/quillmere.exe" "$win32/quillmere.exe" "$win64/sandbox/stubs/command_stub.exe" \
            "$win64/bench/bench_driver.exe" "$win64/bench/baseline_program.exe" "$win64/bench/baseline_controls.exe" \
            "$win64/bench/apply_bench.exe"; do
  [ -f "$file" ] || { echo "run-bench: $file is missing; build first (make bench)" >&2; exit 2; }
done

mkdir -p "$work"
echo "run-bench: seeding the prefix $prefix" >&2
bash "$repo/sandbox/prefix.sh" "$prefix" "$win64/sandbox/stubs/command_stub.exe" win7
export WINEPREFIX=$prefix
drive=$prefix/drive_c
mkdir -p "$drive/Quillmere" "$drive/Baseline" "$drive/BaselineControls" "$drive/bench"
cp "$win64/quillmere.exe" "$drive/Quillmere/"
cp "$win64/bench/baseline_program.exe" "$drive/Baseline/"
cp "$win64/bench/baseline_controls.exe" "$drive/BaselineControls/"
cp "$win64/bench/bench_driver.exe" "$win64/bench/apply_bench.exe" "$drive/bench/"

echo "run-bench: start-up, $runs runs of each program after $warm_ups warm-up runs" >&2
startup=$("$WINE_LOADER" 'C:\bench\bench_driver.exe' "$runs" "$warm_ups" \
  'quillmere=C:\Quillmere\quillmere.exe' 'baseline=C:\Baseline\baseline_program.exe' \
  'controls=C:\BaselineControls\baseline_controls.exe' | tr -d '\r')
# The apply writes the prefix's registry, so it comes after the start-up runs.
echo "run-bench: apply, $runs runs after $warm_ups warm-up runs" >&2
apply=$(cd "$drive/bench" && "$WINE_LOADER" 'C:\bench\apply_bench.exe' "$runs" "$warm_ups" | tr -d '\r')
"$WINE_SERVER" -k 2>/dev/null || true

field() {  # field <output> <key> [<name>] <column>: a column of the line that starts so
  local output=$1 key=$2
  shift 2
  if [ $# = 2 ]; then
    awk -v k="$key" -v n="$1" -v c="$2" '$1 == k && $2 == n {print $(c + 2)}' <<<"$output"
  else
    awk -v k="$key" -v c="$1" '$1 == k {print $(c + 1)}' <<<"$output"
  fi
}
# Figures with a decimal point whatever language Wine is given (sandbox/russian-locale.sh).
calc() { LC_ALL=C awk "BEGIN {printf \"$1\", $2}"; }

start_program=$(field "$startup" startup_ms quillmere 1)
start_baseline=$(field "$startup" startup_ms baseline 1)
start_controls=$(field "$startup" startup_ms controls 1)
range() { echo "$(field "$startup" startup_ms "$1" 2)–$(field "$startup" startup_ms "$1" 3)"; }
peak_program=$(field "$startup" peak_working_set quillmere 1)
peak_baseline=$(field "$startup" peak_working_set baseline 1)
peak_controls=$(field "$startup" peak_working_set controls 1)
opens=$(field "$apply" apply_counts 1)
writes=$(field "$apply" apply_counts 2)
commands=$(field "$apply" apply_counts 3)
size32=$(stat -c %s "$win32/quillmere.exe")
size64=$(stat -c %s "$win64/quillmere.exe")
ms() { calc "%.0f ms" "$1"; }
mb() { calc "%.1f MB" "($1) / 1048576"; }
kb() { calc "%.0f KB" "($1) / 1024"; }

cat <<EOF

Quillmere under wine64 ($("$WINE_LOADER" --version 2>/dev/null || echo wine)), prefix profile win7; medians of $runs runs after $warm_ups warm-up runs.
"window alone": the baseline with Quillmere's manifest and its main window's 28 controls, no logic: the floor the targets
are set against, what the window costs with nothing behind it.

| measure | Quillmere | baseline | window alone | figure | target |
|---|---|---|---|---|---|
| start-up until the window answers | $(ms "$start_program") ($(range quillmere)) | $(ms "$start_baseline") ($(range baseline)) | $(ms "$start_controls") ($(range controls)) | $(calc "%.2f" "$start_program / $start_controls") × window alone; $(calc "%.2f" "$start_program / $start_baseline") × baseline | ≤ 1.0 × window alone |
| peak working set after start-up | $(mb "$peak_program") | $(mb "$peak_baseline") | $(mb "$peak_controls") | $(mb "$peak_program - $peak_controls") over window alone; $(mb "$peak_program - $peak_baseline") over baseline | within 0.5 MB of window alone |
| apply, every box changed: keys opened / values written | $opens / $writes | | | $commands commands, recorded, not run | |
| apply, on fakes (in-memory registry) | $(calc "%.2f" "$(field "$apply" apply_memory_ms 1)") ms | | | | |
| apply, real registry and windows in the prefix | $(calc "%.1f" "$(field "$apply" apply_real_ms 1)") ms | | | $(calc "%.1f" "$(field "$apply" apply_real_repainted_ms 1)") ms until repainted | < 50 ms |
| the run's first apply (also makes the notice's window) | $(calc "%.1f" "$(field "$apply" apply_real_first_ms 1)") ms | | | $(calc "%.1f" "$(field "$apply" apply_real_first_ms 2)") ms until repainted | < 50 ms |
| quillmere.exe, 32-bit | $(kb "$size32") ($size32 bytes) | | | | < 600 KB |
| quillmere.exe, 64-bit | $(kb "$size64") ($size64 bytes) | | | | |
EOF
