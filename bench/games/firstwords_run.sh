#!/usr/bin/env bash
# First words played for a while in the headless control host, with figures: frame CPU time
# (--frame-stats) and peak memory (/usr/bin/time -v). The player listens for each asked word
# ("audio/dolch/WORD" in the trace), finds the piece showing it by its text and carries it to
# the pet's mouth a frame at a time; every fourth question it carries a wrong word there
# first. It plays QUESTIONS questions, through their plain endings and every fifth word's
# high five.
#
# To put the figures beside the other games, each round runs first words, then the headless
# run of pop balloon (bench/games/popballoon_run.sh) and of spelling
# (bench/games/spelling_run.sh) on the same build, alternating, ROUNDS times; every run
# prints one JSON line. The headless host renders with SDL's software renderer on the dummy
# video driver.
#
#   bench/games/firstwords_run.sh [BUILD_DIR] [QUESTIONS] [SHOTS_DIR] [ROUNDS]
# BUILD_DIR defaults to build/release, QUESTIONS to 30, ROUNDS to 1 (0: first words only).
# With SHOTS_DIR ("" for none) the first run also saves screenshots there, at 16:9
# (1280x720) and then 4:3 (1024x768): the board, a word carried to the open mouth, a wrong
# word back in its slot, the high five.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build/release}"
QUESTIONS="${2:-30}"
SHOTS="${3:-}"
ROUNDS="${4:-1}"
GAME="$BUILD/wordpets"
CONTENT="$BUILD/content"
[ -x "$GAME" ] || { echo "firstwords_run: $GAME is not built" >&2; exit 2; }
for tool in /usr/bin/time python3; do
  command -v "$tool" >/dev/null || { echo "firstwords_run: needs $tool" >&2; exit 2; }
done
[ -n "$SHOTS" ] && mkdir -p "$SHOTS"

firstwords() {
PYTHONPATH=bench/games python3 - "$GAME" "$CONTENT" "$QUESTIONS" "$1" "$2" <<'PY'
import json, re, shutil, sys
from headless_player import WORD, Control, figures, fresh_data, is_spoken_word

game, content, questions, shots, size = sys.argv[1:6]
questions = int(questions)
FRAME = 1 / 60

def next_word(c):
    """Advances until the voice says a word; returns it."""
    return c.next_event(is_spoken_word, missing="no word was asked")["clip"][len(WORD):]

def piece_showing(objs, word):
    for name, o in objs.items():
        if re.fullmatch(r"buttonText\d", name) and o.get("text") == word:
            return objs["button" + name[-1]]
    raise RuntimeError(f"no piece shows {word!r}")

def carry(c, piece, mouth, shot=None):
    """Picks the piece up at its middle, carries it to the mouth and lets it go there."""
    x, y = piece["x"], piece["y"]
    c.send(f"down {x:.4f} {y:.4f}")
    c.advance(FRAME)
    for k in range(1, 9):
        f = k / 8
        c.send(f"move {x + (mouth['x'] - x) * f:.4f} {y + (mouth['y'] - 0.3 - y) * f:.4f}")
        c.advance(FRAME)
    if shot:
        c.shot(shot)
    c.send(f"move {mouth['x']:.4f} {mouth['y']:.4f}")
    c.advance(FRAME)
    c.send("up")
    c.advance(FRAME)

tag = "169" if size == "1280x720" else "43"
data = fresh_data(game, content, "firstwords")
c = Control(game, content, data, size, shots, "first words")
c.advance(2.0)
c.send("click PlayBtn")
c.advance(2.0)
c.send("click GameBtn2")
misses = eaten = 0
for q in range(questions):
    word = next_word(c)
    objs = c.objects()
    if q == 0:
        c.shot(f"firstwords-{tag}-board.png")
    target = piece_showing(objs, word)
    mouth = objs["OpenMouth"]
    if q % 4 == 3:
        wrong = next(o for n, o in objs.items()
                     if re.fullmatch(r"button\d", n) and n != target["name"])
        carry(c, wrong, mouth)
        misses += 1
        if misses == 1:
            c.shot(f"firstwords-{tag}-miss.png")
        objs = c.objects()
        target = piece_showing(objs, word)
    carry(c, target, mouth, f"firstwords-{tag}-carried.png" if q == 0 else None)
    eaten += 1
    if eaten == 5:
        c.advance(3.5)
        c.shot(f"firstwords-{tag}-highfive.png")
    if shots and size != "1280x720" and eaten == 5:
        break  # the 4:3 run is for its pictures
err = c.finish()
shutil.rmtree(data, ignore_errors=True)
print(json.dumps({"game": "first words", "host": f"headless {size}", "questions": eaten,
                  "misses": misses, **figures(err, "firstwords", f"headless {size}"),
                  "endings": err.count("Destroy fired")}))
PY
}

firstwords "$SHOTS" 1280x720
[ -n "$SHOTS" ] && firstwords "$SHOTS" 1024x768 >/dev/null
for ((r = 0; r < ROUNDS; r++)); do
  [ "$r" -gt 0 ] && firstwords "" 1280x720
  echo "pop balloon:"; bash bench/games/popballoon_run.sh "$BUILD" 30 "" headless || true
  echo "spelling:"; bash bench/games/spelling_run.sh "$BUILD" 20 headless || true
done
