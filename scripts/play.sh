#!/usr/bin/env bash
# Installs what is missing, makes a release build with its content, and starts the game.
# Extra arguments go to the game (for example --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec ./build/release/wordpets "$@"
