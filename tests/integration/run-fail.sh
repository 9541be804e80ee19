# Sourced by the tests of ./run. fail MESSAGE ends the test with MESSAGE and what its runs of
# ./run printed ($tmp/*.out and $tmp/*.err).
fail() {
  echo "FAIL: $*" >&2
  for f in "$tmp"/*.out "$tmp"/*.err; do
    [ -f "$f" ] && { echo "--- $f" >&2; cat "$f" >&2; }
  done
  exit 1
}
