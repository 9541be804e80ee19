#!/usr/bin/env bash
# scripts/package-windows on this build: the archive holds exactly its five files, the programs
# as built, the sample runway file as it is, the two texts with CR LF line ends and otherwise as
# committed; a build without the programs makes no archive.
# usage: package-windows-test.sh SOURCE BUILD VREK1.EXE VREK-TOOL.EXE WORK
set -uo pipefail
source=$1 build=$2 trainer=$3 tool=$4 work=$5
rm -rf "$work"
mkdir -p "$work/empty-build"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
zip=$work/Tervane-windows.zip
"$source/scripts/package-windows" --build "$build" "$zip" >"$work/out" || fail "packing exited $?"
printf '%s\n' Vrek1.exe vrek-tool.exe SimConnect.cfg r4.csv FirstUse.txt >"$work/want"
unzip -Z1 "$zip" >"$work/listed" || fail "unzip cannot list $zip"
diff "$work/want" "$work/listed" || fail "the archive does not hold exactly its five files"
unzip -p "$zip" Vrek1.exe | cmp -s - "$trainer" || fail "Vrek1.exe is not the one built"
unzip -p "$zip" vrek-tool.exe | cmp -s - "$tool" || fail "vrek-tool.exe is not the one built"
unzip -p "$zip" r4.csv | cmp -s - "$source/resources/r4.csv" || fail "r4.csv is not the sample"
for text in SimConnect.cfg FirstUse.txt; do
  unzip -p "$zip" "$text" >"$work/$text"
  lines=$(wc -l <"$work/$text")
  [ "$lines" -gt 3 ] || fail "$text has $lines lines"
  [ "$(grep -c $'\r$' "$work/$text")" -eq "$lines" ] || fail "a line of $text does not end in CR LF"
  tr -d '\r' <"$work/$text" | cmp -s - "$source/resources/windows/$text" ||
    fail "$text is not the committed text"
done
# The packed SimConnect.cfg names the simulator on this PC at FSX's usual port.
grep -qx $'Address=127.0.0.1\r' "$work/SimConnect.cfg" && grep -qx $'Port=5557\r' "$work/SimConnect.cfg" ||
  fail "SimConnect.cfg does not point at 127.0.0.1:5557"

"$source/scripts/package-windows" --build "$work/empty-build" "$work/none.zip" >"$work/none-out" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "packing a build without the programs exited $status"
grep -q "is not built" "$work/none-out" || fail "no reason given: $(cat "$work/none-out")"
[ ! -e "$work/none.zip" ] || fail "an archive was made without the programs"
[ "$failures" -eq 0 ] && echo "the archive holds the five files as built and committed"
exit $((failures > 0))
