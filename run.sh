#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Arguments pass through to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh"
# Only the game itself: the tests and benchmarks are built by ./test.sh.
TARGETS=tidewake "$root/scripts/build.sh" build
exec "$root/build/apps/tidewake" --content "$root/content" "$@"
