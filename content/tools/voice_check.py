#!/usr/bin/env python3
"""Listens to the built voice clips with a speech recogniser and prints how many come out right.

    voice_check.py --content build/ci/content [--src content] [--list] [--only words]

- Words (audio/dolch/WORD): the recogniser may answer only with a word of the lists; a word
  heard as one that sounds the same ("two" for "to") counts as right.
- Letters (audio/letters/X): it may answer only with one of the 26 letter names; and the
  letters that sound alike (b d e g p t v z) are heard again among only themselves.
- Prompts (every other spoken clip: praise, encouragement, questions, pet names): an open
  language model; a prompt is whole when every one of its words comes out, in order. The
  pets' names are names the language model hardly knows ("luna" comes out "lynette"
  whoever says it), so a clip that is only a pet's name may answer with a pet's name or a
  word of the lists instead.
- The cut of every spoken clip: the lead-in before the sound, how loud the sound already is
  in its first 10 ms (a clipped onset starts at full level) and still is in its last 10 ms
  (a sudden end stops at full level instead of dying away), how loud its first and last
  20 ms are (the quiet pads) and the largest jump between two samples there (a click).
- The mean length of each kind of clip.

The recogniser is PocketSphinx with its US English model (Debian: pocketsphinx,
pocketsphinx-en-us, python3-pocketsphinx); it runs under the system Python, which this
script switches to when the one it was started with lacks the module. A clip is heard the
way the recogniser's own command-line decoder hears a sound file: resampled to 16 kHz mono,
by a decoder that has heard nothing before, fed in blocks, with nothing added around it, so
its figures at the first placement (below) are the ones anyone gets from that decoder on the
same clips. The check is for people tuning the voice and is not part of the test command.

Each clip is heard at PLACEMENTS placements against the recogniser's 10 ms frames (0, 1.25,
.. 8.75 ms of silence before it): the recogniser cuts the sound into frames wherever the file
happens to start, and a word heard right at one placement may be missed at the next, although
no one could hear the difference. A figure is the mean over the placements (the clips heard
right, on average), with the count at the first placement, the decoder's own on the file, and
the clips heard right at every placement beside it.
"""
import argparse
import array
import math
import multiprocessing
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

SYSTEM_PYTHON = "/usr/bin/python3"
try:
    from pocketsphinx import pocketsphinx as ps
except ImportError:
    if os.path.exists(SYSTEM_PYTHON) and os.path.realpath(sys.executable) != os.path.realpath(
            SYSTEM_PYTHON) and not os.environ.get("WP_VOICE_CHECK_REEXEC"):
        os.environ["WP_VOICE_CHECK_REEXEC"] = "1"
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, *sys.argv])
    raise SystemExit("voice_check: PocketSphinx not found; install the Debian packages "
                     "pocketsphinx pocketsphinx-en-us python3-pocketsphinx")

import audio  # noqa: E402  (the content build's own list of clips)

MODEL = Path("/usr/share/pocketsphinx/model/en-us")
RATE = 16000
# A clip is fed to the recogniser the way its own file decoder feeds a file: in blocks of
# this many samples, each stretch its speech detector takes for speech decoded on its own.
BLOCK = 2048

# The placements against the recogniser's frames (10 ms, 160 samples at RATE): this many,
# PLACEMENT_STEP samples apart, cover one frame.
PLACEMENTS = 8
PLACEMENT_STEP = 20

# Letter names as the recogniser's phones (its dictionary spells "a" as the weak "uh" first).
LETTER_PHONES = {
    "a": "EY", "b": "B IY", "c": "S IY", "d": "D IY", "e": "IY", "f": "EH F", "g": "JH IY",
    "h": "EY CH", "i": "AY", "j": "JH EY", "k": "K EY", "l": "EH L", "m": "EH M", "n": "EH N",
    "o": "OW", "p": "P IY", "q": "K Y UW", "r": "AA R", "s": "EH S", "t": "T IY", "u": "Y UW",
    "v": "V IY", "w": "D AH B AH L Y UW", "x": "EH K S", "y": "W AY", "z": "Z IY",
}

# The pets' names (their clips are audio/questions/NAME).
PET_NAMES = ("coda", "luna", "patch", "rusty")
# Letter names a child easily mixes up.
CONFUSABLE = ("b", "d", "e", "g", "p", "t", "v", "z")
# One word, two spellings (the recogniser's dictionary says them apart by a vowel).
SPELLINGS = {"hooray": {"hurray", "hurrah"}}

# The cut: a clip opens and closes on a short quiet pad. The sound's first 10 ms louder than
# ONSET_LIMIT_DB (relative to its loudest 50 ms) mean the first sound was cut into; the
# first or last 20 ms louder than EDGE_LIMIT_DB mean the pad holds sound (a cut that ends
# inside a sound); a jump between two samples there above CLICK_LIMIT (of full scale) is a
# click. The sound's last 10 ms louder than ENDING_LIMIT_DB mean it stops short instead of
# dying away.
ONSET_LIMIT_DB = -6.0
ENDING_LIMIT_DB = -20.0
EDGE_LIMIT_DB = -40.0
CLICK_LIMIT = 0.01


def read_dictionary() -> dict:
    """word -> set of pronunciations of the recogniser's dictionary."""
    entries = {}
    with open(MODEL / "cmudict-en-us.dict", encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) < 2:
                continue
            word = re.sub(r"\(\d+\)$", "", parts[0])
            entries.setdefault(word, set()).add(" ".join(parts[1:]))
    return entries


def samples(path: Path, rate=None) -> array.array:
    """A clip as 16-bit mono samples (resampled to rate, or at its own)."""
    # No dither (sox's default when it cuts the decoded sound to 16 bits): the same clip is
    # then always heard the same.
    args = ["sox", "-R", "-D", "-V1", str(path), "-t", "raw", "-e", "signed", "-b", "16", "-c",
            "1", "-"]
    if rate:
        args += ["rate", "-v", str(rate)]
    raw = subprocess.run(args, check=True, capture_output=True).stdout
    data = array.array("h")
    data.frombytes(raw[:len(raw) // 2 * 2])
    if sys.byteorder != "little":
        data.byteswap()
    return data


def own_rate(path: Path) -> int:
    out = subprocess.run(["soxi", "-r", str(path)], check=True, capture_output=True, text=True)
    return int(out.stdout.strip())


class Recogniser:
    """Hears one clip at a time, each with a decoder of its own: the recogniser's front end
    keeps its estimate of the background noise and its speech detector's state from one
    utterance to the next, so a decoder that had heard other clips first would hear a clip
    differently."""

    def __init__(self, dictionary: Path, grammar=None):
        self.dictionary = dictionary
        self.grammar = grammar

    def decoder(self):
        config = ps.Decoder.default_config()
        config.set_string("-hmm", str(MODEL / "en-us"))
        config.set_string("-dict", str(self.dictionary))
        config.set_string("-logfn", os.devnull)
        if self.grammar is None:
            config.set_string("-lm", str(MODEL / "en-us.lm.bin"))
        decoder = ps.Decoder(config)
        if self.grammar is not None:
            decoder.set_jsgf_string("g", self.grammar)
            decoder.set_search("g")
        return decoder

    def hear(self, pcm: array.array) -> str:
        """The words heard in a clip of 16 kHz samples, over every stretch of speech in it."""
        decoder = self.decoder()
        data = pcm.tobytes()
        heard = []

        def close():
            decoder.end_utt()
            hyp = decoder.hyp()
            if hyp is not None:
                heard.extend(hyp.hypstr.split())

        decoder.start_utt()
        speaking = False
        for i in range(0, len(data), 2 * BLOCK):
            decoder.process_raw(data[i:i + 2 * BLOCK], False, False)
            if decoder.get_in_speech():
                speaking = True
            elif speaking:
                close()
                decoder.start_utt()
                speaking = False
        if speaking:
            close()
        else:
            decoder.end_utt()
        return " ".join(w for w in heard if not w.startswith("<") and not w.startswith("["))


def grammar_of(tokens) -> str:
    return "#JSGF V1.0;\ngrammar g;\npublic <s> = ( " + " | ".join(tokens) + " );\n"


def words_of(text: str) -> list:
    return [w.strip("'") for w in re.findall(r"[a-z']+", text.lower()) if w.strip("'")]


def sounds_same(heard: str, meant: str, dictionary: dict) -> bool:
    if heard == meant or heard in SPELLINGS.get(meant, ()):
        return True
    return bool(dictionary.get(heard, set()) & dictionary.get(meant, set()))


def in_order(heard: list, meant: list, dictionary: dict) -> bool:
    """Every word meant comes out, in order (words heard in between are allowed)."""
    i = 0
    for word in heard:
        if i < len(meant) and sounds_same(word, meant[i], dictionary):
            i += 1
    return i == len(meant)


def cut_of(path: Path) -> dict:
    """Lead-in, onset level and the largest edge jump of a clip, from its own samples."""
    rate = own_rate(path)
    data = samples(path)
    n = len(data)
    if n == 0:
        return {"lead_ms": 0.0, "onset_db": 0.0, "ending_db": 0.0, "edges_db": 0.0,
                "edge_jump": 1.0, "seconds": 0.0}
    squares = audio.running_squares(data)
    loudest = audio.loudest_mean_square(squares, rate)
    # The sound starts where it first rises above -40 dB of the loudest window.
    threshold = loudest * 1e-4
    small = max(1, int(0.001 * rate))
    start = 0
    for i in range(0, n - small, small):
        if (squares[i + small] - squares[i]) / small > threshold:
            start = i
            break
    ten = max(1, int(0.01 * rate))
    onset = (squares[min(n, start + ten)] - squares[start]) / max(1, min(n, start + ten) - start)
    onset_db = 10 * math.log10(onset / loudest) if onset > 0 and loudest > 0 else -120.0
    # ... and ends where it last comes above that.
    stop = n
    for i in range(n - small, 0, -small):
        if (squares[i + small] - squares[i]) / small > threshold:
            stop = i + small
            break
    edge = max(1, int(0.02 * rate))

    def level(lo, hi):
        mean = (squares[hi] - squares[lo]) / max(1, hi - lo)
        return 10 * math.log10(mean / loudest) if mean > 0 and loudest > 0 else -120.0

    ending_db = level(max(0, stop - ten), stop)

    edges_db = max(level(0, min(n, edge)), level(max(0, n - edge), n))
    jump = 0
    for lo, hi in ((1, min(n, edge)), (max(1, n - edge), n)):
        for i in range(lo, hi):
            jump = max(jump, abs(data[i] - data[i - 1]))
    return {"lead_ms": 1000.0 * start / rate, "onset_db": onset_db, "ending_db": ending_db,
            "edges_db": edges_db, "edge_jump": jump / 32768.0, "seconds": n / rate}


# Each worker of the check keeps its recognisers; a clip is still heard by a decoder of its own.
WORKER = {}


def start_worker(content: str, letter_dict: str, known: list):
    named_words = sorted(set(known) | set(PET_NAMES))
    WORKER.update({
        "content": Path(content),
        "dictionary": read_dictionary(),
        "word": Recogniser(MODEL / "cmudict-en-us.dict", grammar_of(known)),
        "letter": Recogniser(Path(letter_dict),
                             grammar_of(f"letter_{k}" for k in LETTER_PHONES)),
        "alike": Recogniser(Path(letter_dict), grammar_of(f"letter_{k}" for k in CONFUSABLE)),
        "prompt": Recogniser(MODEL / "cmudict-en-us.dict"),
        "name": Recogniser(MODEL / "cmudict-en-us.dict", grammar_of(named_words)),
    })


def placed(pcm: array.array, placement: int) -> array.array:
    shifted = array.array("h", bytes(2 * placement * PLACEMENT_STEP))
    shifted.extend(pcm)
    return shifted


def judge(job):
    """([heard right at each placement], what was heard at the first placement missed)."""
    kind, path, meant = job
    dictionary = WORKER["dictionary"]
    pcm = samples(WORKER["content"] / (path + ".ogg"), RATE)
    rec = WORKER[kind]
    if kind == "prompt" and path.rsplit("/", 1)[1] in PET_NAMES:
        rec = WORKER["name"]
    right, missed = [], None
    for placement in range(PLACEMENTS):
        heard = rec.hear(placed(pcm, placement))
        if kind == "word":
            good = sounds_same(heard, meant, dictionary)
        elif kind in ("letter", "alike"):
            heard = heard.replace("letter_", "")
            good = heard == meant
        else:
            heard = " ".join(words_of(heard))
            good = in_order(heard.split(), words_of(meant), dictionary)
        right.append(good)
        if not good and missed is None:
            missed = heard
    return right, missed


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--content", type=Path, required=True, help="a built content tree")
    parser.add_argument("--src", type=Path, default=HERE.parent, help="the content sources")
    parser.add_argument("--only", choices=["words", "letters", "prompts", "cut"],
                        action="append")
    parser.add_argument("--list", action="store_true", help="print every miss")
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) - 1),
                        help="clips heard at once")
    args = parser.parse_args()
    parts = args.only or ["words", "letters", "prompts", "cut"]

    clips = dict(audio.voice_clips(args.src))
    words = audio.read_words(args.src)
    letters = sorted(p for p in clips if p.startswith("audio/letters/"))
    prompts = sorted(p for p in clips
                     if not p.startswith("audio/letters/") and not p.startswith("audio/dolch/"))
    dictionary = read_dictionary()
    missing = [p for p in clips if not (args.content / (p + ".ogg")).is_file()]
    if missing:
        raise SystemExit(f"voice_check: {len(missing)} clips missing in {args.content}, "
                         f"e.g. {missing[0]}")

    with tempfile.TemporaryDirectory(prefix="wp-check-") as tmp:
        letter_dict = Path(tmp) / "letters.dict"
        letter_dict.write_text("".join(f"letter_{k} {v}\n" for k, v in LETTER_PHONES.items()),
                               encoding="utf-8")
        known = [w for w in words if w in dictionary]
        jobs = []
        if "words" in parts:
            for w in sorted(set(words) - set(known)):
                print(f"  (not in the recogniser's dictionary, left out: {w})")
            jobs += [("word", f"audio/dolch/{w}", w) for w in known]
        if "letters" in parts:
            jobs += [("letter", p, p.rsplit("/", 1)[1]) for p in letters]
            jobs += [("alike", f"audio/letters/{k}", k) for k in CONFUSABLE]
        if "prompts" in parts:
            jobs += [("prompt", p, clips[p]) for p in prompts]
        setup = (str(args.content), str(letter_dict), known)
        with multiprocessing.Pool(args.jobs, initializer=start_worker, initargs=setup) as pool:
            results = dict(zip(((kind, path) for kind, path, _ in jobs),
                               pool.map(judge, jobs, chunksize=4)))

        def report(kind, title, of):
            group = [(path, meant) for k, path, meant in jobs if k == kind]
            right = [results[(kind, path)][0] for path, _ in group]
            mean = sum(sum(r) for r in right) / PLACEMENTS
            first = sum(r[0] for r in right)
            every = sum(all(r) for r in right)
            share = f" ({100.0 * mean / len(group):.1f}%)" if of else ""
            print(f"{title}: {mean:.1f} of {len(group)}{share} on average over {PLACEMENTS} "
                  f"placements; {first} at the first, {every} at every placement")
            misses = []
            for (path, meant), r in zip(group, right):
                if not all(r):
                    heard = results[(kind, path)][1] or "?"
                    misses.append((sum(r), meant, heard))
            return misses

        if "words" in parts:
            misses = report("word", "words recognised", True)
            if args.list and misses:
                print("  missed (placements right of 8: word->heard where missed):")
                print("    " + " ".join(f"{m}->{h}({n})" for n, m, h in sorted(misses)))
        if "letters" in parts:
            misses = report("letter", "letters recognised", True)
            if args.list and misses:
                print("    " + " ".join(f"{m}->{h}({n})" for n, m, h in sorted(misses)))
            misses = report("alike", f"  of them told apart among {', '.join(CONFUSABLE)}",
                            False)
            if args.list and misses:
                print("    " + " ".join(f"{m}->{h}({n})" for n, m, h in sorted(misses)))
        if "prompts" in parts:
            misses = report("prompt", "prompts whole", False)
            if args.list:
                for n, meant, heard in sorted(misses):
                    print(f"    ({n} of {PLACEMENTS}) {meant!r} -> {heard!r}")
        if "cut" in parts:
            cuts = {p: cut_of(args.content / (p + ".ogg")) for p in clips}
            hard = [p for p, c in cuts.items() if c["onset_db"] > ONSET_LIMIT_DB]
            short = [p for p, c in cuts.items() if c["ending_db"] > ENDING_LIMIT_DB]
            hard_edges = [p for p, c in cuts.items() if c["edges_db"] > EDGE_LIMIT_DB]
            clicks = [p for p, c in cuts.items() if c["edge_jump"] > CLICK_LIMIT]
            print(f"clipped onsets: {len(hard)} of {len(cuts)} (first 10 ms of sound above "
                  f"{ONSET_LIMIT_DB:.0f} dB of the loudest)")
            print(f"sudden ends: {len(short)} of {len(cuts)} (last 10 ms of sound above "
                  f"{ENDING_LIMIT_DB:.0f} dB of the loudest)")
            print(f"hard edges: {len(hard_edges)} of {len(cuts)} (first or last 20 ms above "
                  f"{EDGE_LIMIT_DB:.0f} dB of the loudest)")
            print(f"clicks at the cuts: {len(clicks)} of {len(cuts)} (a jump above {CLICK_LIMIT} "
                  f"of full scale in the first or last 20 ms)")
            for kind, group in (("letters", letters),
                                ("words", [f"audio/dolch/{w}" for w in words]),
                                ("prompts", prompts)):
                lens = [cuts[p]["seconds"] for p in group]
                leads = [cuts[p]["lead_ms"] for p in group]
                onsets = sorted(cuts[p]["onset_db"] for p in group)
                print(f"  {kind}: mean length {sum(lens) / len(lens):.2f} s, lead-in "
                      f"{min(leads):.0f}-{max(leads):.0f} ms, onset level median "
                      f"{onsets[len(onsets) // 2]:.1f} dB, loudest {onsets[-1]:.1f} dB")
            everything = [c["seconds"] for c in cuts.values()]
            print(f"mean clip length: {sum(everything) / len(everything):.2f} s over "
                  f"{len(everything)} spoken clips")
            if args.list:
                for p in sorted(set(hard) | set(short) | set(hard_edges) | set(clicks)):
                    c = cuts[p]
                    print(f"  {p}: onset {c['onset_db']:.1f} dB, end {c['ending_db']:.1f} dB, "
                          f"edges {c['edges_db']:.1f} dB, edge jump {c['edge_jump']:.3f}")
            if args.list:
                for p in letters:
                    c = cuts[p]
                    print(f"  {p}: lead {c['lead_ms']:.0f} ms, onset {c['onset_db']:.1f} dB, "
                          f"edges {c['edges_db']:.1f} dB, edge jump {c['edge_jump']:.3f}, "
                          f"{c['seconds']:.2f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
