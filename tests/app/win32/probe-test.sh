#!/usr/bin/env bash
# The window probe against a stand-in of the trainer's main window, under Wine on a display of
# its own: what it types, picks and clicks reaches the window's procedure, what it reads is what
# the window holds, and a step it cannot take fails with the reason.
# usage: probe-test.sh WINE WINESERVER PROBE-TARGET.EXE VREK-WINDOW-PROBE.EXE
set -uo pipefail
wine=$1 wineserver=$2 target=$3 probe=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/probe-test.XXXXXX")
trap '"$wineserver" -k; rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
main="Tervane V1.6"
probe() { "$wine" "$probe" "$main" "$@"; }

"$wine" "$target" >"$work/target.out" 2>"$work/target.err" &
target_pid=$!

# Before Set!: the labels and units, the values and grades blank.
probe rows 1010 >"$work/before" || fail "rows before Set!"
printf '%s\n' "Time			" "Vertical Speed		feet/min	" "Flare Distance		feet	" \
  "Centerline Deviation			" "Airspeed		knots	" "Pitch		degrees	" "Bank		degrees	" \
  "Heading [Sideslip Angle]		degrees	" "Max V/S (Stabilized App.)		feet/min	" >"$work/want-before"
diff "$work/want-before" "$work/before" || fail "the rows before Set! differ"

probe type 1025 RKSS pick 1002 "33 Left" click 1005 checked 1005 checked 1003 click 1011 \
  checked 1011 press 1017 wait "Stand-in CHECKLIST" rows 1010 close "Stand-in CHECKLIST" \
  >"$work/steps" || fail "the steps"
{
  printf '%s\n' checked unchecked checked
  printf '%s\n' "Time	10 : 16 : 10		" "Vertical Speed	160	feet/min	Good" \
    "Flare Distance	1315	feet	Excellent" "Centerline Deviation	-		-" \
    "Airspeed	128	knots	-" "Pitch	-5.0	degrees	FAIL" "Bank	0.5	degrees	Good" \
    "Heading [Sideslip Angle]	334.5 [-1.5]	degrees	Good"
  printf 'Max V/S (Stabilized App.)\t760 feet/min for 12 s, then 900 feet/min for 3 s, then 1200 feet/min for 1 s, then level at the gate\tfeet/min\tPass\n'
} >"$work/want-steps"
diff "$work/want-steps" "$work/steps" || fail "what the steps printed differs"

# What cannot be done says why and stops there.
probe pick 1002 "09" click 1003 >"$work/no-item" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "picking a runway the list lacks exited $status"
grep -qx 'vrek-window-probe: control 1002 has no item "09"; it holds: "14L" "32R" "33 Left"' \
  "$work/no-item" || fail "no reason for the missing item: $(cat "$work/no-item")"
probe click 4242 >"$work/no-control" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "clicking a control the window lacks exited $status"
grep -qx 'vrek-window-probe: the window has no control 4242' "$work/no-control" ||
  fail "no reason for the missing control: $(cat "$work/no-control")"
probe click >/dev/null 2>&1
status=$?
[ "$status" -eq 2 ] || fail "a step without its number exited $status"

probe close "$main" || fail "closing the window"
wait "$target_pid" || fail "the stand-in exited $?"
# Typing replaces the text a character at a time, each a change the window sees.
printf '%s\n' "airport R" "airport RK" "airport RKS" "airport RKSS" "runway 33 Left" \
  "clicked 1005" "clicked 1011" set "checklist closed" closed >"$work/want-target"
diff "$work/want-target" "$work/target.out" || fail "what the window saw differs"
[ -s "$work/target.err" ] && fail "the stand-in said: $(cat "$work/target.err")"
[ "$failures" -eq 0 ] && echo "the probe drove the stand-in window and read it back"
exit $((failures > 0))
