#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz (a tree of their own, so the normal and
# sanitizer builds are not slowed) and runs each for SECONDS (default 20), or only the TARGETs
# named. Usage: scripts/fuzz.sh [SECONDS] [TARGET...]
#
# Each target starts from its seed corpus in the tree (fuzz/corpus, content/ and the tile-map
# fixtures) and keeps what it finds in build/fuzz/corpus/TARGET for the next run. An input that
# crashes a reader, breaks one of its promises, runs over 10 s or takes over 2 GiB is written to
# build/fuzz/findings/TARGET/ and fails the run. One line a target tells the executions run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
[ $# -gt 0 ] && shift
only=("$@")

clang=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$clang" ]; then
    echo "fuzz: no clang++ on this machine (scripts/install-deps.sh installs clang-14)" >&2
    exit 1
fi
dir="$root/build/fuzz"
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$clang" \
    -DPENNFOLD_FUZZ=ON -DPENNFOLD_TESTS=OFF -DPENNFOLD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$dir" --target pennfold_fuzzers --parallel "$("$root/scripts/jobs.sh")"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$dir/logs"
failed=()
while IFS=$'\t' read -r name program dict seeds; do
    if [ ${#only[@]} -gt 0 ] && [[ ! " ${only[*]} " == *" $name "* ]]; then
        continue
    fi
    corpus="$dir/corpus/$name"
    findings="$dir/findings/$name"
    mkdir -p "$corpus" "$findings"
    # Seeds are copied in under names of their content, so a seed never lands twice.
    IFS=':' read -r -a seedList <<<"$seeds"
    for seed in "${seedList[@]}"; do
        find "$seed" -type f ! -name '*.md' -print0 | while IFS= read -r -d '' file; do
            cp "$file" "$corpus/seed-$(md5sum "$file" | cut -c1-16)"
        done
    done
    log="$dir/logs/$name.log"
    dictionary=()
    [ -n "$dict" ] && dictionary=(-dict="$dict")
    status=0
    "$program" "$corpus" "${dictionary[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$findings/" -print_final_stats=1 >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ "$status" -eq 0 ]; then
        echo "fuzz $name: ${runs:-0} executions in ${seconds} s, nothing found"
    else
        echo "fuzz $name: FOUND a fault after ${runs:-?} executions (exit $status); input in $findings, log $log"
        grep -E "ERROR:|broken promise|runtime error|SUMMARY" "$log" | head -5 || true
        failed+=("$name")
    fi
done <"$dir/fuzzers.txt"

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: faults found by ${failed[*]}" >&2
    exit 1
fi
