#!/usr/bin/env bash
# Takes the README's pictures again: the window with entries of all three games, on Linux
# (scripts/screenshot.sh: light/entries.png) and on Windows under Wine
# (scripts/screenshot-windows.sh: windows-entries.png, cut to the window and its frame), into
# docs/images/linux.png and docs/images/windows.png. Builds the programs both scripts need first
# (the default and windows presets). Look at the pictures, then commit them.
#   scripts/refresh-readme-pictures.sh
set -euo pipefail
cd "$(dirname "$0")/.."

QUILLMERE_SETUP_EXTRA="imagemagick ${QUILLMERE_SETUP_EXTRA:-}" scripts/setup.sh
[ -f build/CMakeCache.txt ] || cmake --preset default >/dev/null
cmake --build --preset default --target quillmere quillmere-window-shots
[ -f build-windows/CMakeCache.txt ] || cmake --preset windows >/dev/null
cmake --build --preset windows --target quillmere quillmere-window-driver

shots=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-pictures-XXXXXX")
trap 'rm -rf "$shots"' EXIT
scripts/screenshot.sh "$shots/linux"
scripts/screenshot-windows.sh "$shots/windows"

# No time stamps in the files: the same picture always gives the same bytes.
png=(-strip -define "png:exclude-chunks=date,time")
mkdir -p docs/images
convert "$shots/linux/light/entries.png" "${png[@]}" docs/images/linux.png
# The Windows screen is Wine's desktop of one colour around the window: that colour is cut away.
convert "$shots/windows/windows-entries.png" -trim +repage "${png[@]}" docs/images/windows.png
for picture in docs/images/linux.png docs/images/windows.png; do
  echo "$picture: $(identify -format '%wx%h' "$picture")"
done
