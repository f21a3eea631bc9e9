#!/usr/bin/env bash
# Search benchmarks: instances of growing size for graph colouring,
# Hamiltonian cycle, n-queens, random 3-SAT near the threshold, a program
# with many answer sets to enumerate, a program with head cycles, and two
# optimisation problems under weak constraints (minimum vertex cover and a
# colouring with prices per colour), whose optimum must be found and proved
# (the instances are in bench/search_instances.sh). For each it prints the
# time (seconds) and peak memory (MB) of kaldro and, when clingo is
# installed, of clingo on the same problem and the ratios, and kaldro's
# choice points and lookaheads (its -stats++ counters).
#
# Usage: bench/run_search.sh [path/to/kaldro] [timeout-seconds] [quick|full] [family ...]
#   quick   only the two smallest sizes of each family
#   family  only these families (e.g. colouring cover); all without any
# The instances are generated into a temporary folder with fixed seeds, so
# every run measures the same problems.
set -u

KALDRO=${1:-"$(dirname "$0")/../build-generator/kaldro"}
LIMIT=${2:-120}
QUICK=${3:-}
shift $(( $# < 3 ? $# : 3 ))
FAMILIES=" $* "
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
HAVE_CLINGO=0
command -v clingo >/dev/null 2>&1 && HAVE_CLINGO=1
# shellcheck source=bench/search_instances.sh
. "$(dirname "$0")/search_instances.sh"

# Runs a command with the time limit; prints "seconds megabytes", or
# "timeout -" / "error -". Its error output is kept in $WORK/stderr.txt.
measure() {
    local out="$WORK/time.txt" status
    /usr/bin/time -f "%e %M" -o "$out" timeout "$LIMIT" "$@" >/dev/null 2>"$WORK/stderr.txt"
    status=$?
    if [ "$status" -eq 124 ]; then echo "timeout -"; return; fi
    if [ "$status" -ne 0 ] && [ "$status" -ne 10 ] && [ "$status" -ne 20 ] && [ "$status" -ne 30 ]; then
        echo "error -"; return
    fi
    # The last line: time writes a note first when the status is not 0.
    tail -n 1 "$out" | awk '{ printf "%s %.1f\n", $1, $2 / 1024 }'
}

# The value of one "-stats++" counter in the last kaldro run, or "-".
counter() {
    local value
    value=$(sed -n "s/^$1 *: \([0-9]*\)$/\1/p" "$WORK/stderr.txt" | tail -n 1)
    echo "${value:--}"
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (a + 0 > 0 && b + 0 > 0) printf "%.2f", a / b; else printf "-" }'
}

FORMAT="%-10s %6s | %9s %9s | %9s %9s | %7s %7s | %10s %11s\n"
# shellcheck disable=SC2059
printf "$FORMAT" problem size kaldro-s kaldro-MB clingo-s clingo-MB t-ratio m-ratio choices lookaheads

# One instance: kaldro with its counters, then clingo on the same problem
# (for an optimum, by default clingo proves it).
run() {
    local name=$1 size=$2 generator=$3 models=$4 kind=$5
    local file="$WORK/$name-$size.lp" cfile="$WORK/$name-$size-clingo.lp"
    "$generator" "$size" kaldro >"$file"
    "$generator" "$size" clingo >"$cfile"
    local k c choices lookaheads
    k=$(measure "$KALDRO" -silent -stats++ -n="$models" "$file")
    choices=$(counter "Choice Points")
    lookaheads=$(counter "Lookaheads performed")
    if [ "$HAVE_CLINGO" -eq 0 ]; then
        c="- -"
    elif [ "$kind" = optimum ]; then
        c=$(measure clingo "$cfile")
    else
        c=$(measure clingo -n "$models" "$cfile")
    fi
    set -- $k $c
    # shellcheck disable=SC2059
    printf "$FORMAT" "$name" "$size" "$1" "$2" "$3" "$4" \
        "$(ratio "$1" "$3")" "$(ratio "$2" "$4")" "$choices" "$lookaheads"
}

search_instances "$QUICK" | while read -r name size generator models kind; do
    [ "$FAMILIES" = "  " ] || [[ $FAMILIES == *" $name "* ]] || continue
    run "$name" "$size" "$generator" "$models" "$kind"
done
