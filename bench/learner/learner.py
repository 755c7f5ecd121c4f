"""The simulated child of bench/learner/learner_run.sh, playing pop balloon headless."""
import concurrent.futures
import json
import math
import os
import random
import shutil
import subprocess
import sys

import headless_player
from headless_player import Control, fresh_data

KNOWN = 0.8            # a word is known from this probability on
FIRST_HALF_LIFE = 15   # questions, before the word is first met
GAIN_RIGHT = 0.5       # share of what is left to learn that a right answer teaches
GAIN_SHOWN = 0.3       # ... and seeing the right balloon after a miss
LONGER_RIGHT = 2.0     # the half-life grows so much with a right answer
LONGER_SHOWN = 1.5     # ... and with a miss and the right balloon after it
PAD_DIGITS = "1984"   # a grown-up's year of birth for the parent gate
TICKS_PER_SEED = 10_000_000 * 3600 * 24  # one day of the local clock apart


class Child:
    """What one simulated child knows of each word."""

    def __init__(self, words, rng):
        self.rng = rng
        self.words = {w: {"peak": 0.0, "half_life": FIRST_HALF_LIFE, "last": 0} for w in words}

    def knows(self, word, now):
        s = self.words[word]
        if s["peak"] <= 0:
            return 0.0
        return s["peak"] * 0.5 ** ((now - s["last"]) / s["half_life"])

    def answer(self, word, now):
        """True for a right answer at the first try; what the child learns from it."""
        s = self.words[word]
        right = self.rng.random() < self.knows(word, now)
        held = self.knows(word, now)
        s["peak"] = held + (1 - held) * (GAIN_RIGHT if right else GAIN_SHOWN)
        s["half_life"] *= LONGER_RIGHT if right else LONGER_SHOWN
        s["last"] = now
        return right

    def all_known(self, now):
        return all(self.knows(w, now) >= KNOWN for w in self.words)


def level_words(content):
    with open(os.path.join(content, "words", "popBalloon", "level1.txt")) as f:
        return [w.strip() for w in f if w.strip() and not w.startswith("#")]


def balloons_up(c):
    b = c.objects().get("Balloon4")
    return b is not None and abs(b["y"] - 2.84) < 1e-3


def tap_balloon(c, objs, i):
    b = objs[f"Balloon{i}"]
    c.send(f"tap {b['x']:.4f} {b['y'] + 0.23:.4f}")


def spoken(events):
    return [e["clip"][len("audio/dolch/"):] for e in events
            if e.get("kind") == "audio" and e.get("source") == "QuestionAudio"
            and e.get("clip", "").startswith("audio/dolch/")]


def practice_off(game, content, data, clock):
    """The grown-ups' area: the parent gate, the Play tab, the practice switch off."""
    p = subprocess.run(
        [game, "--headless", "--control", "--content", content, "--data-dir", data,
         "--scene", "MainMenu", "--clock", clock],
        input="\n".join(["advance 2", "click GrownUpsBtn", "advance 0.2"]
                        + [f"click PadKey{d}" for d in PAD_DIGITS]
                        + ["click PadKeyOK", "advance 2", "click AdvertsTab", "advance 0.5",
                           "click PracticeToggle", "advance 0.5", "quit"]) + "\n",
        text=True, capture_output=True)
    answers = [json.loads(line) for line in p.stdout.splitlines() if line.strip()]
    if p.returncode != 0 or not all(a.get("ok") for a in answers):
        raise RuntimeError(f"the grown-ups' switch could not be reached: {answers}")
    with open(os.path.join(data, "preferences.json")) as f:
        if json.load(f)["values"].get("practice") != 0:
            raise RuntimeError("the practice switch did not go off")


def play(game, content, words, seed, practice, limit):
    data = fresh_data(game, content, f"learner-{seed}-{'on' if practice else 'off'}")
    clock = str(638500000000000000 + seed * TICKS_PER_SEED)
    if not practice:
        practice_off(game, content, data, clock)
    child = Child(words, random.Random(seed))
    c = ClockedControl(game, content, data, clock)
    c.advance(2.0)
    c.send("click PlayBtn")
    c.advance(2.0)
    c.send("click GameBtn1")
    asked = 0
    firsts = 0
    repeats = 0
    last = None
    try:
        while asked < limit:
            word = None
            waited = 0.0
            while waited < 30.0:
                c.advance(0.25)
                waited += 0.25
                said = spoken(c.trace())
                if said:
                    word = said[0]
                if word and balloons_up(c):
                    break
            if not word:
                raise RuntimeError(f"question {asked + 1}: no word was asked")
            if word not in child.words:
                raise RuntimeError(f"question {asked + 1}: \"{word}\" is not a level 1 word")
            asked += 1
            repeats += word == last
            last = word
            objs = c.objects()
            right = next(i for i in range(5)
                         if objs.get(f"BalloonText{i}", {}).get("text") == word)
            if child.answer(word, asked):
                firsts += 1
            else:
                tap_balloon(c, objs, (right + 1 + child.rng.randrange(4)) % 5)
                c.advance(0.5)
                c.trace()  # the miss's own words
            tap_balloon(c, objs, right)
            c.advance(0.5)
            c.trace()
            if child.all_known(asked):
                break
    finally:
        c.finish()
        shutil.rmtree(data, ignore_errors=True)
    return {"seed": seed, "practice": "on" if practice else "off", "questions": asked,
            "all_known": child.all_known(asked), "first_try_right": firsts,
            "same_word_twice": repeats}


class ClockedControl(Control):
    """The control host on a clock of its own (one per seed)."""

    def __init__(self, game, content, data, clock):
        saved = headless_player.CLOCK
        headless_player.CLOCK = clock
        try:
            super().__init__(game, content, data, "640x480", name="learner")
        finally:
            headless_player.CLOCK = saved


def main():
    game, content, seeds, limit, jobs = sys.argv[1:6]
    seeds, limit, jobs = int(seeds), int(limit), int(jobs)
    words = level_words(content)
    runs = [(seed, practice) for seed in range(1, seeds + 1) for practice in (True, False)]
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(play, game, content, words, s, p, limit) for s, p in runs]
        for f in futures:
            r = f.result()
            print(json.dumps(r), flush=True)
            results.append(r)
    on = [r["questions"] for r in results if r["practice"] == "on"]
    off = [r["questions"] for r in results if r["practice"] == "off"]
    mean_on, mean_off = sum(on) / len(on), sum(off) / len(off)
    fewer = 1 - mean_on / mean_off
    summary = {"words": len(words), "seeds": seeds, "mean_on": round(mean_on, 1),
               "mean_off": round(mean_off, 1), "median_on": sorted(on)[len(on) // 2],
               "median_off": sorted(off)[len(off) // 2],
               "seeds_fewer_with_practice": sum(1 for a, b in zip(on, off) if a < b),
               "unfinished": sum(1 for r in results if not r["all_known"]),
               "fewer_questions": f"{fewer:.1%}"}
    print(json.dumps(summary))
    sys.exit(0 if fewer >= 0.30 else 1)


if __name__ == "__main__":
    main()
