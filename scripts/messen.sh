#!/usr/bin/env bash
# The bench of the window's paths, in one command: installs what it needs
# (a virtual display, the tool that sends it input and a window manager),
# builds the release program, generates the plans (bebtool gen) and drives
# the program over them with real input events (scripts/messen.py). Prints min and median per
# row, cold and warm. Arguments go to messen.py (e.g. --laeufe 3, --markdown).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh xvfb xauth xdotool openbox
cmake --preset release >/dev/null
cmake --build --preset release --target kelvor bebtool
python3 scripts/messen.py --erzeugen
exec python3 scripts/messen.py "$@"
