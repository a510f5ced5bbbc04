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

# One target's run; its statistics, or its log's end and a note when it found a fault.
fuzz_one() { # target, libFuzzer flags...
  local target=$1 corpus="$scratch/$1"
  shift
  cp -r "tests/fuzz/corpus/$target" "$corpus"
  if ! nice -n 10 "build-fuzz/bin/$target" "$corpus" \
      -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/$target-" "$@" >"$scratch/$target.log" 2>&1; then
    tail -n 60 "$scratch/$target.log"
    echo "fuzz.sh: $target found a fault; the input is in $findings/" >&2
    return 1
  fi
  echo "== $target: ${seconds}s"
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$scratch/$target.log" || true
}

# fuzz_one, its lines printed together once it is done, not mixed with another target's.
fuzz_and_say() { # target, libFuzzer flags...
  local status=0
  fuzz_one "$@" >"$scratch/$1.out" 2>&1 || status=$?
  cat "$scratch/$1.out"
  return "$status"
}

# As many targets at once as there are processors: each is one process, and each gets its own
# seconds in full, so the budget per target is the same as one after another.
failed=0
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  [ "$failed" = 0 ] || break
  fuzz_and_say "$target" "$@" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
