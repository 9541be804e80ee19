#!/usr/bin/env bash
# ./run --flightgear on the binaries of an existing build, with a stand-in fgfs first on PATH that
# writes down the network it was started in: fgfs takes commands on every interface, so it must
# see loopback alone, up. The trainer runs offscreen; ending it ends the run.
# Usage: run-flightgear-network.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(--map-root-user)
if ! unshare --net "${as_root[@]}" true 2>/dev/null; then
  echo "SKIP: this machine makes no network namespace (unshare --net ${as_root[*]})"
  exit 77
fi

tmp=$(mktemp -d)
run_pid=
# The trainer is the run's last child; ending it ends vrek-sim and fgfs with the run.
end_run() {
  local trainer=
  for _ in $(seq 300); do
    trainer=$(pgrep -P "$run_pid" -x Vrek1 || true)
    [ -n "$trainer" ] && break
    kill -0 "$run_pid" 2>/dev/null || return 0
    sleep 0.1
  done
  [ -n "$trainer" ] || return 1
  kill "$trainer"
  for _ in $(seq 100); do
    kill -0 "$run_pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}
cleanup() {
  if [ -n "$run_pid" ]; then
    end_run || kill -9 "$run_pid" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  for f in "$tmp"/run.out "$tmp"/run.err "$tmp"/links; do
    [ -f "$f" ] && { echo "--- $f" >&2; cat "$f" >&2; }
  done
  exit 1
}

mkdir "$tmp/bin"
cat >"$tmp/bin/fgfs" <<EOF
#!/bin/sh
PATH="\$PATH:/usr/sbin:/sbin" ip -o link show >"$tmp/links.part" && mv "$tmp/links.part" "$tmp/links"
exec sleep 600
EOF
chmod +x "$tmp/bin/fgfs"

env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=unix:path=/none \
  PATH="$tmp/bin:$PATH" XDG_STATE_HOME="$tmp/state" VREK_RUN_BUILD_DIR="$build_dir" \
  "$source_dir/run" --flightgear >"$tmp/run.out" 2>"$tmp/run.err" </dev/null &
run_pid=$!
for _ in $(seq 300); do
  [ -f "$tmp/links" ] && break
  kill -0 "$run_pid" 2>/dev/null || fail "./run --flightgear ended before fgfs started"
  sleep 0.1
done
[ -f "$tmp/links" ] || fail "fgfs was not started"

[ "$(wc -l <"$tmp/links")" -eq 1 ] || fail "fgfs sees more than loopback"
grep -q '^1: lo: <LOOPBACK,UP' "$tmp/links" || fail "fgfs's loopback is not up"

end_run || fail "the run did not end with the trainer"
run_pid=
echo "ok"
