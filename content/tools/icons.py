#!/usr/bin/env python3
"""Makes the desktop icons from the game's own app icon picture (pictures/icon/app).

Writes the hicolor theme's folders under --out: <N>x<N>/apps/<ID>.png for each size and
scalable/apps/<ID>.svg, the very drawing the game's pictures are rendered from.

    python3 content/tools/icons.py --out DIR --id APP_ID
"""
import argparse
import os
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree

SIZES = (48, 64, 128, 256, 512)
ICON = "pictures/icon/app"


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--src", type=Path, default=HERE.parent)
    parser.add_argument("--out", type=Path, required=True)
    parser.add_argument("--id", required=True)
    args = parser.parse_args()

    import pictures
    found = [p for p in pictures.load_pictures(args.src) if p.path == ICON]
    if not found:
        raise SystemExit(f"icons: the content draws no {ICON}")
    svg = found[0].svg

    def write(target: Path, data: bytes) -> None:
        target.parent.mkdir(parents=True, exist_ok=True)
        tmp = target.with_name(target.name + ".tmp")
        tmp.write_bytes(data)
        os.replace(tmp, target)

    write(args.out / "scalable" / "apps" / f"{args.id}.svg", svg.encode("utf-8"))
    for size in SIZES:
        png = subprocess.run(["rsvg-convert", "--width", str(size), "--height", str(size),
                              "--format", "png"], input=svg.encode("utf-8"), check=True,
                             capture_output=True).stdout
        write(args.out / f"{size}x{size}" / "apps" / f"{args.id}.png", png)
    return 0


if __name__ == "__main__":
    sys.exit(main())
