#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target for the given number of seconds (default 60),
# starting from its committed seed corpus. Fails as soon as a target reports a finding; the input
# that broke it is left in build-fuzz/findings/.
#
#   scripts/fuzz.sh [seconds-per-target] [extra libFuzzer flags...]
#   QUILLMERE_FUZZ_TARGETS="FuzzQ3Favorites" scripts/fuzz.sh 600 -runs=10000000
#
# New inputs go into a scratch copy of the corpus, so the committed one only changes on purpose
# (see CONTRIBUTING.md for merging interesting inputs back).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
if [ -n "${QUILLMERE_FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$QUILLMERE_FUZZ_TARGETS"
else
  mapfile -t targets <tests/fuzz/targets.txt
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
findings="build-fuzz/findings"
mkdir -p "$findings"

# A 256 MiB quarantine of freed blocks costs more than it finds on inputs this small; the rest of
# AddressSanitizer stays on. Any report ends the run with a failure.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

for target in "${targets[@]}"; do
  corpus="$scratch/$target"
  cp -r "tests/fuzz/corpus/$target" "$corpus"
  echo "== $target: ${seconds}s"
  if ! nice -n 10 "build-fuzz/bin/$target" "$corpus" \
      -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/$target-" "$@" >"$scratch/$target.log" 2>&1; then
    tail -n 60 "$scratch/$target.log"
    echo "fuzz.sh: $target found a fault; the input is in $findings/" >&2
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$scratch/$target.log" || true
done
