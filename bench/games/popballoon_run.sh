#!/usr/bin/env bash
# Pop balloon played for a while, with figures: frame CPU time (--frame-stats) and peak
# memory (/usr/bin/time -v) of
#   1. the headless control host, playing QUESTIONS questions: it listens for the spoken word
#      ("audio/dolch/WORD" in the trace), finds the balloon showing it and pops it, with a
#      wrong balloon first in every third question;
#   2. the window host at 1280x720 on its own Xvfb (software rendering), playing the same
#      number of questions with xdotool clicks on the balloons' places in a shuffled order, so
#      most questions get wrong touches before the right one.
# Budgets: p99 under 4 ms in both; no frame over 16 ms in the window host while playing.
# --frame-stats sums up the whole run, start-up included, so the window run also preloads
# bench/games/present_probe.c (built here with cc) and reports each frame's own work from the
# moment the game is entered: while its scene loads, and while playing.
#
#   bench/games/popballoon_run.sh [BUILD_DIR] [QUESTIONS] [SHOTS_DIR] [headless|window|both]
# BUILD_DIR defaults to build/release, QUESTIONS to 30, both hosts. With SHOTS_DIR ("" for
# none; the screenshots add to the peak memory) the headless run also
# saves screenshots there: balloons rising, a pop, the biscuits filling, the high five, and
# the rising balloons again at 4:3 (1024x768).
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build/release}"
QUESTIONS="${2:-30}"
SHOTS="${3:-}"
WHICH="${4:-both}"
GAME="$BUILD/wordpets"
CONTENT="$BUILD/content"
[ -x "$GAME" ] || { echo "popballoon_run: $GAME is not built" >&2; exit 2; }
for tool in /usr/bin/time python3; do
  command -v "$tool" >/dev/null || { echo "popballoon_run: needs $tool" >&2; exit 2; }
done
[ -n "$SHOTS" ] && mkdir -p "$SHOTS"

PYTHONPATH=bench/games python3 - "$GAME" "$CONTENT" "$QUESTIONS" "$SHOTS" "$WHICH" <<'PY'
import json, os, random, re, shutil, signal, subprocess, sys, tempfile, time
import headless_player
from headless_player import Control

game, content, questions, shots, which = sys.argv[1:6]
questions = int(questions)
# Where the balloons come to rest (world units), and the lift of their round part.
TARGETS = [(1.04, 2.9), (2.47, 4.2948), (3.86, 2.8), (5.61, 4.14), (6.97, 2.84)]
LIFT = 0.23

def fresh_data():
    return headless_player.fresh_data(game, content, "popballoon")

def figures(stderr, label):
    return {"host": label, **headless_player.figures(stderr, "popballoon", label)}

def balloons_up(c):
    b = c.objects().get("Balloon4")
    return b is not None and abs(b["y"] - TARGETS[4][1]) < 1e-3

def enter_game(c):
    c.advance(2.0)
    c.send("click PlayBtn")
    c.advance(2.0)
    c.send("click GameBtn1")
    if not c.until(lambda: "Balloon0" in c.objects(), 10):
        raise RuntimeError("no balloons")

def spoken_word(events):
    words = [e["clip"][len("audio/dolch/"):] for e in events
             if e.get("kind") == "audio" and e.get("clip", "").startswith("audio/dolch/")]
    return words[-1] if words else None

def tap_balloon(c, objs, i):
    b = objs[f"Balloon{i}"]
    c.send(f"tap {b['x']:.4f} {b['y'] + LIFT:.4f}")

def headless_run():
    data = fresh_data()
    c = Control(game, content, data, "1280x720", shots, "pop balloon")
    enter_game(c)
    c.advance(2.5)
    c.shot("popballoon-rising.png")
    wrong = right = 0
    events = []
    for q in range(questions):
        if not c.until(lambda: balloons_up(c)):
            raise RuntimeError(f"question {q}: the balloons did not come up")
        events += c.trace()
        word = spoken_word(events)
        objs = c.objects()
        target = next(i for i in range(5) if objs.get(f"BalloonText{i}", {}).get("text") == word)
        if q % 3 == 0:
            tap_balloon(c, objs, (target + 1) % 5)
            wrong += 1
            c.advance(0.4)
        if q % 6 == 5:
            c.shot("popballoon-biscuits.png")  # five words in, the sixth about to land
        tap_balloon(c, objs, target)
        right += 1
        if q == 0:
            c.advance(0.55)
            c.shot("popballoon-pop.png")
        if q % 6 == 5 and q < 6:
            c.advance(4.6)  # the panel has settled, the stars are out
            c.shot("popballoon-highfive.png")
    err = c.finish()
    shutil.rmtree(data, ignore_errors=True)
    f = figures(err, "headless")
    f.update({"questions": right, "wrong_touches": wrong})
    return f

def headless_four_by_three():
    data = fresh_data()
    c = Control(game, content, data, "1024x768", shots)
    enter_game(c)
    c.advance(6.0)
    c.shot("popballoon-4x3.png")
    objs = c.objects()
    word = spoken_word(c.trace())
    target = next(i for i in range(5) if objs.get(f"BalloonText{i}", {}).get("text") == word)
    tap_balloon(c, objs, target)
    c.advance(0.55)
    c.shot("popballoon-4x3-pop.png")
    c.finish()
    shutil.rmtree(data, ignore_errors=True)

def window_run():
    data = fresh_data()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24",
                             "-nolisten", "tcp"], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    display = ":" + xvfb.stdout.readline().strip()
    env = dict(os.environ, DISPLAY=display, SDL_FRAMEBUFFER_ACCELERATION="0")
    log = tempfile.TemporaryFile(mode="w+")
    presents = os.path.join(data, "presents.txt")
    probe = build_probe(data)
    if probe:
        env = dict(env, LD_PRELOAD=probe, PRESENT_PROBE_OUT=presents)
    p = subprocess.Popen(["/usr/bin/time", "-v", game, "--frame-stats", "--size", "1280x720",
                          "--content", content, "--data-dir", data],
                         env=env, stderr=log, stdout=subprocess.DEVNULL)
    entered = None
    try:
        def xdo(*args):
            subprocess.run(["xdotool", *args], env=env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        win = None
        for _ in range(100):
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(p.pid)],
                                   env=env, capture_output=True, text=True)
            ids = found.stdout.split()
            if not ids:  # /usr/bin/time is the parent: look the game's own pid up
                found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                                       env=env, capture_output=True, text=True)
                ids = found.stdout.split()
            if ids:
                win = ids[-1]
                break
            time.sleep(0.1)
        if win is None:
            raise RuntimeError("no game window")
        xdo("windowmove", win, "0", "0")
        geo = subprocess.run(["xdotool", "getwindowgeometry", win], env=env,
                             capture_output=True, text=True).stdout
        w, h = map(int, re.search(r"Geometry: (\d+)x(\d+)", geo).groups())
        ppu = h / 7.68  # 16:9 keeps the camera's 3.84 half-height
        def click_world(x, y):
            xdo("mousemove", "--window", win, str(round(w / 2 + (x - 5.12) * ppu)),
                str(round(h / 2 - (y - 3.84) * ppu)))
            xdo("click", "1")
        def click_named(x, y):
            click_world(x, y)
            time.sleep(2.0)
        time.sleep(2.0)
        click_named(5.12, 2.05)           # PlayBtn on the menu
        entered = time.monotonic()
        click_world(1.92, 4.65)           # GameBtn1 on the game menu
        touches = 0
        rng = random.Random(7)
        time.sleep(1.0 + 5.8)             # loading, then the first balloons rise
        for q in range(questions):
            order = rng.sample(range(4), 4)
            for i in order:
                click_world(TARGETS[i][0], TARGETS[i][1] + LIFT)
                touches += 1
                time.sleep(0.35)
            # The right one was among them; the next question comes 3 s (7.5 s after the
            # sixth) after it, and its balloons are up 5.5 s later.
            time.sleep((7.5 if q % 6 == 5 else 3.0) + 5.8)
        # SIGTERM to the game itself (time -v is its parent): SDL turns it into the same
        # quit event as closing the window, so the figures are printed.
        kids = subprocess.run(["ps", "-o", "pid=", "--ppid", str(p.pid)],
                              capture_output=True, text=True).stdout.split()
        for kid in kids:
            os.kill(int(kid), signal.SIGTERM)
        p.wait(timeout=30)
        work = frame_work(presents, entered) if probe else None
    finally:
        if p.poll() is None:
            p.kill()
        xvfb.terminate()
        shutil.rmtree(data, ignore_errors=True)
    log.seek(0)
    err = log.read()
    f = figures(err, "window 1280x720")
    f.update({"questions": questions, "touches": touches,
              "questions_ended": err.count("Destroy fired")})
    if work:
        f.update(work)
    return f

def build_probe(folder):
    """The present probe as a shared object, or None without a C compiler."""
    cc = shutil.which("cc")
    if not cc:
        print("popballoon_run: no C compiler; the window run has no per-frame figures")
        return None
    so = os.path.join(folder, "present_probe.so")
    src = os.path.join(os.getcwd(), "bench", "games", "present_probe.c")
    subprocess.run([cc, "-shared", "-fPIC", "-O2", "-o", so, src, "-ldl", "-lpthread"],
                   check=True)
    return so

def frame_work(path, entered):
    """The work of each frame from entering the game (the present probe's second column):
    while the game scene loads (its first 3 s) and while playing (after that)."""
    with open(path) as f:
        rows = [tuple(int(v) for v in line.split()) for line in f if line.strip()]
    start = (entered if entered is not None else rows[0][0] / 1e6)
    loading, playing = [], []
    for at, work in rows:
        t = at / 1e6
        if t < start:
            continue
        (loading if t < start + 3.0 else playing).append(work / 1000)
    def part(ms):
        ms = sorted(ms)
        p99 = ms[max(0, -(-len(ms) * 99 // 100) - 1)] if ms else 0
        return {"frames": len(ms), "p99_ms": round(p99, 3), "max_ms": round(ms[-1] if ms else 0, 3),
                "over_16ms": sum(1 for v in ms if v > 16.0)}
    return {"entering_game": part(loading), "playing": part(playing)}

results = []
if which in ("headless", "both"):
    results.append(headless_run())
    if shots:
        headless_four_by_three()
if which in ("window", "both"):
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit(f"popballoon_run: the window run needs {tool}")
    results.append(window_run())
ok = True
for r in results:
    print(json.dumps(r))
    if r["p99_ms"] >= 4.0:
        ok = False
        print(f"popballoon_run: {r['host']} p99 {r['p99_ms']} ms is over the 4 ms budget")
    if r["host"].startswith("window") and r["max_ms"] > 16.0:
        # The whole run's worst frame; the probe tells whether it was the game's own or the
        # app's start-up.
        print(f"popballoon_run: {r['host']}: worst frame of the whole run {r['max_ms']} ms")
        playing = r.get("playing")
        if playing is None or playing["over_16ms"] > 0:
            ok = False
            print(f"popballoon_run: {r['host']}: frames over budget while playing: {playing}")
sys.exit(0 if ok else 1)
PY
