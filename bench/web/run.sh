#!/usr/bin/env bash
# The browser build's figures beside the native window host's, in one run:
#   1. pop balloon in the native window host at 1280x720 under Xvfb (SDL's software
#      renderer, as the window host picks where OpenGL would only be Mesa's rasteriser), via
#      bench/games/popballoon_run.sh;
#   2. the browser build in headless Chromium at 1280x720 (WebGL on Chromium's software
#      rasteriser): first-visit download as served, first content, pop balloon frames, the
#      tab's memory (bench/web/figures.mjs).
# Both renderers draw on the CPU: the machines here have no GPU.
#
#   bench/web/run.sh [BUILD_DIR] [QUESTIONS]     (BUILD_DIR: the native build, default build/ci)
# The browser build must be built first (bash scripts/web.sh --build-only).
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build/ci}"
QUESTIONS="${2:-6}"
[ -f build/web/index.html ] || { echo "bench/web: build/web/ is not built" >&2; exit 2; }
echo "== native window host (pop balloon, $QUESTIONS questions)"
# Its budget lines say when a frame went over; the figures are wanted either way.
bash bench/games/popballoon_run.sh "$BUILD" "$QUESTIONS" "" window || true
echo "== browser build (headless Chromium)"
bash tests/web/run.sh --install-only
WORDPETS_WEB_TESTS=build/web-tests node bench/web/figures.mjs "$QUESTIONS"
