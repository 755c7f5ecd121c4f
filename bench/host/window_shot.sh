#!/usr/bin/env bash
# Shows the window host on its own Xvfb display and takes a picture of the screen: the check
# that the real window opens and draws (software rendering, no GPU needed). Ends the game
# the way closing the window does and prints its log.
#
#   bench/host/window_shot.sh OUT.png [BUILD_DIR] [-- GAME OPTIONS...]
# BUILD_DIR defaults to build/release; the options default to the platform test scene.
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT="${1:?usage: window_shot.sh OUT.png [BUILD_DIR] [-- OPTIONS]}"
shift
BUILD="build/release"
if [ $# -gt 0 ] && [ "$1" != "--" ]; then BUILD="$1"; shift; fi
[ "${1:-}" = "--" ] && shift
GAME="$BUILD/wordpets"
[ -x "$GAME" ] || { echo "window_shot: $GAME is not built" >&2; exit 2; }
ARGS=("$@")
[ ${#ARGS[@]} -eq 0 ] && ARGS=(--content tests/data/content --scene PlatformTest)
DATA="$(mktemp -d)"
LOG="$(mktemp)"

exec 9< <(Xvfb -displayfd 1 -screen 0 1600x900x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r _ XVFB_PID <&9
read -r DISPNUM <&9
GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$DATA" "$LOG"
}
trap cleanup EXIT
export DISPLAY=":$DISPNUM" SDL_FRAMEBUFFER_ACCELERATION=0

"$GAME" --frame-stats --data-dir "$DATA" "${ARGS[@]}" 2>"$LOG" &
GAME_PID=$!
for _ in $(seq 100); do
  grep -q "frame-stats: first frame" "$LOG" && break
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.1
done
sleep 0.5  # a few frames more, so what shows has settled
import -window root "$OUT"
kill -TERM "$GAME_PID"  # SDL turns it into the same quit event as closing the window
status=0
wait "$GAME_PID" || status=$?
GAME_PID=""
grep -v '^ALSA lib' "$LOG" || true
echo "window_shot: wrote $OUT; the game ended with status $status"
exit "$status"
