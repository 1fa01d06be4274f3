#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds every target with the sanitizers
# and runs all tests. Build folder: build/test. Exits non-zero when any test fails or a
# source is not formatted (the tests still run, so one run reports both).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

format_status=0
"$root/scripts/check-format.sh" || format_status=$?

# Let ccache reuse objects across clones and worktrees of the project.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1

build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DVANTREL_SANITIZE=ON -DVANTREL_WERROR=ON -DVANTREL_BUILD_TESTS=ON -DVANTREL_BUILD_BENCHMARKS=ON
cmake --build "$build" --parallel "$(nproc)"

# Leaks are reported; XGBoost's OpenMP runtime holds thread state at exit, which is not ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
exit "$format_status"
