#!/usr/bin/env python3
"""Puts the browser build together in one folder that any static web server can serve.

    assemble.py --program BUILD --content CONTENT --page PAGE --out build/web

The folder holds the page (index.html), the program (wordpets.js, wordpets.wasm), the content
with the game's typeface packed into one file that the page preloads (content.data,
content.js), the web app manifest and its icons (from the game's own app icon drawing), and
the service worker with the list of every file and a version made from their contents. Each file that gzip makes smaller also
gets a FILE.gz beside it, for servers that send precompressed files (scripts/web/serve.py).
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
# What the game never reads: the services' files (served by the services, not the game) and
# the build system's own files.
CONTENT_LEFT_OUT = {"services", "CMakeFiles", "cmake_install.cmake"}
ICON_SIZES = (128, 256, 512)
# The game's typeface, from Debian's fonts-sil-andika: natively it is found where the package
# puts it; the page finds it in the packed content (fonts/Andika-Bold.ttf).
FONT_PLACES = ("/usr/share/fonts/truetype/andika/Andika-Bold.ttf",
               "/usr/local/share/fonts/truetype/andika/Andika-Bold.ttf")


def file_packager() -> Path:
    emcc = shutil.which("emcc")
    candidates = []
    if emcc:
        candidates.append(Path(os.path.realpath(emcc)).parent / "tools" / "file_packager.py")
    candidates.append(Path("/usr/share/emscripten/tools/file_packager.py"))
    for c in candidates:
        if c.is_file():
            return c
    raise SystemExit("assemble: emscripten's file_packager.py not found")


def pack_content(content: Path, out: Path) -> None:
    with tempfile.TemporaryDirectory() as tmp:
        staged = Path(tmp) / "content"
        staged.mkdir()
        for entry in sorted(content.iterdir()):
            if entry.name in CONTENT_LEFT_OUT:
                continue
            if entry.is_dir():
                shutil.copytree(entry, staged / entry.name)
            else:
                shutil.copy2(entry, staged / entry.name)
        font = next((Path(f) for f in FONT_PLACES if Path(f).is_file()), None)
        if font is None:
            raise SystemExit("assemble: Andika Bold not found (Debian's fonts-sil-andika)")
        (staged / "fonts").mkdir(exist_ok=True)
        shutil.copy2(font, staged / "fonts" / "Andika-Bold.ttf")
        subprocess.run([sys.executable, str(file_packager()), str(out / "content.data"),
                        "--preload", f"{staged}@/content", f"--js-output={out / 'content.js'}"],
                       check=True, cwd=tmp)


def make_icons(out: Path) -> None:
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, str(ROOT / "content" / "tools" / "icons.py"),
                        "--out", tmp, "--id", "wordpets"], check=True)
        (out / "icons").mkdir()
        for n in ICON_SIZES:
            made = Path(tmp) / f"{n}x{n}" / "apps" / "wordpets.png"
            if not made.is_file():
                raise SystemExit(f"assemble: no {n}x{n} icon was made")
            shutil.copy2(made, out / "icons" / f"icon-{n}.png")


def precompress(out: Path) -> None:
    for f in sorted(out.rglob("*")):
        if not f.is_file() or f.suffix == ".gz":
            continue
        data = f.read_bytes()
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        if len(packed) < len(data) * 0.95:
            (f.parent / (f.name + ".gz")).write_bytes(packed)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", type=Path, required=True)
    parser.add_argument("--content", type=Path, required=True)
    parser.add_argument("--page", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()

    out = args.out.resolve()
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    for name in ("wordpets.js", "wordpets.wasm"):
        shutil.copy2(args.program / name, out / name)
    for name in ("index.html", "manifest.webmanifest"):
        shutil.copy2(args.page / name, out / name)
    pack_content(args.content, out)
    make_icons(out)

    files = sorted(str(f.relative_to(out)) for f in out.rglob("*") if f.is_file())
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (out / name).read_bytes())
    worker = (args.page / "sw.js").read_text()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(["./"] + files))
    (out / "sw.js").write_text(worker)

    precompress(out)
    total = sum(f.stat().st_size for f in out.rglob("*") if f.is_file() and f.suffix != ".gz")
    print(f"assemble: {len(files) + 1} files, {total / 1e6:.1f} MB, in {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
