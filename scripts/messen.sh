#!/usr/bin/env bash
# The bench of the window's paths, in one command: installs what it needs
# (a virtual display, the tool that sends it input and a window manager),
# builds the release program and the previous release beside it, generates
# the plans (bebtool gen) and drives both builds over them in turn with real
# input events (scripts/messen.py), printing them row by row: min and median
# per row, cold and warm, and each one's processor time.
#
#   BEB_VORHER=<commit>  the previous release (default 6c1150e); "" for this
#                        build alone
# Further arguments go to messen.py (e.g. --laeufe 3, --markdown, --pause 30).
set -euo pipefail
cd "$(dirname "$0")/.."
VORHER=${BEB_VORHER-6c1150e}
bash scripts/install-deps.sh xvfb xauth xdotool wmctrl openbox
cmake --preset release >/dev/null
cmake --build --preset release --target kelvor bebtool
VERGLEICH=()
if [ -n "$VORHER" ]; then
    # Its sources from git, unpacked beside this build (no second worktree),
    # built with its own presets.
    QUELLE="build/vorher/$(git rev-parse --short "$VORHER")"
    if [ ! -f "$QUELLE/CMakeLists.txt" ]; then
        mkdir -p "$QUELLE"
        git archive "$VORHER" | tar -x -C "$QUELLE"
    fi
    (cd "$QUELLE" && cmake --preset release >/dev/null && cmake --build --preset release --target kelvor)
    VERGLEICH=(--vorher "$QUELLE/build/release/src/gui/kelvor")
fi
python3 scripts/messen.py --erzeugen
exec python3 scripts/messen.py "${VERGLEICH[@]}" "$@"
