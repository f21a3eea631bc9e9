#!/usr/bin/env bash
# What the end-to-end runner cannot arrange: standard output that fails,
# memory that runs out, and inputs whose size shows whether scanning is
# linear. Usage: robustness.sh PROGRAM SANITIZED (ON when built with the
# sanitizers, where ulimit -v cannot work and the memory cases are skipped).
set -u
program=$(realpath "$1")
sanitized=${2:-OFF}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
passed=0

# expect NAME STATUS STDERR-PATTERN STATUS-GOT STDERR-GOT
expect() {
  if [ "$4" = "$2" ] && grep -qE "$3" <<<"$5"; then
    passed=$((passed + 1))
  else
    echo "FAILED $1: status $4 (expected $2), stderr: $5"
    failures=$((failures + 1))
  fi
}

printf 'a. b :- a.\n' >a.dl
# 2^17 answer sets: far more output than any pipe buffer holds.
for i in $(seq 1 17); do printf 'p%d v q%d.\n' "$i" "$i"; done >many.dl

err=$("$program" -silent a.dl 2>&1 >/dev/full); status=$?
expect "full disk" 2 '^Error: writing standard output failed: No space left on device\.$' $status "$err"

err=$("$program" -silent a.dl 2>&1 >&-); status=$?
expect "closed standard output" 2 '^Error: writing standard output failed: Bad file descriptor\.$' $status "$err"

# With SIGPIPE ignored the run must notice the dead pipe itself, and stop.
err=$( (trap '' PIPE; "$program" -silent -n=0 many.dl 2>"$work/pipe.err" | head -c 1 >/dev/null; echo "${PIPESTATUS[0]}" >"$work/pipe.status") ; cat "$work/pipe.err")
expect "broken pipe" 2 '^Error: writing standard output failed: Broken pipe\.$' "$(cat pipe.status)" "$err"

# One name, one quoted string and one comment of 8 MB each: scanning must
# stay linear (quadratic rescanning took minutes here).
head -c 8000000 /dev/zero | tr '\0' x >long
{ printf 'p('; cat long; printf ').\n'; } >name.dl
{ printf 'p("'; cat long; printf '").\n'; } >string.dl
{ printf '%% '; cat long; printf '\nq.\n'; } >comment.dl
for f in name string comment; do
  start=$SECONDS
  err=$("$program" -silent $f.dl 2>&1 >/dev/null); status=$?
  expect "long token in $f.dl" 0 '^$' $status "$err"
  [ $((SECONDS - start)) -le 30 ] || { echo "FAILED long token in $f.dl: $((SECONDS - start)) s"; failures=$((failures + 1)); }
done

if [ "$sanitized" != ON ]; then
  # Memory that runs out ends the run with one message and status 2.
  printf 'p(1..999999999).\n' >range.dl
  err=$( (ulimit -v 262144; "$program" -silent range.dl >/dev/null) 2>&1); status=$?
  expect "out of memory" 2 '^Error: out of memory\.$' $status "$err"
fi

echo "$passed passed, $failures failed"
[ $failures -eq 0 ]
