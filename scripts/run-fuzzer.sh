#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs one for the given number of
# seconds (default 180): xml_request_fuzzer (forecast and regression requests, the default),
# forecast_entry_fuzzer (the forecast entry points' numeric arguments and short series),
# script_line_fuzzer (the script-line parser), biff_reader_fuzzer (the .xls reader) or
# snapshot_records_fuzzer (an item's snapshot record and the records of its forecast block) or
# snapshot_file_fuzzer (the whole project snapshot with real item records).
# Needs clang; not part of run-tests.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-180}
target=${2:-xml_request_fuzzer}
build="$root/build/fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVANTREL_BUILD_FUZZERS=ON -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target "$target" --parallel "$(nproc)"
corpus="$build/corpus/${target%_fuzzer}"
mkdir -p "$corpus"
cp -n "$root/fuzz/corpus/${target%_fuzzer}"/* "$corpus"/
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
# Boosters on one OpenMP thread: the fuzzer measures the engine, not a crowded machine.
export OMP_NUM_THREADS="${OMP_NUM_THREADS:-1}"
"$build/fuzz/$target" "$corpus" -max_total_time="$seconds" -rss_limit_mb=4096 -max_len=4096 \
  -timeout=30 -artifact_prefix="$build/"
