#!/usr/bin/env bash
# A simulated child learns the words of level 1 in pop balloon, with the grown-ups' practice
# switch on and off: how many questions until every word is known.
#
# The child: each word is known with a probability that grows with each right answer and
# fades with the questions since the word was last met (its half-life starts at 15 questions,
# doubles with every right answer and grows by half with a miss and the right balloon after). Asked a word, the child pops its balloon with that
# probability; otherwise a wrong balloon first, then the right one (the game shows which).
# A word counts as known at probability 0.8 or more; the run ends when every word of the list
# is known at once (or at the question limit). One seed fixes the child's chances and the
# game's clock; the same seed is played with practice on and with practice off (switched off
# through the real grown-ups' area, parent gate and all).
#
#   bench/learner/learner_run.sh [BUILD_DIR] [SEEDS] [LIMIT] [JOBS]
# BUILD_DIR defaults to build/release, SEEDS to 20, LIMIT to 3000 questions, JOBS (runs at
# the same time) to 2. Prints one JSON line a run and a summary line; exits 1 when practice
# on needs less than 30% fewer questions than off, on average over the seeds.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build/release}"
SEEDS="${2:-20}"
LIMIT="${3:-3000}"
JOBS="${4:-2}"
GAME="$BUILD/wordpets"
CONTENT="$BUILD/content"
[ -x "$GAME" ] || { echo "learner_run: $GAME is not built" >&2; exit 2; }
command -v python3 >/dev/null || { echo "learner_run: needs python3" >&2; exit 2; }

PYTHONPATH=bench/games:bench/learner exec python3 bench/learner/learner.py \
  "$GAME" "$CONTENT" "$SEEDS" "$LIMIT" "$JOBS"
