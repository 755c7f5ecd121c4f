#!/usr/bin/env bash
# The memory game played in the headless control host, with figures: frame CPU time
# (--frame-stats) and peak memory (/usr/bin/time -v). The player reads the cards' words from
# `objects`; it wins every other board (two misses first, then the five pairs) and loses the
# others (five misses, then "Play Again"). The headless host renders with SDL's software
# renderer on the dummy video driver. Prints one JSON line.
#
#   bench/games/memory_run.sh [BUILD_DIR] [BOARDS]
# BUILD_DIR defaults to build/release, BOARDS to 20.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build/release}"
BOARDS="${2:-20}"
[ -x "$BUILD/wordpets" ] || { echo "memory_run: $BUILD/wordpets is not built" >&2; exit 2; }
PYTHONPATH=bench/games python3 - "$BUILD/wordpets" "$BUILD/content" "$BOARDS" <<'PY'
import json, re, shutil, sys
from headless_player import Control, fresh_data

game, content, boards = sys.argv[1], sys.argv[2], int(sys.argv[3])
data = fresh_data(game, content, "memory")
c = Control(game, content, data, name="memory")
send = c.send

def words():
    out = {}
    for o in send("objects")["objects"]:
        if o["name"].startswith("CardText"):
            out[int(o["name"][8:])] = o["text"]
    return out

def wait_board():
    for _ in range(200):
        w = words()
        if len(w) == 10:
            return w
        c.advance(0.1)
    sys.exit("memory_run: no board")

c.advance(2); send("click PlayBtn"); c.advance(2); send("click GameBtn4")
won = lost = 0
for board in range(boards):
    w = wait_board()
    c.advance(1.2)
    left = sorted(w)
    misses = 2 if board % 2 == 0 else 5
    for _ in range(misses):
        a = left[0]
        b = next(k for k in left if w[k] != w[a])
        send(f"click CloseCard{a}"); send(f"click CloseCard{b}"); c.advance(3.1)
    if board % 2 == 0:
        while left:
            a = left[0]
            b = next(k for k in left if k != a and w[k] == w[a])
            send(f"click CloseCard{a}"); send(f"click CloseCard{b}"); c.advance(1.1)
            left = [k for k in left if k not in (a, b)]
        c.advance(7)
        won += 1
    else:
        send("click PlayAgainText"); c.advance(0.5)
        lost += 1
err = c.finish()
shutil.rmtree(data, ignore_errors=True)
# The game scene's own line (the first one is the loading's).
stats = re.search(r"frame-stats: (count=.*) scene=GameScene$", err, re.M)
rss = re.search(r"Maximum resident set size \(kbytes\): (\d+)", err)
print(json.dumps({"game": "memory", "boards": boards, "won": won, "lost": lost,
                  "frame_stats": stats.group(1) if stats else None,
                  "peak_rss_mib": round(int(rss.group(1)) / 1024, 1) if rss else None}))
PY
