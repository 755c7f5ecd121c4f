#!/usr/bin/env bash
# Installs what is missing, makes a release build of what it plays (the game, the services
# server and the content; no tests, no benchmarks), and starts the game.
# Extra arguments go to the game (for example --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh play
# The release build without its tests and benchmarks, whose libraries play does not install.
cmake --preset play
cmake --build build/release -j "$(nproc)" --target wordpets wordpets-services content
exec ./build/release/wordpets "$@"
