#!/usr/bin/env bash
# Checks every C++ file of ours with Debian's clang-tidy 14 against .clang-tidy: the naming rules
# that CONTRIBUTING states, and the bugprone, performance and misc checks (the few that do not fit
# are switched off there, each with its reason). Any finding fails. Called by scripts/lint.sh.
# About 5 CPU-minutes on the Linux and Win32 sources together.
#
# clang-tidy reads each file as the compiler does, so it needs the build's compile commands: the
# default preset's (plus the uic and moc headers the Qt sources include) for the Linux sources,
# and the windows preset's for the Win32-only ones, read as MinGW-w64's compiler reads them. The
# Win32 sources are skipped, with a note, when MinGW-w64 is not installed; CI installs it.
#
#   scripts/check-tidy.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd -P)

command -v clang-tidy-14 >/dev/null || { echo "check-tidy.sh needs clang-tidy-14: run scripts/setup.sh" >&2; exit 2; }

# The sources of ours that a compile-commands file lists (not what the build generates).
sources_in() {
  python3 - "$1" "$root" <<'EOF'
import json, os, sys
commands, root = sys.argv[1], sys.argv[2]
for entry in json.load(open(commands)):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    relative = os.path.relpath(path, root)
    if relative.endswith(".cpp") and not relative.startswith(("..", "build")):
        print(relative)
EOF
}

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# What clang-tidy reported, one line per finding, without its colours.
findings() { sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '(warning|error): ' | sort -u || true; }

ours="^$root/(bench|cli|conversion|discovery|tests|ui)/"
jobs=$(nproc)

cmake --preset default >/dev/null
cmake --build --preset default --target autogen >/dev/null
mapfile -t linux_sources < <(sources_in build/compile_commands.json | sort -u)
status=0
run-clang-tidy-14 -quiet -p build -j "$jobs" -header-filter="$ours" \
  -extra-arg=-Wno-unknown-warning-option "${linux_sources[@]/#/$root/}" >"$log" 2>&1 || status=1
findings

mingw=x86_64-w64-mingw32-g++-posix
if command -v "$mingw" >/dev/null; then
  cmake --preset windows >/dev/null
  mapfile -t windows_sources < <(comm -13 <(printf '%s\n' "${linux_sources[@]}") \
    <(sources_in build-windows/compile_commands.json | sort -u))
  # clang reads the MinGW-w64 headers itself; only the C++ library's folders come from g++.
  mingw_args=(-extra-arg=--target=x86_64-w64-mingw32 -extra-arg=-nostdinc++ -extra-arg=-Wno-unknown-warning-option)
  while read -r folder; do
    mingw_args+=("-extra-arg=-isystem$(realpath "$folder")")
  done < <(echo | "$mingw" -E -x c++ - -v 2>&1 |
    sed -n '/#include <...> search starts here/,/End of search list/{/^ .*c++/p}')
  run-clang-tidy-14 -quiet -p build-windows -j "$jobs" -header-filter="$ours" "${mingw_args[@]}" \
    "${windows_sources[@]/#/$root/}" >"$log" 2>&1 || status=1
  findings
else
  echo "check-tidy.sh: $mingw is not installed; the Win32-only sources were not checked" >&2
  [ "${CI:-}" = "true" ] && status=1
fi

[ "$status" = 0 ] || echo "check-tidy.sh: mend what is listed above (the checks: .clang-tidy)" >&2
exit "$status"
