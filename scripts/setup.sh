#!/usr/bin/env bash
# Installs the Debian packages the build, the window and the tests need, when they are missing.
# Safe to run again: it installs nothing that is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev
  libgtest-dev googletest libbenchmark-dev libcli11-dev libyaml-dev
  fonts-liberation xvfb xauth x11-utils imagemagick openbox
  qt6-translations-l10n
  clang-format-14 clang-tidy-14 shellcheck
  acl
)
if [ "${QUILLMERE_SETUP_EXTRA:-}" != "" ]; then
  # shellcheck disable=SC2206
  packages+=(${QUILLMERE_SETUP_EXTRA})
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
