#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs them.
#
#   run-fuzzer.sh [seconds] [target]   one target for the given number of seconds (default
#                                      180), xml_request_fuzzer unless named
#   run-fuzzer.sh --all [seconds]      every target (one per fuzz/*_fuzzer.cpp), all side by
#                                      side, each for the seconds (default 10); what
#                                      run-tests.sh runs
#
# The targets: xml_request_fuzzer (forecast and regression requests), forecast_entry_fuzzer
# (the forecast entry points' numeric arguments and short series), script_line_fuzzer (the
# script-line parser), biff_reader_fuzzer (the .xls reader), xlsx_reader_fuzzer (the xlsx
# reader), snapshot_records_fuzzer (an item's snapshot record and the records of its
# forecast block) and snapshot_file_fuzzer (the whole project snapshot with real item
# records). Each runs over a copy of its seed corpus (fuzz/corpus/<name>, copied to
# build/fuzz/corpus/<name>). The exit status is non-zero when a target does not build or a
# run ends in a crash, a leak, a timeout or running out of memory; the input that did it is
# kept in build/fuzz/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
jobs=${VANTREL_JOBS:-$(nproc)}
source "$root/scripts/lib/phases.sh"

if [[ "${1:-}" == "--all" ]]; then
  seconds=${2:-10}
  targets=()
  for source in "$root"/fuzz/*_fuzzer.cpp; do targets+=("$(basename "$source" .cpp)"); done
else
  seconds=${1:-180}
  targets=("${2:-xml_request_fuzzer}")
fi

# The clang objects share the compiler cache with the other builds of every clone. Their
# debugging information is line tables only (-g1), as in the sanitized build: a crash's
# report names file and line, and the compile costs less than with full information.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
vantrel_phase "fuzz configure" cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVANTREL_BUILD_FUZZERS=ON -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCHMARKS=OFF
vantrel_phase "fuzz build" cmake --build "$build" --target "${targets[@]}" --parallel "$jobs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
# Boosters on one OpenMP thread: the fuzzer measures the engine, not a crowded machine.
export OMP_NUM_THREADS="${OMP_NUM_THREADS:-1}"

# Runs one target over its corpus for the seconds.
run_target() {
  local target=$1
  local corpus="$build/corpus/${target%_fuzzer}"
  mkdir -p "$corpus"
  cp -n "$root/fuzz/corpus/${target%_fuzzer}"/* "$corpus"/
  "$build/fuzz/$target" "$corpus" -max_total_time="$seconds" -rss_limit_mb=4096 -max_len=4096 \
    -timeout=30 -artifact_prefix="$build/"
}

if ((${#targets[@]} == 1)); then
  run_target "${targets[0]}"
  exit
fi

# Side by side, each into its own log; a failed run's log is printed whole.
run_all() {
  local -A runs
  local target failed=0
  for target in "${targets[@]}"; do
    run_target "$target" >"$build/$target.log" 2>&1 &
    runs[$target]=$!
  done
  for target in "${targets[@]}"; do
    if wait "${runs[$target]}"; then
      echo "fuzz: $target ran ${seconds} s: $(grep -o 'Done [0-9]* runs' "$build/$target.log" || echo 'done')"
    else
      echo "fuzz: $target FAILED (log: $build/$target.log)" >&2
      cat "$build/$target.log" >&2
      failed=1
    fi
  done
  return "$failed"
}
vantrel_phase "fuzz runs" run_all
