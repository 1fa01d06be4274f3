// Runs a piece of a test under a file size limit, as a program started with a small
// `ulimit -f` runs: in a forked child with RLIMIT_FSIZE set and SIGXFSZ ignored (as
// VantrelZelt ignores it), so a write past the limit fails with EFBIG instead of killing
// the process. The limit never reaches the test process itself.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace vantrel::platform {

// The value `body` returns (0 to 255, an errno for example) as the child's exit code; -1
// when the child could not run or did not exit.
inline int RunUnderFileSizeLimit(rlim_t bytes, const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    _exit(setrlimit(RLIMIT_FSIZE, &limit) == 0 ? body() : 255);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

} // namespace vantrel::platform
