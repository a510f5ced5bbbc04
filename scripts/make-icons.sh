#!/usr/bin/env bash
# Draws the icons into resources/: the three rows' icons (a rounded square in the game's colour
# with its short name) and the program's icon (resources/quillmere.png, drawn at 128 pixels),
# each as one .ico holding every size Windows asks for between 100 and 200 % (16, 20, 24, 32,
# 40, 48, 64 and 256 pixels), and the rows' 32-pixel pictures of the Linux window. Each size of a
# row icon is drawn at that size rather than scaled, so that its letters stay sharp.
# The results are committed: drawing them again with another ImageMagick or DejaVu version may
# change pixels, and a build must give the same bytes every time. Run it after changing a drawing
# and commit what changed. Needs imagemagick and fonts-dejavu-core.
set -euo pipefail
cd "$(dirname "$0")/.."
sizes=(16 20 24 32 40 48 64 256)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No time stamps or other varying chunks in any PNG written.
plain=(-strip -define 'png:exclude-chunks=date,time')

# row TEXT TOP BOTTOM BORDER SIZE OUT: a rounded square with a vertical gradient from TOP to
# BOTTOM, a BORDER-coloured edge and TEXT in white, drawn at SIZE pixels.
row() {
  local text=$1 top=$2 bottom=$3 border=$4 n=$5 out=$6
  local radius stroke points edge inset
  radius=$(awk -v n="$n" 'BEGIN { printf "%.2f", n * 5 / 32 }')
  stroke=$(awk -v n="$n" 'BEGIN { s = n / 32; printf "%.2f", s < 1 ? 1 : s }')
  points=$(awk -v n="$n" 'BEGIN { printf "%.2f", n * 14 / 32 }')
  inset=$(awk -v s="$stroke" 'BEGIN { printf "%.2f", s / 2 }')
  edge=$(awk -v n="$n" -v s="$stroke" 'BEGIN { printf "%.2f", n - 1 - s / 2 }')
  convert -size "${n}x${n}" "gradient:$top-$bottom" \
    \( -size "${n}x${n}" xc:none -fill white \
       -draw "roundrectangle 0,0,$((n - 1)),$((n - 1)),$radius,$radius" \) \
    -compose CopyOpacity -composite -compose Over \
    -fill none -stroke "$border" -strokewidth "$stroke" \
    -draw "roundrectangle $inset,$inset,$edge,$edge,$radius,$radius" \
    -stroke none -fill white -font DejaVu-Sans-Bold -pointsize "$points" -gravity center \
    -annotate +0+0 "$text" "${plain[@]}" "$out"
}

# bytes N COUNT: N as COUNT bytes, least significant first.
bytes() {
  local i
  for ((i = 0; i < $2; i++)); do
    # shellcheck disable=SC2059 # the format is the byte itself
    printf "\\x$(printf %02x $((($1 >> (8 * i)) & 255)))"
  done
}

# icon NAME: resources/NAME.ico from $work/NAME-SIZE.png. Every size is kept as a PNG of 8 bits a
# channel (colour and alpha), which Windows reads in icons since Vista, as Wine does: a third of
# the bytes of the uncompressed bitmaps ImageMagick's ICO writer keeps below 256 pixels, and the
# icons go into quillmere.exe. The pixels are the ones that writer gives (its bitmaps are read
# back from an icon it writes first); the file is the plain ICO header, one directory entry a
# size, and the PNGs one after another.
icon() {
  local frames=() i n length offset=$((6 + 16 * ${#sizes[@]}))
  for n in "${sizes[@]}"; do frames+=("$work/$1-$n.png"); done
  convert "${frames[@]}" "${plain[@]}" "$work/$1.ico"
  frames=()
  for i in "${!sizes[@]}"; do
    # Quality 95: zlib's level 9, each row's filter chosen for it.
    convert "$work/$1.ico[$i]" -depth 8 "${plain[@]}" -quality 95 "png32:$work/$1-$i.ico.png"
    frames+=("$work/$1-$i.ico.png")
  done
  {
    bytes 0 2; bytes 1 2; bytes ${#sizes[@]} 2 # reserved, an icon, the number of sizes
    for i in "${!sizes[@]}"; do
      n=${sizes[i]}
      length=$(stat -c %s "${frames[i]}")
      # Width and height (0 for 256), no palette, reserved, 1 plane, 32 bits, length, offset.
      bytes $((n % 256)) 1; bytes $((n % 256)) 1; bytes 0 2; bytes 1 2; bytes 32 2
      bytes "$length" 4; bytes "$offset" 4
      offset=$((offset + length))
    done
    cat "${frames[@]}"
  } > "resources/$1.ico"
  echo "Wrote resources/$1.ico"
}

for n in "${sizes[@]}"; do
  row 04 '#c44030' '#701a12' '#49110c' "$n" "$work/ut2004-$n.png"
  row 99 '#2f70b8' '#183c68' '#0f2742' "$n" "$work/ut99-$n.png"
  row Q3 '#7a8a2a' '#3e4714' '#272d0d' "$n" "$work/q3-$n.png"
  convert resources/quillmere.png -resize "${n}x${n}" "${plain[@]}" "$work/quillmere-$n.png"
done
for name in ut2004 ut99 q3 quillmere; do icon "$name"; done
for name in ut2004 ut99 q3; do
  cp "$work/$name-32.png" "resources/$name.png"
  echo "Wrote resources/$name.png"
done
