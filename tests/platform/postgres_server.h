// A private PostgreSQL server for tests: a fresh cluster in a temporary folder on a free
// local port, shared by the tests of one program. When running as root the server runs as
// the "postgres" user (or "nobody"), as PostgreSQL refuses root.
//
// Under CTest the parts of a test program run side by side in processes of their own, and
// one server serves them all: a set-up test starts it through the keeper program
// (tests/platform/shared_postgres) and VANTREL_TEST_POSTGRES names the file where the keeper
// wrote its port (or why it could not start one). Elsewhere, as when a test program runs
// by hand, the server is started on first use by the process itself.
//
// The server always goes away: the owning object (the keeper, or the process that started
// it) stops it and removes its folder at exit, and the server gets SIGINT (fast shutdown)
// if its owner dies first. Where no server can be started, Shared() is nullptr and
// SkipReason() says why; tests then call GTEST_SKIP() << SkipReason().
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/folders/known_folders.h"
#include "platform/odbc/odbc_connection.h"
#include "tests/platform/odbc_test_config.h"

namespace vantrel::platform {

class PrivatePostgresServer {
 public:
  static PrivatePostgresServer* Shared() {
    State& state = GetState();
    if (!state.tried) {
      state.tried = true;
      const char* shared = std::getenv(kSharedStateVariable);
      if (shared == nullptr || *shared == '\0' || !Attach(shared, state))
        state.server = StartNew(state.reason);
    }
    return state.server.get();
  }
  static const std::string& SkipReason() { return GetState().reason; }
  // The server when Shared() has found or started one already; never starts one.
  static PrivatePostgresServer* IfStarted() { return GetState().server.get(); }

  // The variable naming the state file of the server that the keeper started for every
  // process of a test program.
  static constexpr const char* kSharedStateVariable = "VANTREL_TEST_POSTGRES";

  // A server of the caller's own (the keeper's, or this process's); nullptr with the reason
  // when none could be started.
  static std::unique_ptr<PrivatePostgresServer> StartNew(std::string& reason) {
    auto server = std::unique_ptr<PrivatePostgresServer>(new PrivatePostgresServer());
    if (!server->Start(reason)) return nullptr;
    return server;
  }

  ~PrivatePostgresServer() { Stop(); }
  PrivatePostgresServer(const PrivatePostgresServer&) = delete;
  PrivatePostgresServer& operator=(const PrivatePostgresServer&) = delete;

  int Port() const { return port_; }
  static constexpr const char* kUser = "vantrel";

  // A connect string for a database of the server, through the Debian psqlODBC driver name.
  std::string ConnectString(const std::string& database = "postgres") const {
    return "DRIVER={PostgreSQL Unicode};Server=127.0.0.1;Port=" + std::to_string(port_) +
           ";Database=" + database + ";Uid=" + kUser + ";";
  }

  // Creates a new, empty database with a name unique in this program and returns its name.
  std::string CreateDatabase(const std::string& prefix = "test") {
    const std::string name = CreateLastingDatabase(prefix);
    const std::lock_guard<std::mutex> lock(madeMutex_);
    made_.push_back(name);
    return name;
  }

  // The same, for a database that stays until the server goes, as a set-up the tests of a
  // program share does: it is not dropped at the end of a test.
  std::string CreateLastingDatabase(const std::string& prefix) {
    static std::atomic<int> counter{0};
    const std::string name = prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    OdbcConnection connection;
    connection.Open(ConnectString());
    connection.Execute("CREATE DATABASE " + name);
    return name;
  }

  // Makes the database `name` (one of the names above) a new copy of `source`, which nobody
  // may be connected to; what `name` held is dropped.
  void CopyDatabase(const std::string& source, const std::string& name) {
    OdbcConnection connection;
    connection.Open(ConnectString());
    connection.Execute("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    connection.Execute("CREATE DATABASE " + name + " TEMPLATE " + source);
  }

  // Drops the databases this process made (connections still open to them end with them).
  // Test programs that share a server do so at the end of every test
  // (tests/platform/shared_postgres/test_databases.cpp): each database holds a copy of the
  // template's catalogue, and a server that serves every test of a program would otherwise
  // fill the disk. A database that cannot be dropped stays until the server goes.
  void DropDatabasesMade() {
    const std::lock_guard<std::mutex> lock(madeMutex_);
    if (made_.empty()) return;
    try {
      OdbcConnection connection;
      connection.Open(ConnectString());
      for (const std::string& name : made_)
        connection.Execute("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
    } catch (const OdbcError& error) {
      std::cerr << "PrivatePostgresServer: a database made by the test stays until the server goes: "
                << error.what() << std::endl;
    }
    made_.clear();
  }

 private:
  struct State {
    bool tried = false;
    std::string reason;
    std::unique_ptr<PrivatePostgresServer> server;
  };
  static State& GetState() {
    static State state;
    return state;
  }

  PrivatePostgresServer() = default;

  // Uses the server of the keeper's state file: its first line is "port <number>" or
  // "unavailable <reason>". False when the file is missing or unreadable, so the process
  // starts a server of its own.
  static bool Attach(const std::string& stateFile, State& state) {
    std::ifstream in(stateFile);
    std::string word;
    if (!(in >> word)) return false;
    if (word == "unavailable") {
      std::getline(in >> std::ws, state.reason);
      if (state.reason.empty()) state.reason = "the shared PostgreSQL server could not be started";
      return true;
    }
    int port = 0;
    if (word != "port" || !(in >> port) || port <= 0) return false;
    PrivateOdbcConfig::Ensure();
    auto server = std::unique_ptr<PrivatePostgresServer>(new PrivatePostgresServer());
    server->port_ = port; // the keeper owns the process and the folder
    state.server = std::move(server);
    return true;
  }

  static std::optional<std::filesystem::path> FindBinFolder() {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
      if (std::filesystem::exists(entry.path() / "bin" / "initdb")) found.push_back(entry.path() / "bin");
    }
    if (found.empty()) return std::nullopt;
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
      return std::stoi(a.parent_path().filename().string()) < std::stoi(b.parent_path().filename().string());
    });
    return found.back();
  }

  static int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
  }

  // Forks and runs the program as the server user with output into the log; the child gets
  // SIGINT when this process dies. Returns the child's pid, or -1.
  pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& log) const {
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const std::string logPath = log.string();
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child != 0) return child;
    // Child: only async-signal-safe calls until exec.
    const int fd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
    }
    if (switchUser_ && (::setgroups(0, nullptr) != 0 || ::setgid(gid_) != 0 || ::setuid(uid_) != 0))
      ::_exit(126);
    ::prctl(PR_SET_PDEATHSIG, SIGINT); // after setuid, which clears it
    if (::getppid() != parent) ::_exit(125);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }

  static std::string Tail(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    return all.size() > 600 ? all.substr(all.size() - 600) : all;
  }

  bool Start(std::string& reason) {
    const auto bin = FindBinFolder();
    if (!bin) {
      reason = "no PostgreSQL server programs under /usr/lib/postgresql (install the postgresql package)";
      return false;
    }
    if (::geteuid() == 0) {
      const passwd* user = ::getpwnam("postgres");
      if (user == nullptr) user = ::getpwnam("nobody");
      if (user == nullptr) {
        reason = "running as root and neither a postgres nor a nobody user exists to run the server";
        return false;
      }
      switchUser_ = true;
      uid_ = user->pw_uid;
      gid_ = user->pw_gid;
    }
    std::string pattern = (TempFolder() / "vantrel-pg-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      reason = "cannot create a temporary folder for the PostgreSQL cluster";
      return false;
    }
    folder_ = pattern;
    if (switchUser_ && ::chown(folder_.c_str(), uid_, gid_) != 0) {
      reason = "cannot hand the cluster folder to the server user";
      return false;
    }
    const auto data = folder_ / "data";
    const pid_t initdb = Spawn({(*bin / "initdb").string(), "-D", data.string(), "-U", kUser, "--auth=trust",
                                "--encoding=UTF8", "--locale=C", "-N"},
                               folder_ / "initdb.log");
    int status = 0;
    if (initdb < 0 || ::waitpid(initdb, &status, 0) != initdb || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      reason = "initdb failed: " + Tail(folder_ / "initdb.log");
      return false;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
      port_ = FreePort();
      pid_ = Spawn({(*bin / "postgres").string(), "-D", data.string(), "-p", std::to_string(port_), "-k",
                    folder_.string(), "-c", "listen_addresses=127.0.0.1", "-c", "fsync=off"},
                   folder_ / "server.log");
      if (pid_ > 0 && WaitUntilReady()) return true;
      Stop(false);
    }
    reason = "the PostgreSQL server did not start: " + Tail(folder_ / "server.log");
    return false;
  }

  bool WaitUntilReady() {
    PrivateOdbcConfig::Ensure();
    for (int i = 0; i < 300; ++i) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      try {
        OdbcConnection connection;
        connection.Open(ConnectString());
        return true;
      } catch (const OdbcError&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
    return false;
  }

  void Stop(bool removeFolder = true) {
    if (pid_ > 0) {
      ::kill(pid_, SIGINT);
      int status = 0;
      bool exited = false;
      for (int i = 0; i < 100 && !exited; ++i) {
        exited = ::waitpid(pid_, &status, WNOHANG) == pid_;
        if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      if (!exited) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
      }
      pid_ = -1;
    }
    if (removeFolder && !folder_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(folder_, ignored);
      folder_.clear();
    }
  }

  std::filesystem::path folder_;
  // The databases this process made and has not dropped.
  std::mutex madeMutex_;
  std::vector<std::string> made_;
  pid_t pid_ = -1;
  int port_ = 0;
  bool switchUser_ = false;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

} // namespace vantrel::platform
