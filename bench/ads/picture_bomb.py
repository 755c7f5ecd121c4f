"""Downloaded pictures of hostile sizes, in the window host, the game beside its baseline.

    python3 bench/ads/picture_bomb.py BUILD_DIR [BASELINE_GAME] [SECONDS] [BASELINE_CONTENT]

A copy of the services' files is served by wordpets-services on a free loopback port with
every cross-promotion picture and every house-advert picture replaced, and the house video
made of 8 frames of them. Two cases:
  bomb     every picture 4096 x 4096 (a 65 KB PNG of one colour: 64 MiB decoded)
  screens  every picture 1920 x 1080, the largest a picture may be
Each program starts on a fresh data folder with the services up and runs SECONDS (default
20) on its main menu, where both load (the baseline on BASELINE_CONTENT when its scenes
differ from the build's); then it starts again on the same folder with the
services gone (the offline start, from what it kept). The game runs in an Xvfb of its own
on SDL's software renderer at 1280x720; figures: the worst frame and the 99th percentile
of the main menu (--frame-stats; frames that build a scene are counted apart, as loading),
the frames over 50 ms after the menu's first frame (logged one by one; the first frame
builds what the menu shows, downloads or not; a baseline without that line shows none), the
worst frame overall, and the peak resident memory (/usr/bin/time -v). The programs take
turns case by case.
"""
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import zlib


def png(w, h, rgba=(240, 120, 40, 255)):
    """A PNG of one colour, compressed as hard as zlib can."""
    row = b"\0" + bytes(rgba) * w
    raw = zlib.compress(row * h, 9)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", raw) + chunk(b"IEND", b""))


def services_root(content, picture, work):
    """The services' files with every picture replaced and an 8-frame video."""
    root = os.path.join(work, "services")
    shutil.copytree(os.path.join(content, "services"), root)
    for folder in ("crosspromo/pictures", "ads/pictures"):
        for name in os.listdir(os.path.join(root, folder)):
            if name.endswith(".png"):
                with open(os.path.join(root, folder, name), "wb") as f:
                    f.write(picture)
    frames = sorted(n for n in os.listdir(os.path.join(root, "ads/pictures")) if n.endswith(".png"))
    video = os.path.join(root, "ads/second/video.json")
    with open(video) as f:
        text = f.read()
    listed = ", ".join(f'"ads/pictures/{frames[i % len(frames)]}"' for i in range(8))
    text = re.sub(r'"frames":\s*\[[^\]]*\]', f'"frames": [{listed}]', text)
    with open(video, "w") as f:
        f.write(text)
    return root


def start_services(binary, root):
    p = subprocess.Popen([binary, "--root", root, "--port", "0", "--quiet"],
                         stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True)
    line = p.stdout.readline()
    port = re.search(r"127\.0\.0\.1:(\d+)", line)
    if not port:
        p.kill()
        sys.exit(f"picture_bomb: the services server said {line!r}")
    return p, f"http://127.0.0.1:{port.group(1)}/"


def free_display():
    for n in range(140, 240):
        if not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    sys.exit("picture_bomb: no free X display")


def first_run(game, content):
    """A data folder that has been through the first run (the pet choice), offline."""
    data = tempfile.mkdtemp(prefix="wordpets-bomb-data-")
    subprocess.run([game, "--headless", "--control", "--content", content, "--data-dir", data,
                    "--services", "http://127.0.0.1:9/"], input="advance 0.5\nquit\n",
                   text=True, capture_output=True, check=True)
    return data


def run_game(game, content, data, services, seconds, display):
    env = dict(os.environ, DISPLAY=f":{display}", SDL_AUDIODRIVER="dummy",
               SDL_FRAMEBUFFER_ACCELERATION="0")
    args = ["/usr/bin/time", "-v", game, "--frame-stats", "--renderer", "software",
            "--size", "1280x720", "--content", content, "--data-dir", data,
            "--services", services]
    p = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                         text=True)
    time.sleep(seconds)
    # The game itself, not the time command: it ends as at a normal quit and prints figures.
    for pid in subprocess.run(["pgrep", "-P", str(p.pid)], capture_output=True,
                              text=True).stdout.split():
        os.kill(int(pid), signal.SIGTERM)
    _, err = p.communicate(timeout=60)
    return err


def figures(err):
    def stats(suffix):
        m = re.search(r"frame-stats: count=(\d+) median_ms=([\d.]+) p99_ms=([\d.]+) "
                      r"max_ms=([\d.]+)" + suffix, err)
        return (float(m.group(3)), float(m.group(4))) if m else (float("nan"),) * 2

    menu_p99, menu_max = stats(r" scene=MainMenu")
    _, overall = stats(r" renderer=(\S+)")
    renderer = re.search(r"frame-stats: count=.* renderer=(\S+)", err)
    peak = re.search(r"Maximum resident set size \(kbytes\): (\d+)", err)
    refused = len(re.findall(r"refused|pixels|more than 32 MiB", err))
    # Frames over 50 ms on the main menu after its first one (which builds what the menu
    # shows, downloads or not).
    later = [float(ms) for ms, n in
             re.findall(r"frame-stats: long frame ([\d.]+) ms, frame (\d+) of scene=MainMenu", err)
             if int(n) > 1]
    if os.environ.get("BOMB_LOG"):
        sys.stderr.write(err)
    return {"later_long": len(later), "later_worst_ms": max(later, default=0.0),
            "menu_p99_ms": menu_p99, "menu_max_ms": menu_max, "max_ms": overall,
            "peak_MiB": round(int(peak.group(1)) / 1024, 1) if peak else float("nan"),
            "renderer": renderer.group(1) if renderer else "?", "refusals": refused}


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    baseline = sys.argv[2] if len(sys.argv) > 2 and sys.argv[2] else ""
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 20
    content = os.path.join(build, "content")
    server = os.path.join(build, "wordpets-services")
    programs = [("game", os.path.join(build, "wordpets"), content)]
    if baseline:
        programs.append(("baseline", baseline, sys.argv[4] if len(sys.argv) > 4 else content))
    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1920x1080x24", "-nolisten",
                             "tcp"], stderr=subprocess.DEVNULL)
    time.sleep(1)
    cases = [("bomb", png(4096, 4096)), ("screens", png(1920, 1080))]
    try:
        with tempfile.TemporaryDirectory(prefix="wordpets-bomb-") as work:
            for case, picture in cases:
                print(f"{case}: every picture {len(picture) // 1024} KB")
                root = services_root(content, picture, os.path.join(work, case))
                for label, game, own_content in programs:
                    data = first_run(game, own_content)
                    services, url = start_services(server, root)
                    try:
                        online = figures(run_game(game, own_content, data, url, seconds, display))
                    finally:
                        services.terminate()
                        services.wait()
                    # Nobody answers there now: the offline start.
                    offline = figures(run_game(game, own_content, data, url, seconds / 2, display))
                    for when, f in (("online", online), ("offline start", offline)):
                        # A program that does not log its long frames one by one says nothing
                        # of them: "?" rather than a 0 it did not measure.
                        if label == "baseline" and f["later_long"] == 0:
                            f["later_long"] = "?"

                        print(f"  {label:8} {when:13}: menu worst frame {f['menu_max_ms']:8.1f} ms,"
                              f" p99 {f['menu_p99_ms']:6.1f} ms; after the menu's first frame"
                              f" {f['later_long']} over 50 ms (worst {f['later_worst_ms']:.1f});"
                              f" worst overall {f['max_ms']:8.1f} ms; peak {f['peak_MiB']:7.1f} MiB"
                              f" ({f['renderer']}, {f['refusals']} refusal lines)")
    finally:
        xvfb.terminate()


if __name__ == "__main__":
    main()
