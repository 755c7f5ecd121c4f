#!/usr/bin/env bash
# Start-up and speed figures of the whole program, side by side in one run:
#   - time from launch to the first presented frame, and peak memory, of `wordpets` and of
#     bare_sdl (the same window, mixer and font, one present); budget: at most 1.5x bare_sdl;
#   - how many times faster than real time the headless host runs an idle scene; budget:
#     at least 100x.
# The game starts as a child would start it: the built content, its start scene, a data
# folder past the first run. Both programs run on the same renderer (RENDERER, default
# software), and the renderers that ran are printed. Without a display it starts its own Xvfb.
#
#   bench/host/first_frame.sh [BUILD_DIR] [RUNS] [RENDERER]
# BUILD_DIR defaults to build/release. WORDPETS_BENCH_CONTENT and WORDPETS_BENCH_SCENE pick
# another content tree and scene (the test fixtures' PlatformTest, say).
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build/release}"
RUNS="${2:-5}"
RENDERER="${3:-software}"
GAME="$BUILD/wordpets"
BARE="$BUILD/bench/host/bare_sdl"
CONTENT="${WORDPETS_BENCH_CONTENT:-$BUILD/content}"
SCENE="${WORDPETS_BENCH_SCENE:-Start}"
for f in "$GAME" "$BARE"; do
  [ -x "$f" ] || { echo "first_frame: $f is not built (cmake --build $BUILD)" >&2; exit 2; }
done
FONT="$(fc-match -f '%{file}' 'Andika')"

XVFB_PID=""
cleanup() { if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "first_frame: needs a display or Xvfb" >&2; exit 2; }
  exec 9< <(Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp 2>/dev/null & echo "pid $!")
  read -r _ XVFB_PID <&9
  read -r DISPNUM <&9
  export DISPLAY=":$DISPNUM"
fi
[ "$RENDERER" = software ] && export SDL_FRAMEBUFFER_ACCELERATION=0

python3 - "$GAME" "$BARE" "$FONT" "$CONTENT" "$SCENE" "$RUNS" "$RENDERER" <<'PY'
import os, re, signal, statistics, subprocess, sys, tempfile, time

game, bare, font, content, scene, runs, renderer = sys.argv[1:8]
runs = int(runs)
data = tempfile.mkdtemp(prefix="wordpets-bench-")
# Past the first run, so the start scene goes on to the main menu as on every later launch.
subprocess.run([game, "--headless", "--control", "--content", content, "--data-dir", data],
               input="advance 0.5\nquit\n", text=True, capture_output=True)
first_re = re.compile(rb"frame-stats: first frame.*unix_us=(\d+)(?:.*renderer=(\w+))?")
ran = {}

def launch(argv, stop_after_first):
    """Starts argv, returns (ms to first frame, peak RSS in MiB)."""
    t0 = time.time_ns() // 1000
    p = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE)
    first = None
    for line in p.stderr:
        m = first_re.search(line)
        if m:
            first = (int(m.group(1)) - t0) / 1000.0
            ran[os.path.basename(argv[0])] = (m.group(2) or b"?").decode()
            break
    if stop_after_first and p.poll() is None:
        p.send_signal(signal.SIGTERM)  # SDL turns it into a quit event: a normal exit
    p.stderr.read()
    _, status, usage = os.wait4(p.pid, 0)
    p.returncode = status
    if first is None:
        sys.exit(f"first_frame: {argv[0]} never presented a frame (status {status})")
    return first, usage.ru_maxrss / 1024.0

game_argv = [game, "--frame-stats", "--renderer", renderer, "--content", content, "--scene",
             scene, "--data-dir", data]
bare_argv = [bare, font, "--renderer", renderer]
g_t, g_m, b_t, b_m = [], [], [], []
launch(bare_argv, False)  # warm the file cache for both
launch(game_argv, True)
for _ in range(runs):
    t, m = launch(bare_argv, False); b_t.append(t); b_m.append(m)
    t, m = launch(game_argv, True); g_t.append(t); g_m.append(m)

# Headless speed: an idle scene, one minute of game time through the control protocol.
p = subprocess.Popen([game, "--headless", "--control", "--content", content, "--scene", scene,
                      "--data-dir", data], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
def ask(cmd):
    p.stdin.write(cmd + "\n"); p.stdin.flush()
    return p.stdout.readline()
ask("advance 1")
game_seconds = 60
t = time.perf_counter(); ask(f"advance {game_seconds}"); wall = time.perf_counter() - t
ask("quit"); p.wait()
speed = game_seconds / wall

med = statistics.median
ratio = med(g_t) / med(b_t)
print("renderers: " + ", ".join(f"{k} {v}" for k, v in sorted(ran.items())) +
      f"; scene {scene} of {content}")
print(f"{'':22}{'wordpets':>12}{'bare_sdl':>12}{'ratio':>8}")
print(f"{'first frame, ms':22}{med(g_t):12.1f}{med(b_t):12.1f}{ratio:8.2f}   (median of {runs}; budget <= 1.50)")
print(f"{'peak memory, MiB':22}{max(g_m):12.1f}{max(b_m):12.1f}{max(g_m) / max(b_m):8.2f}")
print(f"headless idle scene: {speed:.0f}x real time ({game_seconds} s of game in {wall * 1000:.0f} ms; budget >= 100x)")
import shutil; shutil.rmtree(data, ignore_errors=True)
ok = ratio <= 1.5 and speed >= 100
print("within budget" if ok else "OVER BUDGET")
sys.exit(0 if ok else 1)
PY
