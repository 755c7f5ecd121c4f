#!/usr/bin/env bash
# The game beside the bare SDL program (bench/host/bare_sdl.cpp: the same window, mixer and
# font), in one run, repetitions alternated, both on the same renderer, with ratios:
#   - time to first content: launch to the first presented frame (the start scene's title;
#     the bare program's line of text), and launch to the main menu's first frame;
#   - idle CPU on the main menu over 30 s, against the bare program drawing 60 sprites at
#     60 frames a second;
#   - CPU per frame in pop balloon (median, 99th percentile) against that same bare frame; the
#     frames spent building the next scene on the way out are the loading's (shown apart);
#   - memory: peak and settled resident memory on the main menu and on every screen and
#     game of one session that visits them all (the peak is reset as each screen begins);
#     the whole session's peak; the headless control host's peak through the same visits.
# Budgets (software renderer, 1280x720): first content <= 1.5x the bare program; the whole
# session's peak <= 80 MiB; idle menu CPU <= 1.0x the bare loop; pop balloon frame p99 <=
# 1.5x the bare frame; headless peak <= 40 MiB.
#
# Window runs go to an Xvfb of their own (never SDL's offscreen driver, which grows every
# frame); the headless host uses SDL's dummy driver as always.
#
#   bench/host/side_by_side.sh [BUILD_DIR] [REPS] [RENDERER]
# BUILD_DIR defaults to build/release, REPS to 3, RENDERER to software (any SDL render
# driver; both programs get it).
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build/release}"
REPS="${2:-3}"
RENDERER="${3:-software}"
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

python3 - "$GAME" "$BARE" "$FONT" "$CONTENT" "$REPS" "$RENDERER" <<'PY'
import os, re, shutil, signal, statistics, subprocess, sys, tempfile, threading, time

game, bare, font, content, reps, renderer = sys.argv[1:7]
reps = int(reps)
W, H = 1280, 720
IDLE_SECONDS = 30
SCREEN_SECONDS = 3.0
GAME_SECONDS = 12.0
TICK = os.sysconf("SC_CLK_TCK")

def fresh_data():
    """A data folder that has been through the first run (the pet choice)."""
    data = tempfile.mkdtemp(prefix="wordpets-side-")
    subprocess.run([game, "--headless", "--control", "--content", content, "--data-dir", data],
                   input="advance 0.5\nquit\n", text=True, capture_output=True, check=True)
    return data

xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1920x1080x24",
                         "-nolisten", "tcp"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                        text=True)
env = dict(os.environ, DISPLAY=":" + xvfb.stdout.readline().strip())
if renderer == "software":
    env["SDL_FRAMEBUFFER_ACCELERATION"] = "0"

def proc_cpu(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime + stime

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

    def wait_for(self, pattern, timeout=30):
        rx = re.compile(pattern)
        end = time.time() + timeout
        with self.cv:
            while True:
                for line in self.lines:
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

def game_run(data, *extra):
    return Run([game, "--frame-stats", "--renderer", renderer, "--size", f"{W}x{H}",
                "--content", content, "--data-dir", data, *extra])

def bare_run(*extra):
    return Run([bare, font, f"{W}x{H}", "--renderer", renderer, *extra])

def frame_line(run, scene=None):
    rx = (r"frame-stats: count=(\d+) median_ms=([\d.]+) p99_ms=([\d.]+) max_ms=([\d.]+)" +
          (rf" scene={scene}$" if scene else r" renderer="))
    found = [m for m in (re.search(rx, l) for l in run.lines) if m]
    if not found:
        raise RuntimeError("no frame figures" + (f" for {scene}" if scene else ""))
    m = found[0]
    return {"count": int(m.group(1)), "median": float(m.group(2)), "p99": float(m.group(3))}

def renderer_of(run):
    m = run.wait_for(r"renderer=(\w+)")
    return m.group(1)

data = fresh_data()
try:
    # 1. Time to first content, alternated (a first pair warms the file cache).
    first_g, menu_g, first_b, names = [], [], [], set()
    for rep in range(reps + 1):
        b = bare_run()
        tb = b.ms_after_launch(r"frame-stats: first frame")
        names.add(("bare_sdl", renderer_of(b)))
        b.stop()
        g = game_run(data)
        tg = g.ms_after_launch(r"frame-stats: first frame")
        tm = g.ms_after_launch(r"frame-stats: scene MainMenu first frame")
        names.add(("wordpets", renderer_of(g)))
        g.stop()
        if rep:
            first_b.append(tb); first_g.append(tg); menu_g.append(tm)

    # 2. Idle main menu: 30 s of CPU, after the menu has settled; memory settled and peak.
    idle_g, idle_b, menu_mem, bare_mem = [], [], [], []
    bare_frames = []
    for rep in range(max(1, reps // 2)):
        g = game_run(data)
        g.wait_for(r"frame-stats: scene MainMenu first frame")
        time.sleep(SCREEN_SECONDS)
        c0 = proc_cpu(g.p.pid); time.sleep(IDLE_SECONDS); c1 = proc_cpu(g.p.pid)
        idle_g.append((c1 - c0) / IDLE_SECONDS * 100)
        menu_mem.append(proc_mem(g.p.pid))
        g.stop()
        b = bare_run("--loop", str(IDLE_SECONDS + SCREEN_SECONDS + 2))
        b.wait_for(r"frame-stats: first frame")
        time.sleep(SCREEN_SECONDS)
        c0 = proc_cpu(b.p.pid); time.sleep(IDLE_SECONDS); c1 = proc_cpu(b.p.pid)
        idle_b.append((c1 - c0) / IDLE_SECONDS * 100)
        bare_mem.append(proc_mem(b.p.pid))
        b.wait_for(r"frame-stats: count=")
        b.stop()
        bare_frames.append(frame_line(b))

    # 3. One session through every screen and game, in the window, clicking as a child would.
    g = game_run(data)
    g.wait_for(r"frame-stats: scene MainMenu first frame")
    win = None
    for _ in range(100):
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(g.p.pid)],
                             env=env, capture_output=True, text=True).stdout.split()
        if ids:
            win = ids[-1]
            break
        time.sleep(0.1)
    if win is None:
        raise RuntimeError("no game window")
    subprocess.run(["xdotool", "windowmove", win, "0", "0"], env=env, check=True)
    ppu = H / 7.68

    def click(x, y):
        subprocess.run(["xdotool", "mousemove", "--window", win,
                        str(round(W / 2 + (x - 5.12) * ppu)), str(round(H / 2 - (y - 3.84) * ppu)),
                        "click", "1"], env=env, check=True)

    screens = []
    can_reset = reset_peak(g.p.pid)

    def screen(label, seconds=SCREEN_SECONDS):
        time.sleep(seconds)
        rss, hwm = proc_mem(g.p.pid)
        screens.append((label, hwm, rss))
        reset_peak(g.p.pid)

    HOME = (1.0, 6.85)
    screen("main menu")
    click(9.05, 0.95); screen("settings"); click(*HOME); screen("main menu again")
    click(9.05, 2.6); screen("sticker book"); click(*HOME); screen("main menu again")
    click(5.12, 2.05); screen("game menu")
    games = [(1, 1.92, 4.65), (2, 5.12, 4.65), (3, 8.32, 4.65), (4, 1.92, 1.85), (5, 5.12, 1.85),
             (6, 8.32, 1.85)]
    for n, x, y in games:
        click(x, y)
        screen(f"game {n}", GAME_SECONDS)
        click(*HOME)
        screen("game menu again")
    click(*HOME); screen("main menu at the end")
    session_lines = list(g.lines)
    g.stop()
    scene_frames = [m for m in (re.search(r"frame-stats: count=(\d+) median_ms=([\d.]+) "
                                          r"p99_ms=([\d.]+) max_ms=([\d.]+) scene=GameScene$", l)
                                for l in g.lines) if m]
    pop = scene_frames[0] if scene_frames else None  # game 1 is pop balloon
    loads = [m for m in (re.search(r"frame-stats: count=(\d+) median_ms=([\d.]+) "
                                   r"p99_ms=([\d.]+) max_ms=([\d.]+) scene=loading$", l)
                         for l in g.lines) if m]

    # 4. The headless control host through the same visits.
    script = ["advance 2", "click SettingsBtn", "advance 3", "click homeBtn", "advance 3",
              "click StickerBtn", "advance 3", "click homeBtn", "advance 3", "click PlayBtn",
              "advance 3"]
    for n, _, _ in games:
        script += [f"click GameBtn{n}", f"advance {GAME_SECONDS}", "click homeBtn", "advance 3"]
    script += ["click homeBtn", "advance 3", "quit"]
    h = subprocess.run(["/usr/bin/time", "-v", game, "--headless", "--control", "--size",
                        f"{W}x{H}", "--content", content, "--data-dir", data],
                       input="\n".join(script) + "\n", text=True, capture_output=True)
    headless_peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)",
                                  h.stderr).group(1)) / 1024
finally:
    xvfb.terminate()
    shutil.rmtree(data, ignore_errors=True)

med = statistics.median
print(f"renderers: " + ", ".join(f"{n} {r}" for n, r in sorted(names)) + f"; {W}x{H} on Xvfb")
rows = []
def row(what, g, b, budget=None, unit=""):
    ratio = g / b if b else float("inf")
    ok = budget is None or ratio <= budget
    rows.append(ok)
    btxt = f"<= {budget:.2f}" if budget is not None else ""
    print(f"{what:34}{g:10.1f}{b:10.1f}{ratio:8.2f}  {btxt}{'' if ok else '  OVER'}")

print(f"{'':34}{'wordpets':>10}{'bare_sdl':>10}{'ratio':>8}  budget")
row(f"first content, ms (median of {reps})", med(first_g), med(first_b), 1.5)
row("main menu shown, ms", med(menu_g), med(first_b))
row(f"idle main menu CPU, % ({IDLE_SECONDS} s)", med(idle_g), med(idle_b), 1.0)
bf = bare_frames[0]
if pop:
    row("pop balloon frame median, ms", float(pop.group(2)), bf["median"])
    row("pop balloon frame p99, ms", float(pop.group(3)), bf["p99"], 1.5)
else:
    print("pop balloon: no frame figures for its scene")
    rows.append(False)
if loads:
    row("scene loading frame p99, ms", float(loads[0].group(3)), bf["p99"])
rss, hwm = menu_mem[0]
brss, bhwm = bare_mem[0]
row("main menu settled memory, MiB", rss, brss)
row("main menu peak memory, MiB", hwm, bhwm)
print()
print(f"session through every screen (peak{'' if can_reset else ' since launch'} and settled, MiB):")
for label, hwm, rss in screens:
    print(f"  {label:28}{hwm:8.1f}{rss:8.1f}")
whole = max(h for _, h, _ in screens)
ok_whole = whole <= 80
ok_headless = headless_peak <= 40
rows += [ok_whole, ok_headless]
print(f"whole session peak: {whole:.1f} MiB (budget <= 80){'' if ok_whole else '  OVER'}")
print(f"headless session peak: {headless_peak:.1f} MiB (budget <= 40){'' if ok_headless else '  OVER'}")
print("within budget" if all(rows) else "OVER BUDGET")
sys.exit(0 if all(rows) else 1)
PY
