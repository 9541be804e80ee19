#!/usr/bin/env bash
# ./run without a display, on the binaries of an existing build: vrek-sim serves from the working
# folder with the sample runway file, and one run per working folder, with no lock left behind by
# a run that was killed. Usage: run-without-display.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2

tmp=$(mktemp -d)
first=
cleanup() {
  [ -z "$first" ] || kill -9 "$first" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
work="$tmp/state/tervane"

source "$(dirname "$0")/run-fail.sh"

# Every run of ./run in this test: no display, its own state folder, a free port.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_STATE_HOME="$tmp/state"
  VREK_RUN_BUILD_DIR="$build_dir")
# A run in the foreground, in bounded time.
run() {
  timeout 30 "${no_display[@]}" "$source_dir/run" --port 0 "$@"
}

# Waits, within a bound, until vrek-sim's events in FILE say it listens.
await_listening() {
  for _ in $(seq 300); do
    grep -q '"event":"listening"' "$1" && return 0
    sleep 0.1
  done
  return 1
}

# 1. The first run copies the sample runway file into the working folder and serves from there;
# the end of its input ends it.
status=0
run </dev/null >"$tmp/alone.out" 2>"$tmp/alone.err" ||
  status=$?
[ "$status" -eq 0 ] || fail "./run alone ended with $status"
cmp -s "$source_dir/resources/r4.csv" "$work/r4.csv" || fail "the sample r4.csv is not in $work"
grep -q '"event":"listening"' "$tmp/alone.out" || fail "vrek-sim did not listen"
grep -q "cannot read the runway file" "$tmp/alone.err" && fail "vrek-sim found no runway file"
grep -q "starting vrek-sim alone in $work" "$tmp/alone.err" || fail "the working folder is not named"

# 2. While one run serves, a second one says so and ends without starting a simulator.
mkfifo "$tmp/commands"
exec 7<>"$tmp/commands"
# Without timeout in between: env and ./run hand their process on to vrek-sim, so $! is the
# simulator that holds the lock, and killing it is the crash of step 3.
"${no_display[@]}" "$source_dir/run" --port 0 <"$tmp/commands" >"$tmp/first.out" 2>"$tmp/first.err" 7>&- &
first=$!
await_listening "$tmp/first.out" || fail "the first run did not listen"
status=0
run </dev/null >"$tmp/second.out" 2>"$tmp/second.err" || status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 124 ] || fail "the second run ended with $status"
grep -qx "a trainer is already running in $work; end it first" "$tmp/second.err" ||
  fail "the second run did not say that a trainer runs"
[ -s "$tmp/second.out" ] && fail "the second run started a simulator"

# 3. A run that was killed leaves no lock: the next run serves.
kill -9 "$first"
wait "$first" 2>/dev/null || true
first=
status=0
run </dev/null >"$tmp/third.out" 2>"$tmp/third.err" || status=$?
[ "$status" -eq 0 ] || fail "the run after a killed one ended with $status"
grep -q '"event":"listening"' "$tmp/third.out" || fail "the run after a killed one did not listen"
echo "ok"
