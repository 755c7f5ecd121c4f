"""What the bench players share: the game in its headless control host, driven one command
at a time, with its frame figures (--frame-stats) and peak memory (/usr/bin/time -v).

    from headless_player import Control, fresh_data, figures

The bench scripts run from the repository's root with bench/games on PYTHONPATH.

With WORDPETS_BENCH_SERVICES set to a services address, the game runs with its outside
services there, and every advert that shows is closed the way a grown-up would (the close
button once it is there; a video ends by itself) inside `advance`, so a player never sees it.
Each run's adverts are appended as one JSON line to the file WORDPETS_BENCH_ADVERTS names:
the virtual seconds played, the activity points counted ("QUESTIONOVER") and, for each advert,
when it opened and how many points had been counted by then (bench/games/advert_rate.sh).
"""
import json
import os
import re
import subprocess
import sys
import tempfile

# The local clock at a fixed moment, so runs repeat exactly.
CLOCK = "638500000000000000"
WORD = "audio/dolch/"
SERVICES = os.environ.get("WORDPETS_BENCH_SERVICES", "")
ADVERTS = os.environ.get("WORDPETS_BENCH_ADVERTS", "")
# The log lines of the two networks when an advert opens.
ADVERT_SHOWN = ("Showing AdmobInterstitual", "adShown for ")


def fresh_data(game, content, name):
    """A data folder that has been through the first run (the pet choice)."""
    data = tempfile.mkdtemp(prefix=f"wordpets-{name}-")
    p = subprocess.run([game, "--headless", "--control", "--content", content,
                        "--data-dir", data], input="advance 0.5\nquit\n", text=True,
                       capture_output=True)
    if p.returncode != 0:
        sys.exit(f"{name}_run: the first run failed:\n" + p.stderr)
    return data


def figures(stderr, name, label):
    """The last frame-stats line and the peak memory of a run's standard error."""
    stats = re.findall(r"frame-stats: count=(\d+) median_ms=([\d.]+) p99_ms=([\d.]+) "
                       r"max_ms=([\d.]+)", stderr)
    peak = re.search(r"Maximum resident set size \(kbytes\): (\d+)", stderr)
    if not stats or not peak:
        sys.exit(f"{name}_run: no figures from the {label} run:\n{stderr[-3000:]}")
    count, median, p99, worst = stats[-1]
    return {"frames": int(count), "median_ms": float(median), "p99_ms": float(p99),
            "max_ms": float(worst), "peak_MiB": round(int(peak.group(1)) / 1024, 1)}


def is_spoken_word(e):
    """A word of the lists asked by the question's voice."""
    return (e["kind"] == "audio" and e.get("source") == "QuestionAudio"
            and e["clip"].startswith(WORD))


class Control:
    """The game in its headless control host at `size`, on the fixed clock."""

    def __init__(self, game, content, data, size="1280x720", shots="", name="game"):
        self.shots = shots
        self.name = name
        services = ["--services", SERVICES] if SERVICES else []
        self.p = subprocess.Popen(
            ["/usr/bin/time", "-v", game, "--headless", "--control", "--frame-stats",
             "--size", size, "--clock", CLOCK, "--content", content, "--data-dir", data]
            + services,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.t = 0.0
        self.held = []  # events the advert watcher read, kept for the player's next trace()
        self.points = 0
        self.adverts = []
        self.advert_open = False

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        answer = json.loads(self.p.stdout.readline())
        if not answer.get("ok"):
            raise RuntimeError(f"{line}: {answer}")
        return answer

    def advance(self, s):
        self.t = self.send(f"advance {s}")["t"]
        if SERVICES:
            self.held += self.fresh_events()
            if self.advert_open:
                self.close_advert()
        return self.t

    def trace(self):
        """The events since the last call."""
        events = self.held + self.fresh_events()
        self.held = []
        return events

    def fresh_events(self):
        """The game's new events, with the activity points counted and an advert noted."""
        events = self.send("trace")["events"]
        for e in events:
            if e["kind"] == "message" and e.get("type") == "QUESTIONOVER":
                self.points += 1
            if SERVICES and e["kind"] == "log" and e["text"].startswith(ADVERT_SHOWN):
                self.adverts.append({"t": round(self.t, 1), "points": self.points})
                self.advert_open = True
        return events

    def close_advert(self):
        for _ in range(700):  # a video ends by itself within a minute
            objs = self.objects()
            if "AdvertPanel" not in objs:
                break
            close = objs.get("AdCloseBtn")
            if close and close["active"] and close["drawn"]:
                self.send("click AdCloseBtn")
            self.t = self.send("advance 0.1")["t"]
        else:
            raise RuntimeError("an advert that never closed")
        self.advert_open = False

    def objects(self):
        return {o["name"]: o for o in self.send("objects")["objects"]}

    def shot(self, name):
        """A screenshot into the shots folder, when there is one."""
        if self.shots:
            self.send(f"screenshot {os.path.join(self.shots, name)}")

    def finish(self):
        """Quits; returns the run's standard error (its log and figures)."""
        self.send("quit")
        _, err = self.p.communicate(timeout=60)
        if SERVICES and ADVERTS:
            with open(ADVERTS, "a") as f:
                f.write(json.dumps({"game": self.name, "seconds": round(self.t, 1),
                                    "points": self.points, "adverts": self.adverts}) + "\n")
        return err

    def until(self, done, limit=15.0, step=0.1):
        """Advances in steps until done() holds (or limit seconds went by); returns done()."""
        waited = 0.0
        while waited < limit:
            if done():
                return True
            self.advance(step)
            waited += step
        return done()

    def next_event(self, want, limit=15.0, step=0.1, missing="nothing came"):
        """Advances until an event passes `want`; returns it."""
        waited = 0.0
        while waited <= limit:
            for e in self.trace():
                if want(e):
                    return e
            self.advance(step)
            waited += step
        raise RuntimeError(missing)
