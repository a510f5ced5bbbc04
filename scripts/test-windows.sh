#!/usr/bin/env bash
# Cross-builds Quillmere for Windows with MinGW-w64 and runs its tests under Wine - the conversion,
# the command-line tool and the window - in a fresh Wine prefix that is thrown away afterwards.
# The window tests get a display of their own (Xvfb) and Wine's virtual desktop; they run once at
# 96 dpi and the layout checks once more at 144 dpi. Installs the cross compiler, Wine and its
# fonts when they are missing (apt-get, through sudo when not root).
set -euo pipefail
cd "$(dirname "$0")/.."

QUILLMERE_SETUP_EXTRA="g++-mingw-w64-x86-64 wine wine64 fonts-wine googletest libcli11-dev ${QUILLMERE_SETUP_EXTRA:-}" \
  scripts/setup.sh

# shellcheck source=scripts/wine-prefix.sh
source scripts/wine-prefix.sh
trap quillmere_wine_cleanup EXIT
quillmere_wine_start

cmake --preset windows
cmake --build --preset windows -j 2
x86_64-w64-mingw32-objdump -p build-windows/bin/quillmere.exe | scripts/check-windows-imports.sh
# A test whose Wine process dies before it prints anything (seen once in CI, with no output at
# all) is run once more; a test that fails twice fails the run, and ctest names the first failure.
ctest --preset windows --repeat until-pass:2

echo "The layout once more at 144 dpi"
quillmere_wine_set_dpi 144
QUILLMERE_EXPECTED_DPI=144 wine build-windows/bin/window_tests.exe --gtest_filter='LayoutTest.*'

echo "quillmere-cli.exe --find on a machine laid out as players have it"
scripts/test-windows-find.sh
