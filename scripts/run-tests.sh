#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds every target with the sanitizers
# and the one-definition-rule check and runs all tests (build/test), then builds and runs
# the engine, data, document and command suites again optimised (build/release-check).
# Exits non-zero when any test fails, a source is not formatted, a library includes a part
# it does not declare or clang-tidy finds something in a changed source (the tests still
# run, so one run reports all). With --tsan,
# builds and runs the engine tests and the threaded forecast run under ThreadSanitizer
# instead (build/tsan).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Parallel jobs of the builds and the test runs: every core this process may use, unless
# VANTREL_JOBS says otherwise.
jobs=${VANTREL_JOBS:-$(nproc)}
source "$root/scripts/lib/phases.sh"
"$root/scripts/install-deps.sh"

# --tsan: the engine tests under ThreadSanitizer (build folder build/tsan), among them the
# machine-learning family on eight threads, and the document's multi-threaded forecast run.
# The engine is the part that runs on the application's worker threads.
if [[ "${1:-}" == "--tsan" ]]; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  build="$root/build/tsan"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVANTREL_TSAN=ON -DVANTREL_WERROR=ON -DVANTREL_BUILD_TESTS=ON -DVANTREL_BUILD_BENCHMARKS=OFF
  cmake --build "$build" --target engine_tests app_document_tests --parallel "$(nproc)"
  # The OpenMP runtime under XGBoost is not instrumented, so TSan cannot see its own
  # synchronisation: one OpenMP thread per booster (as the application's workers run them)
  # keeps every report about threads the tests start.
  export OMP_NUM_THREADS=1
  export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1}"
  "$build/tests/engine/engine_tests" --gtest_brief=1
  # The forecast pipeline's multi-threaded item run over a real hierarchy, and over a real
  # document whose expert items train boosters on the workers.
  exec "$build/tests/app/document/app_document_tests" --gtest_brief=1 --gtest_filter='HierarchyForecastSteps*'
fi

check_status=0
vantrel_phase "format check" "$root/scripts/check-format.sh" || check_status=$?
# Each library includes only the parts it declares, and the parts form no cycle.
vantrel_phase "parts check" "$root/scripts/check-parts.py" || check_status=$?
# Every word a window shows is a text of the English language tables (or no language at all).
vantrel_phase "view texts check" "$root/scripts/check-view-texts.py" || check_status=$?
# The compiler cache, shared between clones, serves no clone a precompiled header made
# from other headers (two small projects built through the build's cache launcher).
vantrel_phase "precompiled cache check" "$root/scripts/check-precompiled-cache.sh" || check_status=$?

# Let ccache reuse objects across clones and worktrees of the project.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1

# --- Virtual display -----------------------------------------------------------------------
# One Xvfb serves every window test of both passes; its number is the first free one, which
# Xvfb itself reports. The window tests take GTK's plain theme over X11, without the
# accessibility bus. Without Xvfb the window tests skip, saying so, and the rest still run.
display_pid=""
stop_display() {
  if [[ -n "$display_pid" ]]; then
    kill "$display_pid" 2>/dev/null || true
    wait "$display_pid" 2>/dev/null || true
  fi
}
trap stop_display EXIT
unset DISPLAY WAYLAND_DISPLAY
if command -v Xvfb >/dev/null; then
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
  display_pid=$!
  for _ in $(seq 50); do
    [[ -s "$display_file" ]] && break
    sleep 0.1
  done
  if [[ -s "$display_file" ]]; then
    export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
    export GTK_THEME=Adwaita GDK_BACKEND=x11 NO_AT_BRIDGE=1
    echo "run-tests: window tests on the virtual display $DISPLAY"
  else
    echo "run-tests: Xvfb did not start; the window tests skip"
    stop_display
    display_pid=""
  fi
  rm -f "$display_file"
else
  echo "run-tests: Xvfb is not installed; the window tests skip"
fi
# The toolkit's libraries keep caches for the whole process (type system, fonts, themes),
# which the leak checker would report at exit; they are not ours.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan_suppressions.txt:print_suppressions=0}"
# -------------------------------------------------------------------------------------------

build="$root/build/test"
# Screenshots of the window tests land here; CI keeps the folder.
mkdir -p "$build/artifacts/gui"
# The sanitized build's debugging information is line tables only (-g1): the sanitizers'
# reports name file and line, and the compile costs a seventh less than with a debugger's
# full information (a build of your own with -g shows local variables). Its objects carry
# the optimiser's intermediate code beside their machine code (VANTREL_ODR_CHECK): every
# program and library links normally, and then its objects are checked for the
# one-definition rule by GCC's link-time optimiser (cmake/odr_link.sh): a class defined
# twice with different members in one binary fails the build instead of letting the linker
# keep one definition for both.
vantrel_phase "sanitized configure" cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 -DVANTREL_ODR_CHECK=ON \
  -DVANTREL_SANITIZE=ON -DVANTREL_WERROR=ON -DVANTREL_BUILD_TESTS=ON -DVANTREL_BUILD_BENCHMARKS=ON
# clang-tidy (.clang-tidy) on the C++ files the last commit changed, in a compile database
# of its own (build/tidy): the unity build's lists batch files, not the sources.
vantrel_phase "clang-tidy" "$root/scripts/run-clang-tidy.sh" || check_status=$?
vantrel_phase "sanitized build" cmake --build "$build" --parallel "$jobs"

# Leaks are reported; XGBoost's OpenMP runtime holds thread state at exit, which is not ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Every part of a test program writes GoogleTest's report of its cases and their times into
# Testing/gtest/ (scripts/measure-tests.sh reads them); the reports of an earlier run go.
rm -rf "$build/Testing/gtest"
vantrel_phase "sanitized tests" ctest --test-dir "$build" --output-on-failure --parallel "$jobs"

# --- Release pass --------------------------------------------------------------------------
# The shipped program is built Release, and optimisation changes what undefined behaviour
# does, so the suites that hold the numeric code and the document's work run once more on an
# optimised build (build/release-check): the engine, the data layer, the document and the
# commands with the batch program's end-to-end runs. Everything those programs link is
# built, the shipped program among them, optimised as shipped (-O3); the test programs' own
# sources, which cost most of this compile, with -Og: the optimisation GCC's flow warnings
# (maybe-uninitialized and the like) need, at a quarter less compile than -O1 (the code under
# test is not theirs: it is in the libraries). Without precompiled headers, and with
# the batches of the unity build in the other order, a source that compiles only after the
# includes of the sources before it in the sanitized pass fails here.
release="$root/build/release-check"
release_suites=(engine_tests app_data_tests app_document_tests app_commands_tests)
vantrel_phase "release configure" cmake -S "$root" -B "$release" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DVANTREL_PRECOMPILED_HEADERS=OFF \
  -DVANTREL_UNITY_ORDER=REVERSED -DVANTREL_TEST_OPTIMISATION=-Og \
  -DVANTREL_WERROR=ON -DVANTREL_BUILD_TESTS=ON -DVANTREL_BUILD_BENCHMARKS=OFF
vantrel_phase "release build" cmake --build "$release" --target "${release_suites[@]}" --parallel "$jobs"
# The PostgreSQL cases repeat the SQLite ones against the server; the server protocol does
# not change with our optimisation, and the sanitized pass runs them. Without them no
# server is started (the fixtures' set-up tests are left out).
rm -rf "$release/Testing/gtest"
# With them, the check that the shipped program loads the allocator the Release build chose
# (the sanitized pass builds with the sanitizer's own).
suites_pattern="^($(IFS='|'; echo "${release_suites[*]}"))/[0-9]+of[0-9]+$|^app_allocator_load_order$"
GTEST_FILTER='-*/PostgreSql' vantrel_phase "release tests" \
  ctest --test-dir "$release" --output-on-failure --parallel "$jobs" --tests-regex "$suites_pattern" \
  --fixture-exclude-setup '_postgres$' --fixture-exclude-cleanup '_postgres$'
# -------------------------------------------------------------------------------------------

# --- Fuzzers -------------------------------------------------------------------------------
# Every libFuzzer target built with clang (build/fuzz, through the compiler cache) and run
# for ten seconds over its seed corpus, all side by side: a target that no longer builds
# with clang, or an input that crashes, fails the command.
"$root/scripts/run-fuzzer.sh" --all 10
# -------------------------------------------------------------------------------------------

exit "$check_status"
