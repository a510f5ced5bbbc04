#!/usr/bin/env bash
# Starts the window under a virtual X server at 96 dpi and saves pictures of it:
#   quillmere.png    the screen with build/bin/quillmere just started, as a user sees it;
#   main.png, entries.png, selection.png, about.png, error.png, after-error.png
#                    the windows with a list (part of it selected in selection.png), the About
#                    window and the error box, taken by
#                    build/bin/quillmere-window-shots on fixture files.
# Usage: scripts/screenshot.sh [folder]   (default: build/screenshots). Build first.
# Needs xvfb (xvfb-run), x11-utils (xwininfo) and imagemagick (import), all in scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/screenshots}")
program=$(realpath -m build/bin/quillmere)
shots=$(realpath -m build/bin/quillmere-window-shots)
for p in "$program" "$shots"; do
  [ -x "$p" ] || { echo "No program at $p: build first (cmake --build --preset default)" >&2; exit 1; }
done
mkdir -p "$out"

inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<'INNER'
set -eu
out=$1 program=$2 shots=$3
# No settings or desktop theme of the caller's may change the look.
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= QT_STYLE_OVERRIDE= QT_SCALE_FACTOR=1
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
# Waits for the window to be mapped (up to 20 s), then gives it a moment to paint.
for _ in $(seq 100); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Quillmere"'; then break; fi
  kill -0 "$pid" 2>/dev/null || { echo "The program ended before showing its window" >&2; exit 1; }
  sleep 0.2
done
xwininfo -root -tree | grep -q '"Quillmere"' || { echo "No window appeared" >&2; exit 1; }
sleep 1
import -window root "$out/quillmere.png"
echo "Saved $out/quillmere.png"
kill "$pid"
wait "$pid" 2>/dev/null || true
"$shots" "$out"
INNER
xvfb-run -a -s "-screen 0 640x480x24 -dpi 96" bash "$inner" "$out" "$program" "$shots"
