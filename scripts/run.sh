#!/usr/bin/env bash
# Builds Quillmere and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/bin/quillmere "$@"
