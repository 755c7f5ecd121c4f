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
python3 - "$BUILD/wordpets" "$BUILD/content" <<'PY'
import json, re, shutil, subprocess, sys, tempfile

game, content = sys.argv[1], sys.argv[2]
data = tempfile.mkdtemp(prefix="wordpets-flashcards-")
subprocess.run([game, "--headless", "--control", "--content", content, "--data-dir", data],
               input="advance 0.5\nquit\n", text=True, capture_output=True, check=True)
with open(f"{data}/preferences.json", "w") as f:
    json.dump({"format": "wordpets-preferences", "version": 1, "values": {"level": 5}}, f)
p = subprocess.Popen(["/usr/bin/time", "-v", game, "--headless", "--control", "--frame-stats",
                      "--clock", "638500000000000000", "--content", content, "--data-dir", data],
                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                     text=True)

def send(line):
    p.stdin.write(line + "\n")
    p.stdin.flush()
    return json.loads(p.stdout.readline())

send("advance 2"); send("click PlayBtn"); send("advance 2"); send("click GameBtn6")
send("advance 4")
cards = sum(1 for o in send("objects")["objects"] if re.fullmatch(r"button\d+", o["name"]))
moves = 0
for arrow in ["goRight"] * (cards - 1) + ["goLeft"] * (cards - 1):
    if send(f"click {arrow}").get("ok"):
        moves += 1
    send("advance 1.55")
send("quit")
p.wait()
err = p.stderr.read()
shutil.rmtree(data, ignore_errors=True)
stats = re.search(r"frame-stats: (.*)", err)
rss = re.search(r"Maximum resident set size \(kbytes\): (\d+)", err)
print(json.dumps({"game": "flashcards", "cards": cards, "moves": moves,
                  "frame_stats": stats.group(1) if stats else None,
                  "peak_rss_mib": round(int(rss.group(1)) / 1024, 1) if rss else None}))
PY
