#!/bin/sh
# tolvex --path against the standalone interpreter rs274 -g (Debian's linuxcnc-uspace), a
# reference of the dialect, on the same program: both move lists are brought to one row per move
# that goes somewhere or dwells ("kind x y z", four decimals) and compared. Differences are
# printed as a unified diff; the exit status is 1 when they differ.
#
# Usage: path_against_rs274.sh BUILD_DIR PROGRAM
#
# Where the two controls read a cycle differently (see the README), the rows differ there.
set -eu

build=$1
program=$2
tolvex=$build/app/tolvex
if [ ! -x "$tolvex" ]; then
    echo "missing $tolvex: build the target tolvex first" >&2
    exit 2
fi
if ! command -v rs274 >/dev/null 2>&1; then
    echo "missing rs274 (Debian package linuxcnc-uspace)" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

"$tolvex" --path "$program" | awk -F '\t' 'NR > 1 { print $2, $3, $4, $5 }' >"$work/tolvex"

# rs274 starts at the origin; the programs compared begin with a rapid to their start point.
rs274 -g "$program" 2>&1 | awk '
    function show(kind, x, y, z) {
        if (kind != "dwell" && x == px && y == py && z == pz) {
            return
        }
        printf "%s %.4f %.4f %.4f\n", kind, x, y, z
        px = x; py = y; pz = z
    }
    BEGIN { px = 0; py = 0; pz = 500 }
    /STRAIGHT_TRAVERSE|STRAIGHT_FEED|ARC_FEED|DWELL/ {
        line = $0
        sub(/^[^(]*\(/, "", line)
        sub(/\).*$/, "", line)
        n = split(line, v, /, */)
        if ($0 ~ /STRAIGHT_TRAVERSE/) { show("rapid", v[1], v[2], v[3]) }
        else if ($0 ~ /STRAIGHT_FEED/) { show("feed", v[1], v[2], v[3]) }
        else if ($0 ~ /ARC_FEED/) { show(v[5] < 0 ? "cw" : "ccw", v[1], v[2], v[6]) }
        else { show("dwell", px, py, pz) }
    }' >"$work/rs274"

if diff -u "$work/rs274" "$work/tolvex"; then
    echo "same moves: $(wc -l <"$work/tolvex") rows"
else
    exit 1
fi
