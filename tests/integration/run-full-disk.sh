#!/usr/bin/env bash
# ./run on a full disk, on the binaries of an existing build: its working folder is a 64 KiB
# tmpfs filled up beforehand, in a mount namespace of this test's own. A runway file that cannot
# be copied is not left behind empty, and the run says why, with a display or without; once
# there is room, the next run copies the sample. Usage: run-full-disk.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2

# The tmpfs is mounted in a mount namespace of our own (as the root of a user namespace when
# not root), so nothing of it is seen outside; where that is refused the test is skipped.
if [ -z "${VREK_FULL_DISK_PRIVATE:-}" ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(--user --map-root-user)
  if ! unshare --mount "${as_root[@]}" true 2>/dev/null; then
    echo "SKIP: this machine does not let the test have a mount namespace of its own (unshare --mount ${as_root[*]})"
    exit 77
  fi
  VREK_FULL_DISK_PRIVATE=1 exec unshare --mount "${as_root[@]}" -- "$0" "$@"
fi

tmp=$(mktemp -d)
state="$tmp/state"
work="$state/tervane"
mkdir -p "$state"
cleanup() {
  umount "$state" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
# The mounts made here stay in this namespace.
mount --make-rprivate / 2>/dev/null || true
if ! mount -t tmpfs -o size=64k tmpfs "$state" 2>/dev/null; then
  echo "SKIP: a tmpfs cannot be mounted here"
  exit 77
fi
mkdir -p "$work"

source "$(dirname "$0")/run-fail.sh"

fill() {
  head -c 1M /dev/zero >"$state/filler" 2>/dev/null || true
  [ "$(df --output=avail "$state" | tail -1 | tr -d ' ')" -eq 0 ] || fail "the tmpfs did not fill up"
}

# run NAME DISPLAY: ./run in bounded time with its output in $tmp/NAME.{out,err}; DISPLAY is
# "none" or a Qt platform, which ./run takes for a display. Sets $status.
run() {
  local display=()
  [ "$2" = none ] || display=(QT_QPA_PLATFORM="$2")
  status=0
  timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${display[@]}" \
    XDG_STATE_HOME="$state" VREK_RUN_BUILD_DIR="$build_dir" "$source_dir/run" --port 0 \
    </dev/null >"$tmp/$1.out" 2>"$tmp/$1.err" || status=$?
}

# 1. A full disk on the first run, without a display and with one: no runway file, no part of
# one, and the reason in plain words.
fill
for display in none offscreen; do
  run "first-$display" "$display"
  [ "$status" -eq 1 ] || fail "./run ($display) on a full disk ended with $status"
  grep -qx "cannot write the sample runway file to $work/r4.csv: No space left on device; make room there and run ./run again" \
    "$tmp/first-$display.err" || fail "./run ($display) did not say why the runway file is missing"
  [ ! -e "$work/r4.csv" ] || fail "./run ($display) left an r4.csv of $(wc -c <"$work/r4.csv") bytes"
  [ ! -e "$work/r4.csv.part" ] || fail "./run ($display) left its partial copy"
done

# 2. With room again, the next run copies the whole sample and serves from it.
rm "$state/filler"
run room none
[ "$status" -eq 0 ] || fail "./run with room ended with $status"
cmp -s "$source_dir/resources/r4.csv" "$work/r4.csv" || fail "the sample r4.csv is not whole in $work"
grep -q '"event":"listening"' "$tmp/room.out" || fail "vrek-sim did not listen"

# 3. With a display and the runway file in place, a full disk keeps vrek-sim's events from its
# log: the run says so rather than only that no port came.
fill
run log offscreen
[ "$status" -eq 1 ] || fail "./run with a full log ended with $status"
grep -qx "vrek-sim cannot write its events to $work/vrek-sim.log: No space left on device; make room there and run ./run again" \
  "$tmp/log.err" || fail "./run did not say why vrek-sim's port is unknown"
cmp -s "$source_dir/resources/r4.csv" "$work/r4.csv" || fail "the runway file changed"
echo "ok"
