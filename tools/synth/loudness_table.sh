#!/usr/bin/env bash
# Prints the loudness table of assets/sounds in Markdown for assets/sounds/README.md:
# length, peak and whole-clip RMS from sox stats, and the loudest 50 ms RMS
# (sliding window) that plorrix-synth levels the effects by.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
synth="${1:-$root/build/release/tools/synth/plorrix-synth}"
declare -A loud
while read -r name _ _ _ _ _ _ _ _ _ rpk _; do loud[$name]=$rpk; done < <("$synth" --measure)
echo "| clip | length s | peak dBFS | RMS dBFS | loudest 50 ms RMS dBFS |"
echo "|---|---:|---:|---:|---:|"
while read -r clip; do
  sox "$root/assets/sounds/$clip.wav" -n stats 2>&1 | awk -v c="$clip" -v l="${loud[$clip]}" '
    /^Pk lev dB/ {pk=$4} /^RMS lev dB/ {rms=$4} /^Length s/ {len=$3}
    END {printf "| %s | %.2f | %.1f | %.1f | %s |\n", c, len, pk, rms, l}'
done < "$root/assets/manifest/sounds.txt"
