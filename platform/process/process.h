// Processes: the running ones as /proc lists them, and starting a program directly (no
// shell) with posix_spawn.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::platform {

struct ProcessEntry {
  pid_t pid = 0;
  std::string name; // base name of the program file, or "<unknown>"
};

// The base name of the process's program file (its /proc/<pid>/exe link), without the
// " (deleted)" that the link shows once the file was replaced or removed; "<unknown>" when
// the process is gone or belongs to someone this process may not inspect.
std::string ProcessImageName(pid_t pid);

// Whether a process with the pid exists, also one of another user that this process may not
// signal. A process that ended but was not reaped yet still exists.
bool ProcessExists(pid_t pid);

// When the process started, in clock ticks after the boot (/proc/<pid>/stat, field 22). With
// the pid it names one process: a recycled pid belongs to a process that started later.
// Nothing when the process is gone or its stat cannot be read.
std::optional<std::uint64_t> ProcessStartTicks(pid_t pid);

// Every process in /proc, in the order /proc lists them; nothing when /proc cannot be read.
std::optional<std::vector<ProcessEntry>> ListProcesses();

struct StartedProcess {
  pid_t pid = -1; // the new process, -1 on failure
  int error = 0;  // errno of the failure, 0 on success
};

// Starts the program with the given arguments (argv[0] is the program path), this
// process's environment, and the working directory when one is given (else this one's).
// The caller reaps the child or lets it outlive this process.
StartedProcess StartProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                            const std::filesystem::path& workingDirectory);

} // namespace vantrel::platform
