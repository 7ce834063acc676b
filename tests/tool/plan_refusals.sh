#!/usr/bin/env bash
# bebtool with plans it must refuse or cannot draw whole, and without a
# display: exit 1 with the program's message, or a warning, never an abort.
set -u
tool="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# Whatever the tool keeps in the home (Qt's settings, font caches) stays in the test's folder.
export HOME="$dir"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
fails=0
check() { # expected-code expected-message description command...
    local want=$1 text=$2 what=$3
    shift 3
    "$@" >"$dir/out" 2>"$dir/err"
    local got=$?
    if [ "$got" != "$want" ]; then
        echo "FAIL: $what: exit $got, expected $want"; cat "$dir/err"; fails=$((fails + 1))
    elif [ -n "$text" ] && ! grep -qF "$text" "$dir/err"; then
        echo "FAIL: $what: message"; cat "$dir/err"; fails=$((fails + 1))
    fi
}
patch() { # file offset bytes (printf escapes)
    printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}
"$tool" new "$dir/plan.beb" || fails=$((fails + 1))

# No display and no platform chosen: the tool draws offscreen by itself.
check 0 "" "render without a display" env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY \
    "$tool" render "$dir/plan.beb" "$dir/plan.png"
[ "$(head -c 4 "$dir/plan.png" | tail -c 3)" = "PNG" ] || { echo "FAIL: no PNG without a display"; fails=$((fails + 1)); }

# A plan that loads with a figure far beyond the drawing: the total-connection
# table placed at the far end of the integer range. The reader holds the place
# within its range and says so; the sheet is written.
cp "$dir/plan.beb" "$dir/weit.beb"
patch "$dir/weit.beb" 233 '\001'
patch "$dir/weit.beb" 234 '\377\377\377\177'
check 0 "" "a far table still loads" "$tool" dump "$dir/weit.beb"
for out in png pdf; do
    check 0 "NAxGW war 2147483647" \
        "a figure beyond the drawing as $out" "$tool" render "$dir/weit.beb" "$dir/weit.$out"
    [ -s "$dir/weit.$out" ] || { echo "FAIL: no $out for a plan with a figure held"; fails=$((fails + 1)); }
done

# A presence byte out of the format (the stamp chain's, the last byte of a
# plan without stamps): refused, and nothing is written.
size=$(stat -c %s "$dir/plan.beb")
cp "$dir/plan.beb" "$dir/kenn.beb"
patch "$dir/kenn.beb" $((size - 1)) '\003'
check 1 "das Kennbyte der Stempelkette an Byte $((size - 1)) ist 3" "a presence byte of 3" \
    "$tool" resave "$dir/kenn.beb" "$dir/kenn-neu.beb"
[ -e "$dir/kenn-neu.beb" ] && { echo "FAIL: a refused plan was resaved"; fails=$((fails + 1)); }
# Bytes after the plan: read, and told with their number.
cp "$dir/plan.beb" "$dir/rest.beb"
printf 'abc' >>"$dir/rest.beb"
check 0 "noch 3 Byte, die zu keinem Element gehören" "bytes after the plan" \
    "$tool" resave "$dir/rest.beb" "$dir/rest-neu.beb"
"$tool" resave "$dir/plan.beb" "$dir/plan-neu.beb" 2>/dev/null
cmp -s "$dir/plan-neu.beb" "$dir/rest-neu.beb" || { echo "FAIL: the plan before the bytes changed"; fails=$((fails + 1)); }

# A folder and a FIFO given as plans.
mkdir "$dir/ordner.beb"
check 1 "kann nicht geöffnet werden: es ist ein Ordner, keine Datei." "a folder" "$tool" dump "$dir/ordner.beb"
mkfifo "$dir/fifo.beb"
check 1 "keine gewöhnliche Datei" "a FIFO" timeout 20 "$tool" dump "$dir/fifo.beb"

echo "$fails failed"
[ "$fails" = 0 ]
