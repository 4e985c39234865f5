#!/usr/bin/env bash
# Renders every sprite (or the keys given) into one labelled PNG to look at.
# Needs rsvg-convert and montage (apt-get install librsvg2-bin imagemagick).
#   tools/art/contact_sheet.sh /tmp/sheet.png [key...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${1:-/tmp/plorrix-sprites.png}"; shift || true
keys=("$@")
[ ${#keys[@]} -gt 0 ] || mapfile -t keys < "$root/assets/manifest/sprites.txt"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
i=0
for k in "${keys[@]}"; do
  i=$((i + 1))
  rsvg-convert -w 112 -h 112 --keep-aspect-ratio "$root/assets/sprites/$k.svg" -o "$tmp/$(printf %04d $i).png"
  labels+=("-label" "$k" "$tmp/$(printf %04d $i).png")
done
montage "${labels[@]}" -tile 12x -geometry 112x112+6+6 -pointsize 11 -fill white -background '#34397a' "$out"
echo "wrote $out"
