#!/usr/bin/env bash
# Starts build-windows/bin/quillmere.exe under Wine, in a fresh prefix on a virtual display at
# 96 dpi, and saves pictures of it as a Windows user would see it:
#   windows-started.png   just started;
#   windows-entries.png   after a run over fixture files (all three games);
#   windows-error.png     the error box of a run whose Q3 file another program holds open;
#   windows-about.png     the About window;
#   windows-picker.png    the file-open dialog of the UT2004 field, opened where the registry says
#                         UT2004 is;
#   windows-picker-ut99.png  that of the UT99 field, opened in a Steam library on drive D:, its
#                         "Look in" list dropped down to show the whole path;
#   windows-picker-q3.png that of the Q3 field, its list of the q3config.cfg files found
#                         (ioquake3's, GOG's and its defrag mod's) dropped down.
# The games are laid out as players have them (scripts/wine-players-machine.sh): UT2004 and
# Quake III (GOG) in folders the registry names, UT99 in a second Steam library on drive D:.
# Usage: scripts/screenshot-windows.sh [folder] [dpi]  (default: build-windows/screenshots, 96).
# Build first: cmake --build --preset windows.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build-windows/screenshots}")
dpi="${2:-96}"
bin=$(realpath -m build-windows/bin)
for p in quillmere.exe quillmere-window-driver.exe; do
  [ -f "$bin/$p" ] || { echo "No $bin/$p: build first (cmake --build --preset windows)" >&2; exit 1; }
done
mkdir -p "$out"

export QUILLMERE_WINE_DESKTOP=800x600
# shellcheck source=scripts/wine-prefix.sh
source scripts/wine-prefix.sh
# shellcheck source=scripts/wine-players-machine.sh
source scripts/wine-players-machine.sh
program_pid=
holder_pid=
finish() {
  [ -n "$holder_pid" ] && kill "$holder_pid" 2>/dev/null
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  quillmere_wine_cleanup
  quillmere_players_machine_cleanup
}
trap finish EXIT
quillmere_wine_start
quillmere_wine_set_dpi "$dpi"
quillmere_players_machine

# Favourites in each game's file, for the run.
ut2004="$quillmere_ut2004_folder\\System\\"
ut99="$quillmere_ut99_folder\\System\\"
q3="$quillmere_q3_gog_folder\\baseq3\\q3config.cfg"
printf '[XInterface.ExtendedConsole]\r\nFavorites=(ServerID=0,IP="10.0.0.5",Port=777,QueryPort=778,ServerName="A")\r\nFavorites=(ServerID=0,IP="10.0.0.6",Port=7777,QueryPort=7778,ServerName="B")\r\n' \
  >"$(quillmere_host_path "${ut2004}UT2004.ini")"
printf '[UBrowser.UBrowserFavoritesFact]\nFavoriteCount=1\nFavorites[0]=Alpha\\10.0.0.7\\7778\\False\n' \
  >"$(quillmere_host_path "${ut99}UnrealTournament.ini")"
printf 'seta server1 "10.0.0.8:27960"\nseta server2 ""\n' >"$(quillmere_host_path "$q3")"

drive() { wine "$bin/quillmere-window-driver.exe" "$@"; }
shot() {
  sleep 1
  import -window root "$out/$1"
  echo "Saved $out/$1"
}

# Started from a folder of its own, as from the Start menu: the pickers open where the games are.
mkdir -p "$WINEPREFIX/drive_c/Quillmere"
(cd "$WINEPREFIX/drive_c/Quillmere" && exec wine "$bin/quillmere.exe") &
program_pid=$!
drive wait TForm1
shot windows-started.png

drive type LabeledEdit1 "$ut2004"
drive type LabeledEdit2 "$ut99"
drive type LabeledEdit3 "$q3"
drive click Button1
shot windows-entries.png

wine "$bin/quillmere-window-driver.exe" hold "$q3" &
holder_pid=$!
sleep 1
drive click Button1
drive wait '#32770'
shot windows-error.png
drive close '#32770'
kill "$holder_pid"
holder_pid=

drive click Button5
drive wait TAbout
shot windows-about.png
drive close TAbout

drive click Button2
drive wait '#32770'
# The dialog fills its list and draws its controls a while after it is up.
sleep 2
shot windows-picker.png
drive close '#32770'
drive gone '#32770'

drive click Button3
drive wait '#32770'
sleep 2
drive look-in '#32770'
shot windows-picker-ut99.png
drive close '#32770'
drive gone '#32770'

drive type LabeledEdit3 ""
drive click Button4
drive wait '#32770'
sleep 2
drive found-open '#32770'
shot windows-picker-q3.png
drive close '#32770'
