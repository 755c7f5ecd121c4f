#!/usr/bin/env bash
# Records a word through the window host's own microphone: the game in a real window on an
# Xvfb display, SDL's disk audio driver as the sound card (the microphone reads raw samples
# from a file, the speakers write to /dev/null), the grown-ups' Voice tab clicked with
# xdotool. The take is one of the game's own word clips with silence around it; the check is
# that the first word of the list is kept as a recording in the child's folder.
#
#   bench/host/window_microphone.sh [BUILD_DIR]
# BUILD_DIR defaults to build/ci. Prints the game's log and "window_microphone: ok".
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build/ci}"
GAME="$BUILD/wordpets"
CONTENT="$BUILD/content"
[ -x "$GAME" ] || { echo "window_microphone: $GAME is not built" >&2; exit 2; }
for tool in Xvfb xdotool sox; do
  command -v "$tool" >/dev/null || { echo "window_microphone: needs $tool" >&2; exit 2; }
done
WORK="$(mktemp -d)"
DATA="$WORK/data"
LOG="$WORK/log"
XVFB_PID=""
GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# Where the buttons are: the headless host lays out the same scene at the same size and
# gives their places in world units (100 px a unit at 768 px high; the camera's centre is
# the window's).
W=1280 H=720
positions="$(printf 'advance 2\nclick VoiceTab\nadvance 0.5\nobjects\nquit\n' |
  "$GAME" --headless --control --content "$CONTENT" --data-dir "$WORK/layout" \
    --scene GrownUps --size "${W}x$H" 2>/dev/null | grep '"objects"' |
  python3 -c '
import json, sys
w, h = int(sys.argv[1]), int(sys.argv[2])
scale = h / 7.68
for o in json.load(sys.stdin)["objects"]:
    if o["name"] in ("VoiceTab", "RecordBtn0", "VoiceWord0"):
        x = round(w / 2 + (o["x"] - 5.12) * scale)
        y = round(h / 2 - (o["y"] - 3.84) * scale)
        print(o["name"], x, y, o.get("text") or "")
' "$W" "$H")"
at() { awk -v n="$1" '$1 == n {print $2, $3}' <<<"$positions"; }
WORD="$(awk '$1 == "VoiceWord0" {print $4}' <<<"$positions")"
[ -n "$WORD" ] || { echo "window_microphone: no first word on the Voice tab" >&2; exit 1; }

# The microphone's file: the game's clip of the word, as the capture opens the device
# (32-bit floats, mono, 22050 Hz), after 0.3 s of silence.
sox "$CONTENT/audio/dolch/$WORD.ogg" -r 22050 -c 1 -e floating-point -b 32 -t raw \
  "$WORK/mic.raw" pad 0.3 0.5

exec 9< <(Xvfb -displayfd 1 -screen 0 1600x900x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r _ XVFB_PID <&9
read -r DISPNUM <&9
export DISPLAY=":$DISPNUM" SDL_FRAMEBUFFER_ACCELERATION=0
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILEIN="$WORK/mic.raw" SDL_DISKAUDIOFILE=/dev/null

"$GAME" --content "$CONTENT" --data-dir "$DATA" --scene GrownUps --size "${W}x$H" \
  2>"$LOG" &
GAME_PID=$!
win=""
for _ in $(seq 100); do
  win="$(xdotool search --class org.wordpets.WordPets 2>/dev/null | head -1 || true)"
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { cat "$LOG"; echo "window_microphone: no window" >&2; exit 1; }
sleep 3  # the scene loaded and shown
click() {
  read -r x y <<<"$(at "$1")"
  xdotool mousemove --window "$win" "$x" "$y" mousedown 1
  sleep 0.1
  xdotool mouseup 1
}
click VoiceTab
sleep 1
click RecordBtn0
sleep 2  # the word is said
click RecordBtn0
sleep 1
kill -TERM "$GAME_PID"
status=0
wait "$GAME_PID" || status=$?
GAME_PID=""
grep -v '^ALSA lib' "$LOG" || true
kept="$DATA/recordings/audio/dolch/$WORD.ogg"  # one child: every child's
[ "$status" -eq 0 ] || { echo "window_microphone: the game ended with status $status" >&2; exit 1; }
[ -s "$kept" ] || { echo "window_microphone: \"$WORD\" was not kept" >&2; exit 1; }
echo "window_microphone: ok: \"$WORD\" recorded in the window, $(soxi -D "$kept") s kept"
