#!/usr/bin/env bash
# One landing with Vrek1.exe under Wine, on a display of its own, against the Linux vrek-sim on
# 127.0.0.1 with its automatic pilot. The window probe types the airport, picks the runway and
# the pattern, checks Automatic Save and presses Set!; vrek-sim's command input presses the hot
# key. Then the nine rows are read through the window, and LandingReport.txt must have CR LF line
# ends and otherwise be, byte for byte, the block the Linux grading prints for the samples
# vrek-sim served: all but the time of day and the flare distance, which the trainer takes from
# its own clock (the distance only to within 3 % of the replay's).
# usage: wine-end-to-end.sh WINE WINESERVER VREK1.EXE VREK-WINDOW-PROBE.EXE HOST-BUILD SOURCE WORK
# Exits 77 (skipped), saying why, without Xvfb or without a Linux vrek-sim and vrek-tool in
# HOST-BUILD.
set -uo pipefail
wine=$1 wineserver=$2 trainer_exe=$3 probe_exe=$4 host=$5 source=$6 parent=$7
sim=$host/simulator/vrek-sim
tool=$host/tools/vrek-tool
if [ ! -x "$sim" ] || [ ! -x "$tool" ]; then
  echo "skipped: no Linux vrek-sim and vrek-tool in $host (build the default preset first, or set VREK_HOST_BUILD_DIR)"
  exit 77
fi
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "skipped: no Xvfb to draw the trainer's window on (scripts/install-deps installs it)"
  exit 77
fi

mkdir -p "$parent"
work=$(mktemp -d "$parent/wine-e2e.XXXXXX")
export WINEPREFIX=$work/prefix WINEDEBUG=-all
sim_pid="" trainer_pid="" xvfb_pid=""
finish() {
  [ -n "$trainer_pid" ] && kill "$trainer_pid" 2>/dev/null
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null
  "$wineserver" -k 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap finish EXIT
die() {
  echo "FAIL: $*"
  echo "--- vrek-sim's last events"; tail -n 5 "$work/events"
  echo "--- the trainer's output"; cat "$work/trainer.out"
  echo "(everything is kept in $work)"
  exit 1
}

# The first line of FILE that every ERE matches, printed; waits up to SECONDS, and fails as soon
# as the process PID that writes it has ended.
wait_line() {
  local file=$1 limit=$2 pid=$3 lines pattern
  shift 3
  local deadline=$((SECONDS + limit))
  while ((SECONDS < deadline)); do
    lines=$(cat "$file")
    for pattern; do
      lines=$(grep -E -- "$pattern" <<<"$lines")
    done
    if [ -n "$lines" ]; then
      head -n 1 <<<"$lines"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
# Waits up to SECONDS for PID to end; its exit code, or 124 if it is still running.
wait_exit() {
  local deadline=$((SECONDS + $2))
  while kill -0 "$1" 2>/dev/null; do
    ((SECONDS < deadline)) || return 124
    sleep 0.2
  done
  wait "$1"
}
event() { wait_line "$work/events" "$@"; }
main="Tervane V1.6"
probe() { "$wine" "$probe_exe" "$main" "$@"; }

# A display of its own, whose number Xvfb picks and tells: no race with another test for one.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.err" &
xvfb_pid=$!
wait_line "$work/display" 30 "$xvfb_pid" "^[0-9]+\$" >/dev/null || die "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")

started=$SECONDS
# Without .NET or an HTML engine to offer, a new configuration asks nothing on the screen.
WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot --init >/dev/null 2>&1 || die "no Wine configuration in $WINEPREFIX"
echo "the Wine configuration took $((SECONDS - started)) s"

cp "$source/resources/r4.csv" "$work/r4.csv"
mkfifo "$work/commands"
"$sim" --headless --port 0 --runways "$work/r4.csv" --record "$work/trace.csv" --pilot smooth \
  --seed 5 <"$work/commands" >"$work/events" 2>"$work/sim.err" &
sim_pid=$!
exec 3>"$work/commands"
listening=$(event 10 "$sim_pid" '"event":"listening"') || die "vrek-sim did not listen"
port=$(sed -E 's/.*"port":([0-9]+).*/\1/' <<<"$listening")
printf '[SimConnect]\r\nProtocol=IPv4\r\nAddress=127.0.0.1\r\nPort=%s\r\n' "$port" \
  >"$work/SimConnect.cfg"

# Started from its own folder, as Explorer starts it: SimConnect.cfg and the report file are there.
shown=$(date +%s%N)
(cd "$work" && exec "$wine" "$trainer_exe") >"$work/trainer.out" 2>&1 &
trainer_pid=$!
probe text 1025 >"$work/airport" || die "no trainer window"
echo "Vrek1.exe showed its window in $((($(date +%s%N) - shown) / 1000000)) ms"
event 60 "$sim_pid" '"op":"RequestDataOnSimObject"' '"request":1[,}]' >/dev/null ||
  die "the trainer did not connect and ask for the flight samples"

probe type 1025 RKSS pick 1002 32L click 1003 click 1011 checked 1003 checked 1011 press 1017 \
  wait "Tervane CHECKLIST" close "Tervane CHECKLIST" >"$work/steps" || die "the probe's steps"
printf '%s\n' checked checked | diff - "$work/steps" || die "4NM and Automatic Save not checked"
echo '{"cmd":"key","input":"ctrl+shift+A"}' >&3
event 30 "$sim_pid" '"op":"SetDataOnSimObject"' >/dev/null || die "no placement after the hot key"
touchdown=$(event 400 "$sim_pid" '"event":"touchdown"') || die "no touchdown"
grep -q '"runway":"32L"' <<<"$touchdown" || die "not landed on 32L: $touchdown"
event 60 "$sim_pid" '"op":"Text"' >/dev/null || die "no report line in the simulator"

report=$work/LandingReport.txt
footer="^-{70}"$'\r'"$"
wait_line "$report" 30 "$trainer_pid" "$footer" >/dev/null 2>&1 || die "no block in $report"
probe rows 1010 >"$work/rows" || die "the probe could not read the rows"
echo '{"cmd":"quit"}' >&3
wait_exit "$sim_pid" 10 || die "vrek-sim did not quit: $?"
sim_pid=""

tr -d '\r' <"$report" >"$work/report.lf"
sed 's/$/\r/' "$work/report.lf" | cmp -s - "$report" || die "a line of the report file does not end in CR LF"
# The window's rows are the file's, the cells without their padding.
awk -F '\t' 'NF == 4 { for (i = 1; i <= 4; ++i) sub(/ +$/, "", $i); print $1 "\t" $2 "\t" $3 "\t" $4 }' \
  OFS='\t' "$work/report.lf" >"$work/file-rows"
[ "$(wc -l <"$work/rows")" -eq 9 ] || die "not nine rows in the window: $(cat "$work/rows")"
diff "$work/file-rows" "$work/rows" || die "the window's rows are not the report file's"

"$tool" grade "$work/trace.csv" >"$work/graded" || die "vrek-tool grade failed"
time_line=$(grep '^Time ' "$work/report.lf")
flare_line=$(grep '^Flare Distance ' "$work/report.lf")
tab=$'\t'
grep -Eqx "Time {24}${tab}[0-9]{2} : [0-9]{2} : [0-9]{2}${tab} {12}${tab} {12}" <<<"$time_line" ||
  die "the Time row is not a time of day: $time_line"
flare=$(cut -f 2 <<<"$flare_line" | tr -d ' ')
replayed=$(grep '^Flare Distance ' "$work/graded" | cut -f 2 | tr -d ' ')
echo "Flare Distance: $flare ft in the trainer, $replayed ft in the replay"
# The trainer stamps each sample with its own clock as it handles it, and at 130 kt a sample
# handled 20 ms late on a busy machine moves the flare by 4 ft: 3 % of the distance is generous.
difference=$((flare > replayed ? flare - replayed : replayed - flare))
[ "$replayed" -ge 300 ] && [ $((difference * 100)) -le $((replayed * 3)) ] ||
  die "the flare distance $flare ft is not within 3 % of the replay's $replayed ft"
awk -v t="$time_line" -v f="$flare_line" '/^Time / { $0 = t } /^Flare Distance / { $0 = f } 1' \
  "$work/graded" >"$work/expected"
cmp "$work/expected" "$work/report.lf" || {
  diff "$work/expected" "$work/report.lf"
  die "the report block is not the Linux grading's"
}

probe close "$main" || die "could not close the trainer's window"
wait_exit "$trainer_pid" 30 || die "the trainer did not end well: $?"
trainer_pid=""
echo "a landing under Wine: nine rows in the window, the report block with CR LF"
cat "$work/rows"
rm -rf "$work"
