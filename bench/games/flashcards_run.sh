#!/usr/bin/env bash
# Flash cards browsed in the headless control host, with figures: frame CPU time
# (--frame-stats) and peak memory (/usr/bin/time -v). The word level is set to 6 (the
# biggest deck, about 90 cards); the player goes forward to the last card, then back to the
# first, one arrow tap every 1.55 s. The headless host renders with SDL's software renderer
# on the dummy video driver. Prints one JSON line.
#
#   bench/games/flashcards_run.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build/release}"
[ -x "$BUILD/wordpets" ] || { echo "flashcards_run: $BUILD/wordpets is not built" >&2; exit 2; }
PYTHONPATH=bench/games python3 - "$BUILD/wordpets" "$BUILD/content" <<'PY'
import json, re, shutil, sys
from headless_player import Control, fresh_data

game, content = sys.argv[1], sys.argv[2]
data = fresh_data(game, content, "flashcards")
with open(f"{data}/preferences.json", "w") as f:
    json.dump({"format": "wordpets-preferences", "version": 1, "values": {"level": 5}}, f)
c = Control(game, content, data, name="flash cards")

def send(line):
    try:
        return c.send(line)
    except RuntimeError:
        return {"ok": False}

c.advance(2); send("click PlayBtn"); c.advance(2); send("click GameBtn6")
c.advance(4)
cards = sum(1 for o in send("objects")["objects"] if re.fullmatch(r"button\d+", o["name"]))
moves = 0
for arrow in ["goRight"] * (cards - 1) + ["goLeft"] * (cards - 1):
    if send(f"click {arrow}").get("ok"):
        moves += 1
    c.advance(1.55)
err = c.finish()
shutil.rmtree(data, ignore_errors=True)
# The game scene's own line (the first one is the loading's).
stats = re.search(r"frame-stats: (count=.*) scene=GameScene$", err, re.M)
rss = re.search(r"Maximum resident set size \(kbytes\): (\d+)", err)
print(json.dumps({"game": "flashcards", "cards": cards, "moves": moves,
                  "frame_stats": stats.group(1) if stats else None,
                  "peak_rss_mib": round(int(rss.group(1)) / 1024, 1) if rss else None}))
PY
