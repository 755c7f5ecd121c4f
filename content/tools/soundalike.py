#!/usr/bin/env python3
"""Finds the words of the word lists that the voice says alike, and keeps them as a table.

Two words sound alike when the voice says them with the same phones: a word's entry in
src/voice/lexicon.txt where it has one (that is how its clip is made), else the first entry of
the voice's own lexicon. Stress is not compared ("to" said alone and "two" are one sound).
A child cannot tell such words apart by ear, so no question may hold two of them.

  soundalike.py           writes src/config/soundalike.txt
  soundalike.py --check   fails, naming the words, when the table is not what the lists give
"""
import argparse
import re
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import audio  # noqa: E402  (the word lists and the lexicon as the voice build reads them)

TABLE = Path("config") / "soundalike.txt"
HEADER = """\
# Words of the word lists that the voice says alike: one group a line. No board, balloon set,
# bone set or memory deal holds two words of a group, and bingo never calls one while another
# is on the board. Made by content/tools/soundalike.py from the lists and the voice's lexicon
# (run it after changing either; the content build checks the table is up to date).
"""


def lexicon_phones(src: Path) -> dict:
    """word -> phones without stress, from our own lexicon."""
    out = {}
    for word, phones in audio.read_tsv(src / "voice" / "lexicon.txt"):
        out[word] = " ".join(re.sub(r"[012]$", "", p) for p in phones.split() if p != ".")
    return out


def voice_phones(words: list) -> dict:
    """word -> phones without stress, from the voice's own lexicon (Festival)."""
    lines = [f"(voice_{audio.VOICE})"]
    for word in words:
        lines.append(f'(format t "WPLEX %s %l\\n" {audio.scheme_string(word)} '
                     f'(lex.lookup {audio.scheme_string(word)} nil))')
    with tempfile.NamedTemporaryFile("w", suffix=".scm", delete=False) as f:
        f.write("\n".join(lines) + "\n")
        script = f.name
    try:
        result = subprocess.run(["festival", "-b", script], capture_output=True, text=True,
                                check=True)
    finally:
        Path(script).unlink()
    out = {}
    for line in result.stdout.splitlines():
        if not line.startswith("WPLEX "):
            continue
        _, word, entry = line.split(" ", 2)
        # ("two" nil (((t uw) 1))): the phones are the words inside the innermost brackets.
        syllables = re.findall(r"\(\(([^()]*)\)\s*\d\)", entry)
        out[word] = " ".join(" ".join(s.split()) for s in syllables)
    return out


def groups(src: Path) -> list:
    words = audio.read_words(src)
    own = lexicon_phones(src)
    phones = voice_phones([w for w in words if w not in own])
    phones.update({w: own[w] for w in words if w in own})
    by_sound = {}
    for word in words:
        sound = phones.get(word)
        if not sound:
            raise SystemExit(f"soundalike: the voice has no pronunciation for {word!r}")
        by_sound.setdefault(sound, []).append(word)
    return sorted(sorted(g) for g in by_sound.values() if len(g) > 1)


def table_text(found: list) -> str:
    return HEADER + "".join(" ".join(g) + "\n" for g in found)


def check(src: Path) -> int:
    """0 when the table is what the lists give; else 1, after saying what they give."""
    want = table_text(groups(src))
    path = src / TABLE
    have = path.read_text(encoding="utf-8") if path.is_file() else ""
    if have == want:
        return 0
    print(f"soundalike: {TABLE} is not up to date; the lists give:\n{want}"
          "run content/tools/soundalike.py to write it", file=sys.stderr)
    return 1


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--src", type=Path, default=HERE.parent)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    if args.check:
        return check(args.src)
    want = table_text(groups(args.src))
    (args.src / TABLE).write_text(want, encoding="utf-8")
    print(want, end="")
    return 0


if __name__ == "__main__":
    sys.exit(main())
