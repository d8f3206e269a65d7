#!/usr/bin/env bash
# Configures and builds one build folder: build.sh DIR [extra cmake arguments].
# TARGETS (space-separated) builds only those targets; JOBS sets the parallel jobs (default: what the
# machine's cores and memory allow, see jobs.sh).
set -euo pipefail
dir=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$("$root/scripts/jobs.sh")}
cmake -S "$root" -B "$root/$dir" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
targets=()
for target in ${TARGETS:-}; do
    targets+=(--target "$target")
done
cmake --build "$root/$dir" --parallel "$jobs" "${targets[@]}"
