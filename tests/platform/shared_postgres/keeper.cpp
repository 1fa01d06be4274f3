// The keeper of one private PostgreSQL server for all processes of a test program. CTest
// runs the parts of a test program side by side; a set-up test starts the server once
// through this program, and the parts find it through the state file that
// VANTREL_TEST_POSTGRES names (tests/platform/postgres_server.h).
//
//   postgres_keeper start <state file>   starts a keeper process and returns once the
//                                         state file says "port <number> <keeper pid>" or
//                                         "unavailable <reason>" (then the tests skip)
//   postgres_keeper stop <state file>    stops the keeper, which stops its server and
//                                         removes the cluster and the state file
//
// The keeper also stops when the process that ran "start" (CTest) has gone, so no server
// outlives the test run even when the clean-up test never runs.
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "tests/platform/postgres_server.h"

namespace {

using vantrel::platform::PrivatePostgresServer;

// A descriptor that becomes readable when the process ends; -1 where the kernel has none.
int ProcessDescriptor(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

// Whether the process still runs: it exists and is not a zombie (an ended process whose
// new parent has not collected it yet still answers kill).
bool Alive(pid_t pid) {
  if (::kill(pid, 0) != 0 && errno != EPERM) return false;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(stat, text);
  const std::size_t state = text.rfind(") ");
  return state == std::string::npos || state + 2 >= text.size() || text[state + 2] != 'Z';
}

// Writes the state file whole, so a reader never sees half of it.
bool WriteState(const std::filesystem::path& file, const std::string& text) {
  const std::filesystem::path partial = file.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::trunc);
    out << text << '\n';
    if (!out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(partial, file, error);
  return !error;
}

// Waits for SIGTERM, SIGINT or SIGHUP, or for the watched process to end.
void WaitForTheEnd(pid_t watched) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGHUP);
  sigprocmask(SIG_BLOCK, &signals, nullptr);
  const int signalled = ::signalfd(-1, &signals, SFD_CLOEXEC);
  const int process = ProcessDescriptor(watched);
  pollfd waits[2] = {{signalled, POLLIN, 0}, {process, POLLIN, 0}};
  // Without a process descriptor the watched process is looked at once a second.
  const int timeout = process >= 0 ? -1 : 1000;
  while (Alive(watched)) {
    const int ready = ::poll(waits, 2, timeout);
    if (ready < 0 && errno != EINTR) break;
    if (ready > 0 && (waits[0].revents != 0 || waits[1].revents != 0)) break;
  }
}

// The keeper: starts the server, writes the state, tells the starter and keeps the server
// until the end. Its output goes to the log beside the state file.
[[noreturn]] void Keep(const std::filesystem::path& stateFile, pid_t watched, int toldStarter) {
  ::setsid();
  const std::string log = stateFile.string() + ".log";
  std::freopen("/dev/null", "r", stdin);
  std::freopen(log.c_str(), "w", stdout);
  std::freopen(log.c_str(), "a", stderr);
  std::string reason;
  std::unique_ptr<PrivatePostgresServer> server = PrivatePostgresServer::StartNew(reason);
  const std::string state = server != nullptr
                                ? "port " + std::to_string(server->Port()) + " " + std::to_string(::getpid())
                                : "unavailable " + reason;
  const bool written = WriteState(stateFile, state);
  std::cout << state << std::endl;
  const char done = written ? 1 : 0;
  if (::write(toldStarter, &done, 1) != 1) std::cerr << "the starter went away" << std::endl;
  ::close(toldStarter);
  if (server != nullptr && written) WaitForTheEnd(watched);
  server.reset(); // stops the server and removes its cluster
  std::error_code ignored;
  std::filesystem::remove(stateFile, ignored);
  std::exit(0);
}

int Start(const std::filesystem::path& stateFile) {
  std::error_code ignored;
  std::filesystem::create_directories(stateFile.parent_path(), ignored);
  std::filesystem::remove(stateFile, ignored);
  int told[2];
  if (::pipe(told) != 0) {
    std::cerr << "postgres_keeper: no pipe" << std::endl;
    return 1;
  }
  const pid_t watched = ::getppid();
  const pid_t keeper = ::fork();
  if (keeper < 0) {
    std::cerr << "postgres_keeper: cannot fork" << std::endl;
    return 1;
  }
  if (keeper == 0) {
    ::close(told[0]);
    Keep(stateFile, watched, told[1]);
  }
  ::close(told[1]);
  char done = 0;
  const bool heard = ::read(told[0], &done, 1) == 1 && done == 1;
  ::close(told[0]);
  std::ifstream in(stateFile);
  std::string state;
  std::getline(in, state);
  if (!heard || state.empty()) {
    std::cerr << "postgres_keeper: the keeper wrote no state (log: " << stateFile.string() << ".log)"
              << std::endl;
    return 1;
  }
  // A server that cannot start is not a failure here: the tests skip and say why.
  std::cout << "postgres_keeper: " << state << std::endl;
  return 0;
}

int Stop(const std::filesystem::path& stateFile) {
  std::ifstream in(stateFile);
  std::string word;
  int port = 0;
  pid_t keeper = 0;
  if (!(in >> word) || word != "port" || !(in >> port >> keeper) || keeper <= 0) {
    std::cout << "postgres_keeper: no server to stop" << std::endl;
    return 0;
  }
  const int process = ProcessDescriptor(keeper);
  if (::kill(keeper, SIGTERM) != 0) return 0; // gone already
  if (process >= 0) {
    pollfd gone{process, POLLIN, 0};
    ::poll(&gone, 1, 60000);
  } else {
    for (int second = 0; second < 60 && Alive(keeper); ++second) ::poll(nullptr, 0, 1000);
  }
  if (Alive(keeper)) {
    std::cerr << "postgres_keeper: the keeper " << keeper << " did not stop" << std::endl;
    return 1;
  }
  std::cout << "postgres_keeper: stopped the server on port " << port << std::endl;
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  const std::string command = argc == 3 ? argv[1] : "";
  if (command == "start") return Start(argv[2]);
  if (command == "stop") return Stop(argv[2]);
  std::cerr << "usage: vantrel_postgres_keeper start|stop <state file>" << std::endl;
  return 2;
}
