#!/usr/bin/env bash
# Starts the window under a virtual X server at 96 dpi and saves a screenshot of it.
# Usage: scripts/screenshot.sh [out.png] [program]   (defaults: quillmere.png, build/bin/quillmere)
# Needs xvfb (xvfb-run), x11-utils (xwininfo) and imagemagick (import), all in scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-quillmere.png}")
program=$(realpath "${2:-build/bin/quillmere}")
[ -x "$program" ] || { echo "No program at $program: build first (cmake --build --preset default)" >&2; exit 1; }

inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<'INNER'
set -eu
out=$1 program=$2
# No settings or desktop theme of the caller's may change the look.
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= QT_STYLE_OVERRIDE= QT_SCALE_FACTOR=1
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
import -window root "$out"
INNER
xvfb-run -a -s "-screen 0 640x480x24 -dpi 96" bash "$inner" "$out" "$program"
echo "Saved $out"
