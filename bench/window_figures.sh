#!/bin/sh
# The window's figures for programs of 10,000 to 10,000,000 blocks, each size in a process of
# its own. Usage: window_figures.sh [BUILD_DIR] [SIZES...]
set -eu
build=${1:-build}
shift 2>/dev/null || true
sizes=${*:-10000 100000 1000000 10000000}
for blocks in $sizes; do
    "$build/bench/window_figures" "$blocks"
done
