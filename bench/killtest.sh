#!/usr/bin/env bash
# kill -9 against the stores: bench/killtest.sh N
#
# Runs the store writer N times on one data folder, kills it with SIGKILL at a random moment
# (somewhere in its first half second, in the middle of its writes), and after each kill
# checks that the store files parse and that nothing was set aside as corrupt; once a writer
# has said it wrote its first keys ("started"; on a loaded machine the first kills can land
# before that), also that both files are there with those keys, and that the last round the
# writer promised (printed after every store had taken it) is not lost. Prints the trials
# and the torn and lost files; exits non-zero when any was found.
set -euo pipefail
cd "$(dirname "$0")/.."
trials="${1:-100}"
build=build/ci
if [ ! -f "$build/build.ninja" ]; then cmake --preset ci >/dev/null; fi
cmake --build "$build" --target store_killtest -j 4 >/dev/null
tool="$build/bench/stores/store_killtest"

dir="$(mktemp -d "${TMPDIR:-/tmp}/wordpets-killtest-XXXXXX")"
out="$(mktemp "${TMPDIR:-/tmp}/wordpets-killtest-out-XXXXXX")"
trap 'rm -rf "$dir" "$out"' EXIT

torn=0
lost=0
rounds=0
started=0  # a writer has said its first keys are in both stores (the folder keeps them)
early=0    # kills that landed before that
for ((i = 1; i <= trials; i++)); do
    "$tool" write "$dir" >"$out" 2>/dev/null &
    pid=$!
    # 10 to 500 ms into the run
    sleep "0.$(printf '%03d' $((RANDOM % 490 + 10)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if grep -qx started "$out"; then
        started=1
    elif [ "$started" -eq 0 ]; then
        early=$((early + 1))
    fi
    # Only whole lines are promises.
    promised="$(grep -E '^[0-9]+$' "$out" | tail -n 1 || true)"
    promised="${promised:-0}"
    rounds=$((rounds + $(grep -cE '^[0-9]+$' "$out" || true)))
    if ! verdict="$("$tool" check "$dir" "$promised" "$started" 2>/dev/null)"; then
        echo "trial $i: $verdict"
        case "$verdict" in
            *torn* | *set\ aside* | *missing*) torn=$((torn + 1)) ;;
        esac
        case "$verdict" in
            *lost*) lost=$((lost + 1)) ;;
        esac
    fi
done
echo "killtest: $trials kill -9 trials ($early before the writer's first keys), $rounds rounds written, torn or corrupt files: $torn, lost values: $lost"
[ "$torn" -eq 0 ] && [ "$lost" -eq 0 ]
