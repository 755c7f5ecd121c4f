#!/usr/bin/env bash
# Installs what is missing, builds everything (warnings as errors) and runs every test,
# then runs the same tests once more in the address + undefined-behaviour sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
# One compile job per core, but no more than one per 2 GiB of memory: a sanitizer build of
# the bigger sources takes over a gigabyte each, and a killed compiler fails the run.
jobs="$(nproc)"
mem_gib="$(awk '/MemAvailable/ {print int($2 / 1048576)}' /proc/meminfo)"
if [ "$mem_gib" -ge 2 ] && [ "$jobs" -gt $((mem_gib / 2)) ]; then jobs=$((mem_gib / 2)); fi

cmake --preset ci
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
