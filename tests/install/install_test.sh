#!/usr/bin/env bash
# Installs the build into a fresh DESTDIR and checks the installed files from there.
#   install_test.sh <build folder> <install prefix> main-job|consumer [compiler flags for the consumer]
# main-job: runs the installed forecast_csv on the installed example data.
# consumer: configures and builds a small project against the installed package config and runs it.
set -euo pipefail
build=$1 prefix=$2 mode=$3 flags=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage/root" cmake --install "$build" >/dev/null
installed="$stage/root$prefix"
for file in libVantrel.so libVantrelEnU.so VTOmaha VTOpener include/vantrel/forecast_api.h lib/cmake/Vantrel/VantrelConfig.cmake; do
  [[ -e "$installed/$file" ]] || { echo "not installed: $file" >&2; exit 1; }
done

case "$mode" in
  main-job)
    # The installed program must load the installed library, not the one in the build folder.
    loaded=$(ldd "$installed/examples/forecast_csv" | awk '$1 == "libVantrel.so" { print $3 }')
    [[ -n "$loaded" && $(realpath "$loaded") == $(realpath "$installed/libVantrel.so") ]] ||
      { echo "forecast_csv loads libVantrel.so from '$loaded', not from the install folder" >&2; exit 1; }
    "$installed/examples/forecast_csv" "$installed/examples/data/monthly_series.csv" "$stage/out"
    # Four items, twelve months each, and a header line.
    lines=$(wc -l <"$stage/out/forecasts.csv")
    [[ "$lines" -eq 49 ]] || { echo "forecasts.csv has $lines lines, expected 49" >&2; exit 1; }
    ;;
  consumer)
    cmake -S "$here/consumer" -B "$stage/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$installed" \
      -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
    cmake --build "$stage/consumer" >/dev/null
    "$stage/consumer/consumer"
    ;;
  *) echo "unknown mode: $mode" >&2; exit 2 ;;
esac
