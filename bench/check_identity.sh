#!/usr/bin/env bash
# Checks that two kaldro builds, or one build with an option off and on, do
# the same search: on every search benchmark instance (bench/search_instances.sh),
# every fixed program in bench/identity/ (asked for one answer set) and every
# grounding benchmark family (bench/run_grounding.sh), the standard
# output and the "-stats++" report must be byte-identical, and so must the
# exit status. Timer values and the build line of the banner are masked, as
# they differ between any two runs or builds.
#
# Usage: bench/check_identity.sh [-q] [-t seconds] [-k] A B [options-A [options-B]]
#        bench/check_identity.sh [-q] [-t seconds] [-k] -r A [options]
#   A, B        the two programs (may be the same program)
#   options-A/B extra options for each, one word-split string, e.g.
#               bench/check_identity.sh build/kaldro build/kaldro "" "-OX-"
#   -r          B is A's program built from this tree without lookahead reuse
#               (-DKALDRO_LOOKAHEAD_REUSE=OFF, A's build type), in build-noreuse/
#               at the top of the tree; configured and built first
#   -q          only the two smallest sizes of each family
#   -t seconds  time limit per run (default 300)
#   -k          keep the outputs of differing instances (their folder is printed)
# Prints one line per instance ("same", "DIFFERS", "TIMEOUT" with the seconds
# of each side) and a summary. Exit status: 0 when all are identical, 1 when
# any instance differs, 2 when none differs but some could not be compared
# (a run hit the time limit), 3 when the build of -r failed.
set -u

usage() {
    sed -n '10,24s/^# \{0,1\}//p' "$0" >&2
    exit 64
}

QUICK= LIMIT=300 KEEP=0 NOREUSE=0
while getopts "qt:kr" flag; do
    case $flag in
        q) QUICK=quick ;;
        t) LIMIT=$OPTARG ;;
        k) KEEP=1 ;;
        r) NOREUSE=1 ;;
        *) usage ;;
    esac
done
shift $((OPTIND - 1))
BENCH=$(dirname "$0")
if [ "$NOREUSE" -eq 1 ]; then
    [ $# -ge 1 ] || usage
    A=$1 OPTS_A=${2:-} OPTS_B=${2:-}
    # The same program from the same tree, with the store built out.
    ROOT=$(cd "$BENCH/.." && pwd)
    NOREUSE_BUILD=$ROOT/build-noreuse
    TYPE=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$(dirname "$A")/CMakeCache.txt" 2>/dev/null)
    cmake -S "$ROOT" -B "$NOREUSE_BUILD" -DCMAKE_BUILD_TYPE="${TYPE:-RelWithDebInfo}" \
        -DKALDRO_LOOKAHEAD_REUSE=OFF >/dev/null || exit 3
    cmake --build "$NOREUSE_BUILD" -j4 --target "$(basename "$A")" >/dev/null || exit 3
    B=$NOREUSE_BUILD/$(basename "$A")
else
    [ $# -ge 2 ] || usage
    A=$1 B=$2 OPTS_A=${3:-} OPTS_B=${4:-}
fi
WORK=$(mktemp -d)
[ "$KEEP" -eq 1 ] || trap 'rm -rf "$WORK"' EXIT
# shellcheck source=bench/search_instances.sh
. "$BENCH/search_instances.sh"
# The grounding generators, taken from their script without running it.
eval "$(sed -n -e '/^SEED=/p' -e '/^next_random()/p' -e '/^gen_[a-z_]*() {/,/^}/p' "$BENCH/run_grounding.sh")"

# Masks what may differ between identical searches: timer values (seconds
# with six decimals, or the model checker's worst times), and the build line.
mask() {
    sed -E -e 's/: ([0-9]+\.[0-9]{6}|TIMING ERROR\.)$/: <time>/' \
        -e 's/^(Worst single (inner )?MC time *): .*$/\1: <time>/' \
        -e 's/^KALDRO \[build .*\]$/KALDRO [build]/'
}

# One side of one instance: $1 tag, $2 program, $3 its options, then the
# arguments. Leaves $WORK/<tag>.out (stdout and stderr, masked, with the
# exit status) and prints the seconds taken or "timeout".
side() {
    local tag=$1 program=$2 options=$3 status start end
    shift 3
    start=$(date +%s.%N)
    # shellcheck disable=SC2086
    timeout "$LIMIT" "$program" $options "$@" >"$WORK/$tag.stdout" 2>"$WORK/$tag.stderr"
    status=$?
    end=$(date +%s.%N)
    if [ "$status" -eq 124 ]; then echo timeout; return; fi
    { mask <"$WORK/$tag.stdout"; echo "---- stderr"; mask <"$WORK/$tag.stderr"; echo "---- exit $status"; } >"$WORK/$tag.out"
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", e - s }'
}

SAME=0 DIFFERENT=0 TIMEOUTS=0
# One instance: $1 label, then the arguments both programs get.
compare() {
    local label=$1 ta tb
    shift
    ta=$(side a "$A" "$OPTS_A" "$@")
    tb=$(side b "$B" "$OPTS_B" "$@")
    if [ "$ta" = timeout ] || [ "$tb" = timeout ]; then
        printf "%-22s TIMEOUT  %8s %8s\n" "$label" "$ta" "$tb"
        TIMEOUTS=$((TIMEOUTS + 1))
    elif cmp -s "$WORK/a.out" "$WORK/b.out"; then
        printf "%-22s same     %8s %8s\n" "$label" "$ta" "$tb"
        SAME=$((SAME + 1))
    else
        printf "%-22s DIFFERS  %8s %8s\n" "$label" "$ta" "$tb"
        diff "$WORK/a.out" "$WORK/b.out" | head -n 8 | cut -c 1-160 | sed "s/^/    /"
        if [ "$KEEP" -eq 1 ]; then
            mkdir -p "$WORK/$label" && mv "$WORK/a.out" "$WORK/b.out" "$WORK/$label/"
        fi
        DIFFERENT=$((DIFFERENT + 1))
    fi
}

printf "%-22s %-8s %8s %8s\n" instance result "A-s" "B-s"
while read -r name size generator models kind; do
    file="$WORK/$name-$size.lp"
    "$generator" "$size" kaldro >"$file"
    compare "$name-$size" -stats++ -n="$models" "$file"
done < <(search_instances "$QUICK")

# Fixed programs that once showed a change the generated instances missed.
for file in "$BENCH"/identity/*.kd; do
    [ -e "$file" ] || continue
    compare "$(basename "$file" .kd)" -stats++ -n=1 "$file"
done

# Grounding: the ground program printed, with the same options as the benchmark.
for family in $(grounding_families "$QUICK"); do
    name=${family%%:*}
    sizes=${family#*:}
    for size in ${sizes//,/ }; do
        file="$WORK/ground-$name-$size.lp"
        "gen_$name" "$size" >"$file"
        compare "ground-$name-$size" -stats++ -nofacts -instantiate -N=100000 "$file"
    done
done

echo "same: $SAME  differing: $DIFFERENT  timed out: $TIMEOUTS"
[ "$KEEP" -eq 1 ] && [ "$DIFFERENT" -gt 0 ] && echo "outputs kept in $WORK"
[ "$DIFFERENT" -gt 0 ] && exit 1
[ "$TIMEOUTS" -gt 0 ] && exit 2
exit 0
