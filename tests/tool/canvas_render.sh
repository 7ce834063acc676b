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
[ "$(head -c 4 "$dir/plan.png" | tail -c 3)" = "PNG" ] || { echo "FAIL: plan.png is no PNG"; fails=$((fails + 1)); }
[ "$(head -c 4 "$dir/plan.pdf")" = "%PDF" ] || { echo "FAIL: plan.pdf is no PDF"; fails=$((fails + 1)); }
[ "$(head -c 4 "$dir/card.PDF")" = "%PDF" ] || { echo "FAIL: card.PDF is no PDF"; fails=$((fails + 1)); }
[ ! -e "$dir/x.jpg" ] || { echo "FAIL: x.jpg written"; fails=$((fails + 1)); }
echo "$((14 - fails)) passed, $fails failed"
[ "$fails" = 0 ]
