"""What the bench players share: the game in its headless control host, driven one command
at a time, with its frame figures (--frame-stats) and peak memory (/usr/bin/time -v).

    from headless_player import Control, fresh_data, figures

The bench scripts run from the repository's root with bench/games on PYTHONPATH.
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

    def __init__(self, game, content, data, size, shots=""):
        self.shots = shots
        self.p = subprocess.Popen(
            ["/usr/bin/time", "-v", game, "--headless", "--control", "--frame-stats",
             "--size", size, "--clock", CLOCK, "--content", content, "--data-dir", data],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        answer = json.loads(self.p.stdout.readline())
        if not answer.get("ok"):
            raise RuntimeError(f"{line}: {answer}")
        return answer

    def advance(self, s):
        return self.send(f"advance {s}")["t"]

    def trace(self):
        """The events since the last call."""
        return self.send("trace")["events"]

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
