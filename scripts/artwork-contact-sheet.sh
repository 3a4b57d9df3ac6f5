#!/usr/bin/env bash
# One picture of all the artwork for review: the 52 faces at 1x and at 42 x 63 (the smallest a
# card row shows them), the avatars at 32 and at 100 pixels, and the table pictures.
#   scripts/artwork-contact-sheet.sh [output.png]   (default: build/artwork-contact-sheet.png)
set -euo pipefail
cd "$(dirname "$0")/../resources"

out=${1:-../build/artwork-contact-sheet.png}
mkdir -p "$(dirname "$out")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

felt='#2e7d32'
faces=()
for suit in c d h s; do
  for rank in 01 02 03 04 05 06 07 08 09 10 11 12 13; do faces+=("cards/$suit$rank.png"); done
done
hires=("${faces[@]/.png/@2x.png}")

montage "${faces[@]}" -tile 13x4 -geometry +3+3 -background "$felt" "$tmp/1.png"
montage "${hires[@]}" -resize '42x63!' -tile 13x4 -geometry +2+2 -background "$felt" "$tmp/2.png"
montage avatars/[0-9][0-9].png -tile 19x1 -geometry +4+4 -background "$felt" "$tmp/3.png"
montage avatars/*@16x.png -resize 100x100 -tile 10x2 -geometry +4+4 -background "$felt" "$tmp/4.png"
montage table/{server,pickup,kill,deal,cardback,register,gravestone}.png -tile 7x1 -geometry +6+6 \
  -background '#555555' "$tmp/5.png"
montage table/felt.png -geometry +6+6 -background '#555555' "$tmp/6.png"

convert -background '#333333' -fill white -font DejaVu-Sans -pointsize 14 \
  \( label:'Card faces, 1x (70 x 97)' "$tmp/1.png" -append \) \
  \( label:'Card faces at 42 x 63' "$tmp/2.png" -append \) \
  \( label:'Avatars, 32 x 32' "$tmp/3.png" -append \) \
  \( label:'Avatars at 100 x 100 (from the 256 source)' "$tmp/4.png" -append \) \
  \( label:'Server, pick-up, kill, deal, card back, register, gravestone' "$tmp/5.png" -append \) \
  \( label:'Felt' "$tmp/6.png" -append \) \
  -gravity west -append +repage -depth 8 "$out"
echo "$out"
