#!/usr/bin/env python3
"""Writes one PNG that shows every built picture with its content path (ImageMagick montage).

    python3 content/tools/contact_sheet.py --content BUILT_CONTENT_DIR --out sheet.png
        [--only pictures/pets] [--tile 180]

Pictures are shown on a light blue-grey ground so that white and light pieces (particles,
cards) stay visible.
"""
import argparse
import shutil
import subprocess
import sys
from pathlib import Path


def label_font() -> str:
    """A font file for the labels (ImageMagick's default font may be missing)."""
    for family in ("Andika", "DejaVu Sans", "sans"):
        try:
            found = subprocess.run(["fc-match", "-f", "%{file}", family], capture_output=True,
                                   text=True, check=True).stdout.strip()
        except (OSError, subprocess.CalledProcessError):
            return ""
        if found and Path(found).exists():
            return found
    return ""


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--content", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    parser.add_argument("--only", default="pictures", help="folder (content path) to show")
    parser.add_argument("--tile", type=int, default=180, help="cell size in pixels")
    parser.add_argument("--columns", type=int, default=10)
    args = parser.parse_args()

    if not shutil.which("montage"):
        print("contact_sheet: ImageMagick's montage is needed", file=sys.stderr)
        return 1
    root = args.content / args.only
    files = sorted(root.rglob("*.png"))
    if not files:
        print(f"contact_sheet: no pictures under {root}", file=sys.stderr)
        return 1
    cmd = ["montage", "-background", "#c9d3e0", "-fill", "#222", "-pointsize", "12"]
    font = label_font()
    if font:
        cmd += ["-font", font]
    for f in files:
        name = f.relative_to(args.content / "pictures").with_suffix("").as_posix()
        cmd += ["-label", name, str(f)]
    cmd += ["-geometry", f"{args.tile}x{args.tile}+6+6", "-tile", f"{args.columns}x",
            str(args.out)]
    subprocess.run(cmd, check=True)
    print(f"contact_sheet: {len(files)} pictures -> {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
