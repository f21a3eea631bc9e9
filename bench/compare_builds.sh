#!/usr/bin/env bash
# Compares the time and peak memory of two kaldro builds, usually an
# earlier build (A) and the current one (B), on every search benchmark
# instance (bench/search_instances.sh) and every grounding family
# (bench/run_grounding.sh). The two builds run alternately, A then B, a
# number of rounds per instance, so that a change in the machine's load
# falls on both; each side's best CPU time (user + system) and its lowest
# peak memory count. Prints per instance both sides and the ratios B/A,
# and marks with "<<" any ratio above the limit: a family that gets slower
# or larger is a regression, whatever another family gains.
#
# Usage: bench/compare_builds.sh [-q] [-r rounds] [-t seconds] [-c cpus] [-l limit] A B [family ...]
#   A, B        the two programs: the earlier build first
#   family      only these families (search names as in search_instances.sh,
#               grounding ones as ground-chain, ground-reach, ...); all without
#   -q          only the two smallest sizes of each family
#   -r rounds   runs of each side per instance (default 3)
#   -t seconds  time limit per run (default 300)
#   -c cpus     pin every run to these CPUs (taskset -c), e.g. 2
#   -l limit    the ratio above which an instance is marked (default 1.2)
# Times under 0.2 s on both sides are mostly start-up and the clock's 10 ms
# steps; their time ratio prints as "-". Exit status: 0 when no ratio is above the limit, 1
# when one is, 2 when a run failed or hit the time limit.
set -u

usage() {
    sed -n '12,23s/^# \{0,1\}//p' "$0" >&2
    exit 64
}

QUICK= ROUNDS=3 LIMIT=300 CPUS= MARK=1.2
while getopts "qr:t:c:l:" flag; do
    case $flag in
        q) QUICK=quick ;;
        r) ROUNDS=$OPTARG ;;
        t) LIMIT=$OPTARG ;;
        c) CPUS=$OPTARG ;;
        l) MARK=$OPTARG ;;
        *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || usage
A=$1 B=$2
shift 2
FAMILIES=" $* "
BENCH=$(dirname "$0")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# shellcheck source=bench/search_instances.sh
. "$BENCH/search_instances.sh"
# The grounding generators, taken from their script without running it.
eval "$(sed -n -e '/^SEED=/p' -e '/^next_random()/p' -e '/^gen_[a-z_]*() {/,/^}/p' "$BENCH/run_grounding.sh")"

PIN=()
[ -n "$CPUS" ] && PIN=(taskset -c "$CPUS")

# One run: prints "cpu-seconds peak-MB", or "fail" (a status other than
# the answer-set ones, or the time limit).
measure() {
    local status
    "${PIN[@]}" /usr/bin/time -f "%U %S %M" -o "$WORK/time" timeout "$LIMIT" "$@" >/dev/null 2>&1
    status=$?
    if [ "$status" -ne 0 ] && [ "$status" -ne 10 ] && [ "$status" -ne 20 ] && [ "$status" -ne 30 ]; then
        echo fail
        return
    fi
    tail -n 1 "$WORK/time" | awk '{ printf "%.2f %.1f\n", $1 + $2, $3 / 1024 }'
}

# "x.xx" for b/a, "-" when either is missing or both are too short, and
# a mark when above the limit.
ratio() {
    awk -v a="$1" -v b="$2" -v floor="$3" -v mark="$MARK" 'BEGIN {
        if (a == "" || b == "" || a + 0 <= 0 || (a < floor && b < floor)) { printf "%7s   ", "-"; exit }
        r = b / a
        printf "%7.2f %s", r, (r > mark ? "<<" : "  ")
    }'
}

FORMAT="%-22s | %8s %8s | %8s %8s | %9s %9s\n"
# shellcheck disable=SC2059
printf "$FORMAT" instance "A-s" "A-MB" "B-s" "B-MB" "t-ratio" "m-ratio"
ABOVE=0 FAILED=0
# One instance: $1 label, then the arguments both programs get.
compare() {
    local label=$1 round ta= ma= tb= mb= t m
    shift
    for ((round = 0; round < ROUNDS; round++)); do
        for side in a b; do
            local program=$A
            [ "$side" = b ] && program=$B
            read -r t m <<<"$(measure "$program" "$@")"
            if [ "$t" = fail ]; then
                printf "%-22s | failed or timed out (%s)\n" "$label" "$side"
                FAILED=$((FAILED + 1))
                return
            fi
            if [ "$side" = a ]; then
                ta=$(awk -v x="$ta" -v y="$t" 'BEGIN { print (x == "" || y < x) ? y : x }')
                ma=$(awk -v x="$ma" -v y="$m" 'BEGIN { print (x == "" || y < x) ? y : x }')
            else
                tb=$(awk -v x="$tb" -v y="$t" 'BEGIN { print (x == "" || y < x) ? y : x }')
                mb=$(awk -v x="$mb" -v y="$m" 'BEGIN { print (x == "" || y < x) ? y : x }')
            fi
        done
    done
    local rt rm
    rt=$(ratio "$ta" "$tb" 0.2)
    rm=$(ratio "$ma" "$mb" 0)
    [[ $rt == *"<<"* || $rm == *"<<"* ]] && ABOVE=$((ABOVE + 1))
    # shellcheck disable=SC2059
    printf "$FORMAT" "$label" "$ta" "$ma" "$tb" "$mb" "$rt" "$rm"
}

wanted() { [ "$FAMILIES" = "  " ] || [[ $FAMILIES == *" $1 "* ]]; }

while read -r name size generator models kind; do
    wanted "$name" || continue
    file="$WORK/$name-$size.lp"
    "$generator" "$size" kaldro >"$file"
    compare "$name-$size" -silent -n="$models" "$file"
done < <(search_instances "$QUICK")

for family in $(grounding_families "$QUICK"); do
    name=${family%%:*}
    sizes=${family#*:}
    wanted "ground-$name" || continue
    for size in ${sizes//,/ }; do
        file="$WORK/ground-$name-$size.lp"
        "gen_$name" "$size" >"$file"
        compare "ground-$name-$size" -silent -nofacts -instantiate -N=100000 "$file"
    done
done

echo "above $MARK: $ABOVE  failed: $FAILED"
[ "$FAILED" -gt 0 ] && exit 2
[ "$ABOVE" -gt 0 ] && exit 1
exit 0
