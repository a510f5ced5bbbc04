#!/usr/bin/env bash
# How long `quillmere-cli --find` takes, against `quillmere-cli --version` (the same program
# started, doing nothing) run side by side: on a home folder with none of the games (the target:
# under 50 ms), and on a home with a Steam root, two libraries, a Proton prefix, a Wine prefix
# with its registry files and Quake III mods.
#
#   scripts/bench-find.sh [rounds]          (default 41)
#
# Builds the bench preset's quillmere-cli and run-measured; prints the median wall and CPU time
# of each command and the ratio of --find to --version.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/median.sh
source scripts/median.sh

runs="${1:-41}"
cmake --preset bench >/dev/null
cmake --build --preset bench --target quillmere-cli run-measured >/dev/null
cli=$PWD/build-bench/bin/quillmere-cli
measure=$PWD/build-bench/bin/run-measured

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# An empty home, and one with the games in every kind of place.
mkdir -p "$work/empty"
home=$work/full
steam=$home/.local/share/Steam
mkdir -p "$steam/steamapps/common/Quake 3 Arena/baseq3" "$work/disk2/steamapps/common/Unreal Tournament/System" \
  "$home/.q3a/baseq3" "$home/.q3a/osp" "$home/.q3a/cpma" "$home/.ut2004/System" \
  "$steam/steamapps/compatdata/2200/pfx/drive_c" "$home/.wine/drive_c/UT2004/System" \
  "$home/.wine/dosdevices" "$home/.steam"
ln -s "$steam" "$home/.steam/steam"
ln -s ../drive_c "$home/.wine/dosdevices/c:"
printf '"libraryfolders"\n{\n\t"0"\n\t{\n\t\t"path"\t\t"%s"\n\t}\n\t"1"\n\t{\n\t\t"path"\t\t"%s"\n\t}\n}\n' \
  "$steam" "$work/disk2" >"$steam/steamapps/libraryfolders.vdf"
for cfg in "$steam/steamapps/common/Quake 3 Arena/baseq3" "$home/.q3a/baseq3" "$home/.q3a/osp" \
  "$home/.q3a/cpma"; do
  echo 'seta server1 "10.0.0.1:27960"' >"$cfg/q3config.cfg"
done
echo '[Engine.GameEngine]' >"$work/disk2/steamapps/common/Unreal Tournament/System/UnrealTournament.ini"
echo '[Engine.GameEngine]' >"$home/.ut2004/System/UT2004.ini"
echo '[Engine.GameEngine]' >"$home/.wine/drive_c/UT2004/System/UT2004.ini"
# A Wine registry of a usual size: 20,000 keys, of which the search reads a few.
awk 'BEGIN {
  print "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64"
  for (i = 0; i < 20000; i++)
    printf "\n[Software\\\\Classes\\\\CLSID\\\\{%08d-0000-0000-0000-000000000000}] 1700000000\n#time=1d\n@=\"Class %d\"\n\"Path\"=\"C:\\\\windows\\\\system32\\\\x%d.dll\"\n", i, i, i
  print "\n[Software\\\\Unreal Technology\\\\Installed Apps\\\\UT2004] 1700000000\n\"Folder\"=\"C:\\\\UT2004\""
}' >"$home/.wine/system.reg"
cp "$home/.wine/system.reg" "$steam/steamapps/compatdata/2200/pfx/system.reg"

names=(version-empty find-empty version-full find-full)
declare -A command=(
  [version-empty]="env -i HOME=$work/empty $cli --version"
  [find-empty]="env -i HOME=$work/empty $cli --find"
  [version-full]="env -i HOME=$home $cli --version"
  [find-full]="env -i HOME=$home $cli --find"
)
declare -A walls cpus
for _ in $(seq "$runs"); do
  for name in "${names[@]}"; do
    # shellcheck disable=SC2086 # the command is split into its words on purpose
    read -r wall user system _ < <($measure ${command[$name]})
    walls[$name]+="$wall "
    cpus[$name]+="$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.6f", u + s }') "
  done
done

echo "files found in the full home:"
env -i HOME="$home" "$cli" --find | sed "s|$work|<tmp>|g"
printf '%-40s %9s %9s\n' "command (median of $runs)" "wall" "cpu"
for name in "${names[@]}"; do
  printf '%-40s %8ss %8ss\n' "$name" "$(median "${walls[$name]}")" "$(median "${cpus[$name]}")"
done
ratio() { awk -v a="$(median "${walls[$1]}")" -v b="$(median "${walls[$2]}")" 'BEGIN { printf "%.2f", a / b }'; }
echo "--find / --version, empty home: $(ratio find-empty version-empty)  (target: --find under 0.050 s)"
echo "--find / --version, full home:  $(ratio find-full version-full)"
