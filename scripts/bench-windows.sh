#!/usr/bin/env bash
# Measures the Windows window (cross-built with MinGW-w64) under Wine on a display of its own: the
# size of quillmere.exe stripped, and the time Memo1 takes to show 100,000 entries against a bare
# EDIT of the same styles given the same text (bench/Win32BoxBenchmark.cpp), medians of TURNS.
#
#   scripts/bench-windows.sh [TURNS]        (default 7; builds into build-windows-bench)
set -euo pipefail
cd "$(dirname "$0")/.."
turns=${1:-7}

QUILLMERE_SETUP_EXTRA="g++-mingw-w64-x86-64 wine wine64 fonts-wine ${QUILLMERE_SETUP_EXTRA:-}" \
  scripts/setup.sh
cmake --preset windows -B build-windows-bench -DCMAKE_BUILD_TYPE=Release \
  -DQUILLMERE_BUILD_TESTS=OFF -DQUILLMERE_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build-windows-bench --target quillmere quillmere-box-benchmark -j 2 >/dev/null
bin=build-windows-bench/bin

stripped=$(mktemp)
x86_64-w64-mingw32-strip -o "$stripped" "$bin/quillmere.exe"
echo "quillmere.exe stripped: $(stat -c %s "$stripped") bytes (target <= 500 KB)"
rm -f "$stripped"

# shellcheck source=scripts/wine-prefix.sh
source scripts/wine-prefix.sh
trap quillmere_wine_cleanup EXIT
quillmere_wine_start >/dev/null

folder="$WINEPREFIX/drive_c/box"
mkdir -p "$folder"
awk 'BEGIN {
  for (i = 0; i < 100000; i++)
    printf "Favorites=(ServerID=%d,IP=\"10.%d.%d.%d\",Port=7777,QueryPort=7778,ServerName=\"Server %d\")\r\n", i, int(i / 65536) % 256, int(i / 256) % 256, i % 256, i
}' > "$folder/UT2004.ini"
wine "$bin/quillmere-box-benchmark.exe" 'C:\box' "$turns"
