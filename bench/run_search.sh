#!/usr/bin/env bash
# Search benchmarks: instances of growing size for graph colouring,
# Hamiltonian cycle, n-queens, random 3-SAT near the threshold, a program
# with many answer sets to enumerate, a program with head cycles, and two
# optimisation problems under weak constraints (minimum vertex cover and a
# colouring with prices per colour), whose optimum must be found and proved. For
# each it prints the time (seconds) and peak memory (MB) of kaldro and, when
# clingo is installed, of clingo on the same problem and the ratios.
#
# Usage: bench/run_search.sh [path/to/kaldro] [timeout-seconds]
# The instances are generated into a temporary folder with fixed seeds, so
# every run measures the same problems. Both systems read the same program
# text except where their languages differ (only the comparison operator
# "!=" vs "<>" is avoided; heads use "|", which both accept).
set -u

KALDRO=${1:-"$(dirname "$0")/../build-generator/kaldro"}
LIMIT=${2:-120}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
HAVE_CLINGO=0
command -v clingo >/dev/null 2>&1 && HAVE_CLINGO=1

# ---- Instance generators (each writes one program to stdout) ----

# Pseudo-random numbers from a fixed seed (bash's generator).
seed() { RANDOM=$1; }

colouring() {  # n nodes, 2n random edges, three colours
    local n=$1 i a b
    seed 7
    for ((i = 1; i <= n; i++)); do echo "node($i)."; done
    for ((i = 0; i < 2 * n; i++)); do
        a=$((RANDOM % n + 1)); b=$((RANDOM % n + 1))
        [ "$a" -ne "$b" ] && echo "edge($a,$b)."
    done
    echo "col(X,r) | col(X,g) | col(X,b) :- node(X)."
    echo ":- edge(X,Y), col(X,C), col(Y,C)."
}

hamiltonian() {  # n nodes on a hidden cycle plus 3n random arcs
    local n=$1 i a b
    seed 11
    local -a perm
    for ((i = 0; i < n; i++)); do perm[i]=$((i + 1)); done
    for ((i = n - 1; i > 0; i--)); do
        a=$((RANDOM % (i + 1))); b=${perm[i]}; perm[i]=${perm[a]}; perm[a]=$b
    done
    for ((i = 1; i <= n; i++)); do echo "node($i)."; done
    for ((i = 0; i < n; i++)); do echo "arc(${perm[i]},${perm[(i + 1) % n]})."; done
    for ((i = 0; i < 3 * n; i++)); do
        a=$((RANDOM % n + 1)); b=$((RANDOM % n + 1))
        [ "$a" -ne "$b" ] && echo "arc($a,$b)."
    done
    echo "start(1)."
    echo "in(X,Y) | out(X,Y) :- arc(X,Y)."
    echo ":- in(X,Y), in(X,Z), Y < Z."
    echo ":- in(X,Y), in(Z,Y), X < Z."
    echo "reached(Y) :- start(X), in(X,Y)."
    echo "reached(Y) :- reached(X), in(X,Y)."
    echo ":- node(X), not reached(X)."
}

queens() {  # n queens; diagonals as facts
    local n=$1 x y
    for ((x = 1; x <= n; x++)); do echo "row($x)."; done
    for ((x = 1; x <= n; x++)); do
        for ((y = 1; y <= n; y++)); do echo "d1($x,$y,$((x + y)))."; echo "d2($x,$y,$((x - y + n)))."; done
    done
    echo "q(X,Y) | nq(X,Y) :- row(X), row(Y)."
    echo "hasq(X) :- q(X,Y)."
    echo ":- row(X), not hasq(X)."
    echo ":- q(X,Y), q(X,Z), Y < Z."
    echo ":- q(X,Y), q(Z,Y), X < Z."
    echo ":- q(X,Y), q(Z,W), d1(X,Y,D), d1(Z,W,D), X < Z."
    echo ":- q(X,Y), q(Z,W), d2(X,Y,D), d2(Z,W,D), X < Z."
}

sat3() {  # n variables, 4.26 n random clauses of three literals
    local n=$1 m i j v s line
    m=$((n * 426 / 100))
    seed 13
    for ((i = 1; i <= n; i++)); do echo "var($i)."; done
    echo "t(X) | f(X) :- var(X)."
    for ((i = 0; i < m; i++)); do
        line=":- "
        for ((j = 0; j < 3; j++)); do
            v=$((RANDOM % n + 1)); s=$((RANDOM % 2))
            [ "$j" -gt 0 ] && line+=", "
            if [ "$s" -eq 0 ]; then line+="f($v)"; else line+="t($v)"; fi
        done
        echo "$line."
    done
}

enumerate() {  # 2^k answer sets
    local k=$1 i
    for ((i = 1; i <= k; i++)); do echo "idx($i)."; done
    echo "a(I) | b(I) :- idx(I)."
    echo "c(I) :- a(I)."
}

headcycle() {  # per index a head cycle: 3^k answer sets, each checked for stability
    local k=$1 i
    for ((i = 1; i <= k; i++)); do echo "idx($i)."; done
    echo "p(I) | q(I) :- idx(I)."
    echo "p(I) :- q(I), r(I)."
    echo "q(I) :- p(I), r(I)."
    echo "r(I) | s(I) :- idx(I)."
}

# Optimisation problems: the weak constraints are written in each system's
# own syntax ($2 is "kaldro" or "clingo"); everything else is shared.
weak() {  # weak(system, body, weight) prints one weak constraint
    if [ "$1" = clingo ]; then echo ":~ $2. [$3@1,$4]"; else echo ":~ $2. [$3:1]"; fi
}

cover() {  # minimum vertex cover: n nodes, 2n random edges
    local n=$1 system=$2 i a b
    seed 17
    for ((i = 1; i <= n; i++)); do echo "node($i)."; done
    for ((i = 0; i < 2 * n; i++)); do
        a=$((RANDOM % n + 1)); b=$((RANDOM % n + 1))
        [ "$a" -ne "$b" ] && echo "edge($a,$b)."
    done
    echo "in(X) | out(X) :- node(X)."
    echo ":- edge(X,Y), out(X), out(Y)."
    weak "$system" "in(X)" 1 X
}

weighted_colouring() {  # three-colouring where each node pays 1 to 5 per colour
    local n=$1 system=$2 i a b c
    seed 19
    for ((i = 1; i <= n; i++)); do
        echo "node($i)."
        for c in r g b; do echo "price($i,$c,$((RANDOM % 5 + 1)))."; done
    done
    for ((i = 0; i < 2 * n; i++)); do
        a=$((RANDOM % n + 1)); b=$((RANDOM % n + 1))
        [ "$a" -ne "$b" ] && echo "edge($a,$b)."
    done
    echo "col(X,r) | col(X,g) | col(X,b) :- node(X)."
    echo ":- edge(X,Y), col(X,C), col(Y,C)."
    weak "$system" "col(X,C), price(X,C,W)" W "X,C"
}

# ---- Measuring ----

# Runs a command with the time limit; prints "seconds megabytes", or
# "timeout -" / "error -".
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

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (a + 0 > 0 && b + 0 > 0) printf "%.2f", a / b; else printf "-" }'
}

printf "%-12s %6s | %9s %9s | %9s %9s | %7s %7s\n" problem size kaldro-s kaldro-MB clingo-s clingo-MB t-ratio m-ratio

# One problem at one size; $4 is the number of answer sets asked for (0 = all).
run() {
    local name=$1 size=$2 generator=$3 models=$4
    local file="$WORK/$name-$size.lp"
    "$generator" "$size" >"$file"
    local k c
    k=$(measure "$KALDRO" -silent -n="$models" "$file")
    if [ "$HAVE_CLINGO" -eq 1 ]; then
        c=$(measure clingo -n "$models" "$file")
    else
        c="- -"
    fi
    set -- $k $c
    printf "%-12s %6s | %9s %9s | %9s %9s | %7s %7s\n" "$name" "$size" "$1" "$2" "$3" "$4" \
        "$(ratio "$1" "$3")" "$(ratio "$2" "$4")"
}

# One optimisation problem at one size: the optimum is found and proved.
run_optimum() {
    local name=$1 size=$2 generator=$3
    local file="$WORK/$name-$size.lp" cfile="$WORK/$name-$size-clingo.lp"
    "$generator" "$size" kaldro >"$file"
    "$generator" "$size" clingo >"$cfile"
    local k c
    k=$(measure "$KALDRO" -silent -n=1 "$file")
    if [ "$HAVE_CLINGO" -eq 1 ]; then
        c=$(measure clingo "$cfile")  # by default clingo proves the optimum
    else
        c="- -"
    fi
    set -- $k $c
    printf "%-12s %6s | %9s %9s | %9s %9s | %7s %7s\n" "$name" "$size" "$1" "$2" "$3" "$4" \
        "$(ratio "$1" "$3")" "$(ratio "$2" "$4")"
}

for n in 1000 2000 4000 8000; do run colouring "$n" colouring 1; done
for n in 30 45 55 60; do run hamilton "$n" hamiltonian 1; done
for n in 8 12 16 20; do run queens "$n" queens 1; done
for n in 100 150 200 250; do run 3sat "$n" sat3 1; done
for k in 12 14 16 18; do run enumerate "$k" enumerate 0; done
for k in 6 8 9 10; do run headcycle "$k" headcycle 0; done
for n in 40 50 60 70; do run_optimum cover "$n" cover; done
for n in 20 40 60 80; do run_optimum wcolouring "$n" weighted_colouring; done
