#!/usr/bin/env bash
# Installs what is missing, makes a release build of what it plays (the game, the services
# server and the content; no tests, no benchmarks), and starts the game.
# Extra arguments go to the game (for example --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target wordpets wordpets-services content
exec ./build/release/wordpets "$@"
