#!/usr/bin/env bash
# bebtool new, resave and dump: files written, messages and exit codes.
set -u
tool="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Whatever the tool keeps in the home (Qt's settings, font caches) stays in the test's folder.
export HOME="$dir"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }
code() { "$@" >"$dir/out" 2>"$dir/err"; echo $?; }

[ "$(code "$tool" new "$dir/x.beb")" = 0 ] || fail "new"
[ "$(head -c 8 "$dir/x.beb" | od -An -tx1 | tr -d ' \n')" = "51566ab23030304a" ] || fail "header QVj B2 000 J"
[ "$(code "$tool" resave "$dir/x.beb" "$dir/y.beb")" = 0 ] || fail "resave"
[ "$(code "$tool" resave "$dir/y.beb" "$dir/z.beb")" = 0 ] || fail "resave again"
cmp -s "$dir/y.beb" "$dir/z.beb" || fail "a loaded plan resaves to identical bytes"

"$tool" dump "$dir/y.beb" >"$dir/dump" 2>"$dir/err" || fail "dump"
grep -qx 'SI1.BezText.t=A' "$dir/dump" || fail "dump names signal A"
grep -qx 'SI2.kmText.t=11,000' "$dir/dump" || fail "dump keeps German number text"
grep -qx 'TV1.BezText.t=Signale' "$dir/dump" || fail "dump has the TV element"
grep -q '^ST1.Kappa\[1\].Kappa=' "$dir/dump" || fail "dump has line bands"
grep -q '^SS01.GV\[1\].GVTechnik=' "$dir/dump" || fail "dump has the title block"

"$tool" calc "$dir/y.beb" >"$dir/calc" 2>"$dir/err" || fail "calc"
grep -qx 'TV1.TVAbschnittZahl=2' "$dir/calc" || fail "calc lists the sections"
grep -q '^TV1.TVBRech\[1\].UB=' "$dir/calc" || fail "calc lists the section results"
grep -q '^SS01.GV\[1\].GVBB=' "$dir/calc" || fail "calc evaluates the total connections"
grep -qx 'TV1.TVBRech\[1\].Anfrf=0' "$dir/calc" || fail "calc shows the stretch bounds"
grep -qx 'TV1.TVBRech\[1\].SchienenTVzahl=0' "$dir/calc" || fail "calc shows the conductor counts"
grep -qx 'TV1.TVBRech\[1\].UBProfil.betr=0' "$dir/calc" || fail "calc shows the profile voltage's modulus"
grep -qx 'TV1.TVBRech\[1\].UBProfil.wink=0' "$dir/calc" || fail "calc shows the profile voltage's angle"
grep -qx 'TV1.Fehler\[1\]=Bezugsstrecke fehlt' "$dir/calc" || fail "calc says why a TV without a line gives 0 V"
grep -qx 'SS01.GV\[1\].GVAddB.TVTT\[1\].markB=1' "$dir/calc" || fail "calc shows the formula marks"

# A listing that cannot be written whole is a failure, not a success.
for cmd in calc dump; do
    "$tool" $cmd "$dir/y.beb" >/dev/full 2>"$dir/err"
    [ $? = 1 ] || fail "$cmd to a full disk fails"
    grep -q 'Ausgabe konnte nicht geschrieben werden' "$dir/err" || fail "$cmd says the output failed"
done

# Header alone: an empty plan; version 21: refused with the program's message.
printf 'QVj\xb2000J' >"$dir/h.beb"
[ "$(code "$tool" dump "$dir/h.beb")" = 0 ] || fail "header-only file loads"
grep -q '^SI' "$dir/out" && fail "header-only file has no signals"
printf 'QVj\xb20001' >"$dir/v21.beb"
[ "$(code "$tool" dump "$dir/v21.beb")" = 1 ] || fail "version 21 refused"
grep -q 'aktuelle Programmversion' "$dir/err" || fail "version 21 message"
printf 'QVj' >"$dir/short.beb"
[ "$(code "$tool" dump "$dir/short.beb")" = 1 ] || fail "short file refused"
grep -qx 'Fehler im Beeinflussungsdateiformat' "$dir/err" || fail "format error message"
[ "$(code "$tool" dump "$dir/missing.beb")" = 1 ] || fail "missing file refused"
[ "$(code "$tool" dump)" = 2 ] || fail "wrong use"
[ "$(code "$tool" frobnicate a b)" = 2 ] || fail "unknown command"

# The benchmark plans: spread over the largest sheet in either title-block
# layout, calculated and saved; once loaded, it resaves to the same bytes.
for layout in "" schriftfeld0; do
    [ "$(code "$tool" gen 12 2 "$dir/g.beb" verteilt $layout)" = 0 ] || fail "gen verteilt $layout"
    "$tool" dump "$dir/g.beb" >"$dir/gdump" 2>"$dir/err" || fail "dump of gen verteilt $layout"
    grep -qx 'Plan.PlanmaxBreite=1160' "$dir/gdump" || fail "spread plan on the largest sheet ($layout)"
    grep -qx "SS01.schDarst=$([ -n "$layout" ] && echo 0 || echo 1)" "$dir/gdump" || fail "title-block layout $layout"
    grep -qx 'TV12.NAxZW=153' "$dir/gdump" || fail "the twelfth TV's table in the second row ($layout)"
    [ "$(code "$tool" resave "$dir/g.beb" "$dir/g2.beb")" = 0 ] || fail "resave of gen verteilt"
    [ "$(code "$tool" resave "$dir/g2.beb" "$dir/g3.beb")" = 0 ] || fail "resave of gen verteilt again"
    cmp -s "$dir/g2.beb" "$dir/g3.beb" || fail "spread plan resaves to the same bytes ($layout)"
done
[ "$(code "$tool" gen 12 2 "$dir/g.beb" verteilt quer)" = 2 ] || fail "gen with an unknown option"

echo "$fails failed"
[ "$fails" = 0 ]
