#!/usr/bin/env python3
"""Rasterises the game's pictures: SVG sources to PNG at two densities.

Sources are the drawing modules in content/art (Python that writes SVG text) and any
hand-written file content/art/svg/<path>.svg, which becomes pictures/<path>. Every SVG
declares its size at 1x (100 px per world unit) and is rendered by rsvg-convert twice:
<path>.png at 2x (200 px per unit) and <path>@1x.png at 1x (100 px per unit). The game
takes the 1x files on screens up to about 900 px high and the 2x files above.

Incremental: a stamp per picture (hash of the SVG text, the zoom and the renderer's version)
lives in <out>.cache/, outside the installed tree; only pictures whose stamp changed are
rendered again, in parallel. Pictures this build made earlier and no longer draws are removed.

    python3 content/tools/pictures.py --out DIR      build (as the content build does)
    python3 content/tools/pictures.py --docs FILE    write the picture list (docs/pictures.md)
"""
from __future__ import annotations

import argparse
import hashlib
import json
import os
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ZOOM = 2
PIXELS_PER_UNIT = 100 * ZOOM
# Each picture's files: (suffix of the file name, zoom).
DENSITIES = (("", 2), ("@1x", 1))
STAMP_VERSION = "1"


def log(msg: str) -> None:
    print(f"pictures: {msg}", flush=True)


def load_pictures(src: Path, by_path: bool = True):
    """Every picture the sources define, sorted by path (or in the drawing modules' order)."""
    art = src / "art"
    sys.path.insert(0, str(art))
    keep = sys.dont_write_bytecode
    sys.dont_write_bytecode = True  # leave no __pycache__ in the source tree
    try:
        import picture_catalogue  # content/art/picture_catalogue.py
        pictures = list(picture_catalogue.all_pictures())
    finally:
        sys.path.remove(str(art))
        sys.dont_write_bytecode = keep
    from artlib import Picture  # noqa: E402 (importable now that the catalogue loaded it)

    seen = {p.path for p in pictures}
    hand = art / "svg"
    if hand.is_dir():
        for f in sorted(hand.rglob("*.svg")):
            rel = "pictures/" + f.relative_to(hand).with_suffix("").as_posix()
            if rel in seen:
                log(f"{f} and a drawing module both make {rel}; keeping the drawing module's")
                continue
            w, h = _declared_size(f.read_text(encoding="utf-8"))
            pictures.append(Picture(rel, w / 100.0, h / 100.0, f.read_text(encoding="utf-8"),
                                    "hand-written", "hand-written"))
            seen.add(rel)
    return sorted(pictures, key=lambda p: p.path) if by_path else pictures


def _declared_size(svg: str):
    import re
    m_w = re.search(r'<svg[^>]*\swidth="([\d.]+)', svg)
    m_h = re.search(r'<svg[^>]*\sheight="([\d.]+)', svg)
    return (float(m_w.group(1)) if m_w else 0.0, float(m_h.group(1)) if m_h else 0.0)


def renderer_version() -> str:
    try:
        return subprocess.run(["rsvg-convert", "--version"], capture_output=True, text=True,
                              check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError) as e:
        raise SystemExit(f"pictures: rsvg-convert is needed (package librsvg2-bin): {e}")


def stamp_of(svg: str, version: str, zoom: int) -> str:
    h = hashlib.sha256()
    for part in (STAMP_VERSION, version, str(zoom), svg):
        h.update(part.encode("utf-8"))
        h.update(b"\0")
    return h.hexdigest()


def render(svg: str, target: Path, zoom: int) -> None:
    target.parent.mkdir(parents=True, exist_ok=True)
    tmp = target.with_name(target.name + ".tmp")
    subprocess.run(["rsvg-convert", "--zoom", str(zoom), "--format", "png", "--output",
                    str(tmp)], input=svg.encode("utf-8"), check=True, capture_output=True)
    os.replace(tmp, target)


def picture_references(src: Path):
    """(file, path) for every "pictures/..." string in the scenes, prefabs and animation sets."""
    found = []

    def walk(value, where):
        if isinstance(value, str):
            if value.lower().startswith("pictures/"):
                found.append((where, value))
        elif isinstance(value, list):
            for v in value:
                walk(v, where)
        elif isinstance(value, dict):
            for v in value.values():
                walk(v, where)

    for folder in ("scenes", "prefabs", "animations"):
        for f in sorted((src / folder).rglob("*.json")) if (src / folder).is_dir() else []:
            try:
                walk(json.loads(f.read_text(encoding="utf-8")), f.relative_to(src).as_posix())
            except (OSError, ValueError) as e:
                log(f"cannot read {f.relative_to(src).as_posix()}: {e}")
    return found


def check_references(src: Path, pictures) -> int:
    """Logs each picture that content names and no source draws; returns how many."""
    known = {p.path.lower() for p in pictures}  # the loader falls back to any letter case
    missing = [(f, ref) for f, ref in picture_references(src) if ref.lower() not in known]
    for f, ref in missing:
        log(f"{f} names {ref}, which no picture source draws")
    return len(missing)


def build(src: Path, out: Path, jobs: int) -> None:
    started = time.monotonic()
    version = renderer_version()
    pictures = load_pictures(src)
    cache = out.parent / (out.name + ".cache")
    cache.mkdir(parents=True, exist_ok=True)
    stamps_file = cache / "pictures.json"
    try:
        old = json.loads(stamps_file.read_text(encoding="utf-8"))
    except (OSError, ValueError):
        old = {}

    new, todo = {}, []
    for p in pictures:
        for suffix, zoom in DENSITIES:
            name = p.path + suffix
            stamp = stamp_of(p.svg, version, zoom)
            new[name] = stamp
            target = out / (name + ".png")
            if old.get(name) != stamp or not target.exists():
                todo.append((p, name, target, zoom))

    # Remove what an earlier build made and the sources no longer draw.
    for gone in sorted(set(old) - set(new)):
        stale = out / (gone + ".png")
        if stale.exists():
            stale.unlink()

    failed = []

    def work(item):
        p, name, target, zoom = item
        try:
            render(p.svg, target, zoom)
            return name, None
        except subprocess.CalledProcessError as e:
            return name, e.stderr.decode("utf-8", "replace").strip()

    with ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        for path, err in pool.map(work, todo):
            if err is not None:
                failed.append(path)
                new.pop(path, None)
                log(f"could not render {path}: {err}")

    tmp = stamps_file.with_name(stamps_file.name + ".tmp")
    tmp.write_text(json.dumps(new, indent=0, sort_keys=True), encoding="utf-8")
    os.replace(tmp, stamps_file)
    log(f"{len(todo) - len(failed)} of {len(new) + len(failed)} files rendered in "
        f"{time.monotonic() - started:.1f} s")
    check_references(src, pictures)
    if failed:
        raise SystemExit(f"pictures: {len(failed)} pictures failed")


def write_docs(src: Path, target: Path) -> None:
    pictures = load_pictures(src)
    lines = [
        "# Pictures",
        "",
        "Every picture the content build makes, by content path (give the path without",
        "extension to a sprite or an image). Sizes are in world units at scale 1; the PNG has",
        f"{PIXELS_PER_UNIT} px per unit, and its 1x twin NAME@1x.png half that (the game takes",
        "the 1x files on screens up to about 900 px high). A sprite is centred on its object, so the centre of each",
        "picture is where its object stands. Notes say where a picture is drawn to suit a",
        "particular placement (text placed off the centre, a board the game stretches).",
        "",
        "## Making and changing pictures",
        "",
        "The sources are the drawing modules in `content/art/` (Python that writes SVG text,",
        "one module per group below; `artlib.py` holds the shared shapes and colours), and",
        "any hand-written `content/art/svg/<path>.svg`, which becomes `pictures/<path>` (declare",
        "its size at 100 px per world unit). `content/tools/pictures.py` rasterises them at",
        "zoom 2 and zoom 1 with rsvg-convert, only redoing what changed.",
        "",
        "One look throughout: flat bright fills, a thick soft plum outline (`INK`, 0.09 units",
        "on big pieces), a darker lip under anything pressable, a white gloss, text in Andika",
        "bold. Pressable things are at least 1.1 units across at the scale they are shown.",
        "",
        "    python3 content/tools/build_content.py --out DIR --only pictures",
        "    python3 content/tools/contact_sheet.py --content DIR --out sheet.png",
        "    python3 content/tools/pictures.py --docs docs/pictures.md   # rewrites this page",
        "",
    ]
    order = []  # the drawing modules' own order reads best: pets first, particles last
    for p in load_pictures(src, by_path=False):
        if p.group not in order:
            order.append(p.group)
    for group in order:
        lines += [f"## {group}", "", "| Path | Size (w x h) | PNG (px) | Note |",
                  "|---|---|---|---|"]
        for p in (p for p in pictures if p.group == group):
            px = f"{round(p.width * PIXELS_PER_UNIT)} x {round(p.height * PIXELS_PER_UNIT)}"
            lines.append(f"| `{p.path}` | {p.width:g} x {p.height:g} | {px} | {p.note} |")
        lines.append("")
    target.write_text("\n".join(lines), encoding="utf-8")


def main() -> int:
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--src", type=Path, default=here.parent)
    parser.add_argument("--out", type=Path)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--docs", type=Path, help="write the picture list here")
    args = parser.parse_args()
    if args.docs:
        write_docs(args.src, args.docs)
    if args.out:
        args.out.mkdir(parents=True, exist_ok=True)
        build(args.src, args.out, args.jobs)
    if not args.docs and not args.out:
        parser.error("give --out or --docs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
