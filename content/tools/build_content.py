#!/usr/bin/env python3
"""Builds the content tree the game loads from the sources in content/.

Text content (scenes, prefabs, word lists, animation sets, the sticker list) is copied as it
is; voices, effects and music come from content/tools/audio.py, pictures from
content/tools/pictures.py.
Each step only redoes outputs whose inputs changed, and every output is deterministic.
"""
import argparse
import os
import shutil
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

COPIED_FOLDERS = ["scenes", "prefabs", "words", "animations", "config", "services", "stickers"]


def copy_text_content(src: Path, out: Path) -> None:
    for folder in COPIED_FOLDERS:
        root = src / folder
        if not root.is_dir():
            continue
        for path in sorted(root.rglob("*")):
            if not path.is_file():
                continue
            target = out / path.relative_to(src)
            if target.exists() and target.read_bytes() == path.read_bytes():
                continue
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(path, target)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--src", type=Path, default=HERE.parent)
    parser.add_argument("--out", type=Path, required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--only", choices=["text", "audio", "pictures"], action="append")
    args = parser.parse_args()
    steps = args.only or ["text", "audio", "pictures"]
    args.out.mkdir(parents=True, exist_ok=True)

    if "text" in steps:
        copy_text_content(args.src, args.out)
    if "audio" in steps and (HERE / "audio.py").exists():
        import audio
        audio.build(args.src, args.out, args.jobs)
        # The words said alike are found with the voice's lexicon, so the check goes with
        # the voices.
        import soundalike
        if soundalike.check(args.src):
            return 1
    if "pictures" in steps and (HERE / "pictures.py").exists():
        import pictures
        pictures.build(args.src, args.out, args.jobs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
