// Shared pieces of the update tools' tests: recording sleeper and message box, versioned
// copies of the test child, and log files read back without their time stamps.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "platform/process/process.h"
#include "tools/common/tool_services.h"

namespace vantrel::update::testing {

namespace fs = std::filesystem;

class RecordingSleeper : public Sleeper {
 public:
  void Sleep(int seconds) override {
    sleeps.push_back(seconds);
    if (onSleep) onSleep(sleeps.size(), seconds);
  }
  std::vector<int> sleeps;
  std::function<void(size_t count, int seconds)> onSleep;
};

class RecordingMessageBox : public MessageBox {
 public:
  struct Shown {
    std::string caption;
    std::string text;
    MessageIcon icon;
  };
  void Show(std::string_view caption, std::string_view text, MessageIcon icon) override {
    shown.push_back({std::string(caption), std::string(text), icon});
  }
  std::vector<Shown> shown;
};

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A copy of the test child whose version note says the given version. The note's bytes
// are found by their layout (sizes 8 and 8, type 1, "Vantrel\0") and patched in place.
inline void VersionedChild(const fs::path& destination, std::array<uint16_t, 4> version) {
  std::string bytes = ReadText(VANTREL_TOOLS_TEST_CHILD);
  const std::string header("\x08\0\0\0\x08\0\0\0\x01\0\0\0Vantrel\0", 20);
  size_t at = bytes.find(header);
  ASSERT_NE(at, std::string::npos) << "the test child carries no version note";
  for (size_t i = 0; i < 4; ++i) {
    bytes[at + 20 + 2 * i] = static_cast<char>(version[i] & 0xFF);
    bytes[at + 21 + 2 * i] = static_cast<char>(version[i] >> 8);
  }
  WriteText(destination, bytes);
  fs::permissions(destination, fs::perms(0755));
}

// The messages of a log: every line must start with "[hh:mm:ss] ", which is cut off.
inline std::vector<std::string> LogMessages(const fs::path& log) {
  std::vector<std::string> messages;
  std::ifstream in(log);
  static const std::regex kLine(R"(\[([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]\] (.*))");
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    EXPECT_TRUE(std::regex_match(line, match, kLine)) << "not a log line: " << line;
    messages.push_back(match.size() > 2 ? match[2].str() : line);
  }
  return messages;
}

// Starts the test child (copied to the given path when one is given) and waits until
// its process runs that program.
inline pid_t StartChild(const fs::path& program, const std::vector<std::string>& arguments) {
  platform::StartedProcess child = platform::StartProcess(program, arguments, {});
  EXPECT_EQ(child.error, 0);
  for (int i = 0; i < 5000 && platform::ProcessImageName(child.pid) != program.filename().string(); ++i) {
    usleep(1000);
  }
  return child.pid;
}

inline void StopChild(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

} // namespace vantrel::update::testing
