#!/usr/bin/env bash
# Bingo played for a while in the headless control host, with figures: frame CPU time
# (--frame-stats) and peak memory (/usr/bin/time -v). The player listens for each called
# word ("audio/dolch/WORD" in the trace), finds the cell showing it by its text and touches
# it; every fourth call it touches a wrong cell first. It plays BOARDS boards, each to its
# line and through the high five to the next board.
#
# To put the figures beside the other games, each round runs bingo, then the headless run of
# pop balloon (bench/games/popballoon_run.sh) and of spelling (bench/games/spelling_run.sh)
# on the same build, alternating, ROUNDS times; every run prints one JSON line.
# The headless host renders with SDL's software renderer on the dummy video driver.
#
#   bench/games/bingo_run.sh [BUILD_DIR] [BOARDS] [SHOTS_DIR] [ROUNDS]
# BUILD_DIR defaults to build/release, BOARDS to 20, ROUNDS to 1 (0: bingo only). With
# SHOTS_DIR ("" for none) the first bingo run also saves screenshots there, at 16:9
# (1280x720) and then 4:3 (1024x768): a board, marks, a miss, the red line, the high five.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build/release}"
BOARDS="${2:-20}"
SHOTS="${3:-}"
ROUNDS="${4:-1}"
GAME="$BUILD/wordpets"
CONTENT="$BUILD/content"
[ -x "$GAME" ] || { echo "bingo_run: $GAME is not built" >&2; exit 2; }
for tool in /usr/bin/time python3; do
  command -v "$tool" >/dev/null || { echo "bingo_run: needs $tool" >&2; exit 2; }
done
[ -n "$SHOTS" ] && mkdir -p "$SHOTS"

bingo() {
PYTHONPATH=bench/games python3 - "$GAME" "$CONTENT" "$BOARDS" "$1" "$2" <<'PY'
import json, re, shutil, sys
from headless_player import WORD, Control, figures, fresh_data, is_spoken_word as is_call

game, content, boards, shots, size = sys.argv[1:6]
boards = int(boards)

def is_bingo(e):
    return (e["kind"] == "audio" and e.get("source") == "AudioFx"
            and e["clip"] == "audio/questions/bingo")

def cell_showing(objs, word):
    for name, o in objs.items():
        if name.startswith("BtnText") and name != "BtnText" and o.get("text") == word:
            return objs[o["path"].split("/")[0]]
    raise RuntimeError(f"no cell shows {word!r}")

def tap(c, o):
    c.send(f"tap {o['x']:.4f} {o['y']:.4f}")

tag = "169" if size == "1280x720" else "43"
data = fresh_data(game, content, "bingo")
c = Control(game, content, data, size, shots, "bingo")
c.advance(2.0)
c.send("click PlayBtn")
c.advance(2.0)
c.send("click GameBtn3")
calls = misses = rights = 0
for board in range(boards):
    pending = None
    while True:
        e = pending or c.next_event(lambda e: is_call(e) or is_bingo(e))
        pending = None
        if is_bingo(e):
            break
        word = e["clip"][len(WORD):]
        calls += 1
        objs = c.objects()
        if board == 0 and calls == 1:
            c.shot(f"bingo-{tag}-board.png")
        target = cell_showing(objs, word)
        if calls % 4 == 0:
            wrong = next(o for n, o in objs.items()
                         if re.fullmatch(r"button\d+", n) and o["touchable"] and n != target["name"])
            tap(c, wrong)
            misses += 1
            if board == 0 and misses == 1:
                c.advance(0.3)
                c.shot(f"bingo-{tag}-miss.png")
            continue  # the next call comes 2.5 s after the miss
        tap(c, target)
        rights += 1
        if board == 0 and rights == 3:
            c.advance(0.5)
            c.shot(f"bingo-{tag}-marks.png")
    if board == 0:
        c.advance(0.5)
        c.shot(f"bingo-{tag}-line.png")
        c.advance(2.5)
        c.shot(f"bingo-{tag}-highfive.png")
    if shots and size != "1280x720":
        break  # the 4:3 run is for its pictures
err = c.finish()
shutil.rmtree(data, ignore_errors=True)
print(json.dumps({"game": "bingo", "host": f"headless {size}", "boards": board + 1,
                  "calls": calls, "misses": misses, **figures(err, "bingo", f"headless {size}"),
                  "board_ends": err.count("Destroy fired")}))
PY
}

bingo "$SHOTS" 1280x720
[ -n "$SHOTS" ] && bingo "$SHOTS" 1024x768 >/dev/null
for ((r = 0; r < ROUNDS; r++)); do
  [ "$r" -gt 0 ] && bingo "" 1280x720
  echo "pop balloon:"; bash bench/games/popballoon_run.sh "$BUILD" 30 "" headless || true
  echo "spelling:"; bash bench/games/spelling_run.sh "$BUILD" 20 headless || true
done
