#!/usr/bin/env bash
# Sets up, builds and runs every test twice: a normal build and one with AddressSanitizer and
# UndefinedBehaviorSanitizer, then fuzzes each reader of outside input for a short while. Any of
# them failing fails the run. The normal build's tests include one brief run of each benchmark
# program (bench/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
# Compile and test jobs by cores and free memory; PENNFOLD_JOBS overrides (scripts/jobs.sh).
jobs=$("$root/scripts/jobs.sh")

werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

echo "== normal build"
"$root/scripts/build.sh" "$root/build/release" -DPENNFOLD_WERROR=$werror
ctest --test-dir "$root/build/release" --output-on-failure -j "$jobs"

echo "== sanitizer build"
"$root/scripts/build.sh" "$root/build/sanitize" -DPENNFOLD_WERROR=$werror -DPENNFOLD_SANITIZE=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build/sanitize" --output-on-failure -j "$jobs"

# The readers of outside input under libFuzzer, a short bounded run each (scripts/fuzz.sh runs
# them for as long as asked).
if command -v clang++-14 >/dev/null 2>&1 || command -v clang++ >/dev/null 2>&1; then
    echo "== fuzzing, ${PENNFOLD_FUZZ_SECONDS:-20} s a target"
    "$root/scripts/fuzz.sh" "${PENNFOLD_FUZZ_SECONDS:-20}"
fi
