#!/usr/bin/env bash
# Builds every release artifact from a clean build into dist/, with their SHA256SUMS:
#   quillmere_<version>-<revision>_amd64.deb   Debian/Ubuntu package (CPack, presets package-linux)
#   quillmere-<version>-<revision>.x86_64.rpm  Fedora/openSUSE package (CPack, the same build)
#   quillmere-<version>-win64.zip              the Windows programs and README.txt, to unpack and run
#   quillmere-<version>-setup.exe              the Windows installer (NSIS, preset package-windows)
#   winget/, quillmere.json                    winget and Scoop manifests for the installer and the
#                                              zip, with their SHA-256 (write-manifests.sh)
# The version is the one in project() of CMakeLists.txt. The manifests name the artifacts where the
# release publishes them: QUILLMERE_DOWNLOAD_URL, by default the release page's download folder of
# the tag v<version>. scripts/try-packages.sh installs and checks them. Installs what it needs when
# missing (scripts/setup.sh).
#
# One commit always gives the same bytes, wherever and whenever it is built
# (scripts/check-reproducible.sh builds twice and compares): every time stamp the artifacts carry
# is SOURCE_DATE_EPOCH, the last commit's time unless the caller sets it; no path of the build
# machine gets into a program; archives list their files sorted, with fixed owners and modes.
set -euo pipefail
cd "$(dirname "$0")/.."

QUILLMERE_SETUP_EXTRA="dpkg-dev rpm nsis zip g++-mingw-w64-x86-64 ${QUILLMERE_SETUP_EXTRA:-}" scripts/setup.sh

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || {
    echo "package.sh: not a git checkout: set SOURCE_DATE_EPOCH to the release's time" >&2
    exit 1
  }
fi
# CPack (the .deb's file times), ld and strip (the PE header's time stamp) read it themselves;
# zip and NSIS take the files' own times, set to it below. Zip's times are local: UTC, then.
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C
umask 022
# Sources and generated files alike are named from the project folder's root: no path of this
# machine in the programs, their symbols or the build IDs computed over them.
prefix_map="-ffile-prefix-map=$PWD=."
# ccache would hand the compiler paths relative to its base folder instead, which the debug
# information holds and the build IDs are computed over: the same with the cache and without.
unset CCACHE_BASEDIR

rm -rf build-package-linux build-package-windows dist
mkdir dist

# Linux, with the hardening flags Debian's own packages are built with.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) $prefix_map" \
  LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" cmake --preset package-linux >/dev/null
cmake --build --preset package-linux -j2
(cd build-package-linux && cpack -G DEB >/dev/null && cpack -G RPM >/dev/null)
mv build-package-linux/*.deb build-package-linux/*.rpm dist/

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-package-linux/CMakeCache.txt)
[ -n "$version" ] || { echo "package.sh: no project version in the build" >&2; exit 1; }

# Windows: the install tree of the cross build is both the zip's folder and the installer's files.
CXXFLAGS="$prefix_map" cmake --preset package-windows >/dev/null
cmake --build --preset package-windows -j2
folder=quillmere-$version-win64
stage=build-package-windows/stage/$folder
cmake --install build-package-windows --prefix "$stage" --strip >/dev/null
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
(cd "$(dirname "$stage")" && find "$folder" | sort | zip -q -X -9 "../../dist/$folder.zip" -@)

packaging/windows/installer-files.sh "$stage" build-package-windows/files.nsh
makensis -V2 -NOCD -DFILES="$PWD/build-package-windows/files.nsh" \
  -DPROGRAMS="$PWD/build-package-windows/packaging/windows/programs.nsh" \
  -DOUTFILE="$PWD/dist/quillmere-$version-setup.exe" packaging/windows/installer.nsi

homepage=$(sed -n 's/^CMAKE_PROJECT_HOMEPAGE_URL:STATIC=//p' build-package-linux/CMakeCache.txt)
release_date=$(sed -n "s/^## \[$version\] - \([0-9-]*\)\$/\1/p" CHANGELOG.md)
packaging/windows/write-manifests.sh dist "$version" "$release_date" \
  "${QUILLMERE_DOWNLOAD_URL:-$homepage/releases/download/v$version}"

sums=$(cd dist && find . -type f -printf '%P\n' | LC_ALL=C sort | xargs -d '\n' sha256sum --)
printf '%s\n' "$sums" >dist/SHA256SUMS
ls -lR dist
