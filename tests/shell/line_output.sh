#!/usr/bin/env bash
# Standard output held back in whole lines: a line longer than the buffer
# comes out whole, and a run stopped by SIGINT or SIGTERM ends at once, by
# that signal (status 130 or 143 in the shell), and leaves only whole lines
# behind, whatever moment the signal hits. Usage: line_output.sh PROGRAM
set -u
set -m  # background runs get SIGINT as a terminal would give it, not ignored
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
passed=0

fail() {
  echo "FAILED $1"
  failures=$((failures + 1))
}

# Starts PROGRAM ARGS... with standard output into out, and waits until some
# output is there, so that the signal hits a run in the middle of printing.
# The file size limit keeps a run that ignores the signal from filling the
# disk.
start() {
  rm -f out
  (ulimit -f 1000000; exec "$program" "$@" >out 2>err) &
  pid=$!
  for _ in $(seq 1 1000); do
    [ -s out ] && return
    kill -0 "$pid" 2>/dev/null || return
    sleep 0.01
  done
}

# interrupted NAME SIGNAL LINE-PATTERN ARGS...: every line of the output
# matches LINE-PATTERN, the last one ends with a line end, and the run ended
# by SIGNAL.
interrupted() {
  local name=$1 signal=$2 pattern=$3
  shift 3
  start "$@"
  kill -"$signal" "$pid"
  wait "$pid"
  local status=$? expected=$((128 + $(kill -l "$signal")))
  if [ "$status" != "$expected" ]; then
    fail "$name: status $status (expected $expected), stderr: $(head -c 300 err)"
  elif [ ! -s out ]; then
    fail "$name: no output"
  elif [ "$(tail -c 1 out | od -An -c | tr -d ' ')" != '\n' ]; then
    fail "$name: the output ends inside a line: ...$(tail -c 80 out)"
  elif grep -qvE "$pattern" out; then
    fail "$name: a line is cut: $(grep -vE "$pattern" out | head -c 300)"
  else
    passed=$((passed + 1))
  fi
}

# One answer set of about 250 KB, written while the buffer holds the
# banner's lines before it.
seq -f 'n(%g).' 1 30000 >long.dl
seq -f 'n(%g)' 1 30000 | paste -sd, | sed 's/,/, /g; s/.*/{&}/' >long.expected
"$program" long.dl >long.out 2>&1
if [ "$(wc -l <long.out)" = 3 ] && head -n 1 long.out | grep -q '^KALDRO ' && [ -z "$(sed -n 2p long.out)" ] &&
   sed -n 3p long.out | cmp -s - long.expected; then
  passed=$((passed + 1))
else
  fail "a line longer than the buffer: $(head -c 200 long.out)"
fi

# 2^40 answer sets and 2^39 diagnoses: output for far longer than any test.
printf 'n(1..40).\na(X) v b(X) :- n(X).\n' >m.dl
answer_set='^\{n\(1\), .*\)\}$'
for i in $(seq 1 40); do printf 'h(%d).\n' "$i"; done >d.hyp
printf 'o :- h(1).\n' >d.lp
printf 'o.\n' >d.obs
diagnosis='^Diagnosis: h\(1\)( h\([0-9]+\))*$'

for signal in INT TERM; do
  interrupted "answer sets, SIG$signal" $signal "$answer_set" -silent m.dl
  interrupted "diagnoses, SIG$signal" $signal "$diagnosis" -silent -FD d.lp d.hyp d.obs
done

# A signal ignored by whoever started the run stays ignored.
rm -f out
(trap '' INT; ulimit -f 1000000; exec "$program" -silent m.dl >out) &
pid=$!
sleep 0.3
kill -INT "$pid"
sleep 0.3
if kill -0 "$pid" 2>/dev/null; then
  kill -TERM "$pid"
  wait "$pid"
  status=$?
  [ "$status" = 143 ] && passed=$((passed + 1)) || fail "ignored SIGINT, then SIGTERM: status $status"
else
  wait "$pid"
  fail "ignored SIGINT ended the run (status $?)"
fi

echo "$passed passed, $failures failed"
[ $failures -eq 0 ]
