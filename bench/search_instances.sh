# Search benchmark instances, shared by bench/run_search.sh (time and
# memory beside clingo), bench/check_identity.sh (output and counters of
# two builds) and bench/compare_builds.sh (time and memory of two builds),
# and the list of grounding families. Sourced, not run. Every generator
# writes one program to stdout from a fixed seed, so every run sees the
# same problems. Both systems read the same program text except where their
# languages differ (only the comparison operator "!=" vs "<>" is avoided;
# heads use "|", which both accept); the optimisation problems and the
# even/odd chain take the system's name as their second argument and write
# weak constraints and integer ranges in its syntax.

# Pseudo-random numbers from a fixed seed (bash's generator).
seed() { RANDOM=$1; }

random_arcs() {  # n nodes, m draws of a pair, named pred; loops are dropped
    local n=$1 m=$2 pred=$3 i a b
    for ((i = 0; i < m; i++)); do
        a=$((RANDOM % n + 1)); b=$((RANDOM % n + 1))
        [ "$a" -ne "$b" ] && echo "$pred($a,$b)."
    done
}

colouring() {  # n nodes, 2n random edges, three colours
    local n=$1 i a b
    seed 7
    for ((i = 1; i <= n; i++)); do echo "node($i)."; done
    random_arcs "$n" $((2 * n)) edge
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
    random_arcs "$n" $((3 * n)) arc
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

even_odd_chain() {  # each of 0..n even or odd; a chain c(0..k) while the atoms are odd
    local n=$1 system=$2
    if [ "$system" = clingo ]; then
        echo "a(X) :- X = 0..$n, not b(X)."
        echo "b(X) :- X = 0..$n, not a(X)."
        echo "c(Y) :- c(X), Y = X + 1, Y <= $n, a(Y)."
    else
        echo "#maxint = $n."
        echo "a(X) :- #int(X), not b(X)."
        echo "b(X) :- #int(X), not a(X)."
        echo "c(Y) :- c(X), #succ(X,Y), a(Y)."
    fi
    echo "c(0)."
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
    random_arcs "$n" $((2 * n)) edge
    echo "in(X) | out(X) :- node(X)."
    echo ":- edge(X,Y), out(X), out(Y)."
    weak "$system" "in(X)" 1 X
}

two_level_cover() {  # vertex cover where nodes weigh 1 to 9 and a tenth are reserved, worth more
    local n=$1 system=$2 i
    seed 23
    for ((i = 1; i <= n; i++)); do
        echo "node($i,$((RANDOM % 9 + 1)))."
        [ $((RANDOM % 10)) -eq 0 ] && echo "reserved($i)."
    done
    random_arcs "$n" $((5 * n / 2)) edge
    echo "in(X) | out(X) :- node(X,W)."
    echo ":- edge(X,Y), out(X), out(Y)."
    if [ "$system" = clingo ]; then
        echo ":~ in(X), node(X,W). [W@1,X]"
        echo ":~ in(X), reserved(X). [1@2,X]"
    else
        echo ":~ in(X), node(X,W). [W:1]"
        echo ":~ in(X), reserved(X). [1:2]"
    fi
}

weighted_colouring() {  # three-colouring where each node pays 1 to 5 per colour
    local n=$1 system=$2 i a b c
    seed 19
    for ((i = 1; i <= n; i++)); do
        echo "node($i)."
        for c in r g b; do echo "price($i,$c,$((RANDOM % 5 + 1)))."; done
    done
    random_arcs "$n" $((2 * n)) edge
    echo "col(X,r) | col(X,g) | col(X,b) :- node(X)."
    echo ":- edge(X,Y), col(X,C), col(Y,C)."
    weak "$system" "col(X,C), price(X,C,W)" W "X,C"
}

# The instance list: one line per instance, "name size generator models
# kind", where models is the number of answer sets asked for (0 = all) and
# kind is "plain" or "optimum" (weak constraints; the optimum is proved).
# With "quick" as $1 only the two smallest sizes of each family.
search_instances() {
    local quick=${1:-}
    instance_family() {  # name generator models kind sizes...
        local name=$1 generator=$2 models=$3 kind=$4 size
        shift 4
        [ "$quick" = quick ] && set -- "$1" "$2"
        for size in "$@"; do echo "$name $size $generator $models $kind"; done
    }
    instance_family colouring colouring 1 plain 1000 2000 4000 8000
    instance_family hamilton hamiltonian 1 plain 30 45 55 60
    instance_family queens queens 1 plain 8 12 16 20
    instance_family 3sat sat3 1 plain 100 150 200 250
    instance_family evenodd even_odd_chain 1 plain 500 1000 2000 4000
    instance_family enumerate enumerate 0 plain 12 14 16 18
    instance_family headcycle headcycle 0 plain 6 8 9 10
    instance_family cover cover 1 optimum 40 50 60 70 100
    instance_family cover2 two_level_cover 1 optimum 40 60 80 100
    instance_family wcolouring weighted_colouring 1 optimum 20 40 60 80
}

# The grounding benchmark families (bench/run_grounding.sh), one word each,
# "name:size,size,...". With "quick" as $1 only the two smallest sizes.
grounding_families() {
    if [ "${1:-}" = quick ]; then
        echo "chain:500,1000 reach:200,400 join:2000,4000 aggregate:2000,4000"
    else
        echo "chain:500,1000,2000,4000 reach:200,400,800,1600 join:2000,4000,8000,16000 aggregate:2000,4000,8000,16000"
    fi
}
