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
#                         "Look in" list dropped down to show the whole path.
# The games are laid out as players have them: UT2004 and Quake III (GOG) in folders the registry
# names, UT99 in a second Steam library on drive D:.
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
fixtures="$WINEPREFIX/drive_c/games"
disk2="$(mktemp -d)"
program_pid=
holder_pid=
finish() {
  [ -n "$holder_pid" ] && kill "$holder_pid" 2>/dev/null
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  quillmere_wine_cleanup
  rm -rf "$disk2"
}
trap finish EXIT
quillmere_wine_start
quillmere_wine_set_dpi "$dpi"

ln -sfn "$disk2" "$WINEPREFIX/dosdevices/d:"
ut99="$disk2/SteamLibrary/steamapps/common/Unreal Tournament"
mkdir -p "$fixtures/UT2004/System" "$ut99/System" "$fixtures/Quake3/baseq3" \
  "$WINEPREFIX/drive_c/Program Files (x86)/Steam/steamapps"
printf '"libraryfolders"\n{\n\t"0"\n\t{\n\t\t"path"\t\t"C:\\\\Program Files (x86)\\\\Steam"\n\t}\n\t"1"\n\t{\n\t\t"path"\t\t"D:\\\\SteamLibrary"\n\t}\n}\n' \
  >"$WINEPREFIX/drive_c/Program Files (x86)/Steam/steamapps/libraryfolders.vdf"
wine reg add 'HKLM\Software\Wow6432Node\Unreal Technology\Installed Apps\UT2004' /v Folder /t REG_SZ /d 'C:\games\UT2004' /f >/dev/null
wine reg add 'HKCU\Software\Valve\Steam' /v SteamPath /t REG_SZ /d 'c:/program files (x86)/steam' /f >/dev/null
wine reg add 'HKLM\Software\Wow6432Node\GOG.com\Games\1441704920' /v path /t REG_SZ /d 'C:\games\Quake3' /f >/dev/null
printf '[XInterface.ExtendedConsole]\r\nFavorites=(ServerID=0,IP="10.0.0.5",Port=777,QueryPort=778,ServerName="A")\r\nFavorites=(ServerID=0,IP="10.0.0.6",Port=7777,QueryPort=7778,ServerName="B")\r\n' \
  >"$fixtures/UT2004/System/UT2004.ini"
printf '[UBrowser.UBrowserFavoritesFact]\nFavoriteCount=1\nFavorites[0]=Alpha\\10.0.0.7\\7778\\False\n' \
  >"$ut99/System/UnrealTournament.ini"
printf 'seta server1 "10.0.0.8:27960"\nseta server2 ""\n' >"$fixtures/Quake3/baseq3/q3config.cfg"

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

drive type LabeledEdit1 "C:\\games\\UT2004\\System\\"
drive type LabeledEdit2 "D:\\SteamLibrary\\steamapps\\common\\Unreal Tournament\\System\\"
drive type LabeledEdit3 'C:\games\Quake3\baseq3\q3config.cfg'
drive click Button1
shot windows-entries.png

wine "$bin/quillmere-window-driver.exe" hold 'C:\games\Quake3\baseq3\q3config.cfg' &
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
