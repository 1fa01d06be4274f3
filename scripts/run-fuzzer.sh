#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build/fuzz and runs the XML request fuzzer (forecast and regression requests) for
# the given number of seconds (default 180). Needs clang; not part of run-tests.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-180}
build="$root/build/fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVANTREL_BUILD_FUZZERS=ON -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target xml_request_fuzzer --parallel "$(nproc)"
corpus="$build/corpus/xml_request"
mkdir -p "$corpus"
cp -n "$root"/fuzz/corpus/xml_request/* "$corpus"/
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
"$build/fuzz/xml_request_fuzzer" "$corpus" -max_total_time="$seconds" -rss_limit_mb=4096 -max_len=4096 \
  -timeout=30 -artifact_prefix="$build/"
