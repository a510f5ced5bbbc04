#!/usr/bin/env bash
# Builds the release artifacts twice and fails when any byte differs: scripts/package.sh into
# dist/ here, then once more from a copy of the source tree in a scratch folder elsewhere,
# compiled afresh (no compiler cache), as someone else checking a release would. Both take the
# same SOURCE_DATE_EPOCH, the last commit's time. For every artifact that differs, diffoscope
# shows where. dist/ keeps the first build's artifacts for scripts/try-packages.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

QUILLMERE_SETUP_EXTRA="diffoscope ${QUILLMERE_SETUP_EXTRA:-}" scripts/setup.sh
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH

start=$SECONDS
scripts/package.sh
echo "The first build took $((SECONDS - start)) s"

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmere-again-XXXXXX")
trap 'rm -rf "$work"' EXIT
# The tree as it stands, uncommitted changes included, without what git ignores (builds, dist/).
copy=$work/source
mkdir "$copy"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
  tar --null -T - -cf - | tar -xf - -C "$copy"
echo "Building the artifacts again in $copy"
start=$SECONDS
CCACHE_DISABLE=1 "$copy/scripts/package.sh" >"$work/again.log" 2>&1 || {
  cat "$work/again.log" >&2
  echo "check-reproducible.sh: the second build failed" >&2
  exit 1
}
echo "The second build took $((SECONDS - start)) s"

status=0
while IFS= read -r name; do
  artifact=dist/$name
  if cmp -s "$artifact" "$copy/dist/$name"; then
    echo "$name: the same in both builds ($(sha256sum <"$artifact" | cut -d' ' -f1))"
  else
    echo "check-reproducible.sh: $name differs between the two builds:" >&2
    diffoscope --text - --max-report-size 200000 "$artifact" "$copy/dist/$name" >&2 || true
    status=1
  fi
done < <(cd dist && find . -type f -printf '%P\n' | LC_ALL=C sort)
if [ "$(cd dist && find . -printf '%P\n' | LC_ALL=C sort)" != "$(cd "$copy/dist" && find . -printf '%P\n' | LC_ALL=C sort)" ]; then
  echo "check-reproducible.sh: the two builds made different files" >&2
  status=1
fi
exit "$status"
