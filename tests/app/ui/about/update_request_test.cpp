/*
 * Tests the update request at two levels. The fixture starts a local HTTPS server as a child
 * process and lets HttpsGet fetch from it, both successfully and in ways that must fail. The plain
 * tests need no server: they check which addresses are accepted, how the query is appended and how
 * the ini settings replace the defaults. Where openssl, python3 or the server script is not
 * available, the fixture's tests are skipped rather than failed.
 */
#include "app/ui/about/update_request.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/core/settings/ini_values.h"
#include "app/ui/about/update_info.h"
#include "platform/folders/known_folders.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::ui {
namespace {

namespace fs = std::filesystem;

// Finds the program through PATH. Without started it waits and reports success only for a normal
// exit with status 0, so death by a signal counts as failure. With started it returns as soon as
// the process exists, and the caller must end and reap it.
bool RunProgram(std::vector<std::string> arguments, pid_t* started = nullptr) {
  // The pointers lead into the strings of arguments, which is taken by value so that they are
  // writable and live until the spawn has returned. The list must end with a null pointer.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  if (started != nullptr) {
    *started = pid;
    return true;
  }
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The server script beside this file: the compiler names the file from the build folder,
// three levels above the test program.
fs::path ServerScript() {
  const fs::path source(__FILE__);
  const fs::path beside = source.is_absolute() ? source : platform::ProgramFolder() / "../../.." / source;
  return beside.parent_path() / "https_test_server.py";
}

// A private HTTPS server on 127.0.0.1 with a certificate made for the test, which only the
// test trusts (through the CA file setting).
class UpdateRequest : public ::testing::Test {
 protected:
  // The order matters: the certificate and key must exist before the server is given their paths,
  // and the port is known only once the server has written it to the port file.
  void SetUp() override {
    const fs::path script = ServerScript();
    if (!fs::exists(script) ||
        !RunProgram({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                     "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                     (folder_.path() / "key.pem").string(), "-out", (folder_.path() / "cert.pem").string()}))
      GTEST_SKIP() << "the test's HTTPS server cannot start: no openssl or no server script";
    const fs::path portFile = folder_.path() / "port";
    if (!RunProgram({"python3", script.string(), (folder_.path() / "cert.pem").string(),
                     (folder_.path() / "key.pem").string(), portFile.string()},
                    &server_))
      GTEST_SKIP() << "the test's HTTPS server cannot start: no python3";
    // Waits at most 200 x 50 ms, which is 10 seconds, for the port file.
    for (int i = 0; i < 200 && !fs::exists(portFile); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Without a readable number port_ stays 0, which the next line takes as a server that did not
    // start.
    std::ifstream(portFile) >> port_;
    if (port_ == 0) GTEST_SKIP() << "the test's HTTPS server did not start listening";
    server.caFile = folder_.path() / "cert.pem";
    server.receiveTimeoutMs = 1500;
  }
  // Runs after a skipped SetUp too, so there may be no server to stop.
  void TearDown() override {
    // The check also protects the test run: kill with process 0 would signal the whole process
    // group. Waiting afterwards leaves no zombie and ensures the server is gone before folder_ is
    // destroyed.
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
  }
  std::string Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Settings handed to HttpsGet, not the process; SetUp adds the test's CA file and a receive
  // timeout of 1.5 seconds.
  UpdateServer server;
  std::atomic<bool> cancel{false};

 private:
  platform::TempDir folder_;
  pid_t server_ = 0;
  int port_ = 0;
};

TEST_F(UpdateRequest, AReplyOverHttpsListsTheServersBuilds) {
  const HttpsReply reply = HttpsGet(server, UpdateQueryUrl(Url("/reply"), "8,3,5,31", 9), cancel);
  ASSERT_TRUE(reply.ok) << reply.error;
  CUpdateInfo info;
  info.SetReply(reply.body);
  info.ParseReply();
  ASSERT_EQ(info.entries.size(), 1u);
  EXPECT_EQ(info.GetLatestEntry().Format(-1, "."), "99.0");
}

// Each case must fail with an error text, not just with ok unset. The first asks a path that works
// in the test above, so there only the certificate can be the reason.
TEST_F(UpdateRequest, AnUntrustedCertificateASlowServerAHugeReplyAndAnHttpRedirectFail) {
  struct Case {
    const char* path;
    bool trusted;
  } cases[] = {{"/reply", false}, {"/slow", true}, {"/big", true}, {"/redirect", true}, {"/missing", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A copy, so that dropping the CA file for one case leaves the trusted settings for the
    // others.
    UpdateServer asked = server;
    if (!c.trusted) asked.caFile = fs::path(); // the system's store does not know the test's certificate
    const HttpsReply reply = HttpsGet(asked, Url(c.path), cancel);
    EXPECT_FALSE(reply.ok);
    EXPECT_FALSE(reply.error.empty());
  }
}

TEST(UpdateServerAddress, OnlyHttpsAddressesAreAsked) {
  // Besides other schemes, the list holds an https address with nothing after it, one with an
  // empty host and one with a blank in the host.
  for (const char* url : {"http://updates.vantrel.com/x", "ftp://a/b", "https://", "https:///x",
                          "https://a b/", "file:///etc/passwd", ""}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(IsHttpsAddress(url));
    std::atomic<bool> cancel{false};
    // HttpsGet has to refuse these itself, without relying on the caller to check first.
    EXPECT_FALSE(HttpsGet(UpdateServer{}, url, cancel).ok);
  }
  EXPECT_TRUE(IsHttpsAddress("https://127.0.0.1:8443/check.php"));
  // The commas of the version become dots. The query starts with a question mark, or with an
  // ampersand when the address already has a query, as in the next check.
  EXPECT_EQ(UpdateQueryUrl("https://u/c.php", "8,3,5,31", 9), "https://u/c.php?PV=8.3.5.31&SD=0&ED=64&LG=9");
  EXPECT_EQ(UpdateQueryUrl("https://u/c.php?x=1", "8.3", 7), "https://u/c.php?x=1&PV=8.3&SD=0&ED=64&LG=7");
}

TEST(UpdateServerAddress, TheSettingReplacesTheBuildsAddress) {
  const platform::TempDir folder;
  const fs::path ini = folder.path() / "settings.ini";
  EXPECT_EQ(UpdateServerUrl(ini).url, kDefaultUpdateServerUrl); // no file: the build's address
  EXPECT_EQ(UpdateServerUrl(fs::path()).url, kDefaultUpdateServerUrl);
  WriteIniText(ini, "Vsn", "UpdateServerUrl", "https://127.0.0.1:8443/check.php");
  WriteIniText(ini, "Vsn", "UpdateServerCaFile", "/tmp/ca.pem");
  WriteIniInt(ini, "Vsn", "HttpReceiveQueryTimeout", 2500);
  const UpdateServer server = UpdateServerUrl(ini);
  EXPECT_EQ(server.url, "https://127.0.0.1:8443/check.php");
  EXPECT_EQ(server.caFile, fs::path("/tmp/ca.pem"));
  EXPECT_EQ(server.receiveTimeoutMs, 2500);
  // No connect timeout was written to the file, so the value stays at its default.
  EXPECT_EQ(server.connectTimeoutMs, -1);
}

} // namespace
} // namespace vantrel::ui
