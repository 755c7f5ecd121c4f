#!/usr/bin/env bash
# The game in a browser: installs what is missing, builds the WebAssembly build into
# build/web/ and serves it on 127.0.0.1 (the address is printed).
#
#   bash scripts/web.sh               build, then serve until stopped (Ctrl-C)
#   bash scripts/web.sh --build-only  build only
#   bash scripts/web.sh --test        build, then run the browser tests (headless Chromium)
#   bash scripts/web.sh --port N      serve on port N (default: a free one)
#
# The SDL2 stack is built from Debian's source packages once, into a cache outside the work
# tree (scripts/web/sdl-stack.sh); the content comes from the native content build.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=serve
port=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) mode=build ;;
    --test) mode=test ;;
    --port) port="$2"; shift ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

if [ -n "${WORDPETS_APT_LOCK:-}" ]; then
  flock "$WORDPETS_APT_LOCK" bash scripts/install-deps.sh web
else
  bash scripts/install-deps.sh web
fi
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

jobs="$(nproc)"
mem_gib="$(awk '/MemAvailable/ {print int($2 / 1048576)}' /proc/meminfo)"
if [ "$mem_gib" -ge 2 ] && [ "$jobs" -gt $((mem_gib / 2)) ]; then jobs=$((mem_gib / 2)); fi
export WORDPETS_WEB_JOBS="$jobs"

prefix="$(bash scripts/web/sdl-stack.sh)"

# The content: the native content build makes it (speech, pictures, sounds).
cmake --preset ci >/dev/null
cmake --build --preset ci --target content -j "$jobs"
content="build/ci/content"

# The program. A new SDL stack (another emscripten or package version) starts the build over.
if [ -d build/web-cmake ] && [ "$(cat build/web-cmake/sdl-stack 2>/dev/null)" != "$prefix" ]; then
  rm -rf build/web-cmake
fi
emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DWORDPETS_TESTS=OFF -DWORDPETS_BENCH=OFF -DWORDPETS_CONTENT=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
echo "$prefix" >build/web-cmake/sdl-stack
cmake --build build/web-cmake --target wordpets -j "$jobs"

python3 scripts/web/assemble.py --program build/web-cmake --content "$content" \
  --page src/engine/host/web/page --out build/web

case "$mode" in
  build) echo "web.sh: built into build/web/" ;;
  serve) exec python3 scripts/web/serve.py build/web --port "$port" ;;
  test) bash tests/web/run.sh ;;
esac
