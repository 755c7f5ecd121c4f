#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1 and prints its address.

    serve.py FOLDER [--port N] [--log]   (port 0, the default: a free one)

Sends FILE.gz in place of FILE to a browser that takes gzip (as a static host with
precompressed files does), WebAssembly as application/wasm, and asks browsers to check
every file again (ETag, 304 when unchanged): the service worker keeps the game for offline
use, not the HTTP cache.
Only files inside FOLDER are served; the address line is flushed at once, so a test can
read it. With --log, each answer is a line on standard error: "served PATH STATUS BYTES"
(the bytes of the body as sent), for the download figures of bench/web.
"""
import argparse
import http.server
import os
import sys
import threading
from pathlib import Path

TYPES = {
    ".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html; charset=utf-8",
    ".json": "application/json", ".webmanifest": "application/manifest+json",
    ".png": "image/png", ".data": "application/octet-stream",
}


REPORTS = threading.Lock()


def handler_for(root: Path, log: bool):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **k):
            super().__init__(*a, directory=str(root), **k)

        def log_message(self, fmt, *a):
            pass

        def report(self, status, size):
            if log:
                with REPORTS:  # one whole line at a time from the server's threads
                    sys.stderr.write(f"served {self.path} {status} {size}\n")
                    sys.stderr.flush()

        def send_head(self):
            path = Path(self.translate_path(self.path))
            if path.is_dir():
                path = path / "index.html"
            try:
                path.resolve().relative_to(root)
            except ValueError:
                self.send_error(404)
                return None
            if not path.is_file():
                self.send_error(404)
                return None
            accepts = "gzip" in self.headers.get("Accept-Encoding", "")
            packed = path.with_name(path.name + ".gz")
            send = packed if accepts and packed.is_file() else path
            st = send.stat()
            tag = f'"{st.st_mtime_ns:x}-{st.st_size:x}{"-gz" if send is packed else ""}"'
            if tag in self.headers.get("If-None-Match", ""):
                self.send_response(304)
                self.send_header("ETag", tag)
                self.send_header("Cache-Control", "no-cache")
                self.end_headers()
                self.report(304, 0)
                return None
            f = open(send, "rb")
            self.send_response(200)
            self.send_header("ETag", tag)
            self.send_header("Content-Type", TYPES.get(path.suffix, "application/octet-stream"))
            if send is packed:
                self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            self.report(200, os.fstat(f.fileno()).st_size)
            return f

    return Handler


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--log", action="store_true")
    args = parser.parse_args()
    root = args.folder.resolve()
    if not (root / "index.html").is_file():
        print(f"serve: no index.html in {args.folder} (build it first)", file=sys.stderr)
        return 1
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler_for(root, args.log))
    print(f"Word Pets is at http://127.0.0.1:{server.server_port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
