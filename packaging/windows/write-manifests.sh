#!/usr/bin/env bash
# Writes the Windows package managers' manifests for the release artifacts in a folder:
#   packaging/windows/write-manifests.sh <dist folder> <version> <release date> <download URL>
# <download URL> is where the release's files are published (the release page's download folder);
# each manifest names its artifact there with the SHA-256 of the file in <dist folder>:
#   winget/   a winget manifest set (winget install --manifest winget): the version, the
#             installer (setup.exe, per user or for all users, silent switches for both) and its
#             English and Russian descriptions;
#   quillmere.json   a Scoop manifest for the zip (scoop install quillmere.json): both programs
#             on the PATH, the window in the Start menu.
set -euo pipefail
[ $# = 4 ] || { echo "usage: $0 <dist folder> <version> <release date> <download URL>" >&2; exit 2; }
dist=$1 version=$2 date=$3 url=${4%/}
setup=quillmere-$version-setup.exe
folder=quillmere-$version-win64
zip=$folder.zip
for file in "$setup" "$zip"; do
  [ -f "$dist/$file" ] || { echo "write-manifests.sh: no $dist/$file" >&2; exit 1; }
done
sha256() { sha256sum <"$dist/$1" | cut -d' ' -f1; }
id=Quillmere.Quillmere
manifest_version=1.6.0
homepage=https://github.com/quillmere/quillmere

mkdir -p "$dist/winget"
header() { # manifest type's schema name
  echo "# yaml-language-server: \$schema=https://aka.ms/winget-manifest.$1.$manifest_version.schema.json"
  echo "PackageIdentifier: $id"
  echo "PackageVersion: $version"
}

{
  header version
  echo "DefaultLocale: en-US"
  echo "ManifestType: version"
  echo "ManifestVersion: $manifest_version"
} >"$dist/winget/$id.yaml"

installer_sha=$(sha256 "$setup" | tr 'a-f' 'A-F')
{
  header installer
  cat <<YAML
InstallerType: nullsoft
InstallModes:
  - interactive
  - silent
  - silentWithProgress
UpgradeBehavior: install
ProductCode: Quillmere
ReleaseDate: $date
Installers:
YAML
  for scope in user machine; do
    if [ "$scope" = user ]; then switch=/CurrentUser; else switch=/AllUsers; fi
    cat <<YAML
  - Architecture: x64
    Scope: $scope
    InstallerUrl: $url/$setup
    InstallerSha256: $installer_sha
    InstallerSwitches:
      Silent: /S $switch
      SilentWithProgress: /S $switch
      Interactive: $switch
YAML
  done
  echo "ManifestType: installer"
  echo "ManifestVersion: $manifest_version"
} >"$dist/winget/$id.installer.yaml"

locale() { # locale, manifest type, short description, description
  header "$2"
  cat <<YAML
PackageLocale: $1
Publisher: The Quillmere developers
PublisherUrl: $homepage
PackageName: Quillmere
PackageUrl: $homepage
License: Proprietary
ShortDescription: $3
Description: $4
Moniker: quillmere
Tags:
  - ut2004
  - ut99
  - quake3
  - torvix
ReleaseNotesUrl: $homepage/blob/v$version/CHANGELOG.md
ManifestType: $2
ManifestVersion: $manifest_version
YAML
}
locale en-US defaultLocale \
  "Favourite servers of UT2004, UT99 and Quake III as Torvix address entries" \
  "Reads the favourite servers saved in UT2004, UT99 and Quake III Arena and lists them as address entries for the [Address] section of torvix.ini; quillmere-cli does the same on the command line." \
  >"$dist/winget/$id.locale.en-US.yaml"
locale ru-RU locale \
  "Избранные серверы UT2004, UT99 и Quake III в виде адресных строк Torvix" \
  "Читает избранные серверы, сохранённые в UT2004, UT99 и Quake III Arena, и выводит их адресными строками для раздела [Address] файла torvix.ini; quillmere-cli делает то же в командной строке." \
  >"$dist/winget/$id.locale.ru-RU.yaml"

cat >"$dist/quillmere.json" <<JSON
{
    "version": "$version",
    "description": "Favourite servers of UT2004, UT99 and Quake III as Torvix address entries",
    "homepage": "$homepage",
    "license": "Proprietary",
    "architecture": {
        "64bit": {
            "url": "$url/$zip",
            "hash": "$(sha256 "$zip")",
            "extract_dir": "$folder"
        }
    },
    "bin": [
        "quillmere.exe",
        "quillmere-cli.exe"
    ],
    "shortcuts": [
        [
            "quillmere.exe",
            "Quillmere"
        ]
    ]
}
JSON
