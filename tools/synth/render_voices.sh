#!/usr/bin/env bash
# Renders the spoken praise lines once: espeak-ng speaks them, sox gives them a
# brighter, doubled "announcer" colour, and plorrix-synth --level brings them to
# the loudness of the other effects. The WAV files are committed; the game and
# its build never need espeak-ng or sox.
#
#   apt-get install espeak-ng sox      (asset step only)
#   tools/synth/render_voices.sh [path/to/plorrix-synth]
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
synth="${1:-$root/build/release/tools/synth/plorrix-synth}"
out="$root/assets/sounds"
for tool in espeak-ng sox "$synth"; do
  command -v "$tool" >/dev/null 2>&1 || [ -x "$tool" ] || { echo "render_voices: $tool not found" >&2; exit 1; }
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

# clip name -> spoken text ("prefect" and "awsome" are the clip names the game asks for).
clips=(good great prefect awsome excellent fantastic)
texts=("Good!" "Great!" "Perfect!" "Awesome!" "Excellent!" "Fantastic!")
# Each praise a touch higher than the one before, as the combos grow.
pitches=(52 56 60 64 68 72)

for i in "${!clips[@]}"; do
  clip="${clips[$i]}"
  espeak-ng -v en-us+f3 -s 145 -p "${pitches[$i]}" -g 0 -w "$tmp/raw.wav" "${texts[$i]}"
  sox "$tmp/raw.wav" -r 44100 -c 1 -b 16 "$tmp/shaped.wav" \
    silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse \
    highpass 140 lowpass 9000 treble +3 3500 \
    chorus 0.7 0.9 40 0.35 0.25 2 -s \
    pad 0.01 0.3 \
    reverb 18 50 60 \
    rate -v 44100
  "$synth" --level "$tmp/shaped.wav" "$out/$clip.wav"
done
