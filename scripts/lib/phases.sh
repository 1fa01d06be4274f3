# Sourced by the test scripts. vantrel_phase NAME COMMAND... runs the command as one named
# phase of the test command and returns its status. With VANTREL_PHASE_LOG naming a file
# (scripts/measure-tests.sh sets it), it appends the phase's line to that file:
#   name <TAB> wall seconds <TAB> user seconds <TAB> system seconds <TAB> exit status
# The CPU seconds are those of every process the command started and waited for (the
# compilers under ninja, the test programs under ctest, the servers the tests start), read
# from this shell's own children times in /proc, so the phases of one run add up.

# This shell's waited-for children's user and system time, in clock ticks.
vantrel_children_ticks() {
  local stat fields
  stat=$(</proc/$$/stat)
  # The fields after the command name, which is in parentheses and may hold spaces.
  read -r -a fields <<<"${stat##*) }"
  # cutime and cstime are fields 16 and 17 of the whole line, 14 and 15 after the name.
  echo "${fields[13]} ${fields[14]}"
}

vantrel_phase() {
  local name=$1
  shift
  if [[ -z "${VANTREL_PHASE_LOG:-}" ]]; then
    "$@"
    return
  fi
  local before after start end status=0 tick
  tick=$(getconf CLK_TCK)
  before=$(vantrel_children_ticks)
  start=$(date +%s.%N)
  "$@" || status=$?
  end=$(date +%s.%N)
  after=$(vantrel_children_ticks)
  awk -v name="$name" -v start="$start" -v end="$end" -v before="$before" -v after="$after" \
    -v tick="$tick" -v status="$status" 'BEGIN {
      split(before, b, " "); split(after, a, " ")
      printf "%s\t%.1f\t%.1f\t%.1f\t%d\n", name, end - start, (a[1] - b[1]) / tick, (a[2] - b[2]) / tick, status
    }' >>"$VANTREL_PHASE_LOG"
  return "$status"
}
