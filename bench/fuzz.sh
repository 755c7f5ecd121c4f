#!/usr/bin/env bash
# Fuzzes every parser of outside or stored input: bench/fuzz.sh SECONDS [TARGET...]
#
# Builds the libFuzzer targets of bench/fuzz/ with Debian's clang (address sanitizer on) in
# build/fuzz, then runs each for SECONDS from its seed corpus in
# tests/data/fuzz/TARGET (copied, so the kept seeds stay small). Inputs are at most 64 KiB;
# picture_header_fuzz and store_sizes_fuzz take an input as the description of a picture
# header or a store file far larger or deeper than that. Prints the executions and
# findings of each target; a finding is kept in build/fuzz/findings/TARGET/ and the script
# exits non-zero. Installs clang and its fuzzer runtime when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
    $SUDO apt-get install -y -q --no-install-recommends clang libclang-rt-14-dev
fi
build=build/fuzz
if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DWORDPETS_FUZZ=ON -DWORDPETS_TESTS=OFF -DWORDPETS_BENCH=OFF -DWORDPETS_CONTENT=OFF >/dev/null
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for f in bench/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
cmake --build "$build" --target "${targets[@]}" -j "${WORDPETS_JOBS:-4}" >/dev/null

status=0
for t in "${targets[@]}"; do
    corpus="$build/corpus/$t"
    findings="$build/findings/$t"
    mkdir -p "$corpus" "$findings"
    if [ -d "tests/data/fuzz/$t" ]; then cp -n tests/data/fuzz/$t/* "$corpus/" 2>/dev/null || true; fi
    log="$build/$t.log"
    set +e
    "$build/bench/fuzz/$t" "$corpus" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" >"$log" 2>&1
    rc=$?
    set -e
    execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')"
    found="$(find "$findings" -type f | wc -l)"
    echo "fuzz $t: $execs executions in ${seconds} s, $found findings (exit $rc)"
    if [ "$found" -gt 0 ] || [ "$rc" -ne 0 ]; then
        status=1
        grep -m 5 -E 'ERROR|runtime error|SUMMARY' "$log" || true
    fi
done
exit "$status"
