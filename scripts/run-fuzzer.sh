#!/usr/bin/env bash
# Builds a libFuzzer target with clang in build/fuzz and runs it for the given number of
# seconds (default 180): "xml_request" (forecast and regression requests, the default) or
# "script_line" (the script-line parser). Needs clang; not part of run-tests.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-180}
fuzzer=${2:-xml_request}
build="$root/build/fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVANTREL_BUILD_FUZZERS=ON -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target "${fuzzer}_fuzzer" --parallel "$(nproc)"
corpus="$build/corpus/$fuzzer"
mkdir -p "$corpus"
cp -n "$root"/fuzz/corpus/"$fuzzer"/* "$corpus"/
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
"$build/fuzz/${fuzzer}_fuzzer" "$corpus" -max_total_time="$seconds" -rss_limit_mb=4096 -max_len=4096 \
  -timeout=30 -artifact_prefix="$build/"
