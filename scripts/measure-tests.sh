#!/usr/bin/env bash
# Times the test command (scripts/run-tests.sh) and prints where its time goes: each
# phase's wall and CPU time (user + system), the 20 slowest objects of the builds (from
# ninja's log) and the 20 slowest tests (from CTest's timing).
#
#   scripts/measure-tests.sh [--warm] [--jobs N] [--report FILE] [-- run-tests arguments]
#
# By default the run is cold: the build folders of the test command (build/test,
# build/release-check, build/fuzz) are removed and the compiler cache is off
# (CCACHE_DISABLE=1), so every object is compiled. --warm keeps both. --jobs N builds and
# tests with N parallel jobs (default: the cores this process may use, as nproc says; run
# it under "taskset -c 0,1" for a two-core machine). The report also goes to FILE
# (default build/measure/report.txt); the run's whole output is in build/measure/run.log.
# The exit status is that of the test command.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

cold=1
jobs=$(nproc)
report="$root/build/measure/report.txt"
while (($#)); do
  case "$1" in
    --warm) cold=0 ;;
    --jobs) jobs=$2; shift ;;
    --report) report=$2; shift ;;
    --) shift; break ;;
    *) echo "measure-tests: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done

folders=(build/test build/release-check build/fuzz)
measure="$root/build/measure"
mkdir -p "$measure" "$(dirname "$report")"
if ((cold)); then
  for folder in "${folders[@]}"; do rm -rf "${root:?}/$folder"; done
  export CCACHE_DISABLE=1
fi
phases="$measure/phases.tsv"
: >"$phases"
export VANTREL_PHASE_LOG="$phases" VANTREL_JOBS="$jobs"

echo "measure-tests: $( ((cold)) && echo cold || echo warm) run of scripts/run-tests.sh with $jobs jobs on $(nproc) cores (output: $measure/run.log)"
status=0
/usr/bin/time -f '%e %U %S' -o "$measure/total.txt" "$root/scripts/run-tests.sh" "$@" >"$measure/run.log" 2>&1 ||
  status=$?

{
  echo "== Test command: $( ((cold)) && echo cold || echo warm), $jobs jobs, $(nproc) cores usable, load $(cut -d' ' -f1-3 /proc/loadavg), exit status $status"
  echo
  printf '%-26s %9s %9s %9s %10s\n' phase "wall s" "user s" "sys s" "CPU min"
  awk -F'\t' '{
      printf "%-26s %9.1f %9.1f %9.1f %10.1f%s\n", $1, $2, $3, $4, ($3 + $4) / 60, ($5 != 0 ? "  (failed: " $5 ")" : "")
      wall += $2; user += $3; sys += $4
    } END { printf "%-26s %9.1f %9.1f %9.1f %10.1f\n", "phases together", wall, user, sys, (user + sys) / 60 }' "$phases"
  read -r wall user sys <"$measure/total.txt" || true
  awk -v w="${wall:-0}" -v u="${user:-0}" -v s="${sys:-0}" \
    'BEGIN { printf "%-26s %9.1f %9.1f %9.1f %10.1f\n", "whole command", w, u, s, (u + s) / 60 }'

  echo
  echo "== Builds: steps and the sum of their durations (ninja's log)"
  for folder in "${folders[@]}"; do
    log="$root/$folder/.ninja_log"
    [[ -f "$log" ]] || continue
    # The last entry of each output counts (a log may hold earlier builds' steps).
    awk -v folder="$folder" '!/^#/ { last[$4] = $2 - $1 } END {
        for (o in last) { n++; t += last[o] }
        printf "%-20s %6d steps %9.1f s (%.1f min)\n", folder, n, t / 1000, t / 60000 }' "$log"
  done
  echo
  echo "== The 20 slowest objects"
  for folder in "${folders[@]}"; do
    log="$root/$folder/.ninja_log"
    [[ -f "$log" ]] || continue
    awk -v folder="$folder" '!/^#/ { last[$4] = $2 - $1 } END {
        for (o in last) printf "%9.1f  %s/%s\n", last[o] / 1000, folder, o }' "$log"
  done | sort -rn | awk 'NR <= 20' # reads all, so sort never sees a closed pipe

  echo
  echo "== Tests: CTest's tests (program parts and single tests) and the sum of their times"
  for folder in build/test build/release-check; do
    costs="$root/$folder/Testing/Temporary/CTestCostData.txt"
    [[ -f "$costs" ]] || continue
    awk -v folder="$folder" '/^---/ { exit } NF == 3 { n++; t += $3 } END {
        printf "%-20s %6d tests %9.1f s (%.1f min)\n", folder, n, t, t / 60 }' "$costs"
  done
  echo
  echo "== The 20 slowest CTest tests"
  for folder in build/test build/release-check; do
    costs="$root/$folder/Testing/Temporary/CTestCostData.txt"
    [[ -f "$costs" ]] || continue
    awk -v folder="$folder" '/^---/ { exit } NF == 3 { printf "%9.2f  %s  %s\n", $3, folder, $1 }' "$costs"
  done | sort -rn | awk 'NR <= 20' # reads all, so sort never sees a closed pipe
  echo
  echo "== Test cases (GoogleTest's reports of every part): cases run, by program, and the 20 slowest"
  python3 - "$root" <<'PYTHON'
import glob, os, sys, xml.etree.ElementTree as ET
root = sys.argv[1]
cases = []
for folder in ("build/test", "build/release-check"):
    counts = {}
    for report in glob.glob(os.path.join(root, folder, "Testing", "gtest", "*.xml")):
        program = os.path.basename(report).split(".")[0]
        for case in ET.parse(report).getroot().iter("testcase"):
            if case.get("status", "run") != "run" or case.get("result", "completed") == "suppressed":
                continue
            counts[program] = counts.get(program, 0) + 1
            cases.append((float(case.get("time", "0")), folder, f"{program}: {case.get('classname')}.{case.get('name')}"))
    if counts:
        print(f"{folder:20s} {sum(counts.values()):6d} cases: " + ", ".join(f"{p} {n}" for p, n in sorted(counts.items())))
print()
for seconds, folder, name in sorted(cases, reverse=True)[:20]:
    print(f"{seconds:9.2f}  {folder}  {name}")
PYTHON
} | tee "$report"
exit "$status"
