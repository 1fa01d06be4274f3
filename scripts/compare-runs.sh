#!/usr/bin/env bash
# Runs two builds of VantrelZelt on the same batch inputs and compares what they leave, byte
# for byte: every table of the saved project database (schema and rows), every other file of
# the saved project, the batch outputs and the forecast view. Times and generated ids, which
# differ between two runs of one build, are masked column by column (MASKS below).
#
#   compare-runs.sh [--inputs main,10k] [--work DIR] OLD/VantrelZelt NEW/VantrelZelt
#   compare-runs.sh --compare RUN_A RUN_B      (two run folders this script made)
#
# "main" is the main job (the example input, run as scripts/run-main.sh runs it); "10k" is a
# 10,000-item input from the same generator (fan-out 10,50,20). Prints one line per compared
# thing, "same" or "differs" with the first difference; exits 0 only when all are the same.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
inputs=main,10k
work=$root/out/compare
compare=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --inputs) inputs=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --compare) compare=("$2" "$3"); shift 3 ;;
    *) break ;;
  esac
done

# run_batch PROGRAM FOLDER FANOUT: one batch run in a folder of its own, the project unpacked.
run_batch() {
  local program=$1 dir=$2 fanout=$3
  rm -rf "$dir"
  mkdir -p "$dir/documents" "$dir/common" "$dir/input" "$dir/output"
  python3 "$root/examples/batch_project/generate_input.py" "$dir/input/demand.csv" ${fanout:+--fanout "$fanout"}
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_DOCUMENTS_DIR="$dir/documents" VANTREL_COMMON_DOCS="$dir/common" \
    "$program" Demand /NEWPROJ /INPUTDS=demand.csv "/INPUTDIR=$dir/input" "/OUTPUTDIR=$dir/output" /B \
    >"$dir/run.txt" 2>&1 || echo "note: $program exited $? on $dir (its output: $dir/run.txt)"
}

if [[ ${#compare[@]} -eq 0 ]]; then
  [[ $# -eq 2 ]] || { sed -n '7,8p' "$0" >&2; exit 2; }
  old=$(realpath "$1") new=$(realpath "$2")
  pairs=()
  for input in ${inputs//,/ }; do
    case $input in
      main) fanout= ;;
      10k) fanout=10,50,20 ;;
      *) echo "unknown input $input (main, 10k)" >&2; exit 2 ;;
    esac
    run_batch "$old" "$work/old/$input" "$fanout"
    run_batch "$new" "$work/new/$input" "$fanout"
    pairs+=("$work/old/$input" "$work/new/$input")
  done
else
  pairs=("${compare[@]}")
fi
exec python3 "$root/scripts/lib/compare_runs.py" "${pairs[@]}"
