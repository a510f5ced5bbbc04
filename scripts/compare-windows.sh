#!/usr/bin/env bash
# Runs the Linux and the Windows quillmere-cli on the same game files and shows where they differ.
# Each argument is a file or a folder searched for files. Every file F is read as all three
# sources at once: --ut2004 and --ut99 get the folder that holds F, --q3 gets F itself. Build both
# programs first (presets default and windows). Exits with 1 when any run differs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
linux_cli="$root/build/bin/quillmere-cli"
windows_cli="$root/build-windows/bin/quillmere-cli.exe"
for program in "$linux_cli" "$windows_cli"; do
  [ -x "$program" ] || { echo "missing $program: build it first" >&2; exit 2; }
done

# A fresh Wine prefix; no display: the command-line programs open no window.
# shellcheck source=scripts/wine-prefix.sh
source "$root/scripts/wine-prefix.sh"
export DISPLAY=
work="$(mktemp -d "${TMPDIR:-/tmp}/quillmere-compare-XXXXXX")"
trap 'quillmere_wine_cleanup; rm -rf "$work"' EXIT

# One run: the entries as printed, then standard error and the exit status.
run() {
  local status=0
  "$@" >"$work/out" 2>"$work/err" || status=$?
  cat "$work/out"
  sed 's/^/stderr: /' "$work/err"
  echo "exit status $status"
}

differed=0
compare() {
  local file="$1" folder
  folder="$(dirname "$file")"
  run "$linux_cli" --ut2004 "$folder" --ut99 "$folder" --q3 "$file" >"$work/linux"
  run wine "$windows_cli" --ut2004 "$(winepath -w "$folder")" --ut99 "$(winepath -w "$folder")" \
    --q3 "$(winepath -w "$file")" >"$work/windows"
  if cmp -s "$work/linux" "$work/windows"; then
    echo "same  $(($(wc -l <"$work/linux") - 1)) lines  $file"
  else
    echo "DIFFERENT  $file"
    diff "$work/linux" "$work/windows" | sed 's/^/    /' || true
    differed=1
  fi
}

for argument in "$@"; do
  while IFS= read -r -d '' file; do
    compare "$file"
  done < <(find "$argument" -type f ! -name '*.md' -print0 | sort -z)
done
exit "$differed"
