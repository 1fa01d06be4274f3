#!/usr/bin/env bash
# Installs what is missing, builds the release binaries and runs the main job: a forecast
# of the bundled example series. Outputs go to out/ (forecasts.csv and models.csv).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

# Let ccache reuse objects across clones and worktrees of the project.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)"

mkdir -p "$root/out"
"$build/examples/forecast_csv/forecast_csv" "$root/examples/data/monthly_series.csv" "$root/out"
