#!/usr/bin/env bash
# How often a child meets an advert. Every game's bench player plays a long session in the
# headless host with the outside services on: wordpets-services on a free loopback port,
# serving the shipped advert configuration and house adverts. Each advert that shows is closed
# as a grown-up would (bench/games/headless_player.py); each run reports when its adverts came.
# Prints, per game and for all of them: minutes played, activity points counted, adverts, the
# minutes of play from one advert to the next, and the points counted before the first.
# Budget: at most one advert per 5 minutes of play in every game, none before the sixth
# question.
#
#   bench/games/advert_rate.sh [BUILD_DIR] [MINUTES]
# BUILD_DIR defaults to build/release; MINUTES (about 30) sets each session's length.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build/release}"
MINUTES="${2:-30}"
for f in wordpets wordpets-services; do
  [ -x "$BUILD/$f" ] || { echo "advert_rate: $BUILD/$f is not built" >&2; exit 2; }
done
work="$(mktemp -d)"
trap 'kill "$services_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
"$BUILD/wordpets-services" --root "$BUILD/content/services" --port 0 >"$work/services.out" 2>&1 &
services_pid=$!
for _ in $(seq 100); do
  grep -q "listening on" "$work/services.out" && break
  sleep 0.1
done
url="$(sed -n 's/.*listening on \([^ ]*\).*/\1/p' "$work/services.out" | head -1)"
[ -n "$url" ] || { echo "advert_rate: the services did not start" >&2; cat "$work/services.out" >&2; exit 2; }
export WORDPETS_BENCH_SERVICES="$url" WORDPETS_BENCH_ADVERTS="$work/adverts.jsonl"

# Session sizes from the players' own pace (virtual seconds per turn of their loops).
n() { python3 -c "import math; print(max(1, math.ceil($MINUTES * 60 / $1)))"; }
run() { echo "advert_rate: $1" >&2; shift; "$@" >/dev/null || echo "advert_rate: the player failed" >&2; }
run "pop balloon" bash bench/games/popballoon_run.sh "$BUILD" "$(n 2.1)" "" headless
run "spelling" bash bench/games/spelling_run.sh "$BUILD" "$(n 17)" headless
run "memory" bash bench/games/memory_run.sh "$BUILD" "$(n 24)"
run "first words" bash bench/games/firstwords_run.sh "$BUILD" "$(n 4.8)" "" 0
run "bingo" bash bench/games/bingo_run.sh "$BUILD" "$(n 47)" "" 0
run "flash cards" bash bench/games/flashcards_run.sh "$BUILD"

python3 - "$work/adverts.jsonl" <<'PY'
import json, sys

runs = [json.loads(line) for line in open(sys.argv[1])]
ok = True
print(f"{'game':13}{'minutes':>9}{'points':>8}{'adverts':>9}{'min/advert':>12}"
      f"{'points before first':>21}")
total_s = total_ads = 0
for r in runs:
    minutes = r["seconds"] / 60
    ads = r["adverts"]
    gaps = [b["t"] - a["t"] for a, b in zip(ads, ads[1:])]
    per = (r["seconds"] / len(ads) / 60) if ads else None
    first = ads[0]["points"] if ads else None
    print(f"{r['game']:13}{minutes:9.1f}{r['points']:8d}{len(ads):9d}"
          f"{(f'{per:.1f}' if per else '-'):>12}{(str(first) if ads else '-'):>21}")
    if gaps:
        print(f"{'':13}shortest time from one advert to the next: {min(gaps) / 60:.1f} min")
    if gaps and min(gaps) < 300 or ads and first < 5:
        ok = False
    total_s += r["seconds"]
    total_ads += len(ads)
print(f"all games: {total_s / 60:.1f} minutes, {total_ads} adverts"
      + (f", one per {total_s / total_ads / 60:.1f} minutes" if total_ads else ""))
print("within budget (at most one advert per 5 minutes, none before the sixth question)" if ok
      else "OVER BUDGET")
sys.exit(0 if ok else 1)
PY
