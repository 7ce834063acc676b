#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and warnings as errors, and runs every test;
# then builds the fuzz targets with clang and runs each briefly
# (BEB_FUZZ_SECONDS each, 60 unless set; 0 only builds them), so that a
# fuzz build that no longer links or a fuzzer that finds a fault fails too.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset test >/dev/null
cmake --build --preset test
# The print tests print through a real queue: CI must have it, a developer's
# run without root goes on without it (those tests then say they skipped).
if ! bash scripts/print-queue.sh; then
    if [ -n "${CI:-}" ]; then
        echo "test.sh: the print queue could not be started" >&2
        exit 1
    fi
    echo "test.sh: the print queue is not running: the print tests through it are skipped" >&2
fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# As many tests at once as the machine has cores (a preset can only name a fixed number).
ctest --preset test --parallel "$(nproc)"
bash scripts/fuzz.sh --ci "${BEB_FUZZ_RUNS:-200}"
