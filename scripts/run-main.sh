#!/usr/bin/env bash
# Installs what is missing, builds the release binaries and runs the main job: a batch run
# of the desktop program VantrelZelt on the bundled example project. From its input
# (examples/batch_project/demand.csv: 300 monthly items in a three-level hierarchy) it makes
# a new project, reads the data, forecasts and reconciles every item, saves the project
# with its SQLite project database and writes the batch log and ready file. Everything goes
# to out/batch/; the saved project is unpacked into out/batch/project/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

# Let ccache reuse objects across clones and worktrees of the project.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)"

# The run keeps its settings, projects and outputs under out/batch: the documents folders
# point there, so nothing of the user's own folders is touched.
work="$root/out/batch"
rm -rf "$work"
mkdir -p "$work/documents" "$work/common" "$work/input" "$work/output"
python3 "$root/examples/batch_project/generate_input.py" "$work/input/demand.csv"
cmp -s "$work/input/demand.csv" "$root/examples/batch_project/demand.csv" ||
  echo "note: the generated input differs from the bundled examples/batch_project/demand.csv"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY XDG_DOCUMENTS_DIR="$work/documents" VANTREL_COMMON_DOCS="$work/common" \
  "$build/app/ui/VantrelZelt" Demand /NEWPROJ /INPUTDS=demand.csv "/INPUTDIR=$work/input" \
  "/OUTPUTDIR=$work/output" /B || status=$?

echo "Batch log ($work/output/VntU.log): $(cat "$work/output/VntU.log" 2>/dev/null || echo missing)"
if [[ -f "$work/output/OUTPUT.RDY" ]]; then echo "Ready file: $work/output/OUTPUT.RDY"; fi
echo "Project folder: $work/common/Vantrel/"
# The saved project is zipped; its SQLite project database holds the forecasts.
project=$(find "$work/common" -name Demand.VTZip -print -quit)
if [[ -n "$project" ]]; then
  python3 -m zipfile -e "$project" "$work/project"
  if [[ -f "$work/project/Demand.db" ]]; then
    echo "Project database: $work/project/Demand.db ($(sqlite3 "$work/project/Demand.db" \
      'SELECT COUNT(*) FROM ZELT_View_Forecasts') forecast rows in ZELT_View_Forecasts)"
  fi
fi
exit "$status"
