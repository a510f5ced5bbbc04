#!/usr/bin/env bash
# Installs the artifacts in dist/ (scripts/package.sh) the way a user would and checks that they
# work, without changing this machine:
#   .deb        unpacked with dpkg-deb -x into a scratch folder; its programs run from there; its
#               dependencies cover every library the programs load, the Liberation fonts the
#               window substitutes and Qt's platform plugin, and it recommends Qt's translations;
#               lintian (no error), desktop-file-validate and appstreamcli validate --no-net pass.
#   .rpm        unpacked with rpm2cpio | cpio; the same files as the .deb; its metadata (rpm -qip),
#               file list (rpm -qlp) and requirements (every library the programs link, the fonts
#               and the platform plugin by package) checked, rpmlint (no error); quillmere-cli
#               runs from it.
#   zip         unpacked; README.txt is Russian, has CR LF line ends, names --find and --all and
#               says each program's real size; its command-line tool runs under Wine.
#   manifests   winget's (version, installer for both scopes, English and Russian locales) and
#               Scoop's name each artifact with its real SHA-256 and carry their required fields;
#               the silent installs below use the winget manifest's switches.
#   setup.exe   shows the program's icon, as its uninstaller does; under Wine in a fresh prefix:
#               clicked through by keyboard on a Russian system (the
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
fonts-wine xdotool locales rpm rpm2cpio cpio rpmlint fontconfig python3 python3-yaml \
${QUILLMERE_SETUP_EXTRA:-}" scripts/setup.sh

fail() {
  echo "try-packages.sh: $*" >&2
  exit 1
}

shopt -s nullglob
debs=(dist/quillmere_*_amd64.deb) rpms=(dist/quillmere-*.x86_64.rpm) zips=(dist/quillmere-*-win64.zip)
setups=(dist/quillmere-*-setup.exe)
if [ "${#debs[@]}${#rpms[@]}${#zips[@]}${#setups[@]}" != 1111 ] || [ ! -f dist/quillmere.json ] ||
  [ ! -d dist/winget ]; then
  fail "dist/ must hold one .deb, one .rpm, one zip, one setup.exe and the manifests: run scripts/package.sh"
fi
deb=${debs[0]} rpm=${rpms[0]} zip=${zips[0]} setup=${setups[0]}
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
  needs_beyond_links "deb" "$root" \
    "$(awk -v RS=',' '{ gsub(/^[ \t]+|[ \t]+$/, ""); print }' <<<"$depends")" \
    "$(dpkg-deb -f "$deb" Recommends | awk -v RS='[,|]' '{ print $1 }')"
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

# What the window needs that no link shows, in a package's dependencies: the fonts it substitutes
# for Tahoma and Courier New (ui/qt/Fonts.cpp) and the Qt platform plugin it shows itself with, as
# this machine's packages hold them, and Qt's translations as a recommendation.
needs_beyond_links() { # what, unpacked root, its dependencies (one a line, "a | b" for either), recommendations
  local what=$1 root=$2 depends=$3 recommends=$4 family file package
  [ -e "$root/usr/bin/quillmere" ] || return 0
  while IFS= read -r family; do
    file=$(fc-match -f '%{file}' "$family")
    package=$(dpkg -S "$file" 2>/dev/null) || fail "$what: no package of this machine holds $family ($file)"
    package=${package%%:*}
    grep -E "(^|\| )$package( \||$)" <<<"$depends" | grep -q fonts-liberation2 ||
      fail "$what: the window's font $family ($package) is not a dependency with either Liberation package: $depends"
  done < <(sed -n 's/.*insertSubstitution(QStringLiteral("[^"]*"), QStringLiteral("\(Liberation [^"]*\)")).*/\1/p' \
    ui/qt/Fonts.cpp | sort -u)
  package=$(dpkg -S "$(find /usr/lib -path '*/qt6/plugins/platforms/libqxcb.so' | head -n 1)")
  package=${package%%:*}
  grep -Eq "^$package( |$)" <<<"$depends" || fail "$what: Qt's platform plugin ($package) is not a dependency"
  package=$(dpkg -S /usr/share/qt6/translations/qtbase_ru.qm)
  package=${package%%:*}
  grep -qxF "$package" <<<"$recommends" || fail "$what: Qt's translations ($package) are not recommended"
  echo "$what: depends on the window's fonts and Qt's platform plugin, recommends Qt's translations"
}

try_rpm() {
  echo "== $rpm ($(stat -c %s "$rpm") bytes)"
  local root=$work/rpm program library requires info
  mkdir "$root"
  rpm2cpio "$rpm" | (cd "$root" && cpio -idm --quiet) || fail "rpm: rpm2cpio | cpio cannot unpack it"
  # The same files as the .deb, byte for byte.
  diff <(cd "$work/deb" && find . -type f | sort) <(cd "$root" && find . -type f | sort) ||
    fail "rpm: other files than the .deb's"
  while IFS= read -r file; do
    cmp -s "$work/deb/$file" "$root/$file" || fail "rpm: $file differs from the .deb's"
  done < <(cd "$root" && find . -type f)
  echo "rpm: the same $(find "$root" -type f | wc -l) files as the .deb"
  # rpm -qlp lists every file it holds, and of folders only its own: a folder of the system's
  # (/usr/bin, /usr/share/icons/...) claimed by it would conflict with the package that owns it.
  rpm -qlp "$rpm" 2>/dev/null | sort >"$work/rpm-list"
  comm -13 "$work/rpm-list" <(cd "$root" && find . -type f -printf '/%P\n' | sort) | grep . &&
    fail "rpm: rpm -qlp does not list the files above"
  while IFS= read -r file; do
    [ -e "$root$file" ] || fail "rpm: rpm -qlp lists $file, which it does not hold"
    [ ! -d "$root$file" ] || [[ "$file" == */quillmere ]] || fail "rpm: it claims the system's folder $file"
  done <"$work/rpm-list"
  echo "rpm: rpm -qlp lists its $(wc -l <"$work/rpm-list") files and folders, no folder of the system's"
  info=$(rpm -qip "$rpm" 2>/dev/null)
  grep -Eq "^Version +: $version$" <<<"$info" || fail "rpm: rpm -qip shows another version: $info"
  grep -Eq "^Name +: quillmere$" <<<"$info" || fail "rpm: rpm -qip shows another name"
  grep -Eq "^Architecture: x86_64$" <<<"$info" || fail "rpm: not x86_64"
  echo "rpm: $(grep -E '^(Name|Version|Release|Architecture)' <<<"$info" | tr -s ' ' | tr '\n' ' ')"
  shows_version "rpm" "$root/usr/bin/quillmere-cli"
  converts_fixture "rpm" "$root/usr/bin/quillmere-cli"
  # Every library a program links is required by its name, as rpm resolves it on Fedora and
  # openSUSE alike.
  requires=$(rpm -qp --requires "$rpm" 2>/dev/null)
  for program in "$root"/usr/bin/*; do
    while read -r library; do
      grep -q "^$library()(64bit)" <<<"$requires" ||
        fail "rpm: $(basename "$program") links $library, which it does not require"
    done < <(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
  done
  echo "rpm: requires every library the programs link"
  if [ -e "$root/usr/bin/quillmere" ]; then
    for package in liberation-sans-fonts liberation-mono-fonts qt6-qtbase-gui; do
      grep -q "(.*$package or " <<<"$requires" || fail "rpm: no requirement names $package: $requires"
    done
    rpm -qp --recommends "$rpm" 2>/dev/null | grep -q qt6-qttranslations ||
      fail "rpm: Qt's translations are not recommended"
    echo "rpm: requires the window's fonts and Qt's platform plugin by package, recommends Qt's translations"
  fi
  if command -v rpmlint >/dev/null; then
    rpmlint "$rpm" >"$work/rpmlint" 2>&1 || true
    sed 's/^/    /' "$work/rpmlint"
    # Releases are not signed with a key (SHA256SUMS vouches for them).
    ! grep -E '^[^ ]+: E: ' "$work/rpmlint" | grep -v 'E: no-signature$' ||
      fail "rpm: rpmlint reports an error"
    echo "rpm: rpmlint finds no error but the missing signature"
  fi
}

# The image data of every size of the program's icon, in the Windows program named.
shows_icon() { # what, program
  python3 - "$2" resources/quillmere.ico <<'PY' || fail "$1: does not show Quillmere's icon"
import struct, sys
program = open(sys.argv[1], "rb").read()
icon = open(sys.argv[2], "rb").read()
count = struct.unpack_from("<H", icon, 4)[0]
for i in range(count):
    size, offset = struct.unpack_from("<II", icon, 6 + 16 * i + 8)
    if icon[offset:offset + size] not in program:
        sys.exit(f"image {i} of the icon ({size} bytes) is not in {sys.argv[1]}")
PY
  echo "$1: shows Quillmere's icon"
}

# winget's and Scoop's manifests: their fields, and the artifacts they name with their SHA-256.
try_manifests() {
  echo "== dist/winget, dist/quillmere.json"
  python3 - "$version" "$(sha256sum <"$setup" | cut -d' ' -f1)" "$(basename "$setup")" \
    "$(sha256sum <"$zip" | cut -d' ' -f1)" "$(basename "$zip")" "$portable" <<'PY' ||
import json, os, sys, yaml
version, setup_sha, setup_name, zip_sha, zip_name, portable = sys.argv[1:]
def need(condition, what):
    if not condition:
        sys.exit(what)
folder = "dist/winget"
manifests = {name: yaml.safe_load(open(os.path.join(folder, name), encoding="utf-8"))
             for name in sorted(os.listdir(folder))}
kinds = sorted(m.get("ManifestType") for m in manifests.values())
need(kinds == ["defaultLocale", "installer", "locale", "version"], f"winget: manifest types {kinds}")
for name, m in manifests.items():
    for field in ("PackageIdentifier", "PackageVersion", "ManifestType", "ManifestVersion"):
        need(m.get(field), f"winget: {name} has no {field}")
    need(str(m["PackageVersion"]) == version, f"winget: {name} names version {m['PackageVersion']}")
    need(name.startswith(m["PackageIdentifier"] + "."), f"winget: {name} is not named by its identifier")
by_type = {m["ManifestType"]: m for m in manifests.values()}
need(by_type["version"].get("DefaultLocale") == by_type["defaultLocale"].get("PackageLocale") == "en-US",
     "winget: the default locale is not en-US")
need(by_type["locale"].get("PackageLocale") == "ru-RU", "winget: the other locale is not ru-RU")
for kind in ("defaultLocale", "locale"):
    for field in ("PackageLocale", "Publisher", "PackageName", "License", "ShortDescription"):
        need(by_type[kind].get(field), f"winget: the {kind} manifest has no {field}")
installer = by_type["installer"]
need(installer.get("InstallerType") == "nullsoft", "winget: the installer is not nullsoft")
switches = {}
for entry in installer.get("Installers", []):
    for field in ("Architecture", "InstallerUrl", "InstallerSha256", "Scope"):
        need(entry.get(field), f"winget: an installer has no {field}")
    need(entry["InstallerSha256"].lower() == setup_sha, f"winget: {entry['Scope']} names SHA-256 {entry['InstallerSha256']}, not setup.exe's {setup_sha}")
    need(entry["InstallerUrl"].endswith("/" + setup_name), f"winget: {entry['InstallerUrl']} is not {setup_name}")
    need(entry["Architecture"] == "x64", "winget: not x64")
    switches[entry["Scope"]] = entry.get("InstallerSwitches", {}).get("Silent", "")
need(sorted(switches) == ["machine", "user"], f"winget: scopes {sorted(switches)}")
need(switches["user"].split() == ["/S", "/CurrentUser"] and switches["machine"].split() == ["/S", "/AllUsers"],
     f"winget: silent switches {switches}")
scoop = json.load(open("dist/quillmere.json", encoding="utf-8"))
for field in ("version", "description", "homepage", "license", "architecture", "bin", "shortcuts"):
    need(scoop.get(field), f"scoop: no {field}")
need(scoop["version"] == version, f"scoop: version {scoop['version']}")
package = scoop["architecture"]["64bit"]
need(package["hash"].lower() == zip_sha, f"scoop: hash {package['hash']}, not the zip's {zip_sha}")
need(package["url"].endswith("/" + zip_name), f"scoop: {package['url']} is not {zip_name}")
root = os.path.join(os.path.dirname(portable), package["extract_dir"])
need(os.path.isdir(root), f"scoop: the zip holds no folder {package['extract_dir']}")
for program in scoop["bin"] + [s[0] for s in scoop["shortcuts"]]:
    need(os.path.isfile(os.path.join(root, program)), f"scoop: the zip holds no {program}")
PY
    fail "manifests: see above"
  echo "manifests: winget (4 files) and Scoop name the artifacts with their real SHA-256"
}

# The silent switches of a scope, as winget passes them.
winget_switches() { # user or machine
  python3 -c 'import sys, yaml
m = yaml.safe_load(open(sys.argv[1], encoding="utf-8"))
print(next(e["InstallerSwitches"]["Silent"] for e in m["Installers"] if e["Scope"] == sys.argv[2]))' \
    dist/winget/Quillmere.Quillmere.installer.yaml "$1"
}

portable=$work/zip/quillmere-$version-win64
try_zip() {
  echo "== $zip ($(stat -c %s "$zip") bytes)"
  unzip -q "$zip" -d "$work/zip"
  [ -f "$portable/README.txt" ] || fail "zip: no README.txt"
  # Notepad before Windows 10 shows a line without CR as part of the one before it.
  ! grep -nv $'\r$' "$portable/README.txt" || fail "zip: the README.txt lines above end in LF alone"
  echo "zip: README.txt ends every line in CR LF"
  # Russian for the players the window speaks to, with the two searches and the programs' sizes
  # as they are (rounded as README.txt rounds them).
  local readme program bytes size
  readme=$(tr -d '\r' <"$portable/README.txt")
  for text in "Программы" "--find" "--all" "--merge"; do
    grep -qF -- "$text" <<<"$readme" || fail "zip: README.txt does not say \"$text\""
  done
  for program in "$portable"/*.exe; do
    bytes=$(stat -c %s "$program")
    if [ "$bytes" -lt 1048576 ]; then
      size="$(((bytes + 512) / 1024)) КБ"
    else
      size="$(((bytes * 10 + 524288) / 1048576 / 10)),$(((bytes * 10 + 524288) / 1048576 % 10)) МБ"
    fi
    grep -qF "  $(basename "$program") ($size)" <<<"$readme" ||
      fail "zip: README.txt does not give $(basename "$program") its size, $size"
    echo "zip: README.txt: $(basename "$program") ($size)"
  done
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
  shows_icon "$what: Uninstall.exe" "$folder/Uninstall.exe"
  echo "$what: installed into $location; new files:"
  sed 's/^/    /' "$work/new"
  converts_fixture "$what" wine "$location\\quillmere-cli.exe"
}

# Runs the uninstaller as its entry gives it. It only copies itself to %TEMP% and starts the copy,
# which does the work; its exit code says whether it could. Under Wine on a loaded machine that
# start has failed once in many runs with nothing printed, so a failure is said with its code and
# tried once more: a second failure, or a copy that then leaves anything behind, fails the run.
start_uninstaller() { # what, command...
  local what=$1 code=0
  shift
  "$@" >"$work/uninstaller.log" 2>&1 || code=$?
  [ "$code" = 0 ] && return
  echo "$what: the uninstaller ended with $code; once more:" >&2
  sed 's/^/    /' "$work/uninstaller.log" >&2
  "$@" >/dev/null 2>&1 || fail "$what: the uninstaller failed again, with $?"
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

try_setup_silently() { # winget's scope (user or machine), registry hive, expected install folder below drive_c
  local mode=$1 hive=$2 expected_folder=$3 uninstall
  local switches what
  # shellcheck disable=SC2207 # the switches are separate words
  switches=($(winget_switches "$mode"))
  what="setup ${switches[*]} (winget's $mode scope)"
  drive_files >"$work/before"
  wine "$setup" "${switches[@]}" || fail "$what: the installer failed"
  installed "$what" "$hive" "$expected_folder" Quillmere.lnk "Read me.lnk" "Quillmere command line.lnk"
  # The uninstaller, as Settings > Apps runs it silently.
  uninstall=$(registry_value "$hive" QuietUninstallString)
  [[ "$uninstall" =~ ^\"([^\"]+)\"(.*)$ ]] || fail "$what: QuietUninstallString \"$uninstall\""
  # shellcheck disable=SC2086 # the switches are separate words
  start_uninstaller "$what" wine "${BASH_REMATCH[1]}" ${BASH_REMATCH[2]}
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
  start_uninstaller "$what" "${russian[@]}" wine "${BASH_REMATCH[1]}" ${BASH_REMATCH[2]}
  # Its copy, as the uninstaller runs, is Un.exe.
  wait_for_window "$what" '[Uu]n.exe' '^Удаление Quillmere [0-9.]+: Подтверждение$'
  press_enter
  wait_for_window "$what" '[Uu]n.exe' '^Удаление Quillmere [0-9.]+: Операция завершена$'
  press_enter
  uninstalled "$what" HKLM
}

try_deb
try_rpm
quillmere_wine_start
quillmere_wine_own_windows
try_zip
try_manifests
echo "== $setup ($(stat -c %s "$setup") bytes)"
shows_icon "setup.exe" "$setup"
try_setup_by_keyboard
try_setup_silently user HKCU "users/$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')/AppData/Local/Programs/Quillmere"
try_setup_silently machine HKLM "Program Files/Quillmere"
echo "All artifacts install and work."
