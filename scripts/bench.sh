#!/usr/bin/env bash
# Measures quillmere-cli on large generated inputs against wc -l, grep and cat on the same files,
# side by side in one run, and prints the medians of wall time, CPU time and peak memory, and the
# ratios against the targets.
#
#   scripts/bench.sh [size-in-MiB]     (default 256; UT99_FAVOURITES=1000000, RUNS=7)
#   BEFORE=path/to/an/older/quillmere-cli scripts/bench.sh
#                                       (also runs that build in the same turns, for before/after,
#                                        with each width forced alike; a build that does not read
#                                        QUILLMERE_VECTOR_WIDTH runs its widest every time)
#   WIDTHS="avx2 plain" scripts/bench.sh
#                                       (quillmere-cli with each vector width forced in turn,
#                                        through QUILLMERE_VECTOR_WIDTH; default every width the
#                                        processor runs, the widest first)
#   THP=off scripts/bench.sh           (every command as where transparent huge pages are off)
#   WINDOW=off scripts/bench.sh        (leaves out the Qt window's click, and its build)
#   MERGE=only scripts/bench.sh        (only --merge: one entry into a MERGE_MIB torvix.ini, default
#                                        64, against two cp + sync of it; MERGE=off leaves it out)
#
# It first says what it runs on: the processor, its vector extensions, the transparent huge page
# setting and what a fresh page of memory costs (bench/FreshPages.cpp), which all move the
# figures; and the size of the stripped quillmere.exe when scripts/bench-windows.sh has built it.
#
# The files have CR LF line ends, as the games write them on Windows, except q3config.cfg, which
# Quake III writes with LF alone; one UT2004.ini with LF line ends is measured as well. Two shapes
# of UT2004.ini: one of almost only favourite lines, and one shaped like the games' own, where
# each favourite line stands among three short ones (a setting, an indented one, a blank one).
# Every command's output goes into a pipe that is read to its end, as when a script reads it.
# CPU time is what the targets are judged on (the machine may be shared); it is shown split into
# the command's own (user) time and the kernel's (system) time, which for wc -l is almost all
# the copy of the file out of the page cache.
#
# --merge writes two files of the torvix.ini's size (the new version and the backup), each flushed
# to the disk: it is measured against two `cp` + `sync` of the same file, on wall time, since the
# flushes are most of it, and on peak memory against the file's size. Each turn merges into a
# fresh copy of the file, made and flushed before the clock starts.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/median.sh
source scripts/median.sh

size_mib=${1:-256}
ut99_favourites=${UT99_FAVOURITES:-1000000}
runs=${RUNS:-7}

cmake --preset bench >/dev/null
targets=(quillmere-cli run-measured fresh-pages)
[ "${WINDOW:-}" = off ] || targets+=(quillmere-window-benchmark)
cmake --build --preset bench --target "${targets[@]}" >/dev/null
cli=build-bench/bin/quillmere-cli
measure=build-bench/bin/run-measured
if [ "${THP:-}" = off ]; then
  measure="$measure --no-huge-pages"
fi

flags=$(grep -m 1 '^flags' /proc/cpuinfo | tr ' ' '\n')
has() { grep -qx "$1" <<< "$flags"; }
available=()
has avx512bw && has avx2 && available+=(avx512)
has avx2 && available+=(avx2)
has sse2 && available+=(sse2)
available+=(plain)
read -r -a widths <<< "${WIDTHS:-${available[*]}}"
echo "processor: $(grep -m 1 '^model name' /proc/cpuinfo | cut -d : -f 2- | sed 's/^ *//')," \
  "family $(grep -m 1 '^cpu family' /proc/cpuinfo | cut -d : -f 2 | tr -d ' '), $(nproc) CPUs"
echo "vector extensions: $(grep -oxE 'sse2|sse4_2|avx|avx2|avx512f|avx512bw|avx512vl|avx512vbmi' <<< "$flags" | tr '\n' ' ')"
echo "transparent huge pages: $(cat /sys/kernel/mm/transparent_hugepage/enabled 2>/dev/null || echo unknown)$([ "${THP:-}" = off ] && echo ', off for every command measured (THP=off)')"
# Where the host backs a guest's memory only on its first write, that write costs far more than the
# page fault; UT99's held favourites pay it on each fresh page.
read -r fault_us touch_us < <(build-bench/bin/fresh-pages)
echo "fresh memory, per 4 KiB page: ${fault_us} us to be given it, ${touch_us} us at the first write"
echo "widths measured: ${widths[*]}"
window_exe=build-windows-bench/bin/quillmere.exe
if [ -f "$window_exe" ] && command -v x86_64-w64-mingw32-strip >/dev/null; then
  stripped=$(mktemp)
  x86_64-w64-mingw32-strip -o "$stripped" "$window_exe"
  echo "quillmere.exe stripped: $(stat -c %s "$stripped") bytes (target <= 500 KB)"
  rm -f "$stripped"
else
  echo "quillmere.exe: not built (scripts/bench-windows.sh builds and measures it)"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/ut2004" "$work/ut2004-lf" "$work/ut2004-games" "$work/ut99" "$work/window"

# --merge of one entry into a torvix.ini shaped as the server tool keeps it: a few settings, an
# [Address] section of many entries (addresses and host names, the three tags) and another
# section after it, CR LF line ends. The new entry goes at the end of [Address], near the end of
# the file, so that the whole section is walked.
merge_case() {
  local mib=${MERGE_MIB:-64} dir=$work/merge
  mkdir -p "$dir/source" "$dir/turn" "$dir/copies"
  awk -v bytes=$((mib * 1024 * 1024)) 'BEGIN {
    ORS = "\r\n"; total = 0; split("u4 ut q3", tags, " ")
    print "[General]"; total += 11
    for (i = 0; i < 200; i++) { line = sprintf("Setting%d=%d", i, i * 7); print line; total += length(line) + 2 }
    print ""; print "[Address]"; total += 13
    for (i = 0; total < bytes - 1048576; i++) {
      if (i % 10 == 9) line = sprintf("server%d.example%d.net:%d,%s=1,,,,", i, i % 97, 7777 + i % 300, tags[i % 3 + 1])
      else line = sprintf("%d.%d.%d.%d:%d,%s=1,,,,", 10 + int(i / 16777216) % 200, int(i / 65536) % 256, int(i / 256) % 256, i % 256, 7777 + i % 300, tags[i % 3 + 1])
      print line; total += length(line) + 2
    }
    print ""; print "[Filters]"; total += 13
    for (i = 0; total < bytes; i++) { line = sprintf("Filter%d=map DM-%d;ping<%d;players>%d", i, i, 100 + i % 200, i % 16); print line; total += length(line) + 2 }
  }' > "$dir/source/torvix.ini"
  printf 'seta server1 "Q.HOST:7778"\n' > "$dir/q.cfg"
  local source=$dir/source/torvix.ini
  local merge_names=(copies)
  declare -A merge_command
  for w in "${widths[@]}"; do
    merge_names+=("merge@$w")
    merge_command[merge@$w]="env QUILLMERE_VECTOR_WIDTH=$w $cli --q3 $dir/q.cfg --merge $dir/turn/torvix.ini"
    if [ -n "${BEFORE:-}" ]; then
      merge_names+=("before-merge@$w")
      merge_command[before-merge@$w]="env QUILLMERE_VECTOR_WIDTH=$w $BEFORE --q3 $dir/q.cfg --merge $dir/turn/torvix.ini"
    fi
  done
  declare -A merge_walls merge_cpus merge_peaks
  local name wall user system peak
  for _ in $(seq "$runs"); do
    for name in "${merge_names[@]}"; do
      rm -f "$dir/turn/"* "$dir/copies/"*
      cp "$source" "$dir/turn/torvix.ini"
      sync
      if [ "$name" = copies ]; then
        # shellcheck disable=SC2016,SC2086 # the arguments are sh's; $measure is split on purpose
        read -r wall user system peak < <($measure sh -c \
          'cp "$1" "$2" && sync "$2" && cp "$1" "$3" && sync "$3"' sh "$source" "$dir/copies/a" "$dir/copies/b")
      else
        # shellcheck disable=SC2086 # the command is split into its words on purpose
        read -r wall user system peak < <($measure ${merge_command[$name]} 2>/dev/null)
        # Every build must leave the same bytes: the source with the one entry, and its backup.
        cmp -s "$dir/turn/torvix.ini.bak" "$source" ||
          echo "bench.sh: $name left a backup that is not the file merged into" >&2
        if [ -f "$dir/merged" ]; then
          cmp -s "$dir/turn/torvix.ini" "$dir/merged" ||
            echo "bench.sh: $name merged other bytes than the first merge measured" >&2
        else
          cp "$dir/turn/torvix.ini" "$dir/merged"
        fi
      fi
      merge_walls[$name]+="$wall "
      merge_cpus[$name]+="$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.6f", u + s }') "
      merge_peaks[$name]+="$peak "
    done
  done
  cmp -s <(tr -d '\r' < "$dir/merged" | grep -vxF 'Q.HOST:7778,q3=1,,,,') <(tr -d '\r' < "$source") ||
    echo "bench.sh: the merge changed more than the one entry" >&2
  local size_mib
  size_mib=$(awk -v b="$(stat -c %s "$source")" 'BEGIN { printf "%.1f", b / 1048576 }')
  echo
  echo "--merge of one entry into torvix.ini ($size_mib MiB, [Address] of $(grep -c ',..=1,,,,' "$source") entries), median of $runs:"
  printf '%-38s %9s %9s %12s %14s %13s\n' "command" "wall" "cpu" "peak memory" "wall / copies" \
    "cpu / copies"
  local copies_wall copies_cpu
  copies_wall=$(median "${merge_walls[copies]}")
  copies_cpu=$(median "${merge_cpus[copies]}")
  for name in "${merge_names[@]}"; do
    local label=$name peak_kib
    [ "$name" = copies ] && label="two cp + sync"
    peak_kib=$(tr ' ' '\n' <<< "${merge_peaks[$name]}" | grep . | sort -g | tail -n 1)
    printf '%-38s %8ss %8ss %8.1f MiB %14s %13s\n' "$label" "$(median "${merge_walls[$name]}")" \
      "$(median "${merge_cpus[$name]}")" "$(awk -v k="$peak_kib" 'BEGIN { print k / 1024 }')" \
      "$(awk -v a="$(median "${merge_walls[$name]}")" -v b="$copies_wall" 'BEGIN { printf "%.2f", a / b }')" \
      "$(awk -v a="$(median "${merge_cpus[$name]}")" -v b="$copies_cpu" 'BEGIN { printf "%.2f", a / b }')"
  done
  echo "targets: wall and cpu <= 2 x two cp + sync; peak memory <= the file's size + 16 MiB" \
    "($(awk -v s="$size_mib" 'BEGIN { print s + 16 }') MiB)"
}
if [ "${MERGE:-}" = only ]; then
  merge_case
  exit 0
fi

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

# UnrealTournament.ini: one favourites section with a million favourites. Their addresses are
# scattered as a real list's are (servers added one by one from anywhere), numbers of one to three
# digits in no order, drawn from a fixed sequence (Park and Miller's generator, exact in awk's
# arithmetic), so that every run reads the same file.
awk -v favourites="$ut99_favourites" '
function octet() { seed = (seed * 16807) % 2147483647; return int(seed / 8388608) }
BEGIN {
  ORS = "\r\n"; seed = 20261218
  print "[UBrowser.UBrowserFavoritesFact]"
  n = favourites
  print "FavoriteCount=" n
  for (i = 0; i < n; i++) {
    a = octet(); b = octet(); c = octet(); d = octet()
    printf "Favorites[%d]=Server number %d\\%d.%d.%d.%d\\%d\\False\r\n", i, i, a, b, c, d, 7778 + i % 100
  }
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
# quillmere-cli's commands run once for each width, named with it (cli@avx2).
names=(grep wc cat wc-lf wc-games cat-games wc-ut99 wc-q3)
declare -A command=(
  [grep]="grep ^Favorites $ut2004"
  [wc]="wc -l $ut2004"
  [cat]="cat $ut2004"
  [wc-lf]="wc -l $ut2004lf"
  [wc-games]="wc -l $ut2004games"
  [cat-games]="cat $ut2004games"
  [wc-ut99]="wc -l $ut99"
  [wc-q3]="wc -l $q3"
)
for w in "${widths[@]}"; do
  forced="env QUILLMERE_VECTOR_WIDTH=$w $cli"
  names+=("cli@$w" "cli-lf@$w" "cli-games@$w" "ut99@$w" "q3@$w")
  command[cli@$w]="$forced --ut2004 $work/ut2004"
  command[cli-lf@$w]="$forced --ut2004 $work/ut2004-lf"
  command[cli-games@$w]="$forced --ut2004 $work/ut2004-games"
  command[ut99@$w]="$forced --ut99 $work/ut99"
  command[q3@$w]="$forced --q3 $q3"
done
if [ -n "${BEFORE:-}" ]; then
  for w in "${widths[@]}"; do
    forced="env QUILLMERE_VECTOR_WIDTH=$w $BEFORE"
    names+=("before@$w" "before-games@$w" "before-ut99@$w" "before-q3@$w")
    command[before@$w]="$forced --ut2004 $work/ut2004"
    command[before-games@$w]="$forced --ut2004 $work/ut2004-games"
    command[before-ut99@$w]="$forced --ut99 $work/ut99"
    command[before-q3@$w]="$forced --q3 $q3"
  done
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
row "grep '^Favorites' UT2004.ini" grep "$ut2004"
row "wc -l UT2004.ini" wc "$ut2004"
row "cat UT2004.ini" cat "$ut2004"
row "wc -l UT2004.ini (LF)" wc-lf "$ut2004lf"
row "wc -l UT2004.ini (games' shape)" wc-games "$ut2004games"
row "cat UT2004.ini (games' shape)" cat-games "$ut2004games"
row "wc -l UnrealTournament.ini" wc-ut99 "$ut99"
row "wc -l q3config.cfg" wc-q3 "$q3"
for w in "${widths[@]}"; do
  row "$w: --ut2004 (CR LF)" "cli@$w" "$ut2004"
  row "$w: --ut2004 (LF)" "cli-lf@$w" "$ut2004lf"
  row "$w: --ut2004 (games' shape)" "cli-games@$w" "$ut2004games"
  row "$w: --ut99 (CR LF)" "ut99@$w" "$ut99"
  row "$w: --q3 (LF)" "q3@$w" "$q3"
done
if [ -n "${BEFORE:-}" ]; then
  for w in "${widths[@]}"; do
    row "before, $w: --ut2004 (CR LF)" "before@$w" "$ut2004"
    row "before, $w: --ut2004 (games' shape)" "before-games@$w" "$ut2004games"
    row "before, $w: --ut99 (CR LF)" "before-ut99@$w" "$ut99"
    row "before, $w: --q3 (LF)" "before-q3@$w" "$q3"
  done
fi
echo

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
compare() { # label, numerator, denominator, target
  printf '%-38s wall %5s, cpu %5s   (target %s)\n' "$1" "$(ratio "${wall[$2]}" "${wall[$3]}")" \
    "$(ratio "${cpu[$2]}" "${cpu[$3]}")" "$4"
}
for w in "${widths[@]}"; do
  echo "$w:"
  compare "UT2004 CR LF / wc -l:" "cli@$w" wc "<= 2.0"
  compare "UT2004 CR LF / grep '^Favorites':" "cli@$w" grep "<= 0.4"
  compare "UT2004 CR LF / cat:" "cli@$w" cat "-"
  compare "UT2004 LF / wc -l:" "cli-lf@$w" wc-lf "<= 1.5"
  compare "UT2004 games' shape / wc -l:" "cli-games@$w" wc-games "<= 2.0"
  compare "UT2004 games' shape / cat:" "cli-games@$w" cat-games "-"
  printf '%-38s %s   (target <= 1)\n' "UT2004 games' shape, user / wc's system:" \
    "$(ratio "${usr[cli-games@$w]}" "${sys[wc-games]}")"
  compare "UT99 CR LF / wc -l:" "ut99@$w" wc-ut99 "<= 4"
  compare "Q3 LF / wc -l:" "q3@$w" wc-q3 "<= 2.5"
done
if [ -n "${BEFORE:-}" ]; then
  for w in "${widths[@]}"; do
    echo "before, $w:"
    compare "UT2004 CR LF / wc -l:" "before@$w" wc "-"
    compare "UT2004 CR LF / grep '^Favorites':" "before@$w" grep "-"
    compare "UT2004 games' shape / wc -l:" "before-games@$w" wc-games "-"
    printf '%-38s %s\n' "UT2004 games' shape, user / wc's system:" \
      "$(ratio "${usr[before-games@$w]}" "${sys[wc-games]}")"
    compare "UT99 CR LF / wc -l:" "before-ut99@$w" wc-ut99 "-"
    compare "Q3 LF / wc -l:" "before-q3@$w" wc-q3 "-"
  done
  for pair in "cli before" "cli-games before-games" "ut99 before-ut99" "q3 before-q3"; do
    read -r a b <<< "$pair"
    for w in "${widths[@]}"; do
      # shellcheck disable=SC2086 # the commands are split into their words on purpose
      cmp <(${command[$a@$w]}) <(${command[$b@$w]}) >/dev/null ||
        echo "bench.sh: $a with $w and $b gave different entries" >&2
    done
  done
fi
largest_peak=0
for w in "${widths[@]}"; do
  for name in cli cli-lf cli-games ut99 q3; do
    p=$(largest "${peaks[$name@$w]}")
    [ "$p" -gt "$largest_peak" ] && largest_peak=$p
  done
done
echo "peak memory of quillmere-cli, largest:  $(awk -v k="$largest_peak" 'BEGIN { printf "%.1f", k / 1024 }') MiB  (target < 16)"
echo "entries: ut2004 $("$cli" --ut2004 "$work/ut2004" | wc -l), ut99 $("$cli" --ut99 "$work/ut99" | wc -l), q3 $("$cli" --q3 "$q3" | wc -l)"
cmp <("$cli" --ut2004 "$work/ut2004") <("$cli" --ut2004 "$work/ut2004-lf") ||
  echo "bench.sh: the CR LF and LF files gave different entries" >&2
[ "$("$cli" --ut2004 "$work/ut2004-games" | wc -l)" = "$(grep -c '^Favorites' "$ut2004games")" ] ||
  echo "bench.sh: the games' shape did not give one entry per favourite line" >&2

[ "${MERGE:-}" = off ] || merge_case

[ "${WINDOW:-}" = off ] && exit 0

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
