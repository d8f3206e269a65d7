#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for FUZZ_SECONDS (default 30) on
# a corpus seeded from content/ (the content reader) and from fresh and older store files (the
# preference store). A crash stops the script with the input that caused it written to build-fuzz/.
# Run longer with, for example: FUZZ_SECONDS=600 scripts/fuzz.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-30}
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTIDEWAKE_FUZZ=ON -DTIDEWAKE_WINDOW=OFF -DTIDEWAKE_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "${JOBS:-3}" --target content_reader_fuzz preference_store_fuzz

corpus="$build/corpus"
mkdir -p "$corpus/content" "$corpus/store"
find "$root/content" -name '*.json' | while read -r file; do
    cp "$file" "$corpus/content/$(echo "${file#"$root/"}" | tr / _)"
done
# Store seeds: a fresh store and one holding values, written by the game itself, and an empty file.
if [ -x "$root/build/apps/tidewake-sim" ]; then
    seed_dir=$(mktemp -d)
    "$root/build/apps/tidewake-sim" --content "$root/content" --save-dir "$seed_dir" --frames 5 >/dev/null 2>&1 || true
    cp "$seed_dir/preferences.sqlite3" "$corpus/store/fresh.sqlite3" 2>/dev/null || true
    rm -rf "$seed_dir"
fi
: > "$corpus/store/empty.bin"

cd "$build"
# The store target writes a file per input: a memory-backed folder keeps it fast.
fuzz_tmp=${FUZZ_TMPDIR:-/dev/shm}
[ -d "$fuzz_tmp" ] || fuzz_tmp=${TMPDIR:-/tmp}
TMPDIR=$fuzz_tmp ./tools/fuzz/preference_store_fuzz -max_total_time="$seconds" -max_len=16384 \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$corpus/store" 2>&1 | tail -n 8
./tools/fuzz/content_reader_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus/content" 2>&1 | tail -n 8
