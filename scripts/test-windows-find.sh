#!/usr/bin/env bash
# quillmere-cli.exe --find and the window's pickers under Wine, on a machine laid out as players
# have it: UT2004's install key in the registry (32-bit view), Steam's path in the user's registry
# with a second library on drive D:, GOG's entry for Quake III with a mod folder, and ioquake3's
# %APPDATA%\Quake3, and UT99 under Program Files with its VirtualStore copy. Fails unless every
# file is listed once, in the order a run reads them (the UT2004 file under the name the
# conversion gives it on Windows, ut2004.ini; the VirtualStore copy before its original), and
# unless each picker of quillmere.exe, started from another folder, opens in the folder of its
# game's first file. Build the windows preset first.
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
disk2="$(mktemp -d)"
program_pid=
finish() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  quillmere_wine_cleanup
  rm -rf "$disk2"
}
trap finish EXIT
quillmere_wine_start

c="$WINEPREFIX/drive_c"
ln -sfn "$disk2" "$WINEPREFIX/dosdevices/d:"
appdata="$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')"
appdataHost="$c/${appdata#C:\\}"
appdataHost="${appdataHost//\\//}"
write() { mkdir -p "$(dirname "$1")" && printf '%s\n' "$2" >"$1"; }
write "$c/Games/UT2004/System/UT2004.ini" '[Engine.GameEngine]'
write "$c/Program Files (x86)/Steam/steamapps/libraryfolders.vdf" \
  '"libraryfolders" { "0" { "path" "C:\\Program Files (x86)\\Steam" } "1" { "path" "D:\\SteamLibrary" } }'
write "$disk2/SteamLibrary/steamapps/common/Unreal Tournament/System/UnrealTournament.ini" '[Engine.GameEngine]'
write "$c/GOG Games/Quake III Arena/baseq3/q3config.cfg" 'seta name "p"'
write "$c/GOG Games/Quake III Arena/defrag/q3config.cfg" 'seta name "p"'
write "$appdataHost/Quake3/baseq3/q3config.cfg" 'seta name "p"'
# UT99 installed under Program Files, its settings saved since without administrator rights:
# Windows keeps the copy the game reads in the user's VirtualStore.
localappdata="$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')"
localappdataHost="$c/${localappdata#C:\\}"
localappdataHost="${localappdataHost//\\//}"
write "$c/Program Files (x86)/Unreal Tournament/System/UnrealTournament.ini" '[Engine.GameEngine]'
write "$localappdataHost/VirtualStore/Program Files (x86)/Unreal Tournament/System/UnrealTournament.ini" \
  '[Engine.GameEngine]'

wine reg add 'HKLM\Software\Wow6432Node\Unreal Technology\Installed Apps\UT2004' /v Folder /t REG_SZ /d 'C:\Games\UT2004' /f >/dev/null
wine reg add 'HKCU\Software\Valve\Steam' /v SteamPath /t REG_SZ /d 'c:/program files (x86)/steam' /f >/dev/null
wine reg add 'HKLM\Software\Wow6432Node\GOG.com\Games\1441704920' /v path /t REG_SZ /d 'C:\GOG Games\Quake III Arena' /f >/dev/null

found="$(wine "$cli" --find | tr -d '\r')"
expected="UT2004	C:\\Games\\UT2004\\System\\ut2004.ini	registry
UT99	D:\\SteamLibrary\\steamapps\\common\\Unreal Tournament\\System\\UnrealTournament.ini	Steam library
UT99	$localappdata\\VirtualStore\\Program Files (x86)\\Unreal Tournament\\System\\UnrealTournament.ini	VirtualStore
UT99	C:\\Program Files (x86)\\Unreal Tournament\\System\\UnrealTournament.ini	default folder
Q3	$appdata\\Quake3\\baseq3\\q3config.cfg	user folder
Q3	C:\\GOG Games\\Quake III Arena\\baseq3\\q3config.cfg	GOG
Q3	C:\\GOG Games\\Quake III Arena\\defrag\\q3config.cfg	mod folder"
if [ "$found" != "$expected" ]; then
  echo "test-windows-find.sh: quillmere-cli.exe --find listed:" >&2
  echo "$found" >&2
  echo "instead of:" >&2
  echo "$expected" >&2
  exit 1
fi
echo "test-windows-find.sh: quillmere-cli.exe --find lists the seven files in order"

# The pickers. The program starts in a folder of its own, where a dialog given no starting folder
# would open.
mkdir -p "$c/Start"
(cd "$c/Start" && exec wine "$bin/quillmere.exe") &
program_pid=$!
drive() { wine "$bin/quillmere-window-driver.exe" "$@"; }
drive wait TForm1
failed=0
for picker in "Button2	C:\\Games\\UT2004\\System" \
  "Button3	D:\\SteamLibrary\\steamapps\\common\\Unreal Tournament\\System" \
  "Button4	$appdata\\Quake3\\baseq3"; do
  button="${picker%%	*}"
  expected="${picker#*	}"
  drive click "$button"
  drive wait '#32770'
  folder="$(drive folder '#32770' | tr -d '\r')" || folder="(no folder)"
  drive close '#32770'
  drive gone '#32770'
  if [ "$folder" != "$expected" ]; then
    echo "test-windows-find.sh: the picker of $button opened in $folder instead of $expected" >&2
    failed=1
  fi
done
[ "$failed" = 0 ] || exit 1
echo "test-windows-find.sh: each picker opens in the folder of its game's first file"
