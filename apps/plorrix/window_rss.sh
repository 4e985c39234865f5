#!/usr/bin/env bash
# A minute of the autoplayed game window at 1080x1920 on a virtual display
# (Xvfb), its peak memory checked by peak_rss. Skipped (exit 77) without Xvfb.
#   window_rss.sh PEAK_RSS PLORRIX BOUND_BYTES SECONDS DATA_DIR [VAR=VALUE ...]
# With SDL_RENDER_DRIVER=opengl among the settings the window asks for
# OpenGL; skipped (exit 77) when the display has none.
set -euo pipefail
peak_rss=$1 plorrix=$2 bound=$3 seconds=$4 data=$5
shift 5
settings=("$@")
command -v Xvfb >/dev/null || { echo "no Xvfb: skipped"; exit 77; }
rm -rf "$data" && mkdir -p "$data"
# -displayfd picks a free display and tells which.
exec 3< <(Xvfb -displayfd 1 -screen 0 1200x2000x24 -nolisten tcp 2>/dev/null)
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
read -r -t 20 display <&3 || { echo "Xvfb did not start"; exit 1; }
for setting in "${settings[@]}"; do
    if [[ $setting == SDL_RENDER_DRIVER=opengl* ]]; then
        # The game's own question to the driver (one line: software|gpu, then what draws).
        answer=$(env DISPLAY=":$display" "${settings[@]}" PLORRIX_RENDERER_PROBE=1 "$plorrix" 2>/dev/null || true)
        echo "renderer: ${answer:-none}"
        [[ $answer == *OpenGL* || $answer == *opengl* ]] || { echo "no OpenGL on this display: skipped"; exit 77; }
    fi
done
env DISPLAY=":$display" SDL_AUDIODRIVER=dummy "${settings[@]}" "$peak_rss" "$bound" --seconds "$seconds" -- \
    "$plorrix" --autoplay --size 1080x1920 --seed 3 --data-dir "$data"
