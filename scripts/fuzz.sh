#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs one.
#   scripts/fuzz.sh [SECONDS]          run the plan-reader fuzzer (default 600 s)
#   scripts/fuzz.sh editing [SECONDS]  run the random-editing fuzzer instead
#   scripts/fuzz.sh --corpus           rewrite the seed plans of fuzz/corpus and tests/data/plans
# Needs what scripts/install-deps.sh installs plus clang and its fuzzer runtime,
# which this script installs when they are missing.
# Findings land in build/fuzz/findings; new inputs in build/fuzz/corpus-work
# (the seed corpus in fuzz/corpus is left as it is).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh clang libclang-rt-14-dev

CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBEB_FUZZ=ON -DBEB_TESTS=OFF -DBEB_BENCH=OFF -DBEB_SANITIZE=ON >/dev/null
# Only the library and the fuzz programs: the windows are not needed here.
cmake --build build/fuzz --target plan_reader_fuzz plan_editing_fuzz make_plan_corpus

if [ "${1:-}" = "--corpus" ]; then
  build/fuzz/fuzz/make_plan_corpus fuzz/corpus
  mkdir -p tests/data/plans
  cp fuzz/corpus/*.beb tests/data/plans/
  exit 0
fi

target=reader
if [ "${1:-}" = "editing" ]; then target=editing; shift; fi
seconds="${1:-600}"
mkdir -p build/fuzz/corpus-work build/fuzz/findings
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp
if [ "$target" = editing ]; then
  # Its inputs are editing scripts over the seed plans, not plan files.
  mkdir -p build/fuzz/editing-work
  exec build/fuzz/fuzz/plan_editing_fuzz build/fuzz/editing-work \
    -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=60 -print_final_stats=1 \
    -artifact_prefix=build/fuzz/findings/
fi
build/fuzz/fuzz/plan_reader_fuzz build/fuzz/corpus-work fuzz/corpus \
  -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=60 -print_final_stats=1 \
  -artifact_prefix=build/fuzz/findings/
