// A process that has ended: its pid and start time, as a lock file of a program that
// crashed would record them. The process is a short-lived /bin/true, reaped before the
// function returns, so the pid names no running process (until the system reuses it).
#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <stdexcept>

#include "platform/process/process.h"

namespace vantrel::platform {

struct EndedProcess {
  pid_t pid = 0;
  std::uint64_t startTicks = 0;
};

inline EndedProcess StartAndReapProcess() {
  const StartedProcess child = StartProcess("/bin/true", {}, {});
  if (child.pid <= 0) throw std::runtime_error("/bin/true cannot be started");
  // Until it is reaped, an ended child keeps its /proc entry with its start time.
  const std::uint64_t ticks = ProcessStartTicks(child.pid).value_or(0);
  int status = 0;
  waitpid(child.pid, &status, 0);
  return {child.pid, ticks};
}

} // namespace vantrel::platform
