#!/usr/bin/env bash
# Takes a parent might make, from real speech: one word said by the synthesiser the content
# build speaks with, then placed in silence, made quiet, driven past full scale, run on to
# 5 s, or left out. All are 16-bit mono at 22050 Hz; the same inputs give the same files.
#
#   speech-takes.sh OUT_DIR
set -euo pipefail
out=$1
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

sx() { sox -R -V1 "$@"; }

echo "apple" | text2wave -eval "(voice_cmu_us_slt_arctic_hts)" -o "$tmp/said.wav"
# The word alone: the synthesiser's own pauses cut off, peak at -6 dBFS.
sx "$tmp/said.wav" -r 22050 -c 1 -b 16 "$tmp/word.wav" \
  silence 1 0.01 0.2% reverse silence 1 0.01 0.2% reverse gain -n -6
cp "$tmp/word.wav" "$out/word.wav"

sx "$tmp/word.wav" "$out/leading-silence.wav" pad 1.5 0.1
sx "$tmp/word.wav" "$out/trailing-silence.wav" pad 0.1 2.0
sx "$tmp/word.wav" "$out/quiet.wav" gain -n -30 pad 0.5 0.5
sx "$tmp/word.wav" "$out/loud.wav" gain -n -0.5 pad 0.3 0.3
sx "$tmp/word.wav" "$out/clipped.wav" gain -n 12 pad 0.3 0.3
# The word over and over with short breaths between, cut at 5 s.
sx "$tmp/word.wav" "$tmp/breath.wav" pad 0 0.15
sx "$tmp/breath.wav" "$out/long.wav" repeat 9 trim 0 5
sx -n -r 22050 -c 1 -b 16 "$out/silent.wav" trim 0 2
