#!/usr/bin/env bash
# quillmere-cli.exe --find and the window's pickers under Wine, on a machine laid out as players
# have it: UT2004's install key in the registry (32-bit view), Steam's path in the user's registry
# with a second library on drive D:, GOG's entry for Quake III with a mod folder, and ioquake3's
# %APPDATA%\Quake3, and UT99 under Program Files with its VirtualStore copy. Fails unless every
# file is listed once, in the order a run reads them (the UT2004 file under the name the
# conversion gives it on Windows, ut2004.ini; the VirtualStore copy before its original), and
# unless each picker of quillmere.exe, started from another folder, opens in the folder of its
# game's first file, unless the pickers of UT99 and Q3, which found three files each, list them in
# their drop-down (none for UT2004's one) and the Q3 picker goes to the third one chosen there, and
# unless quillmere-cli.exe --ut99, given the UT99 folder under Program Files (or its file), reads
# the newer of the file and its VirtualStore copy and says where the copy is.
# Build the windows preset first.
#
#   scripts/test-windows-find.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$PWD/build-windows/bin
cli=$bin/quillmere-cli.exe
for p in quillmere-cli.exe quillmere.exe quillmere-window-driver.exe; do
  [ -f "$bin/$p" ] || { echo "No $bin/$p: cmake --build --preset windows first" >&2; exit 1; }
done

# shellcheck source=scripts/wine-prefix.sh
source scripts/wine-prefix.sh
# shellcheck source=scripts/wine-players-machine.sh
source scripts/wine-players-machine.sh
program_pid=
finish() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  quillmere_wine_cleanup
  quillmere_players_machine_cleanup
}
trap finish EXIT
quillmere_wine_start
quillmere_players_machine
c="$WINEPREFIX/drive_c"
appdata=$quillmere_appdata

found="$(wine "$cli" --find | tr -d '\r')"
expected="UT2004	$quillmere_ut2004_folder\\System\\ut2004.ini	registry
UT99	$quillmere_ut99_folder\\System\\UnrealTournament.ini	Steam library
UT99	$quillmere_ut99_virtual_store_folder\\System\\UnrealTournament.ini	VirtualStore
UT99	$quillmere_ut99_program_files_folder\\System\\UnrealTournament.ini	default folder
Q3	$appdata\\Quake3\\baseq3\\q3config.cfg	user folder
Q3	$quillmere_q3_gog_folder\\baseq3\\q3config.cfg	GOG
Q3	$quillmere_q3_gog_folder\\defrag\\q3config.cfg	mod folder"
if [ "$found" != "$expected" ]; then
  echo "test-windows-find.sh: quillmere-cli.exe --find listed:" >&2
  echo "$found" >&2
  echo "instead of:" >&2
  echo "$expected" >&2
  exit 1
fi
echo "test-windows-find.sh: quillmere-cli.exe --find lists the seven files in order"

# UT99's folder under Program Files named on the command line: the newer of its file and the copy
# in the VirtualStore is read, and a note says where the copy is.
program_files_ini="$(quillmere_host_path "$quillmere_ut99_program_files_folder\\System\\UnrealTournament.ini")"
program_files_game="$(quillmere_host_path "$quillmere_ut99_program_files_folder")"
store="$quillmere_ut99_virtual_store_folder\\System\\UnrealTournament.ini"
store_ini="$(quillmere_host_path "$store")"
favourite() { printf '[UBrowser.UBrowserFavoritesFact]\r\nFavoriteCount=1\r\nFavorites[0]=%s\\%s\\7777\\False\r\n' "$1" "$2"; }
favourite Original 10.0.0.1 >"$program_files_ini"
favourite Copy 10.0.0.2 >"$store_ini"
notes_file="$(mktemp)"
failed=0
for case in "2024-01-01	2024-02-01	10.0.0.2	the game keeps its settings in $store: read from there." \
  "2024-03-01	2024-02-01	10.0.0.1	an older copy of the settings is in $store: not read."; do
  IFS='	' read -r original_time store_time address note <<<"$case"
  touch -d "$original_time" "$program_files_ini"
  touch -d "$store_time" "$store_ini"
  # Also named relative to the game's folder, the current one.
  for named in "$quillmere_ut99_program_files_folder\\System" \
    "$quillmere_ut99_program_files_folder\\System\\UnrealTournament.ini" System; do
    entries="$(cd "$program_files_game" && wine "$cli" --ut99 "$named" 2>"$notes_file" | tr -d '\r')"
    notes="$(tr -d '\r' <"$notes_file")"
    if [ "$entries" != "$address:7777,ut=1,,,," ] || [ "$notes" != "quillmere-cli: $named: $note" ]; then
      echo "test-windows-find.sh: quillmere-cli.exe --ut99 '$named' (file of $original_time, copy of $store_time) printed:" >&2
      echo "$entries" >&2
      echo "$notes" >&2
      failed=1
    fi
  done
done
rm -f "$notes_file"
[ "$failed" = 0 ] || exit 1
echo "test-windows-find.sh: a UT99 folder under Program Files reads the newer of its file and the VirtualStore copy"

# The pickers. The program starts in a folder of its own, where a dialog given no starting folder
# would open.
mkdir -p "$c/Start"
(cd "$c/Start" && exec wine "$bin/quillmere.exe") &
program_pid=$!
drive() { wine "$bin/quillmere-window-driver.exe" "$@"; }
drive wait TForm1
failed=0
for picker in "Button2	$quillmere_ut2004_folder\\System	(none)" \
  "Button3	$quillmere_ut99_folder\\System	UT99 · библиотека Steam|UT99 · VirtualStore|UT99 · папка установки" \
  "Button4	$appdata\\Quake3\\baseq3	Q3 · папка пользователя|Q3 · GOG|Q3 · мод defrag"; do
  IFS='	' read -r button expected expected_list <<<"$picker"
  drive click "$button"
  drive wait '#32770'
  folder="$(drive folder '#32770' | tr -d '\r')" || folder="(no folder)"
  listed="$(drive found '#32770' | tr -d '\r' | paste -sd '|')" || listed="(none)"
  [ -n "$listed" ] || listed="(none)"
  if [ "$button" = Button4 ]; then
    # Two steps down: the defrag mod's file, the dialog in its folder.
    drive found-down '#32770' || true
    sleep 1
    drive found-down '#32770' || true
    chosen=
    for _ in $(seq 20); do
      chosen="$(drive folder '#32770' | tr -d '\r')" || chosen="(no folder)"
      [ "$chosen" = "$quillmere_q3_gog_folder\\defrag" ] && break
      sleep 0.5
    done
    if [ "$chosen" != "$quillmere_q3_gog_folder\\defrag" ]; then
      echo "test-windows-find.sh: the Q3 picker went to $chosen, not to the defrag file's folder" >&2
      failed=1
    fi
  fi
  drive close '#32770'
  drive gone '#32770'
  if [ "$folder" != "$expected" ]; then
    echo "test-windows-find.sh: the picker of $button opened in $folder instead of $expected" >&2
    failed=1
  fi
  if [ "$listed" != "$expected_list" ]; then
    echo "test-windows-find.sh: the picker of $button listed $listed instead of $expected_list" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] || exit 1
echo "test-windows-find.sh: each picker opens in the folder of its game's first file and lists them all"
