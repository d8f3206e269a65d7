#!/usr/bin/env bash
# Installs what is missing, builds, checks the content and runs every test: once in a plain build and
# once built with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh"
# Parallel jobs from the cores and the memory (about 0.8 GB a compile job), so a small machine keeps up.
jobs=$("$root/scripts/jobs.sh")
export JOBS=$jobs

echo "== Plain build"
"$root/scripts/build.sh" build -DTIDEWAKE_WERROR=ON
echo "== Content check"
"$root/build/tools/tidewake-content-check" "$root/content"
echo "== Tests"
ctest --test-dir "$root/build" --output-on-failure --parallel "$jobs" --timeout 300

echo "== Kill trials (tidewake-sim killed at random moments, the store checked after each)"
"$root/build/tools/tidewake-kill-trial" --sim "$root/build/apps/tidewake-sim" --content "$root/content" \
    --trials 40 --jobs 4

if command -v clang++ >/dev/null; then
    echo "== Fuzzing (about 30 s per target)"
    FUZZ_SECONDS=30 "$root/scripts/fuzz.sh"
fi

echo "== Sanitizer build (address, undefined)"
BUILD_TYPE=Debug "$root/scripts/build.sh" build-san -DTIDEWAKE_SANITIZE=ON -DTIDEWAKE_WERROR=ON
echo "== Tests under sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$root/build-san" --output-on-failure --parallel "$jobs" --timeout 1200
