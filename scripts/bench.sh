#!/usr/bin/env bash
# Measures quillmere-cli on large generated inputs against grep and wc -l on the same files, side
# by side in one run, and prints wall time, peak memory and the ratios.
#
#   scripts/bench.sh [size-in-MiB]     (default 256; UT99_FAVOURITES=1000000, RUNS=3)
#
# Needs /usr/bin/time (Debian package "time").
set -euo pipefail
cd "$(dirname "$0")/.."

size_mib=${1:-256}
ut99_favourites=${UT99_FAVOURITES:-1000000}
runs=${RUNS:-3}
[ -x /usr/bin/time ] || { echo "bench.sh needs /usr/bin/time (apt-get install time)" >&2; exit 2; }

cmake --preset bench >/dev/null
cmake --build --preset bench --target quillmere-cli quillmere-window-benchmark >/dev/null
cli=build-bench/bin/quillmere-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/ut2004" "$work/ut99" "$work/window"

# UT2004.ini: favourite lines as the game writes them, between other settings, LF line ends.
awk -v bytes=$((size_mib * 1024 * 1024)) 'BEGIN {
  total = 0; i = 0
  while (total < bytes) {
    if (i % 50 == 0) { line = "[XInterface.ExtendedConsole]"; print line; total += length(line) + 1 }
    line = sprintf("Favorites=(ServerID=%d,IP=\"10.%d.%d.%d\",Port=%d,QueryPort=%d,ServerName=\"Server number %d - Onslaught - Capture the Flag - Europe\")", \
                   i, int(i / 65536) % 256, int(i / 256) % 256, i % 256, 7777 + i % 100, 7778 + i % 100, i)
    print line; total += length(line) + 1; i++
  }
}' > "$work/ut2004/UT2004.ini"

# UnrealTournament.ini: one favourites section with a million favourites.
awk -v favourites="$ut99_favourites" 'BEGIN {
  print "[UBrowser.UBrowserFavoritesFact]"
  n = favourites
  print "FavoriteCount=" n
  for (i = 0; i < n; i++)
    printf "Favorites[%d]=Server number %d\\10.%d.%d.%d\\%d\\False\n", i, i, int(i / 65536) % 256, int(i / 256) % 256, i % 256, 7778 + i % 100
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

# The commands compared, run in turns: every round runs each once, so a slow moment of the machine
# falls on all of them alike. For each: the best wall time, the best CPU time (user + system) and
# the peak resident memory, in KiB.
declare -A best_wall best_cpu peak
run_one() { # name, command...
  local name=$1 e u s r
  shift
  /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$@" > "$work/out" 2>/dev/null || true
  read -r e u s r < "$work/time"
  local c
  c=$(awk -v u="$u" -v s="$s" 'BEGIN { print u + s }')
  if [ -z "${best_wall[$name]:-}" ] || awk -v a="$e" -v b="${best_wall[$name]}" 'BEGIN { exit !(a < b) }'; then best_wall[$name]=$e; fi
  if [ -z "${best_cpu[$name]:-}" ] || awk -v a="$c" -v b="${best_cpu[$name]}" 'BEGIN { exit !(a < b) }'; then best_cpu[$name]=$c; fi
  if [ -z "${peak[$name]:-}" ] || [ "$r" -gt "${peak[$name]}" ]; then peak[$name]=$r; fi
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) b = 0.005; printf "%.2f", a / b }'; }

ut2004=$work/ut2004/UT2004.ini ut99=$work/ut99/UnrealTournament.ini q3=$work/q3config.cfg
b2004=$(stat -c %s "$ut2004") b99=$(stat -c %s "$ut99") bq3=$(stat -c %s "$q3")

for _ in $(seq "$runs"); do
  run_one cli "$cli" --ut2004 "$work/ut2004"
  run_one grep grep '^Favorites' "$ut2004"
  run_one wc wc -l "$ut2004"
  run_one ut99 "$cli" --ut99 "$work/ut99"
  run_one q3 "$cli" --q3 "$q3"
done

row() { # label, name, bytes
  printf '%-32s %9.1f MiB %8ss %8ss %9.1f MiB\n' "$1" "$(awk -v b="$3" 'BEGIN { print b / 1048576 }')" \
    "${best_wall[$2]}" "${best_cpu[$2]}" "$(awk -v k="${peak[$2]}" 'BEGIN { print k / 1024 }')"
}
printf '%-32s %13s %9s %9s %13s\n' "command (best of $runs)" "input" "wall" "cpu" "peak memory"
row "quillmere-cli --ut2004" cli "$b2004"
row "grep '^Favorites' UT2004.ini" grep "$b2004"
row "wc -l UT2004.ini" wc "$b2004"
row "quillmere-cli --ut99" ut99 "$b99"
row "quillmere-cli --q3" q3 "$bq3"
echo
per_mib() { awk -v t="$1" -v b="$2" 'BEGIN { printf "%.6f", t / (b / 1048576) }'; }
both() { # what, numerator name, denominator name, target; ratios of wall and of cpu time
  printf '%-40s wall %s, cpu %s  (target %s)\n' "$1" "$(ratio "${best_wall[$2]}" "${best_wall[$3]}")" \
    "$(ratio "${best_cpu[$2]}" "${best_cpu[$3]}")" "$4"
}
both "quillmere-cli / grep on UT2004.ini:" cli grep "<= 0.5"
both "quillmere-cli / wc -l on UT2004.ini:" cli wc "<= 3"
echo "peak memory of quillmere-cli on UT2004:  $((peak[cli] / 1024)) MiB  (target < 16)"
for source in ut99 q3; do
  bytes=$b99; [ "$source" = q3 ] && bytes=$bq3
  printf '%-40s wall %s, cpu %s  (target <= 2)\n' "$source per MiB / UT2004 per MiB:" \
    "$(ratio "$(per_mib "${best_wall[$source]}" "$bytes")" "$(per_mib "${best_wall[cli]}" "$b2004")")" \
    "$(ratio "$(per_mib "${best_cpu[$source]}" "$bytes")" "$(per_mib "${best_cpu[cli]}" "$b2004")")"
done
# The window: the best of five clicks, from the click to Memo1 painted, offscreen.
read -r t_window lines_window < <(build-bench/bin/quillmere-window-benchmark "$work/window")
# /usr/bin/time counts in hundredths: this short run is timed in nanoseconds instead.
t_cli_window=""
for _ in $(seq $((runs * 4))); do
  start=$(date +%s%N)
  "$cli" --ut2004 "$work/window" > "$work/out"
  t=$(awk -v a="$start" -v b="$(date +%s%N)" 'BEGIN { printf "%.4f", (b - a) / 1e9 }')
  if [ -z "$t_cli_window" ] || awk -v a="$t" -v b="$t_cli_window" 'BEGIN { exit !(a < b) }'; then t_cli_window=$t; fi
done
echo "window, click to 100,000 entries shown: ${t_window}s ($lines_window lines); quillmere-cli on the same file: ${t_cli_window}s"
echo "window / quillmere-cli:                  $(ratio "$t_window" "$t_cli_window")  (target <= 2)"
echo "entries: ut2004 $("$cli" --ut2004 "$work/ut2004" | wc -l), ut99 $("$cli" --ut99 "$work/ut99" | wc -l), q3 $("$cli" --q3 "$q3" | wc -l)"
