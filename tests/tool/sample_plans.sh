#!/usr/bin/env bash
# The sample plans beside the built program: each opens without a message,
# calculates without an error line, draws, and saves the same bytes again;
# together they show both supply frequencies, the multi-conductor
# calculation and both title-block layouts.
set -u
tool="$1"
samples="$(dirname "$tool")/../../src/gui/Beispiele"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export HOME="$dir"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

n=0
: >"$dir/alle"
for f in "$samples"/*.beb; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    name=$(basename "$f")
    "$tool" resave "$f" "$dir/out.beb" 2>"$dir/err" || fail "$name: does not open"
    [ -s "$dir/err" ] && fail "$name: opens with: $(head -3 "$dir/err")"
    cmp -s "$f" "$dir/out.beb" || fail "$name: saves other bytes than it holds"
    "$tool" calc "$f" >"$dir/calc" 2>"$dir/err" || fail "$name: does not calculate"
    grep -q '\.Fehler\[' "$dir/calc" && fail "$name: $(grep -m3 '\.Fehler\[' "$dir/calc")"
    grep -q '^TV1\.TVBRech\[1\]\.UB=' "$dir/calc" || fail "$name: no section results"
    "$tool" render "$f" "$dir/plan.png" 2>"$dir/err" || fail "$name: does not draw: $(head -3 "$dir/err")"
    "$tool" dump "$f" >>"$dir/alle" 2>/dev/null || fail "$name: no dump"
done
[ "$n" -ge 4 ] || fail "only $n sample plans in $samples"
grep -q '^ST1\.Frequenz=1$' "$dir/alle" || fail "no 16,7 Hz sample"
grep -q '^ST1\.Frequenz=0$' "$dir/alle" || fail "no 50 Hz sample"
grep -q '^ST1\.Beproo=1$' "$dir/alle" || fail "no multi-conductor sample"
grep -q '^SS01\.schDarst=0$' "$dir/alle" || fail "no sample in the 2006 layout"
grep -q '^SS01\.schDarst=1$' "$dir/alle" || fail "no sample in the 2005 layout"

[ "$fails" = 0 ] && echo "all sample plan checks passed"
exit $((fails > 0))
