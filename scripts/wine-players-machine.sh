# Sourced by the Windows scripts after scripts/wine-prefix.sh: the games laid out in the Wine prefix
# as players have them, the same for every script that shows or checks discovery under Wine.
#   UT2004    C:\Games\UT2004, named by its install key in the registry (32-bit view);
#   UT99      a second Steam library on drive D: (D:\SteamLibrary), listed in the
#             libraryfolders.vdf of the Steam that the user's registry names; and an older
#             install under Program Files, its settings saved since without administrator
#             rights, so that Windows keeps the copy the game reads in the user's VirtualStore;
#   Quake III GOG's, C:\GOG Games\Quake III Arena, named by GOG's key, with a mod folder (defrag);
#             and ioquake3's, in %APPDATA%\Quake3.
# Call quillmere_players_machine after quillmere_wine_start, and quillmere_players_machine_cleanup
# on exit. Each settings file holds one harmless line; a script that needs favourites writes them
# into the file itself, through quillmere_host_path.
# shellcheck shell=bash

# The folders, as Windows names them.
quillmere_ut2004_folder='C:\Games\UT2004'
quillmere_ut99_folder='D:\SteamLibrary\steamapps\common\Unreal Tournament'
quillmere_q3_gog_folder='C:\GOG Games\Quake III Arena'
quillmere_ut99_program_files_folder='C:\Program Files (x86)\Unreal Tournament'
# %APPDATA%, and the VirtualStore twin of the UT99 folder under Program Files, as Wine gives them
# (known once quillmere_players_machine has run).
quillmere_appdata=
quillmere_ut99_virtual_store_folder=
# The host folder that is drive D:.
quillmere_drive_d=

# The host path of a Windows path on drive C: or D: of the prefix.
quillmere_host_path() {
  local path="${1//\\//}"
  case "$path" in
    [Cc]:*) echo "$WINEPREFIX/drive_c${path:2}" ;;
    [Dd]:*) echo "$quillmere_drive_d${path:2}" ;;
    *) echo "quillmere_host_path: $1 is on neither C: nor D:" >&2; return 1 ;;
  esac
}

quillmere_players_machine() {
  quillmere_drive_d="$(mktemp -d)"
  ln -sfn "$quillmere_drive_d" "$WINEPREFIX/dosdevices/d:"
  quillmere_appdata="$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')"
  local local_appdata
  local_appdata="$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')"
  quillmere_ut99_virtual_store_folder="$local_appdata\\VirtualStore\\${quillmere_ut99_program_files_folder#C:\\}"

  local file
  for file in "$quillmere_ut2004_folder\\System\\UT2004.ini" \
    "$quillmere_ut99_folder\\System\\UnrealTournament.ini" \
    "$quillmere_ut99_program_files_folder\\System\\UnrealTournament.ini" \
    "$quillmere_ut99_virtual_store_folder\\System\\UnrealTournament.ini"; do
    file="$(quillmere_host_path "$file")"
    mkdir -p "$(dirname "$file")"
    printf '[Engine.GameEngine]\r\n' >"$file"
  done
  for file in "$quillmere_q3_gog_folder\\baseq3\\q3config.cfg" \
    "$quillmere_q3_gog_folder\\defrag\\q3config.cfg" "$quillmere_appdata\\Quake3\\baseq3\\q3config.cfg"; do
    file="$(quillmere_host_path "$file")"
    mkdir -p "$(dirname "$file")"
    printf 'seta name "p"\n' >"$file"
  done
  file="$(quillmere_host_path 'C:\Program Files (x86)\Steam\steamapps\libraryfolders.vdf')"
  mkdir -p "$(dirname "$file")"
  printf '"libraryfolders"\n{\n\t"0"\n\t{\n\t\t"path"\t\t"C:\\\\Program Files (x86)\\\\Steam"\n\t}\n\t"1"\n\t{\n\t\t"path"\t\t"D:\\\\SteamLibrary"\n\t}\n}\n' \
    >"$file"

  wine reg add 'HKLM\Software\Wow6432Node\Unreal Technology\Installed Apps\UT2004' /v Folder /t REG_SZ \
    /d "$quillmere_ut2004_folder" /f >/dev/null
  # Steam writes its own path in lower case with forward slashes.
  wine reg add 'HKCU\Software\Valve\Steam' /v SteamPath /t REG_SZ /d 'c:/program files (x86)/steam' /f >/dev/null
  wine reg add 'HKLM\Software\Wow6432Node\GOG.com\Games\1441704920' /v path /t REG_SZ \
    /d "$quillmere_q3_gog_folder" /f >/dev/null
}

quillmere_players_machine_cleanup() {
  if [ -n "$quillmere_drive_d" ]; then
    rm -rf "$quillmere_drive_d"
  fi
}
