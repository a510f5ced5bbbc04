#!/usr/bin/env bash
# Measures how long build-windows/bin/quillmere.exe takes under Wine from its start until its main
# window is visible, side by side with a baseline: quillmere-cli.exe --version, a program that
# starts and ends at once. Both in the same fresh prefix, runs interleaved; prints each run in ms.
# Usage: scripts/startup-windows.sh [runs]   (default 5). Build first: cmake --build --preset windows.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
bin=build-windows/bin
# shellcheck source=scripts/wine-prefix.sh
source scripts/wine-prefix.sh
program_pid=
finish() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  quillmere_wine_cleanup
}
trap finish EXIT
quillmere_wine_start
ms() { echo $(($(date +%s%N) / 1000000)); }

echo "run  baseline-ms  window-ms  (window: start until the driver sees it; the driver polls every 100 ms)"
for run in $(seq "$runs"); do
  start=$(ms)
  wine "$bin/quillmere-cli.exe" --version >/dev/null
  baseline=$(($(ms) - start))
  start=$(ms)
  wine "$bin/quillmere.exe" &
  program_pid=$!
  wine "$bin/quillmere-window-driver.exe" wait TForm1
  window=$(($(ms) - start))
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  program_pid=
  echo "$run    $baseline    $window"
done
