/*
 * Implements the tools' real pause and user message with the thread's sleep and standard output.
 */
#include "tools/common/tool_services.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace vantrel::update {

void ThreadSleeper::Sleep(int seconds) { std::this_thread::sleep_for(std::chrono::seconds(seconds)); }

void ConsoleMessageBox::Show(std::string_view caption, std::string_view text, MessageIcon icon) {
  std::string line(caption);
  line += icon == MessageIcon::kExclamation ? " (warning): " : ": ";
  line.append(text);
  line += '\n';
  // The complete line goes out in one call, and the flush shows it even when output is buffered.
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

} // namespace vantrel::update
