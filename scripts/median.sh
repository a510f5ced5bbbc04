# Sourced by the benchmark scripts. median "<numbers separated by spaces>" prints their median to
# four decimals: the middle one of an odd count, the mean of the middle two of an even count.
# shellcheck shell=bash

median() {
  tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{ v[NR] = $1 } END {
    printf "%.4f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
