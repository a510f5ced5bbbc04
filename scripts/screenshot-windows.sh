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
#   windows-confirm.png   the confirmation of the merge into a player's torvix.ini (Ctrl+S's
#                         command, torvix.ini named in its picker) after a run over a player's
#                         lists: new lines, lines already in the file, a repeat and a Q3 server
#                         written without its port, which is no address.
# The games are laid out as players have them (scripts/wine-players-machine.sh): UT2004 and
# Quake III (GOG) in folders the registry names, UT99 in a second Steam library on drive D:.
# Usage: scripts/screenshot-windows.sh [folder] [dpi]  (default: build-windows/screenshots, 96;
# 144 shows the windows as at 150 %).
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
drive gone '#32770'
drive type LabeledEdit3 "$q3"

# The merge into torvix.ini, after a run over a player's lists: UT2004.ini holds its list twice (an
# anti-cheat console keeps a copy), and one Q3 server was written without its port.
printf '[XInterface.ExtendedConsole]\r\nFavorites=(ServerID=0,IP="85.236.100.23",Port=7777,QueryPort=7778,ServerName="A")\r\nFavorites=(ServerID=0,IP="85.236.100.23",Port=7787,QueryPort=7788,ServerName="B")\r\nFavorites=(ServerID=0,IP="46.4.81.241",Port=7777,QueryPort=7778,ServerName="C")\r\nFavorites=(ServerID=0,IP="ut2004.clanserver.de",Port=7777,QueryPort=7778,ServerName="D")\r\nFavorites=(ServerID=0,IP="193.33.176.70",Port=7777,QueryPort=7778,ServerName="E")\r\n\r\n[AntiTCC2009r6.AntiTCCConsole]\r\nFavorites=(ServerID=0,IP="46.4.81.241",Port=7777,QueryPort=7778,ServerName="C")\r\n' \
  >"$(quillmere_host_path "${ut2004}UT2004.ini")"
printf '[UBrowser.UBrowserFavoritesFact]\nFavoriteCount=2\nFavorites[0]=Alpha\\194.109.69.76\\7778\\False\nFavorites[1]=Beta\\unreal.hu\\7778\\False\n' \
  >"$(quillmere_host_path "${ut99}UnrealTournament.ini")"
printf 'seta server1 "95.31.22.10:27960"\nseta server2 "q3.playground.ru:27961"\nseta server3 "quake.ogo.ru"\n' \
  >"$(quillmere_host_path "$q3")"
torvix='C:\Program Files\Torvix\torvix.ini'
mkdir -p "$(dirname "$(quillmere_host_path "$torvix")")"
printf '[Main]\r\nWindow=1\r\n\r\n[Address]\r\n85.236.100.23:7778,u4=1,,,,\r\n194.109.69.76:7778,ut=1,,,,\r\n95.31.22.10:27960,q3=1,,,,\r\n\r\n[Filters]\r\nHide=0\r\n' \
  >"$(quillmere_host_path "$torvix")"
drive click Button1
sleep 1
drive merge
drive wait '#32770'
drive pick '#32770' "$torvix"
drive wait TConfirmMerge
shot windows-confirm.png
drive close TConfirmMerge
drive gone TConfirmMerge
