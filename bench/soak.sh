#!/usr/bin/env bash
# The long monkey: bench/soak.sh MINUTES [--asan]
#
# One run of the real game (headless control host) for MINUTES of wall-clock time: the seeded
# monkey plays every game in turn, three minutes of game time each, wandering through the
# menus and screens on the way, checking after every step that the game answers and that a
# question follows every answer. Prints the resident memory at the start and the end and
# after every game. With --asan it runs the sanitizer build (slower; a sanitizer report fails
# it). WORDPETS_SOAK_SEED picks another seed (default 7).
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-10}"
preset=ci
if [ "${2:-}" = "--asan" ]; then preset=asan; fi
if [ ! -f "build/$preset/build.ninja" ]; then cmake --preset "$preset" >/dev/null; fi
cmake --build "build/$preset" --target e2e_tests -j 4 >/dev/null
WORDPETS_SOAK_MINUTES="$minutes" "build/$preset/tests/e2e_tests" \
    --gtest_also_run_disabled_tests --gtest_filter='MonkeySoak.*'
