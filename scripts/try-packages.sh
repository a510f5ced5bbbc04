#!/usr/bin/env bash
# Installs the artifacts in dist/ (scripts/package.sh) the way a user would and checks that they
# work, without changing this machine:
#   .deb        unpacked with dpkg-deb -x into a scratch folder; its programs run from there; its
#               dependencies cover every library the programs load; lintian (no error),
#               desktop-file-validate and appstreamcli validate --no-net pass.
#   zip         unpacked; README.txt has CR LF line ends; its command-line tool runs under Wine.
#   setup.exe   under Wine in a fresh prefix: clicked through by keyboard on a Russian system (the
#               pages' titles Russian, none ending in a space; the finish page starts the window;
#               Russian Start-menu entries), then run silently on an English one, once per user
#               and once for all users. Each time the installed quillmere-cli.exe converts a
#               fixture, Settings > Apps shows the program's icon, and the uninstaller leaves
#               nothing behind: no file, folder, Start-menu entry, registry key or copy of itself.
# Installs its tools when missing (scripts/setup.sh). Exits with 1 at the first fault.
set -euo pipefail
cd "$(dirname "$0")/.."
# Bytewise order for sort and comm, and UTF-8 for the windows' titles; English for Wine.
export LC_ALL=C.UTF-8

QUILLMERE_SETUP_EXTRA="lintian appstream desktop-file-utils imagemagick unzip wine wine64 \
fonts-wine xdotool locales ${QUILLMERE_SETUP_EXTRA:-}" scripts/setup.sh

fail() {
  echo "try-packages.sh: $*" >&2
  exit 1
}

shopt -s nullglob
debs=(dist/quillmere_*_amd64.deb) zips=(dist/quillmere-*-win64.zip) setups=(dist/quillmere-*-setup.exe)
[ "${#debs[@]}${#zips[@]}${#setups[@]}" = 111 ] ||
  fail "dist/ must hold one .deb, one zip and one setup.exe: run scripts/package.sh"
deb=${debs[0]} zip=${zips[0]} setup=${setups[0]}
version=${zip#dist/quillmere-}
version=${version%-win64.zip}
(cd dist && sha256sum --quiet -c SHA256SUMS) || fail "dist/SHA256SUMS does not match the files"

# shellcheck source=scripts/wine-prefix.sh
source scripts/wine-prefix.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-try-XXXXXX")
cleanup() {
  quillmere_wine_cleanup
  rm -rf "$work"
}
trap cleanup EXIT

# The tests' game fixtures (tests/data), laid out as the games keep them, and the entries they
# must give.
games=$work/games
mkdir -p "$games/ut2004" "$games/ut99"
cp tests/data/UT2004.ini "$games/ut2004/"
cp tests/data/UnrealTournament.ini "$games/ut99/"
cp tests/data/q3config.cfg "$games/"
printf '10.0.0.5:778,u4=1,,,,\n10.0.0.6:7778,u4=1,,,,\n10.0.0.7:7778,ut=1,,,,\n10.0.0.8:27960,q3=1,,,,\n' \
  >"$work/expected"

converts_fixture() { # what, program and its leading arguments...; paths in the program's own form
  local what=$1 ut2004=$games/ut2004 ut99=$games/ut99 q3=$games/q3config.cfg
  shift
  if [ "$1" = wine ]; then
    ut2004=$(winepath -w "$ut2004") ut99=$(winepath -w "$ut99") q3=$(winepath -w "$q3")
  fi
  "$@" --ut2004 "$ut2004" --ut99 "$ut99" --q3 "$q3" >"$work/out" ||
    fail "$what: quillmere-cli failed on the fixture"
  cmp -s "$work/expected" "$work/out" ||
    fail "$what: wrong entries: $(diff "$work/expected" "$work/out" | tr '\n' ' ')"
  echo "$what: quillmere-cli converts the fixture"
}

shows_version() { # what, program and its leading arguments...
  local what=$1 printed
  shift
  printed=$("$@" --version | tr -d '\r')
  [ "$printed" = "quillmere-cli $version" ] || fail "$what: --version says \"$printed\""
  echo "$what: $printed"
}

try_deb() {
  echo "== $deb ($(stat -c %s "$deb") bytes)"
  local root=$work/deb status depends depended program library package icon size
  dpkg-deb -x "$deb" "$root"
  shows_version "deb" "$root/usr/bin/quillmere-cli"
  converts_fixture "deb" "$root/usr/bin/quillmere-cli"
  if [ -e "$root/usr/bin/quillmere" ]; then
    # A missing library or a crash at start-up ends the window at once; a working one waits for
    # its user until timeout ends it (124).
    status=0
    QT_QPA_PLATFORM=offscreen timeout 5 "$root/usr/bin/quillmere" >/dev/null 2>&1 || status=$?
    [ "$status" = 124 ] || fail "deb: the window ended by itself with status $status"
    echo "deb: the window starts and stays up"
  fi
  # Every library a program links must come from a package the .deb depends on.
  depends=$(dpkg-deb -f "$deb" Depends)
  depended=$(awk -v RS='[,|]' '{ print $1 }' <<<"$depends")
  for program in "$root"/usr/bin/*; do
    while read -r library; do
      package=$(dpkg -S "$library" 2>/dev/null || dpkg -S "/usr$library" 2>/dev/null ||
        dpkg -S "${library#/usr}" 2>/dev/null) || fail "deb: no package holds $library"
      package=${package%%:*}
      grep -qxF "$package" <<<"$depended" ||
        fail "deb: $(basename "$program") loads $library of $package, not in Depends: $depends"
    done < <(ldd "$program" | awk -v needed="$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')" '
      BEGIN { split(needed, names, "\n"); for (i in names) direct[names[i]] = 1 }
      $2 == "=>" && ($1 in direct) { print $3 }')
  done
  echo "deb: Depends covers every library: $depends"
  # Each icon has the size of the folder it is installed in.
  for icon in "$root"/usr/share/icons/hicolor/*/apps/*.png; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    [ "$(identify -format '%wx%h' "$icon")" = "$size" ] || fail "deb: $icon is not $size"
  done
  echo "deb: icons $(find "$root/usr/share/icons/hicolor" -name '*.png' | wc -l), each of its folder's size"
  status=0
  lintian --fail-on error "$deb" >"$work/lintian" 2>&1 || status=$?
  grep -v 'root privileges' "$work/lintian" || true
  [ "$status" = 0 ] || fail "deb: lintian reports an error"
  echo "deb: lintian finds no error"
  desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "deb: desktop-file-validate"
  echo "deb: desktop-file-validate passes"
  appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "deb: appstreamcli"
}

portable=$work/zip/quillmere-$version-win64
try_zip() {
  echo "== $zip ($(stat -c %s "$zip") bytes)"
  unzip -q "$zip" -d "$work/zip"
  [ -f "$portable/README.txt" ] || fail "zip: no README.txt"
  # Notepad before Windows 10 shows a line without CR as part of the one before it.
  ! grep -nv $'\r$' "$portable/README.txt" || fail "zip: the README.txt lines above end in LF alone"
  echo "zip: README.txt ends every line in CR LF"
  shows_version "zip" wine "$portable/quillmere-cli.exe"
  converts_fixture "zip" wine "$portable/quillmere-cli.exe"
}

# Every file and folder of the Wine drive but Windows' own folder, which Wine changes as it runs.
drive_files() {
  (cd "$WINEPREFIX/drive_c" && find . -mindepth 1 -printf '%P\n' | grep -Ev '^windows(/|$)' | sort)
}
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillmere'
registry_value() { # hive, value name; the value, or nothing when the key or value is missing
  wine reg query "$1\\$key" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v name="$2" '$1 == name { sub(/^[ \t]*[^ \t]+[ \t]+REG_[A-Z_]+[ \t]+/, ""); print }'
}

# A Russian system for the programs started with it: the locale built into the scratch folder.
russian=(env LOCPATH="$work/locale" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8)
mkdir "$work/locale"
localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" || fail "localedef cannot build ru_RU.UTF-8"

installed() { # what, hive, expected install folder below drive_c, Start-menu entries...
  local what=$1 hive=$2 expected_folder=$3 location folder file entry
  shift 3
  location=$(registry_value "$hive" InstallLocation)
  [ -n "$location" ] || fail "$what: no uninstall entry in $hive"
  folder=$(realpath -m "$(winepath -u "$location")")
  [ "$folder" = "$(realpath -m "$WINEPREFIX/drive_c/$expected_folder")" ] || fail "$what: installed into $location"
  [ "$(registry_value "$hive" DisplayVersion)" = "$version" ] || fail "$what: wrong DisplayVersion"
  [ "$(registry_value "$hive" DisplayIcon)" = "$location\\quillmere.exe,0" ] ||
    fail "$what: Settings > Apps shows no icon: DisplayIcon \"$(registry_value "$hive" DisplayIcon)\""
  # Exactly what the zip holds, byte for byte, plus the uninstaller.
  for file in "$portable"/*; do
    cmp -s "$file" "$folder/$(basename "$file")" || fail "$what: $(basename "$file") differs"
  done
  [ "$(find "$folder" -type f | wc -l)" = "$(($(find "$portable" -type f | wc -l) + 1))" ] ||
    fail "$what: the folder holds other files than the zip: $(ls "$folder")"
  drive_files | comm -13 "$work/before" - >"$work/new"
  for entry in "$@"; do
    grep -qxF "$entry" <(sed -n 's|.*/Start Menu/Programs/Quillmere/||p' "$work/new") ||
      fail "$what: no Start-menu entry \"$entry\": $(grep 'Start Menu' "$work/new" | tr '\n' ' ')"
  done
  echo "$what: installed into $location; new files:"
  sed 's/^/    /' "$work/new"
  converts_fixture "$what" wine "$location\\quillmere-cli.exe"
}

uninstalled() { # what, hive; waits for the uninstaller, which ends after starting a copy of itself
  local what=$1 hive=$2 deadline=$((SECONDS + 90))
  until drive_files | cmp -s - "$work/before" && [ -z "$(registry_value "$hive" DisplayName)" ]; do
    if [ $SECONDS -ge $deadline ]; then
      fail "$what: left behind: $(drive_files | comm -13 "$work/before" - | tr '\n' ' ')" \
        "$(registry_value "$hive" DisplayName | sed "s/.\+/and the uninstall entry in $hive/")"
    fi
    sleep 1
  done
  echo "$what: the uninstaller removed every file, folder, Start-menu entry and registry key"
}

try_setup_silently() { # mode switch, registry hive, expected install folder below drive_c
  local mode=$1 hive=$2 expected_folder=$3 uninstall
  local what="setup /S /$mode"
  drive_files >"$work/before"
  wine "$setup" /S "/$mode" || fail "$what: the installer failed"
  installed "$what" "$hive" "$expected_folder" Quillmere.lnk "Read me.lnk" "Quillmere command line.lnk"
  # The uninstaller, as Settings > Apps runs it silently.
  uninstall=$(registry_value "$hive" QuietUninstallString)
  [[ "$uninstall" =~ ^\"([^\"]+)\"(.*)$ ]] || fail "$what: QuietUninstallString \"$uninstall\""
  # shellcheck disable=SC2086 # the switches are separate words
  wine "${BASH_REMATCH[1]}" ${BASH_REMATCH[2]} || fail "$what: the uninstaller failed"
  uninstalled "$what" "$hive"
}

# The windows of the programs started under Wine: id, program and title, a tab between them.
windows() {
  xwininfo -root -children |
    sed -n 's/^ *\(0x[0-9a-f]*\) "\(.*\)": ("\([^"]*\)".*/\1\t\3\t\2/p' | grep -v $'\tDefault IME$'
}
# Waits for a window of program whose title matches pattern (both extended regular expressions);
# prints its title, and keeps its id in window for press_enter.
window=
wait_for_window() { # what, program, pattern
  local deadline=$((SECONDS + 60)) found title
  until found=$(windows | awk -F '\t' -v program="$2" -v title="$3" \
    '$2 ~ "^(" program ")$" && $3 ~ title { print; exit }') && [ -n "$found" ]; do
    [ $SECONDS -lt $deadline ] || fail "$1: no window \"$3\" of $2; windows: $(windows | tr '\n\t' '  ')"
    sleep 1
  done
  window=${found%%$'\t'*} title=${found##*$'\t'}
  [[ "$title" != *" " ]] || fail "$1: the window title \"$title\" ends in a space"
  echo "$1: \"$title\""
}
press_enter() { # to the window wait_for_window found, as the keyboard's user would
  xdotool key --window "$window" Return
}

try_setup_by_keyboard() {
  local what="setup, Russian, by keyboard" installer setup_pid uninstall
  installer=$(basename "$setup")
  installer=${installer,,}
  drive_files >"$work/before"
  "${russian[@]}" wine "$setup" >/dev/null 2>&1 &
  setup_pid=$!
  wait_for_window "$what" "$installer" '^Установка Quillmere [0-9.]+: Режим установки$'
  press_enter
  wait_for_window "$what" "$installer" '^Установка Quillmere [0-9.]+: Папка установки$'
  press_enter
  wait_for_window "$what" "$installer" '^Установка Quillmere [0-9.]+: Операция завершена$'
  # The finish page's first box, ticked: start Quillmere.
  press_enter
  wait "$setup_pid" || fail "$what: the installer failed"
  wait_for_window "$what, started by the finish page" quillmere.exe '^Quillmere$'
  wine taskkill /im quillmere.exe /f >/dev/null 2>&1 || true
  installed "$what" HKLM "Program Files/Quillmere" Quillmere.lnk "Описание.lnk" "Командная строка Quillmere.lnk"

  uninstall=$(registry_value HKLM UninstallString)
  [[ "$uninstall" =~ ^\"([^\"]+)\"(.*)$ ]] || fail "$what: UninstallString \"$uninstall\""
  # shellcheck disable=SC2086 # the switches are separate words
  "${russian[@]}" wine "${BASH_REMATCH[1]}" ${BASH_REMATCH[2]} >/dev/null 2>&1 ||
    fail "$what: the uninstaller failed"
  # Its copy, as the uninstaller runs, is Un.exe.
  wait_for_window "$what" '[Uu]n.exe' '^Удаление Quillmere [0-9.]+: Подтверждение$'
  press_enter
  wait_for_window "$what" '[Uu]n.exe' '^Удаление Quillmere [0-9.]+: Операция завершена$'
  press_enter
  uninstalled "$what" HKLM
}

try_deb
quillmere_wine_start
quillmere_wine_own_windows
try_zip
echo "== $setup ($(stat -c %s "$setup") bytes)"
try_setup_by_keyboard
try_setup_silently CurrentUser HKCU "users/$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')/AppData/Local/Programs/Quillmere"
try_setup_silently AllUsers HKLM "Program Files/Quillmere"
echo "All artifacts install and work."
