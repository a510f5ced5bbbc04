#!/usr/bin/env bash
# Checks what a reviewer would otherwise check by hand, and fails when anything differs:
#  - every tracked C++ file is formatted as .clang-format says, by Debian's clang-format 14 (the
#    version is pinned: another one formats some lines differently);
#  - every tracked shell script passes shellcheck;
#  - every C++ file of ours passes clang-tidy's checks in .clang-tidy: the naming rules, and the
#    bugprone, performance and misc families (scripts/check-tidy.sh, which configures the default
#    and windows presets for their compile commands).
#
#   scripts/lint.sh          (scripts/setup.sh installs the tools)
set -euo pipefail
cd "$(dirname "$0")/.."

clang_format=clang-format-14
for tool in "$clang_format" shellcheck; do
  command -v "$tool" >/dev/null || { echo "lint.sh needs $tool: run scripts/setup.sh" >&2; exit 2; }
done

status=0
mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
if ! "$clang_format" --dry-run --Werror "${sources[@]}"; then
  echo "lint.sh: format the files above with $clang_format -i" >&2
  status=1
fi

# Scripts are known by their first line, whatever their name.
mapfile -t scripts < <(git ls-files -z | xargs -0 awk 'FNR == 1 && /^#!.*[\/ ](ba)?sh([ \t]|$)/ { print FILENAME } { nextfile }')
# -x: the scripts source their helpers (scripts/wine-prefix.sh) by paths from the project root.
if ! shellcheck -x "${scripts[@]}"; then
  status=1
fi
if ! scripts/check-tidy.sh; then
  status=1
fi
exit "$status"
