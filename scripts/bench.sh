#!/usr/bin/env bash
# Measures quillmere-cli on large generated inputs against wc -l, grep and cat on the same files,
# side by side in one run, and prints the medians of wall time, CPU time and peak memory, and the
# ratios against the targets.
#
#   scripts/bench.sh [size-in-MiB]     (default 256; UT99_FAVOURITES=1000000, RUNS=7)
#   BEFORE=path/to/an/older/quillmere-cli scripts/bench.sh
#                                       (also runs that build in the same turns, for before/after)
#
# The files have CR LF line ends, as the games write them on Windows, except q3config.cfg, which
# Quake III writes with LF alone; one UT2004.ini with LF line ends is measured as well. Two shapes
# of UT2004.ini: one of almost only favourite lines, and one shaped like the games' own, where
# each favourite line stands among three short ones (a setting, an indented one, a blank one).
# Every command's output goes into a pipe that is read to its end, as when a script reads it.
# CPU time is what the targets are judged on (the machine may be shared); it is shown split into
# the command's own (user) time and the kernel's (system) time, which for wc -l is almost all
# the copy of the file out of the page cache.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/median.sh
source scripts/median.sh

size_mib=${1:-256}
ut99_favourites=${UT99_FAVOURITES:-1000000}
runs=${RUNS:-7}

cmake --preset bench >/dev/null
cmake --build --preset bench --target quillmere-cli run-measured quillmere-window-benchmark >/dev/null
cli=build-bench/bin/quillmere-cli
measure=build-bench/bin/run-measured

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/ut2004" "$work/ut2004-lf" "$work/ut2004-games" "$work/ut99" "$work/window"

# UT2004.ini: favourite lines as the game writes them, between other settings.
awk -v bytes=$((size_mib * 1024 * 1024)) 'BEGIN {
  ORS = "\r\n"; total = 0; i = 0
  while (total < bytes) {
    if (i % 50 == 0) { line = "[XInterface.ExtendedConsole]"; print line; total += length(line) + 2 }
    line = sprintf("Favorites=(ServerID=%d,IP=\"10.%d.%d.%d\",Port=%d,QueryPort=%d,ServerName=\"Server number %d - Onslaught - Capture the Flag - Europe\")", \
                   i, int(i / 65536) % 256, int(i / 256) % 256, i % 256, 7777 + i % 100, 7778 + i % 100, i)
    print line; total += length(line) + 2; i++
  }
}' > "$work/ut2004/UT2004.ini"
tr -d '\r' < "$work/ut2004/UT2004.ini" > "$work/ut2004-lf/UT2004.ini"

# UT2004.ini shaped like the games' own: per favourite line of about 100 bytes, three short lines.
awk -v bytes=$((size_mib * 1024 * 1024)) 'BEGIN {
  ORS = "\r\n"; total = 0; i = 0
  while (total < bytes) {
    if (i % 1000 == 0) { line = "[XInterface.ExtendedConsole]"; print line; total += length(line) + 2 }
    line = sprintf("Favorites=(ServerID=%d,IP=\"10.%d.%d.%d\",Port=%d,QueryPort=%d,ServerName=\"Server %d - ONS EU\")", \
                   i, int(i / 65536) % 256, int(i / 256) % 256, i % 256, 7777 + i % 100, 7778 + i % 100, i)
    print line; total += length(line) + 2
    line = sprintf("bShowServer%d=True", i % 1000); print line; total += length(line) + 2
    line = sprintf("    MaxPing%d=%d", i % 100, 200 + i % 300); print line; total += length(line) + 2
    print ""; total += 2
    i++
  }
}' > "$work/ut2004-games/UT2004.ini"

# UnrealTournament.ini: one favourites section with a million favourites.
awk -v favourites="$ut99_favourites" 'BEGIN {
  ORS = "\r\n"
  print "[UBrowser.UBrowserFavoritesFact]"
  n = favourites
  print "FavoriteCount=" n
  for (i = 0; i < n; i++)
    printf "Favorites[%d]=Server number %d\\10.%d.%d.%d\\%d\\False\r\n", i, i, int(i / 65536) % 256, int(i / 256) % 256, i % 256, 7778 + i % 100
}' > "$work/ut99/UnrealTournament.ini"

# q3config.cfg: server settings among other cvars.
awk -v bytes=$((size_mib * 1024 * 1024)) 'BEGIN {
  total = 0; i = 0
  while (total < bytes) {
    if (i % 2) line = sprintf("seta server%d \"10.%d.%d.%d:%d\"", i % 16 + 1, int(i / 65536) % 256, int(i / 256) % 256, i % 256, 27960 + i % 100)
    else line = sprintf("seta cg_setting%d \"%d\"", i, i)
    print line; total += length(line) + 1; i++
  }
}' > "$work/q3config.cfg"

# A UT2004.ini with 100,000 favourites, for the window.
awk 'BEGIN {
  for (i = 0; i < 100000; i++)
    printf "Favorites=(ServerID=%d,IP=\"10.%d.%d.%d\",Port=7777,QueryPort=7778,ServerName=\"Server %d\")\n", i, int(i / 65536) % 256, int(i / 256) % 256, i % 256, i
}' > "$work/window/UT2004.ini"

ut2004=$work/ut2004/UT2004.ini ut2004lf=$work/ut2004-lf/UT2004.ini
ut2004games=$work/ut2004-games/UT2004.ini
ut99=$work/ut99/UnrealTournament.ini q3=$work/q3config.cfg

# The commands compared, by name. Every round runs each once, in turn, so that a slow moment of
# the shared machine falls on all of them alike; each figure is the median over the rounds.
names=(cli grep wc cat cli-lf wc-lf cli-games wc-games cat-games ut99 wc-ut99 q3 wc-q3)
declare -A command=(
  [cli]="$cli --ut2004 $work/ut2004"
  [grep]="grep ^Favorites $ut2004"
  [wc]="wc -l $ut2004"
  [cat]="cat $ut2004"
  [cli-lf]="$cli --ut2004 $work/ut2004-lf"
  [wc-lf]="wc -l $ut2004lf"
  [cli-games]="$cli --ut2004 $work/ut2004-games"
  [wc-games]="wc -l $ut2004games"
  [cat-games]="cat $ut2004games"
  [ut99]="$cli --ut99 $work/ut99"
  [wc-ut99]="wc -l $ut99"
  [q3]="$cli --q3 $q3"
  [wc-q3]="wc -l $q3"
)
if [ -n "${BEFORE:-}" ]; then
  names+=(before before-games before-ut99 before-q3)
  command[before]="$BEFORE --ut2004 $work/ut2004"
  command[before-games]="$BEFORE --ut2004 $work/ut2004-games"
  command[before-ut99]="$BEFORE --ut99 $work/ut99"
  command[before-q3]="$BEFORE --q3 $q3"
fi
declare -A walls cpus users systems peaks
for _ in $(seq "$runs"); do
  for name in "${names[@]}"; do
    # shellcheck disable=SC2086 # the command is split into its words on purpose
    read -r wall user system peak < <($measure ${command[$name]})
    walls[$name]+="$wall "
    cpus[$name]+="$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.6f", u + s }') "
    users[$name]+="$user "
    systems[$name]+="$system "
    peaks[$name]+="$peak "
  done
done

largest() { tr ' ' '\n' <<< "$1" | grep . | sort -g | tail -n 1; }
declare -A wall cpu usr sys
for name in "${names[@]}"; do
  wall[$name]=$(median "${walls[$name]}")
  cpu[$name]=$(median "${cpus[$name]}")
  usr[$name]=$(median "${users[$name]}")
  sys[$name]=$(median "${systems[$name]}")
done

mib() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", b / 1048576 }'; }
echo "load average at the end of the runs: $(cut -d ' ' -f 1-3 /proc/loadavg)"
printf '%-38s %10s %9s %9s %9s %9s %12s\n' "command (median of $runs)" "input" "wall" "cpu" \
  "user" "system" "peak memory"
row() { # label, name, file
  printf '%-38s %6s MiB %8ss %8ss %8ss %8ss %8.1f MiB\n' "$1" "$(mib "$3")" "${wall[$2]}" \
    "${cpu[$2]}" "${usr[$2]}" "${sys[$2]}" \
    "$(awk -v k="$(largest "${peaks[$2]}")" 'BEGIN { print k / 1024 }')"
}
row "quillmere-cli --ut2004 (CR LF)" cli "$ut2004"
row "grep '^Favorites' UT2004.ini" grep "$ut2004"
row "wc -l UT2004.ini" wc "$ut2004"
row "cat UT2004.ini" cat "$ut2004"
row "quillmere-cli --ut2004 (LF)" cli-lf "$ut2004lf"
row "wc -l UT2004.ini (LF)" wc-lf "$ut2004lf"
row "quillmere-cli --ut2004 (games' shape)" cli-games "$ut2004games"
row "wc -l UT2004.ini (games' shape)" wc-games "$ut2004games"
row "cat UT2004.ini (games' shape)" cat-games "$ut2004games"
row "quillmere-cli --ut99 (CR LF)" ut99 "$ut99"
row "wc -l UnrealTournament.ini" wc-ut99 "$ut99"
row "quillmere-cli --q3 (LF)" q3 "$q3"
row "wc -l q3config.cfg" wc-q3 "$q3"
if [ -n "${BEFORE:-}" ]; then
  row "before: --ut2004 (CR LF)" before "$ut2004"
  row "before: --ut2004 (games' shape)" before-games "$ut2004games"
  row "before: --ut99 (CR LF)" before-ut99 "$ut99"
  row "before: --q3 (LF)" before-q3 "$q3"
fi
echo

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
compare() { # label, numerator, denominator, target
  printf '%-38s wall %5s, cpu %5s   (target %s)\n' "$1" "$(ratio "${wall[$2]}" "${wall[$3]}")" \
    "$(ratio "${cpu[$2]}" "${cpu[$3]}")" "$4"
}
compare "UT2004 CR LF / wc -l:" cli wc "<= 2.0"
compare "UT2004 CR LF / grep '^Favorites':" cli grep "<= 0.4"
compare "UT2004 CR LF / cat:" cli cat "-"
compare "UT2004 LF / wc -l:" cli-lf wc-lf "<= 1.5"
compare "UT2004 games' shape / wc -l:" cli-games wc-games "<= 2.0"
compare "UT2004 games' shape / cat:" cli-games cat-games "-"
printf '%-38s %s   (target <= 1)\n' "UT2004 games' shape, user / wc's system:" \
  "$(ratio "${usr[cli-games]}" "${sys[wc-games]}")"
compare "UT99 CR LF / wc -l:" ut99 wc-ut99 "<= 4"
compare "Q3 LF / wc -l:" q3 wc-q3 "<= 4"
if [ -n "${BEFORE:-}" ]; then
  compare "before: UT2004 CR LF / wc -l:" before wc "-"
  compare "before: UT2004 games' shape / wc -l:" before-games wc-games "-"
  printf '%-38s %s\n' "before: games' shape, user / wc's system:" \
    "$(ratio "${usr[before-games]}" "${sys[wc-games]}")"
  compare "before: UT99 / wc -l:" before-ut99 wc-ut99 "-"
  compare "before: Q3 / wc -l:" before-q3 wc-q3 "-"
  for pair in "cli before" "cli-games before-games" "ut99 before-ut99" "q3 before-q3"; do
    read -r a b <<< "$pair"
    # shellcheck disable=SC2086 # the commands are split into their words on purpose
    cmp <(${command[$a]}) <(${command[$b]}) >/dev/null ||
      echo "bench.sh: $a and $b gave different entries" >&2
  done
fi
largest_peak=0
for name in cli cli-lf cli-games ut99 q3; do
  p=$(largest "${peaks[$name]}")
  [ "$p" -gt "$largest_peak" ] && largest_peak=$p
done
echo "peak memory of quillmere-cli, largest:  $(awk -v k="$largest_peak" 'BEGIN { printf "%.1f", k / 1024 }') MiB  (target < 16)"
echo "entries: ut2004 $("$cli" --ut2004 "$work/ut2004" | wc -l), ut99 $("$cli" --ut99 "$work/ut99" | wc -l), q3 $("$cli" --q3 "$q3" | wc -l)"
cmp <("$cli" --ut2004 "$work/ut2004") <("$cli" --ut2004 "$work/ut2004-lf") ||
  echo "bench.sh: the CR LF and LF files gave different entries" >&2
[ "$("$cli" --ut2004 "$work/ut2004-games" | wc -l)" = "$(grep -c '^Favorites' "$ut2004games")" ] ||
  echo "bench.sh: the games' shape did not give one entry per favourite line" >&2

# The window: the best of five clicks, from the click to Memo1 painted, offscreen.
read -r t_window lines_window _ < <(build-bench/bin/quillmere-window-benchmark "$work/window")
# /usr/bin/time counts in hundredths: this short run is timed in nanoseconds instead.
t_cli_window=""
for _ in $(seq $((runs * 4))); do
  start=$(date +%s%N)
  "$cli" --ut2004 "$work/window" > "$work/out"
  t=$(awk -v a="$start" -v b="$(date +%s%N)" 'BEGIN { printf "%.4f", (b - a) / 1e9 }')
  if [ -z "$t_cli_window" ] || awk -v a="$t" -v b="$t_cli_window" 'BEGIN { exit !(a < b) }'; then t_cli_window=$t; fi
done
echo
echo "window, click to 100,000 entries shown: ${t_window}s ($lines_window lines); quillmere-cli on the same file: ${t_cli_window}s"
echo "window / quillmere-cli:                  $(ratio "$t_window" "$t_cli_window")  (target <= 2)"
