#!/usr/bin/env bash
# Builds Quillmere and runs every test. Fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default
cmake --build --preset default
ctest --preset default

# On CI, the Windows build as well: cross-built with MinGW-w64, tested under Wine.
if [ "${CI:-}" = "true" ]; then
  scripts/test-windows.sh
fi
