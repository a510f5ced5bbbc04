#!/usr/bin/env bash
# Builds Quillmere and runs every test. Fails when any test fails.
#
# On CI (CI=true), or with QUILLMERE_FULL=1, it first checks format and scripts (scripts/lint.sh),
# and after the tests it also runs the whole suite, window tests included, under AddressSanitizer +
# UndefinedBehaviorSanitizer (the sanitize preset), and every fuzz target for a short bounded time
# on its seed corpus (scripts/fuzz.sh), the Windows build (window and conversion) under Wine
# (scripts/test-windows.sh), and the release artifacts: built twice by scripts/check-reproducible.sh
# (scripts/package.sh, the same bytes each time), installed and tried by scripts/try-packages.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
full=0
if [ "${CI:-}" = "true" ] || [ "${QUILLMERE_FULL:-}" = "1" ]; then
  full=1
  # clang for the fuzz targets; MinGW-w64 for the Win32 sources' name check in lint.sh.
  export QUILLMERE_SETUP_EXTRA="${QUILLMERE_SETUP_EXTRA:-} clang libclang-rt-14-dev g++-mingw-w64-x86-64 googletest"
fi
scripts/setup.sh
if [ "$full" = 1 ]; then
  # First, so that a formatting slip fails in seconds rather than after the build.
  scripts/lint.sh
fi
cmake --preset default
cmake --build --preset default
ctest --preset default

if [ "$full" = 1 ]; then
  cmake --preset sanitize
  cmake --build --preset sanitize -j2
  ctest --preset sanitize
  scripts/fuzz.sh "${QUILLMERE_FUZZ_SECONDS:-20}"
  # The Windows build as well: cross-built with MinGW-w64, tested under Wine.
  scripts/test-windows.sh
  # The release artifacts, built into dist/ twice from two clean folders (the bytes must be the
  # same), then installed and tried as a user would.
  scripts/check-reproducible.sh
  scripts/try-packages.sh
fi
