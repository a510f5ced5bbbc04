#!/usr/bin/env bash
# Cross-builds Quillmere for Windows with MinGW-w64 and runs the conversion tests under Wine, in a
# fresh Wine prefix that is thrown away afterwards. Installs the cross compiler and Wine when they
# are missing (apt-get, through sudo when not root).
set -euo pipefail
cd "$(dirname "$0")/.."

QUILLMERE_SETUP_EXTRA="g++-mingw-w64-x86-64 wine wine64 googletest libcli11-dev ${QUILLMERE_SETUP_EXTRA:-}" \
  scripts/setup.sh

WINEPREFIX="$(mktemp -d "${TMPDIR:-/tmp}/quillmere-wine-XXXXXX")"
export WINEPREFIX
# Console programs only: no debug chatter, no display, and no Mono or Gecko download dialog.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY=
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

echo "Preparing the Wine prefix $WINEPREFIX"
# One server and one set of Wine's own services for every test program, rather than a set started
# and stopped for each. Started here, away from the output ctest reads, which they would keep open.
wineserver --persistent
wineboot --init </dev/null >/dev/null 2>&1 || true

cmake --preset windows
cmake --build --preset windows -j 2
ctest --preset windows
