#!/usr/bin/env bash
# Prints how many compile jobs this machine can run at once: one per core, but no more than the memory
# holds at about 0.8 GB a job (a test file takes 0.5-0.8 GB to compile), and at least one.
set -euo pipefail
cores=$(nproc)
available_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)
if [[ -z "${available_kb}" ]]; then
    available_kb=$(awk '/^MemTotal:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
fi
by_memory=$((available_kb / 800000))
jobs=$((cores < by_memory ? cores : by_memory))
echo $((jobs > 0 ? jobs : 1))
