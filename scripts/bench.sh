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

# Runs a command $runs times; prints the best wall time in seconds and the peak RSS in KiB.
measure() {
  local best="" rss=0 t r
  for _ in $(seq "$runs"); do
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" > "$work/out" 2>/dev/null || true
    read -r t r < "$work/time"
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$t; fi
    [ "$r" -gt "$rss" ] && rss=$r
  done
  echo "$best $rss"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) b = 0.005; printf "%.2f", a / b }'; }

row() { # name, bytes, time, rss
  printf '%-38s %9.1f MiB %8ss %9.1f MiB\n' "$1" "$(awk -v b="$2" 'BEGIN { print b / 1048576 }')" "$3" "$(awk -v k="$4" 'BEGIN { print k / 1024 }')"
}

ut2004=$work/ut2004/UT2004.ini ut99=$work/ut99/UnrealTournament.ini q3=$work/q3config.cfg
b2004=$(stat -c %s "$ut2004") b99=$(stat -c %s "$ut99") bq3=$(stat -c %s "$q3")

read -r t_cli r_cli < <(measure "$cli" --ut2004 "$work/ut2004")
read -r t_grep r_grep < <(measure grep '^Favorites' "$ut2004")
read -r t_wc r_wc < <(measure wc -l "$ut2004")
read -r t_99 r_99 < <(measure "$cli" --ut99 "$work/ut99")
read -r t_q3 r_q3 < <(measure "$cli" --q3 "$q3")

printf '%-38s %13s %9s %13s\n' "command (best of $runs)" "input" "wall" "peak memory"
row "quillmere-cli --ut2004" "$b2004" "$t_cli" "$r_cli"
row "grep '^Favorites' UT2004.ini" "$b2004" "$t_grep" "$r_grep"
row "wc -l UT2004.ini" "$b2004" "$t_wc" "$r_wc"
row "quillmere-cli --ut99" "$b99" "$t_99" "$r_99"
row "quillmere-cli --q3" "$bq3" "$t_q3" "$r_q3"
echo
per_mib() { awk -v t="$1" -v b="$2" 'BEGIN { printf "%.6f", t / (b / 1048576) }'; }
echo "quillmere-cli / grep on UT2004.ini:      $(ratio "$t_cli" "$t_grep")  (target <= 0.5)"
echo "quillmere-cli / wc -l on UT2004.ini:     $(ratio "$t_cli" "$t_wc")  (target <= 3)"
echo "peak memory of quillmere-cli on UT2004:  $((r_cli / 1024)) MiB  (target < 16)"
echo "UT99 per MiB / UT2004 per MiB:           $(ratio "$(per_mib "$t_99" "$b99")" "$(per_mib "$t_cli" "$b2004")")  (target <= 2)"
echo "Q3 per MiB / UT2004 per MiB:             $(ratio "$(per_mib "$t_q3" "$bq3")" "$(per_mib "$t_cli" "$b2004")")  (target <= 2)"
# The window: the best of five clicks, from the click to Memo1 painted, offscreen.
read -r t_window lines_window < <(build-bench/bin/quillmere-window-benchmark "$work/window")
read -r t_cli_window _ < <(measure "$cli" --ut2004 "$work/window")
echo "window, click to 100,000 entries shown: ${t_window}s ($lines_window lines); quillmere-cli on the same file: ${t_cli_window}s"
echo "window / quillmere-cli:                  $(ratio "$t_window" "$t_cli_window")  (target <= 2)"
echo "entries: ut2004 $("$cli" --ut2004 "$work/ut2004" | wc -l), ut99 $("$cli" --ut99 "$work/ut99" | wc -l), q3 $("$cli" --q3 "$q3" | wc -l)"
