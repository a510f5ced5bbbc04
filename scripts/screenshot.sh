#!/usr/bin/env bash
# Starts the window under a virtual X server at 96 dpi with the openbox window manager, on a
# Russian locale, and saves pictures of it in four looks: light/ (Qt's own light palette),
# dark/ (Fusion with a dark palette), x1.5/ (light, QT_SCALE_FACTOR=1.5, as at 144 dpi) and x2/
# (light, QT_SCALE_FACTOR=2). In each:
#   quillmere.png    the screen with build/bin/quillmere just started, as a user sees it
#                    (not in dark/: the program itself takes the desktop's palette);
#   main.png, entries.png, selection.png, about.png, error.png, after-error.png, confirm.png
#                    the windows with a list (part of it selected by the keyboard in
#                    selection.png), the About window, the error box and the confirmation of the
#                    merge into torvix.ini of a player's list (new lines, lines already in the
#                    file, a repeat and a line that is no address);
#   menu-screen.png, about-screen.png, picker-screen.png, error-screen.png,
#   torvix-picker-screen.png, confirm-screen.png, balloon-screen.png
#                    the whole screen with the list's context menu, the About window, the UT2004
#                    picker, the error box, the torvix.ini picker, the confirmation and the note at
#                    a field that gives no file up, title bars included;
# all but quillmere.png taken by build/bin/quillmere-window-shots on fixture files.
# Usage: scripts/screenshot.sh [folder]   (default: build/screenshots). Build first.
# Needs xvfb (xvfb-run), openbox, x11-utils (xwininfo) and imagemagick (import), all in
# scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/screenshots}")
program=$(realpath -m build/bin/quillmere)
shots=$(realpath -m build/bin/quillmere-window-shots)
for p in "$program" "$shots"; do
  [ -x "$p" ] || { echo "No program at $p: build first (cmake --build --preset default)" >&2; exit 1; }
done

inner=$(mktemp)
trap 'rm -f "$inner"' EXIT
cat >"$inner" <<'INNER'
set -eu
out=$1 program=$2 shots=$3 scale=$4 look=$5
mkdir -p "$out"
# No settings or desktop theme of the caller's may change the look.
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= QT_STYLE_OVERRIDE= QT_SCALE_FACTOR=$scale
export LANG=ru_RU.UTF-8 LANGUAGE=ru
unset QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI LC_ALL LC_MESSAGES
openbox &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
sleep 1
if [ "$look" = light ]; then
  "$program" &
  pid=$!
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
  # The window with its frame (title bar included) sits in the centre of the screen, to a pixel.
  id=$(xwininfo -root -tree | awk '/"Quillmere": \("quillmere"/ { print $1; exit }')
  read -r x y w h < <(xwininfo -id "$id" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
         /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
  read -r left right top bottom < <(xprop -id "$id" _NET_FRAME_EXTENTS | tr -d ',' |
    awk '{ print $(NF-3), $(NF-2), $(NF-1), $NF }')
  read -r sw sh < <(xwininfo -root | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w, h }')
  dx=$(( (x - left) + (w + left + right) / 2 - sw / 2 ))
  dy=$(( (y - top) + (h + top + bottom) / 2 - sh / 2 ))
  echo "The framed window's centre is off the screen's by ($dx, $dy) pixels"
  if [ "${dx#-}" -gt 1 ] || [ "${dy#-}" -gt 1 ]; then
    echo "The window is not centred on the screen" >&2
    exit 1
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  "$shots" "$out"
else
  "$shots" "$out" --dark
fi
INNER
shoot() { # folder scale look screen
  xvfb-run -a -s "-screen 0 $4x24 -dpi 96" bash "$inner" "$out/$1" "$program" "$shots" "$2" "$3"
}
shoot light 1 light 800x600
shoot dark 1 dark 800x600
shoot x1.5 1.5 light 1200x900
shoot x2 2 light 1600x1200
