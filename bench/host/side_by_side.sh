#!/usr/bin/env bash
# The game beside the bare SDL program (bench/host/bare_sdl.cpp: the same window, mixer and
# font), in one run, on the same renderer. Every figure that has a yardstick is measured in
# pairs, the game and the bare program one after the other (which goes first alternates), and
# the ratio shown is the median of the pairs' ratios, with their spread (lowest..highest):
#   - launch to the first presented frame (the start scene's title; the bare program's line
#     of text), and launch to the main menu's first frame, both against the bare program's
#     first frame;
#   - CPU (all threads, from the scheduler's nanoseconds) over 20 s on the idle main menu
#     (its hills scroll), and on screens where nothing moves (the games menu, the sticker
#     book), against the bare program drawing 60 sprites at 60 frames a second;
#   - the worst frame of every scene change (the frames that build the next scene, its first
#     frame and the half second after), at 1280x720 and at 2560x1440, against the bare loop's
#     median frame at that size; pop balloon's frame p99 against the bare loop's p99;
#   - memory: the whole session's peak (through every screen and game, three passes) against
#     the bare program's peak, at 1280x720 and 2560x1440; the main menu's settled memory after
#     each pass against the first; the headless control host's peak through the same visits;
#     the shared libraries mapped on the main menu against the bare program's.
# Budgets (software renderer, 1280x720 unless said): first content <= 1.5x; main menu shown
# <= 4x; idle main menu CPU <= 0.25x; still screens <= 0.05x; scene change worst frame <=
# 10x (both sizes); pop balloon frame p99 <= 1.5x; session peak <= 2.5x (3x at 2560x1440);
# main menu after three passes within 5% of the first; headless peak <= 40 MiB.
#
# Window runs go to an Xvfb of their own (never SDL's offscreen driver, which grows every
# frame); the headless host uses SDL's dummy driver as always. The load average is printed
# before and after: other work on the machine shows in the spread.
#
#   bench/host/side_by_side.sh [BUILD_DIR] [REPS] [RENDERER] [SOAK_MINUTES]
# BUILD_DIR defaults to build/release, REPS to 3, RENDERER to software (any SDL render
# driver; both programs get it). With SOAK_MINUTES it is a window soak instead: passes
# through every screen and game for that long, the main menu's settled memory after each,
# and whether the last is within 5% of the first.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build/release}"
REPS="${2:-3}"
RENDERER="${3:-software}"
SOAK="${4:-0}"
GAME="$BUILD/wordpets"
BARE="$BUILD/bench/host/bare_sdl"
CONTENT="$BUILD/content"
for f in "$GAME" "$BARE"; do
  [ -x "$f" ] || { echo "side_by_side: $f is not built (cmake --build $BUILD)" >&2; exit 2; }
done
for tool in Xvfb xdotool python3 /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "side_by_side: needs $tool" >&2; exit 2; }
done
FONT="$(fc-match -f '%{file}' 'Andika')"

python3 - "$GAME" "$BARE" "$FONT" "$CONTENT" "$REPS" "$RENDERER" "$SOAK" <<'PY'
import glob, os, re, shutil, signal, statistics, subprocess, sys, tempfile, threading, time

game, bare, font, content, reps, renderer, soak = sys.argv[1:8]
reps = int(reps)
soak_minutes = float(soak)
SIZES = {"720": (1280, 720), "1440": (2560, 1440)}
IDLE_SECONDS = 20
SETTLE_SECONDS = 3.0
GAME_SECONDS = 8.0
PASSES = 3

def loadavg():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])

load_before = loadavg()

def fresh_data():
    """A data folder that has been through the first run (the pet choice)."""
    data = tempfile.mkdtemp(prefix="wordpets-side-")
    subprocess.run([game, "--headless", "--control", "--content", content, "--data-dir", data],
                   input="advance 0.5\nquit\n", text=True, capture_output=True, check=True)
    return data

xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "2600x1500x24",
                         "-nolisten", "tcp"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                        text=True)
env = dict(os.environ, DISPLAY=":" + xvfb.stdout.readline().strip())
if renderer == "software":
    env["SDL_FRAMEBUFFER_ACCELERATION"] = "0"

def cpu_seconds(pid):
    """CPU time of every live thread, from the scheduler (nanoseconds, not clock ticks)."""
    total = 0
    for f in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            with open(f) as s:
                total += int(s.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return total / 1e9

def proc_mem(pid):
    """(resident now, peak since the last reset) in MiB."""
    rss = hwm = 0
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1])
            elif line.startswith("VmHWM:"):
                hwm = int(line.split()[1])
    return rss / 1024, hwm / 1024

def libraries(pid):
    with open(f"/proc/{pid}/maps") as f:
        return len({l.split()[-1] for l in f if ".so" in l.split()[-1]})

def reset_peak(pid):
    try:
        with open(f"/proc/{pid}/clear_refs", "w") as f:
            f.write("5")
        return True
    except OSError:
        return False

class Run:
    """One program in the window, its log read as it comes."""
    def __init__(self, argv):
        self.t0 = time.time_ns() // 1000
        self.p = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.lines = []
        self.cv = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.p.stderr:
            with self.cv:
                self.lines.append(line.rstrip("\n"))
                self.cv.notify_all()

    def wait_for(self, pattern, timeout=30, after=0):
        rx = re.compile(pattern)
        end = time.time() + timeout
        with self.cv:
            while True:
                for line in self.lines[after:]:
                    m = rx.search(line)
                    if m:
                        return m
                left = end - time.time()
                if left <= 0 or self.p.poll() is not None:
                    raise RuntimeError(f"no '{pattern}' from {self.p.args[0]}:\n" +
                                       "\n".join(self.lines[-20:]))
                self.cv.wait(left)

    def ms_after_launch(self, pattern):
        return (int(self.wait_for(pattern + r".*unix_us=(\d+)").group(1)) - self.t0) / 1000

    def stop(self):
        if self.p.poll() is None:
            self.p.send_signal(signal.SIGTERM)  # SDL makes it a quit event: a normal exit
        try:
            self.p.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.p.kill()
            self.p.wait()
        time.sleep(0.2)  # the reader has the last lines

def game_run(data, size="720"):
    w, h = SIZES[size]
    return Run([game, "--frame-stats", "--renderer", renderer, "--size", f"{w}x{h}",
                "--content", content, "--data-dir", data])

def bare_run(size="720", *extra):
    w, h = SIZES[size]
    return Run([bare, font, f"{w}x{h}", "--renderer", renderer, *extra])

FRAME_RX = r"frame-stats: count=(\d+) median_ms=([\d.]+) p99_ms=([\d.]+) max_ms=([\d.]+)"

def bare_frames(run):
    m = next(m for m in (re.search(FRAME_RX + r" renderer=", l) for l in run.lines) if m)
    return {"median": float(m.group(2)), "p99": float(m.group(3))}

def window_of(run):
    for _ in range(100):
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(run.p.pid)],
                             env=env, capture_output=True, text=True).stdout.split()
        if ids:
            subprocess.run(["xdotool", "windowmove", ids[-1], "0", "0"], env=env, check=True)
            return ids[-1]
        time.sleep(0.1)
    raise RuntimeError("no game window")

class Clicker:
    """Clicks at world points of the game camera, as a child's taps."""
    def __init__(self, run, size):
        self.win = window_of(run)
        self.w, self.h = SIZES[size]
        self.ppu = self.h / 7.68

    def __call__(self, x, y):
        subprocess.run(["xdotool", "mousemove", "--window", self.win,
                        str(round(self.w / 2 + (x - 5.12) * self.ppu)),
                        str(round(self.h / 2 - (y - 3.84) * self.ppu)), "click", "1"],
                       env=env, check=True)

HOME = (1.0, 6.85)
PLAY, SETTINGS, STICKERS = (5.12, 2.05), (9.05, 0.95), (9.05, 2.6)
GAMES = [(1, 1.92, 4.65), (2, 5.12, 4.65), (3, 8.32, 4.65), (4, 1.92, 1.85), (5, 5.12, 1.85),
         (6, 8.32, 1.85)]

def cpu_over(run, seconds):
    c0 = cpu_seconds(run.p.pid)
    time.sleep(seconds)
    return (cpu_seconds(run.p.pid) - c0) / seconds * 100

def paired(measure_game, measure_bare):
    """Pairs of (game, bare), which goes first alternating; returns the lists."""
    gs, bs = [], []
    for rep in range(reps):
        if rep % 2 == 0:
            g = measure_game(); b = measure_bare()
        else:
            b = measure_bare(); g = measure_game()
        gs.append(g); bs.append(b)
    return gs, bs

# One session through every screen and game in the window, clicking as a child would; with
# `minutes` the passes go on for that long.
def session(size, passes, minutes=0):
    g = game_run(data, size)
    g.wait_for(r"frame-stats: scene MainMenu first frame")
    click = Clicker(g, size)
    screens, menu_after = [], []
    can_reset = reset_peak(g.p.pid)

    def screen(label, seconds=SETTLE_SECONDS):
        time.sleep(seconds)
        rss, hwm = proc_mem(g.p.pid)
        screens.append((label, hwm, rss))
        reset_peak(g.p.pid)

    screen("main menu")
    started = time.time()
    n = 0
    while n < passes or time.time() - started < minutes * 60:
        click(*SETTINGS); screen("settings"); click(*HOME); screen("main menu again")
        click(*STICKERS); screen("sticker book"); click(*HOME); screen("main menu again")
        click(*PLAY); screen("game menu")
        for k, x, y in GAMES:
            click(x, y); screen(f"game {k}", GAME_SECONDS)
            click(*HOME); screen("game menu again")
        click(*HOME); screen(f"main menu after pass {n + 1}")
        time.sleep(2)
        menu_after.append(proc_mem(g.p.pid)[0])
        if minutes:
            print(f"pass {n + 1} at {(time.time() - started) / 60:.1f} min: main menu "
                  f"{menu_after[-1]:.1f} MiB, peak {max(h for _, h, _ in screens):.1f} MiB",
                  flush=True)
        n += 1
    g.stop()
    changes = [(m.group(1), float(m.group(2))) for m in
               (re.search(r"frame-stats: scene change to (\w+) worst_ms=([\d.]+)", l)
                for l in g.lines) if m]
    if not changes:  # a build without those lines: each scene's worst frame stands in
        changes = [(m.group(5) + "*", float(m.group(4))) for m in
                   (re.search(FRAME_RX + r" scene=(\w+)$", l) for l in g.lines) if m]
    pop = next((m for m in (re.search(FRAME_RX + r" scene=GameScene$", l) for l in g.lines)
                if m), None)
    return {"screens": screens, "menu_after": menu_after, "changes": changes,
            "peak": max(h for _, h, _ in screens), "pop": pop, "can_reset": can_reset}

data = fresh_data()
names = set()
if soak_minutes > 0:
    try:
        s = session("720", 1, soak_minutes)
    finally:
        xvfb.terminate()
        shutil.rmtree(data, ignore_errors=True)
    first, last = s["menu_after"][0], s["menu_after"][-1]
    ok = last <= first * 1.05
    print(f"window soak, {soak_minutes:g} min, {len(s['menu_after'])} passes: main menu "
          f"{first:.1f} MiB after the first, {last:.1f} after the last ({last / first:.3f}x; "
          f"budget <= 1.05){'' if ok else '  OVER'}; load average {loadavg()}")
    sys.exit(0 if ok else 1)
try:
    # 1. Launch to the first frame and to the main menu, against the bare first frame (a
    # first pair warms the file cache).
    def launch_game():
        g = game_run(data)
        first = g.ms_after_launch(r"frame-stats: first frame")
        menu = g.ms_after_launch(r"frame-stats: scene MainMenu first frame")
        names.add(("wordpets", g.wait_for(r"renderer=(\w+)").group(1)))
        g.stop()
        return first, menu
    def launch_bare():
        b = bare_run()
        t = b.ms_after_launch(r"frame-stats: first frame")
        names.add(("bare_sdl", b.wait_for(r"renderer=(\w+)").group(1)))
        b.stop()
        return t
    launch_game(); launch_bare()
    launches_g, first_b = paired(launch_game, launch_bare)

    # 2. CPU: the idle main menu and two still screens, each against the bare 60-fps loop.
    def bare_loop(size="720", seconds=IDLE_SECONDS):
        b = bare_run(size, "--loop", str(seconds + SETTLE_SECONDS + 2))
        b.wait_for(r"frame-stats: first frame")
        time.sleep(SETTLE_SECONDS)
        cpu = cpu_over(b, seconds)
        rss, hwm = proc_mem(b.p.pid)
        libs = libraries(b.p.pid)
        b.wait_for(r"frame-stats: count=", timeout=60)
        b.stop()
        return {"cpu": cpu, "peak": hwm, "libs": libs, **bare_frames(b)}
    def screen_cpu(clicks):
        def measure():
            g = game_run(data)
            g.wait_for(r"frame-stats: scene MainMenu first frame")
            click = Clicker(g, "720")
            # The menu's buttons slide in from the top for up to 1.4 s: a tap before they
            # have arrived may land on one passing by.
            time.sleep(2)
            for c in clicks:
                click(*c)
                time.sleep(1.5)
            time.sleep(SETTLE_SECONDS)
            cpu = cpu_over(g, IDLE_SECONDS)
            libs = libraries(g.p.pid)
            g.stop()
            return {"cpu": cpu, "libs": libs}
        return measure
    idle_g, idle_b = paired(screen_cpu([]), bare_loop)
    games_g, games_b = paired(screen_cpu([PLAY]), bare_loop)
    book_g, book_b = paired(screen_cpu([STICKERS]), bare_loop)
    bare_720 = idle_b + games_b + book_b

    # 3. Sessions through every screen and game (above), three passes at 1280x720, one at
    # 2560x1440; the bare program's peak and frames at each size beside them.
    s720 = session("720", PASSES)
    b720 = bare_loop("720", 10)
    s1440 = session("1440", 1)
    b1440 = bare_loop("1440", 10)

    # 4. The headless control host through the same visits.
    script = ["advance 2", "click SettingsBtn", "advance 3", "click homeBtn", "advance 3",
              "click StickerBtn", "advance 3", "click homeBtn", "advance 3", "click PlayBtn",
              "advance 3"]
    for n, _, _ in GAMES:
        script += [f"click GameBtn{n}", f"advance {GAME_SECONDS}", "click homeBtn", "advance 3"]
    script += ["click homeBtn", "advance 3", "quit"]
    w, h = SIZES["720"]
    hl = subprocess.run(["/usr/bin/time", "-v", game, "--headless", "--control", "--size",
                         f"{w}x{h}", "--content", content, "--data-dir", data],
                        input="\n".join(script) + "\n", text=True, capture_output=True)
    headless_peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)",
                                  hl.stderr).group(1)) / 1024
finally:
    xvfb.terminate()
    shutil.rmtree(data, ignore_errors=True)

med = statistics.median
print("renderers: " + ", ".join(f"{n} {r}" for n, r in sorted(names)) +
      f"; 1280x720 unless said, on Xvfb; {reps} pairs a figure")
print(f"load average (1, 5, 15 min): {load_before} before, {loadavg()} after")
oks = []

def row(what, g, b, budget=None, unit=""):
    """A figure from pairs: medians of each side, the median of the pairs' ratios, spread."""
    gs, bs = (g if isinstance(g, list) else [g]), (b if isinstance(b, list) else [b])
    if len(bs) == 1 and len(gs) > 1:
        bs = bs * len(gs)
    ratios = sorted(x / y if y else float("inf") for x, y in zip(gs, bs))
    ratio = med(ratios)
    ok = budget is None or ratio <= budget
    oks.append(ok)
    spread = f"{ratios[0]:.2f}..{ratios[-1]:.2f}" if len(ratios) > 1 else ""
    btxt = f"<= {budget:.2f}" if budget is not None else ""
    print(f"{what:44}{med(gs):10.2f}{med(bs):10.2f}{ratio:8.2f} {spread:>11}  {btxt}"
          f"{'' if ok else '  OVER'}")

print(f"{'':44}{'wordpets':>10}{'bare_sdl':>10}{'ratio':>8} {'spread':>11}  budget")
row("first content, ms", [f for f, _ in launches_g], first_b, 1.5)
row("main menu shown, ms", [m for _, m in launches_g], first_b, 4.0)
row(f"idle main menu CPU, % ({IDLE_SECONDS} s)", [x["cpu"] for x in idle_g],
    [x["cpu"] for x in idle_b], 0.25)
row("still: games menu CPU, %", [x["cpu"] for x in games_g], [x["cpu"] for x in games_b], 0.05)
row("still: sticker book CPU, %", [x["cpu"] for x in book_g], [x["cpu"] for x in book_b], 0.05)
for size, s, b in (("1280x720", s720, b720), ("2560x1440", s1440, b1440)):
    worst = max(s["changes"], key=lambda c: c[1]) if s["changes"] else ("none", 0.0)
    row(f"worst scene change frame, ms, {size}", worst[1], b["median"], 10.0)
    print(f"{'':44}(into {worst[0]}; {len(s['changes'])} changes; * = the scene's worst frame)")
if s720["pop"]:
    row("pop balloon frame p99, ms", float(s720["pop"].group(3)), b720["p99"], 1.5)
else:
    print("pop balloon: no frame figures for its scene")
    oks.append(False)
row("session peak memory, MiB, 1280x720", s720["peak"], b720["peak"], 2.5)
row("session peak memory, MiB, 2560x1440", s1440["peak"], b1440["peak"], 3.0)
first_pass = s720["menu_after"][0]
for n, rss in enumerate(s720["menu_after"][1:], start=2):
    row(f"main menu settled after pass {n} / pass 1, MiB", rss, first_pass, 1.05)
row("shared libraries mapped (main menu)", idle_g[0]["libs"], idle_b[0]["libs"])
print()
print(f"session at 1280x720 (peak{'' if s720['can_reset'] else ' since launch'} and settled, MiB):")
for label, hwm, rss in s720["screens"]:
    print(f"  {label:28}{hwm:8.1f}{rss:8.1f}")
print("scene changes at 1280x720 and 2560x1440, worst frame ms:")
print("  " + ", ".join(f"{n} {w:.1f}" for n, w in s720["changes"]))
print("  " + ", ".join(f"{n} {w:.1f}" for n, w in s1440["changes"]))
ok_headless = headless_peak <= 40
oks.append(ok_headless)
print(f"headless session peak: {headless_peak:.1f} MiB (budget <= 40){'' if ok_headless else '  OVER'}")
print("within budget" if all(oks) else "OVER BUDGET")
sys.exit(0 if all(oks) else 1)
PY
