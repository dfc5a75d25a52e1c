#!/bin/sh
# tolvex --check and the standalone interpreter rs274 (Debian's linuxcnc-uspace) side by side on
# the same generated programs: first one of lines, arcs and rapids, then one shaped like a CAM
# system's output (comments, arcs by I/J and by R, G91 step-overs, drilling cycles, a tool
# change). Each runs three times per program, and the best wall-clock times, their ratio and
# each one's peak memory per block are printed.
#
# Usage: side_by_side.sh [BUILD_DIR] [BLOCKS]    (defaults: build, 1000000)
set -eu

build=${1:-build}
blocks=${2:-1000000}
runs=3
tolvex=$build/app/tolvex
generator=$build/bench/generate_program

for tool in "$tolvex" "$generator"; do
    if [ ! -x "$tool" ]; then
        echo "missing $tool: build the targets tolvex and generate_program first" >&2
        exit 2
    fi
done
if [ ! -x /usr/bin/time ]; then
    echo "missing /usr/bin/time (Debian package time), which measures the peak memory" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
program=$work/program.ngc

# best NAME OK COMMAND...: runs COMMAND $runs times with its output thrown away, taking exit
# statuses up to OK as success; prints one line and leaves "SECONDS KILOBYTES" (best time,
# highest peak) in $work/NAME.best.
best() {
    name=$1
    ok=$2
    shift 2
    : >"$work/$name.runs"
    i=0
    while [ "$i" -lt "$runs" ]; do
        status=0
        /usr/bin/time -f "%e %M" -o "$work/$name.time" "$@" >/dev/null 2>&1 </dev/null ||
            status=$?
        if [ "$status" -gt "$ok" ]; then
            echo "$name failed (status $status)" >&2
            return 1
        fi
        # A status other than 0 adds a line before the figures.
        tail -n 1 "$work/$name.time" >"$work/$name.last"
        mv "$work/$name.last" "$work/$name.time"
        cat "$work/$name.time" >>"$work/$name.runs"
        i=$((i + 1))
    done
    awk -v name="$name" -v blocks="$blocks" '
        NR == 1 || $1 < s { s = $1 }
        $2 > kb { kb = $2 }
        { all = all (all == "" ? "" : " ") $1 }
        END {
            printf "%-7s best %7.2f s (runs: %s s), peak %7.1f MB, %5.0f B per block\n",
                   name, s, all, kb / 1024, kb * 1024 / blocks
            print s, kb > "/dev/stderr"
        }' "$work/$name.runs" 2>"$work/$name.best"
}

# compare LABEL GENERATOR-OPTIONS...: generates the program and runs both on it.
compare() {
    label=$1
    shift
    "$generator" "$@" "$blocks" "$program"
    bytes=$(wc -c <"$program")
    echo "$label program: $blocks blocks, $(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1e6 }') MB"
    # A finding (status 1) is a result like any other.
    best tolvex 1 "$tolvex" --check "$program"
    if command -v rs274 >/dev/null 2>&1; then
        best rs274 0 rs274 -g "$program" /dev/null
        awk -v label="$label" 'NR == FNR { t = $1; next } { r = $1 }
             END { if (t > 0) printf "%s: tolvex --check is %.1f times as fast as rs274 -g\n", label, r / t }' \
            "$work/tolvex.best" "$work/rs274.best"
    else
        echo "rs274 not installed"
    fi
}

compare "lines, arcs and rapids"
compare "CAM-like" --cam
