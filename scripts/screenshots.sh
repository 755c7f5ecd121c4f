#!/usr/bin/env bash
# Takes the screenshots the software centres show (the metainfo names them) from the real
# game, in its headless control host at 1280x720: the main menu, the games menu, spelling
# and the memory game. A fresh data folder, no services and a fixed clock make every run
# the same pictures.
#
#   scripts/screenshots.sh GAME_BINARY CONTENT_DIR OUT_DIR
set -euo pipefail
GAME="$1"
CONTENT="$2"
OUT="$3"
[ -x "$GAME" ] || { echo "screenshots: $GAME is not built" >&2; exit 2; }
mkdir -p "$OUT"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
play() {  # commands on stdin; fails when the game refuses one
  local answers
  answers="$("$GAME" --headless --control --content "$CONTENT" --data-dir "$data" \
    --size 1280x720 --clock 638000000000000000 --services http://127.0.0.1:9/ 2>"$data/log")"
  if echo "$answers" | grep -q '"ok":false'; then
    echo "screenshots: the game refused a command:" >&2
    echo "$answers" >&2
    exit 1
  fi
}
# The first run picks the pet and goes on to the main menu.
printf 'advance 3\nclick PickCoda\nadvance 4\nquit\n' | play
printf '%s\n' 'advance 3' "screenshot $OUT/main-menu.png.tmp" \
  'click PlayBtn' 'advance 3' "screenshot $OUT/games-menu.png.tmp" \
  'click GameBtn5' 'advance 6' "screenshot $OUT/spelling.png.tmp" 'quit' | play
printf '%s\n' 'advance 3' 'click PlayBtn' 'advance 3' 'click GameBtn4' 'advance 6' \
  "screenshot $OUT/memory-game.png.tmp" 'quit' | play
for f in main-menu games-menu spelling memory-game; do mv "$OUT/$f.png.tmp" "$OUT/$f.png"; done
