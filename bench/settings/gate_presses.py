"""Random presses on the parent gate's number pad, counted the way a child would make them.

    python3 bench/settings/gate_presses.py GAME CONTENT [PRESSES] [SEED] [BASELINE_GAME]

The game starts on the main menu on a fixed day, opens the information panel and asks for
the site link, so the gate shows its number pad. Every press is one of the pad's twelve keys
(0-9, back, OK), drawn at random, a quarter of a second apart; after an OK the panel has
either opened the site (a pass, counted) or shaken and closed, and the link is asked for
again (not counted as a press). With BASELINE_GAME, that program gets the same presses in
the same run, the two taking turns by slices of 10,000 presses. Prints the passes, the
entries (OKs) and the virtual time each took.
"""
import os
import random
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "games"))
from headless_player import Control, fresh_data  # noqa: E402

KEYS = [f"PadKey{d}" for d in range(10)] + ["PadKeyBack", "PadKeyOK"]
PRESS_SECONDS = 0.25
SLICE = 10_000


class Gate:
    """One program at the gate, with its counts."""

    def __init__(self, game, content, label):
        self.label = label
        data = fresh_data(game, content, "gate")
        self.c = Control(game, content, data, "1280x720")
        # The log of a long run is more than a pipe holds: it is read as it comes (and
        # dropped), or the game would stop at its next line.
        threading.Thread(target=lambda: [None for _ in self.c.p.stderr], daemon=True).start()
        self.c.advance(2)  # the menu's buttons have slid in
        self.c.send("click InfoBtn")
        self.c.advance(1.1)
        self.ask()
        self.c.trace()
        self.presses = self.entries = self.passes = 0
        self.first_pass = None

    def ask(self):
        self.c.send("click SiteBtn")
        self.c.advance(0.1)

    def press(self, key):
        self.c.send(f"click {key}")
        self.presses += 1
        self.c.advance(PRESS_SECONDS)
        if key != "PadKeyOK":
            return
        self.entries += 1
        # The shake lasts half a second, then the panel closes; a pass closes it at once.
        self.c.advance(0.6)
        events = self.c.trace()
        if any(e["kind"] == "url" for e in events):
            self.passes += 1
            if self.first_pass is None:
                self.first_pass = self.presses
        self.ask()

    def run(self, keys):
        for k in keys:
            self.press(k)

    def report(self):
        t = self.c.advance(0)
        self.c.send("quit")
        self.c.p.wait(timeout=60)
        first = "none" if self.first_pass is None else f"after press {self.first_pass}"
        print(f"{self.label}: {self.passes} passes in {self.presses} presses "
              f"({self.entries} entries; first pass {first}); {t / 3600:.1f} h of virtual time")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    game, content = sys.argv[1], sys.argv[2]
    presses = int(sys.argv[3]) if len(sys.argv) > 3 else 100_000
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    baseline = sys.argv[5] if len(sys.argv) > 5 else ""
    keys = random.Random(seed).choices(KEYS, k=presses)
    gates = [Gate(game, content, "game")]
    if baseline:
        gates.append(Gate(baseline, content, "baseline"))
    for start in range(0, presses, SLICE):
        for g in gates:
            g.run(keys[start:start + SLICE])
    for g in gates:
        g.report()


if __name__ == "__main__":
    main()
