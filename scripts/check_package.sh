#!/usr/bin/env bash
# The Debian package as a player gets it: built with `make package`, checked by
# lintian (no E: line), its desktop entries, metainfo and manual pages
# validated, unpacked into a temporary root, and the unpacked game and
# simulator run from another folder without --assets-dir.
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET=${PRESET:-release}
make --no-print-directory package PRESET="$PRESET" ${JOBS:+JOBS=$JOBS}
debs=(build/"$PRESET"/plorrix_*_amd64.deb)
[ ${#debs[@]} -eq 1 ] || { echo "check_package: wanted one .deb, found: ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}
echo "check_package: $deb"

lint=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[ -n "$lint" ] && echo "$lint"
if grep -q '^E:' <<<"$lint"; then echo "check_package: lintian reports errors" >&2; exit 1; fi

root=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'rm -rf "$root" "$elsewhere"' EXIT
dpkg -x "$deb" "$root"
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
for page in "$root"/usr/share/man/man*/*; do
  man -l "$page" 2>/dev/null | grep -q . || { echo "check_package: $page does not render" >&2; exit 1; }
done
pngs=$(find "$root"/usr/share/icons/hicolor -name '*.png' | wc -l)
svgs=$(find "$root"/usr/share/icons/hicolor -name '*.svg' | wc -l)
[ "$pngs" -ge 7 ] && [ "$svgs" -ge 1 ] || { echo "check_package: icons: $pngs PNG, $svgs SVG" >&2; exit 1; }

cd "$elsewhere"
unset PLORRIX_ASSETS_DIR
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
"$root"/usr/bin/plorrix --version
"$root"/usr/bin/plorrix --screenshot "$elsewhere/main.png" --scene main
"$OLDPWD"/build/"$PRESET"/apps/plorrix/plorrix --screenshot "$elsewhere/main-build-tree.png" --scene main >/dev/null
cmp "$elsewhere/main.png" "$elsewhere/main-build-tree.png"
round=$("$root"/usr/bin/plorrix-sim play --games 1 2>/dev/null | head -1)
echo "$round"
grep -q '"moves":[1-9]' <<<"$round" || { echo "check_package: the round made no moves" >&2; exit 1; }
echo "check_package: ok"
