#!/bin/sh
# Makes arrive.wav, the arrival sound the program ships: two short bell-like
# tones, rising, 16-bit mono PCM at 22050 Hz, under half a second.
# Usage: make_arrive_sound.sh [OUTPUT]   (needs sox)
set -eu
out=${1:-$(dirname "$0")/arrive.wav}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tone() {  # name frequency seconds
  sox -n -r 22050 -b 16 -c 1 "$work/$1.wav" synth "$3" sine "$2" fade q 0.004 "$3" "$3" vol 0.45
}
tone first 1046.5 0.16
tone second 1318.5 0.30
sox "$work/first.wav" "$work/second.wav" -b 16 "$out"
