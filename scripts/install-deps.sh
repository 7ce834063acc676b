#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Quick when everything is there: apt is only asked for what is missing.
# Extra package names given as arguments are installed the same way.
set -euo pipefail
pkgs=(
  # the compiler and the build
  build-essential cmake ninja-build
  # Qt (with the offscreen platform and the tools), and xkbcommon, which Qt's
  # Gui package asks for through pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libxkbcommon-dev pkg-config
  # Qt's own texts in German, and the fonts the plan's and dialogs' fonts map to
  qt6-translations-l10n fonts-liberation2
  # the tests (scripts/test.sh; python3 checks the core folders' include
  # order) and the benchmarks (the release preset)
  libgtest-dev libgmock-dev libbenchmark-dev python3
  # the print tests: a print scheduler with a PDF printer (scripts/print-queue.sh
  # starts both), and pdftotext, which reads the printouts' texts back
  cups printer-driver-cups-pdf poppler-utils
  # the fuzz targets (scripts/fuzz.sh, also run by scripts/test.sh): clang
  # with libFuzzer and its sanitizer runtimes
  clang libclang-rt-14-dev
  "$@"
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
