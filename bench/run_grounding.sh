#!/usr/bin/env bash
# Grounding benchmark: generates grounding-heavy programs at growing sizes
# and measures the wall time and peak memory of `kaldro -instantiate` on
# each, and of gringo (text output) on the same program text where gringo
# is installed. The programs use only syntax both systems accept.
#
# Each line gives, per instance, KALDRO's and gringo's wall time and peak
# memory and their ratios (KALDRO / gringo). With a baseline program its
# time and memory follow, and "same" or "DIFFERS" tells whether the ground
# program KALDRO prints is byte for byte the baseline's.
#
# Usage: bench/run_grounding.sh [KALDRO] [quick|full] [BASELINE]
#   KALDRO    the program to measure (default: build/kaldro)
#   quick     only the two smallest sizes of each family
#   BASELINE  an earlier build of the same program, for a before/after table
set -euo pipefail

KALDRO=${1:-build/kaldro}
QUICK=${2:-}
BASELINE=${3:-}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
GRINGO=$(command -v gringo || true)

# Deterministic pseudo-random numbers (an LCG), so that every run and both
# systems see the same graphs.
SEED=12345
next_random() { SEED=$(( (SEED * 1103515245 + 12345) % 2147483648 )); }

gen_chain() {  # transitive closure over a chain of $1 nodes
    local n=$1 i
    for (( i = 1; i < n; i++ )); do echo "e($i,$(( i + 1 )))."; done
    echo "tc(X,Y) :- e(X,Y)."
    echo "tc(X,Z) :- tc(X,Y), e(Y,Z)."
}

gen_reach() {  # reachability from every node on a random graph, $1 nodes, out-degree 2
    local n=$1 i k
    SEED=12345
    for (( i = 1; i <= n; i++ )); do
        for k in 1 2; do next_random; echo "edge($i,$(( (SEED >> 16) % n + 1 )))."; done
    done
    echo "reach(X,Y) :- edge(X,Y)."
    echo "reach(X,Z) :- reach(X,Y), edge(Y,Z)."
}

gen_join() {  # non-recursive three-way join over random relations of $1 tuples
    local n=$1 i d=$(( $1 / 20 ))
    SEED=777
    for (( i = 0; i < n; i++ )); do
        next_random; local x=$(( (SEED >> 16) % d ))
        next_random; local y=$(( (SEED >> 16) % d ))
        echo "a($x,$y)."
        next_random; x=$(( (SEED >> 16) % d )); next_random; y=$(( (SEED >> 16) % d ))
        echo "b($x,$y)."
        next_random; x=$(( (SEED >> 16) % d )); next_random; y=$(( (SEED >> 16) % d ))
        echo "c($x,$y)."
    done
    echo "t(X,Y,Z) :- a(X,Y), b(Y,Z), c(Z,X)."
    echo "u(X,Z) :- a(X,Y), b(Y,Z), not c(Z,X)."
}

gen_aggregate() {  # counts and sums over a random graph of $1 nodes, out-degree 4
    local n=$1 i k
    SEED=4242
    for (( i = 1; i <= n; i++ )); do
        echo "node($i)."
        for k in 1 2 3 4; do next_random; echo "edge($i,$(( (SEED >> 16) % n + 1 )))."; done
    done
    echo "deg(X,N) :- node(X), N = #count{Y : edge(X,Y)}."
    echo "wsum(X,S) :- node(X), S = #sum{Y : edge(X,Y)}."
    echo "big(X) :- node(X), #count{Y : edge(X,Y), edge(Y,X)} >= 1."
}

# Prints "seconds peak-KiB" of one command, its output discarded.
measure() {
    /usr/bin/time -o "$WORK/time" -f '%e %M' "$@" > /dev/null 2> "$WORK/err" || true
    tail -1 "$WORK/time"
}

# The ground program a build prints, without the banner's build line.
ground_program_digest() {
    "$1" -silent -nofacts -instantiate -N=100000 "$2" 2> /dev/null | grep -v '^% KALDRO \[build' | md5sum | cut -d' ' -f1
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

run_family() {  # name generator sizes...
    local name=$1 gen=$2; shift 2
    local size
    for size in "$@"; do
        local file="$WORK/$name-$size.lp"
        "$gen" "$size" > "$file"
        read -r kt km <<< "$(measure "$KALDRO" -silent -nofacts -instantiate -N=100000 "$file")"
        local line
        line=$(printf '%-10s %6s %9s %9s' "$name" "$size" "$kt" "$km")
        if [[ -n $GRINGO ]]; then
            read -r gt gm <<< "$(measure "$GRINGO" --text -c maxint=100000 "$file")"
            line+=$(printf ' %9s %9s %7s %7s' "$gt" "$gm" "$(ratio "$kt" "$gt")" "$(ratio "$km" "$gm")")
        fi
        if [[ -n $BASELINE ]]; then
            read -r bt bm <<< "$(measure "$BASELINE" -silent -nofacts -instantiate -N=100000 "$file")"
            local same=DIFFERS
            [[ $(ground_program_digest "$KALDRO" "$file") == $(ground_program_digest "$BASELINE" "$file") ]] && same=same
            line+=$(printf ' %9s %9s %7s' "$bt" "$bm" "$same")
        fi
        echo "$line"
    done
}

header=$(printf '%-10s %6s %9s %9s' family size "kaldro-s" "kaldro-KB")
[[ -n $GRINGO ]] && header+=$(printf ' %9s %9s %7s %7s' "gringo-s" "gringo-KB" "t-ratio" "m-ratio")
[[ -n $BASELINE ]] && header+=$(printf ' %9s %9s %7s' "before-s" "before-KB" "ground")
echo "$header"
# shellcheck source=bench/search_instances.sh
. "$(dirname "$0")/search_instances.sh"
for family in $(grounding_families "$QUICK"); do
    sizes=${family#*:}
    # shellcheck disable=SC2086
    run_family "${family%%:*}" "gen_${family%%:*}" ${sizes//,/ }
done
