#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them.
#   scripts/fuzz.sh [SECONDS]          run the plan-reader fuzzer (default 600 s)
#   scripts/fuzz.sh editing [SECONDS]  run the random-editing fuzzer instead
#   scripts/fuzz.sh --ci [RUNS]        build both and run each briefly, RUNS inputs from a
#                                      fixed seed (default 200, 0 only builds): CI's check
#                                      that they still build and run, alike on every machine
#   scripts/fuzz.sh --corpus           rewrite the seed plans of fuzz/corpus and tests/data/plans
# Needs what scripts/install-deps.sh installs (clang and its fuzzer runtime among it).
# Findings land in build/fuzz/findings; new inputs in build/fuzz/corpus-work
# (the seed corpus in fuzz/corpus is left as it is). An editing script that
# found a fault goes into fuzz/editing-seeds once mended: CI replays them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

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

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp
export QT_QPA_PLATFORM=offscreen
options=(-rss_limit_mb=2048 -timeout=60 -print_final_stats=1 -artifact_prefix=build/fuzz/findings/)
mkdir -p build/fuzz/findings

# run TARGET SECONDS WORKDIR [SEEDS]: new inputs go to WORKDIR; a finding
# ends the run with an error and its input in build/fuzz/findings.
run() {
  local target=$1 seconds=$2 work=$3
  shift 3
  mkdir -p "$work"
  local extra=()
  # An editing script takes two bytes a choice: long inputs from the start,
  # or the first minutes try a handful of choices only (a run stops after
  # four sequences of eight dialogs however long its input).
  [ "$target" = plan_editing_fuzz ] && extra=(-max_len=4096 -len_control=0)
  local limit=(-max_total_time="$seconds")
  # CI counts inputs from a fixed seed: the same run on a fast or a busy machine.
  [ -n "${FUZZ_RUNS:-}" ] && limit=(-seed=1 -runs="$FUZZ_RUNS")
  "build/fuzz/fuzz/$target" "$work" "$@" "${limit[@]}" "${options[@]}" "${extra[@]}"
}

if [ "${1:-}" = "--ci" ]; then
  export FUZZ_RUNS="${2:-200}"
  [ "$FUZZ_RUNS" -gt 0 ] || exit 0
  # Fresh work folders: each CI run starts from the seeds alone.
  rm -rf build/fuzz/ci-work-*
  for target in plan_reader_fuzz plan_editing_fuzz; do
    log=build/fuzz/$target-ci.log
    seeds=()
    [ "$target" = plan_reader_fuzz ] && seeds=(fuzz/corpus)
    # Editing scripts that once found a fault run first, each time.
    [ "$target" = plan_editing_fuzz ] && seeds=(fuzz/editing-seeds)
    if ! run "$target" 0 "build/fuzz/ci-work-$target" "${seeds[@]}" >"$log" 2>&1; then
      echo "$target found a fault (or did not run):"
      tail -n 60 "$log"
      exit 1
    fi
    grep -E '^(Done|stat::)' "$log" | sed "s/^/$target: /"
  done
  exit 0
fi

if [ "${1:-}" = "editing" ]; then
  # Its inputs are editing scripts over the seed plans, not plan files.
  run plan_editing_fuzz "${2:-600}" build/fuzz/editing-work
else
  run plan_reader_fuzz "${1:-600}" build/fuzz/corpus-work fuzz/corpus
fi
