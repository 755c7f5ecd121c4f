#!/usr/bin/env bash
# Whole-game figures of spelling: WORDS words in a row, each letter dragged to its box the way a
# child would, then the frame times (--frame-stats) and the peak memory of the run.
#   - the headless host, through the control protocol (letters read from `objects`);
#   - the window host at 1280x720 on its own Xvfb with software rendering
#     (SDL_FRAMEBUFFER_ACCELERATION=0), driven with xdotool; the letters are found by looking
#     at the screen, so a letter may first go to a wrong box and come back, as in real play.
#     Its figures cover the whole run, start-up and scene loads included;
#   - the same window loop with the child scripted inside the game (bench/spelling_window_bench,
#     when built): its figures start with the first word, so they are spelling's own frames.
# Budget (window host, spelling's frames): no frame over 16 ms of CPU, 99th percentile under
# 4 ms. --frame-stats measures wall time, which also counts the moments another process had
# the core, so the verdict is taken on the CPU time per frame that the program measures too.
#
#   bench/games/spelling_run.sh [BUILD_DIR] [WORDS] [headless|window|both]
# BUILD_DIR defaults to build/release; WORDS to 20; both hosts by default (the window host
# only when Xvfb and xdotool are installed). SPELLING_RUN_SHOT=FILE keeps a picture of the
# screen when the xdotool driver is stuck.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build/release}"
WORDS="${2:-20}"
WHICH="${3:-both}"
GAME="$BUILD/wordpets"
[ -x "$GAME" ] || { echo "spelling_run: $GAME is not built (cmake --build $BUILD)" >&2; exit 2; }
CONTENT="$BUILD/content"
[ -d "$CONTENT/audio" ] || { echo "spelling_run: $CONTENT is not built (target content)" >&2; exit 2; }

PYTHONPATH=bench/games python3 - "$GAME" "$CONTENT" "$WORDS" "$WHICH" <<'PY'
import json, os, re, shutil, signal, subprocess, sys, tempfile, time
import headless_player
from headless_player import Control

game, content, words, which = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
stats_re = re.compile(r"frame-stats: count=(\d+) median_ms=([\d.]+) p99_ms=([\d.]+) max_ms=([\d.]+)")
FRAME = 1 / 60
ROWS = {3: [3.85, 5.12, 6.39], 4: [3.3, 4.57, 5.84, 7.11], 5: [2.58, 3.85, 5.12, 6.39, 7.66],
        6: [2.03, 3.3, 4.57, 5.84, 7.11, 8.38], 7: [1.72, 2.84, 3.98, 5.12, 6.26, 7.4, 8.54],
        8: [1.43, 2.48, 3.53, 4.58, 5.63, 6.68, 7.73, 8.78]}
SLOTS = [(4.877, 3.868), (3.832, 2.373), (2.966, 3.977), (6.219, 2.401), (6.611, 3.804),
         (2.027, 2.501), (5.55, 1.1), (1.1, 1.2)]
BOX_Y, SENT_BACK_Y = 5.65, 3.33

def first_run(data):
    """The first launch goes by the pet choice; later ones start at the menu."""
    p = subprocess.Popen([game, "--headless", "--control", "--content", content, "--data-dir", data],
                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         text=True)
    p.communicate("advance 0.5\nquit\n", timeout=60)

def finish(p, stderr_file):
    _, status, usage = os.wait4(p.pid, 0)
    p.returncode = status
    log = open(stderr_file, errors="replace").read()
    # The game scene's own line (the first one is the loading's).
    m = re.search(stats_re.pattern + r" scene=GameScene$", log, re.M)
    if not m:
        sys.exit("spelling_run: no frame-stats line in the log:\n" + log[-2000:])
    count, med, p99, mx = int(m.group(1)), float(m.group(2)), float(m.group(3)), float(m.group(4))
    return dict(count=count, median=med, p99=p99, max=mx, rss=usage.ru_maxrss / 1024.0)

# --- the headless host ----------------------------------------------------------------------
def headless(data):
    c = Control(game, content, data, "1280x720", name="spelling")
    ask = c.send
    def pieces():
        objs = ask("objects")["objects"]
        boxes = sorted((o for o in objs if o["name"].startswith("SpellingBox")), key=lambda o: o["x"])
        letters = sorted((o for o in objs if o["name"].startswith("SpellingLetter")),
                         key=lambda o: int(o["name"][len("SpellingLetter"):]))
        return boxes, letters
    c.advance(2); ask("click PlayBtn"); c.advance(2); ask("click GameBtn5")
    spelled = []
    for _ in range(words):
        for _ in range(600):  # until the word's pieces are on the board
            boxes, letters = pieces()
            if letters and all(o["touchable"] for o in letters):
                break
            c.advance(0.1)
        word = "".join(o["sprite"][-1] for o in letters)
        spelled.append(word)
        used = set()
        for i, box in enumerate(boxes):
            k = next(k for k, o in enumerate(letters) if k not in used and o["sprite"][-1] == word[i])
            used.add(k)
            o = letters[k]
            ask(f"down {o['x']} {o['y']}"); c.advance(FRAME)
            for f in (0.25, 0.5, 0.75, 1.0):
                ask(f"move {o['x'] + (box['x'] - o['x']) * f} {o['y'] + (box['y'] - o['y']) * f}")
                c.advance(FRAME)
            ask("up"); c.advance(0.3)
        c.advance(2)  # the ending runs; the loop above waits for the next word
    f = headless_player.figures(c.finish(), "spelling", "headless")
    return dict(count=f["frames"], median=f["median_ms"], p99=f["p99_ms"], max=f["max_ms"],
                rss=f["peak_MiB"], words=spelled)

# --- the window host ------------------------------------------------------------------------
def window(data):
    if not shutil.which("Xvfb") or not shutil.which("xdotool") or not shutil.which("import"):
        print("window host: skipped (needs Xvfb, xdotool and ImageMagick's import)")
        return None
    W, H = 1280, 720
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", f"{W}x{H}x24",
                             "-nolisten", "tcp"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True)
    display = ":" + xvfb.stdout.readline().strip()
    env = dict(os.environ, DISPLAY=display, SDL_FRAMEBUFFER_ACCELERATION="0")
    err = os.path.join(data, "window.log")
    p = subprocess.Popen([game, "--frame-stats", "--content", content, "--data-dir", data,
                          "--size", f"{W}x{H}"], env=env, stdin=subprocess.DEVNULL,
                         stdout=subprocess.DEVNULL, stderr=open(err, "w"))
    try:
        return drive_window(p, env, err, W, H)
    finally:
        if p.poll() is None:
            p.kill()
        xvfb.terminate(); xvfb.wait()

def drive_window(p, env, err, W, H):
    # The game camera: centred on (5.12, 3.84), 3.84 units above and below the centre.
    ppu = H / (2 * 3.84)
    def px(x, y):
        return round(W / 2 + (x - 5.12) * ppu), round(H / 2 - (y - 3.84) * ppu)
    def xdo(*args):
        subprocess.run(["xdotool", *map(str, args)], env=env, check=True)
    def shot():
        raw = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], env=env,
                             check=True, capture_output=True).stdout
        return raw
    def rgb(raw, x, y):
        sx, sy = px(x, y)
        i = (sy * W + sx) * 3
        return raw[i], raw[i + 1], raw[i + 2]
    def near(c, ref, tol):
        return all(abs(a - b) <= tol for a, b in zip(c, ref))
    SKY, BOX = (198, 230, 255), None
    def is_empty_box(raw, x):
        # The middle of an empty box is pale all over, lighter than the sky; a letter in it
        # has the colour of its tile round its glyph.
        return all(min(rgb(raw, x + dx, BOX_Y + dy)) >= 225
                   for dx, dy in ((0, 0), (-0.18, -0.18), (0.18, -0.18), (-0.18, 0.18), (0.18, 0.18)))
    def has_piece(raw, x, y):
        # A tile's centre is never sky, and nor are most points a quarter unit round it.
        if near(rgb(raw, x, y), SKY, 24):
            return False
        return sum(1 for dx, dy in ((-0.25, -0.25), (0.25, -0.25), (-0.25, 0.25), (0.25, 0.25))
                   if not near(rgb(raw, x + dx, y + dy), SKY, 24)) >= 3
    def drag(a, b):
        (ax, ay), (bx, by) = px(*a), px(*b)
        xdo("mousemove", ax, ay); time.sleep(0.05)
        xdo("mousedown", 1); time.sleep(0.05)
        for f in (0.25, 0.5, 0.75, 1.0):
            xdo("mousemove", round(ax + (bx - ax) * f), round(ay + (by - ay) * f)); time.sleep(0.03)
        xdo("mouseup", 1)
    def click(x, y):
        cx, cy = px(x, y)
        xdo("mousemove", cx, cy); time.sleep(0.05); xdo("click", 1)

    for _ in range(100):
        if "frame-stats: first frame" in open(err, errors="replace").read():
            break
        time.sleep(0.1)
    time.sleep(2.5)
    click(5.12, 2.05)   # PlayBtn
    time.sleep(2.5)
    click(5.12, 1.85)   # GameBtn5
    time.sleep(2.0)
    played = 0
    moves = 0
    waited = 0
    deadline = time.time() + 60 * (words + 2)
    while played < words and time.time() < deadline:
        raw = shot()
        n = next((n for n in (8, 7, 6, 5, 4, 3) if all(is_empty_box(raw, x) for x in ROWS[n])), None)
        if n is None or not any(has_piece(raw, *SLOTS[s]) for s in range(max(6, n))):
            time.sleep(0.3)  # between words
            waited += 1
            if waited == 60 and os.environ.get("SPELLING_RUN_SHOT"):
                subprocess.run(["import", "-window", "root", os.environ["SPELLING_RUN_SHOT"]],
                               env=env)
                print(f"window host: no word after 18 s (n={n})", file=sys.stderr)
            continue
        waited = 0
        row = ROWS[n]
        places = SLOTS[:max(6, n)]
        spots = places + [(x, SENT_BACK_Y) for x, _ in places]
        budget = 3 * n * n  # far more drags than any word needs
        while budget > 0:
            empty = [i for i in range(n) if is_empty_box(raw, row[i])]
            if not empty:
                break
            here = [at for at in spots if has_piece(raw, *at)]
            if not here:
                time.sleep(0.3); raw = shot(); budget -= 1
                continue
            # Try one letter in each empty box until one takes it; a wrong box sends it back
            # below its own place, where it is picked up again.
            at = here[0]
            for i in empty:
                drag(at, (row[i], BOX_Y)); moves += 1; budget -= 1
                time.sleep(0.8)  # the burst settles before looking
                raw = shot()
                if not is_empty_box(raw, row[i]):
                    break
                at = (at[0], SENT_BACK_Y)
        if budget > 0:
            played += 1
            time.sleep(n + 12.5)  # the hops, the word, the high five, the next word
        else:
            print(f"window host: gave up on a word of {n} letters", file=sys.stderr)
            if os.environ.get("SPELLING_RUN_SHOT"):
                subprocess.run(["import", "-window", "root", os.environ["SPELLING_RUN_SHOT"]],
                               env=env)
            break
    p.send_signal(signal.SIGTERM)  # SDL turns it into the same quit as closing the window
    r = finish(p, err)
    r["words_played"] = played
    r["drags"] = moves
    return r

# --- the window loop with the child inside the game ----------------------------------------
def window_inside(data):
    bench = os.path.join(os.path.dirname(game), "bench", "spelling_window_bench")
    if not os.access(bench, os.X_OK) or not shutil.which("Xvfb"):
        print("window host, spelling's frames: skipped (needs bench/spelling_window_bench and Xvfb)")
        return None
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24",
                             "-nolisten", "tcp"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True)
    env = dict(os.environ, DISPLAY=":" + xvfb.stdout.readline().strip(),
               SDL_FRAMEBUFFER_ACCELERATION="0")
    try:
        out = subprocess.run([bench, "--words", str(words), "--content", content, "--data-dir", data,
                              "--size", "1280x720"], env=env, capture_output=True, text=True,
                             timeout=60 * (words + 2)).stdout
    finally:
        xvfb.terminate(); xvfb.wait()
    m = stats_re.search(out)
    cpu = re.search(r"cpu-per-frame: count=(\d+) median_ms=([\d.]+) p99_ms=([\d.]+) max_ms=([\d.]+)",
                    out)
    rss = re.search(r"peak memory: ([\d.]+) MiB", out)
    played = re.search(r"words played: (\d+)", out)
    if not (m and cpu and rss and played):
        sys.exit("spelling_run: spelling_window_bench said:\n" + out)
    wall = dict(count=int(m.group(1)), median=float(m.group(2)), p99=float(m.group(3)),
                max=float(m.group(4)), rss=float(rss.group(1)), words_played=int(played.group(1)))
    cpu = dict(count=int(cpu.group(1)), median=float(cpu.group(2)), p99=float(cpu.group(3)),
               max=float(cpu.group(4)), rss=wall["rss"], words_played=wall["words_played"],
               slow=re.findall(r"^slow frame: .*$", out, re.M))
    return wall, cpu

data = tempfile.mkdtemp(prefix="wordpets-spelling-bench-")
try:
    first_run(data)
    results = {}
    if which in ("headless", "both"):
        results["headless"] = headless(data)
    if which in ("window", "both"):
        w = window(data)
        if w:
            results["window"] = w
        w = window_inside(data)
        if w:
            results["spelling"], results["cpu"] = w
finally:
    shutil.rmtree(data, ignore_errors=True)

print(f"spelling, {words} words in a row, each letter dragged to its box")
names = {"headless": "headless host, whole run (no drawing unless a screenshot is asked for)",
         "window": "window host, whole run (start-up and scene loads included)",
         "spelling": "window host, spelling's frames from the first word on (--frame-stats)",
         "cpu": "the same frames, CPU time of the main thread per whole frame"}
print(f"{'':10}{'frames':>8}{'median ms':>11}{'p99 ms':>9}{'max ms':>9}{'peak MiB':>10}")
for host, r in results.items():
    print(f"{host:10}{r['count']:8d}{r['median']:11.3f}{r['p99']:9.3f}{r['max']:9.3f}{r['rss']:10.1f}"
          f"   {names[host]}")
if "headless" in results:
    print("words:", " ".join(results["headless"]["words"]))
if "window" in results:
    w = results["window"]
    print(f"window host: {w['words_played']} words played with {w['drags']} drags")
ok = True
if "cpu" in results:
    w = results["cpu"]
    print("\n".join(w["slow"]))
    ok = w["max"] <= 16 and w["p99"] < 4 and w["words_played"] == words
    print("spelling's frames within budget (max <= 16 ms, p99 < 4 ms)" if ok else
          "spelling's frames OVER BUDGET")
sys.exit(0 if ok else 1)
PY
