#!/usr/bin/env bash
# bebtool render: exit codes and the files it writes.
set -u
tool="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Whatever the tool keeps in the home (Qt's settings, font caches) stays in the test's folder.
export HOME="$dir"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
fails=0
check() { # expected-code description command...
    local want=$1 what=$2
    shift 2
    "$@" >"$dir/out" 2>"$dir/err"
    local got=$?
    if [ "$got" != "$want" ]; then
        echo "FAIL: $what: exit $got, expected $want"; cat "$dir/err"; fails=$((fails + 1))
    fi
}
printf 'x' >"$dir/bad.beb"
"$tool" new "$dir/plan.beb" || fails=$((fails + 1))
check 1 "not a plan file" "$tool" render "$dir/bad.beb" "$dir/bad.png"
check 0 "blank sheet as png" "$tool" render "$dir/plan.beb" "$dir/plan.png"
check 0 "blank sheet as pdf" "$tool" render "$dir/plan.beb" "$dir/plan.pdf"
check 0 "test card as png" "$tool" render --testcard "$dir/card.png"
check 0 "test card as pdf" "$tool" render --testcard "$dir/card.PDF"
check 1 "missing plan" "$tool" render "$dir/fehlt.beb" "$dir/x.png"
check 1 "unwritable output" "$tool" render "$dir/plan.beb" "$dir/fehlt/x.png"
check 2 "other output type" "$tool" render "$dir/plan.beb" "$dir/x.jpg"
check 2 "missing argument" "$tool" render "$dir/plan.beb"
check 2 "unknown command" "$tool" zeichne
# Outputs are written as plans are: what is no regular file, and the plan
# itself, are refused before anything is opened (a FIFO never holds the
# tool); a write that fails keeps the old file whole.
mkfifo "$dir/pipe.pdf"
mkdir "$dir/ordner.png"
ln -s /dev/null "$dir/geraet.png"
ln "$dir/plan.beb" "$dir/auch-plan.png"
cp "$dir/plan.beb" "$dir/plan.vorher"
for out in pipe.pdf ordner.png geraet.png auch-plan.png; do
    check 1 "refused: $out" timeout 60 "$tool" render "$dir/plan.beb" "$dir/$out"
done
cmp -s "$dir/plan.beb" "$dir/plan.vorher" || { echo "FAIL: the plan was written over"; fails=$((fails + 1)); }
[ -p "$dir/pipe.pdf" ] && [ -d "$dir/ordner.png" ] && [ -c /dev/null ] || { echo "FAIL: a refused target changed"; fails=$((fails + 1)); }
printf 'alt' >"$dir/alt.pdf"
printf 'alt' >"$dir/alt.png"
for out in alt.pdf alt.png; do
    # Files larger than 1 KB cannot be written (as on a full disk).
    check 1 "a write that fails: $out" bash -c 'trap "" XFSZ; ulimit -f 1; exec "$@"' _ "$tool" render "$dir/plan.beb" "$dir/$out"
    [ "$(cat "$dir/$out")" = alt ] || { echo "FAIL: $out lost its old contents"; fails=$((fails + 1)); }
    grep -q "kann nicht gespeichert werden" "$dir/err" || { echo "FAIL: $out: no cause given"; cat "$dir/err"; fails=$((fails + 1)); }
done
[ "$(ls "$dir" | grep -c 'tmp~')" = 0 ] || { echo "FAIL: temporaries left"; ls "$dir"; fails=$((fails + 1)); }
[ "$(head -c 4 "$dir/plan.png" | tail -c 3)" = "PNG" ] || { echo "FAIL: plan.png is no PNG"; fails=$((fails + 1)); }
[ "$(head -c 4 "$dir/plan.pdf")" = "%PDF" ] || { echo "FAIL: plan.pdf is no PDF"; fails=$((fails + 1)); }
[ "$(head -c 4 "$dir/card.PDF")" = "%PDF" ] || { echo "FAIL: card.PDF is no PDF"; fails=$((fails + 1)); }
[ ! -e "$dir/x.jpg" ] || { echo "FAIL: x.jpg written"; fails=$((fails + 1)); }
echo "$((27 - fails)) passed, $fails failed"
[ "$fails" = 0 ]
