/*
 * Appends time-stamped lines to a tool's log file, and turns every write into a no-op when the
 * file could not be opened.
 */
#include "tools/common/update_log.h"

#include <ctime>
#include <string>

#include "platform/folders/known_folders.h"

namespace vantrel::update {

std::filesystem::path UpdateLogPath(std::string_view fileName) {
  return platform::CommonDocumentsFolder() / "Vantrel" / std::filesystem::path(fileName);
}

UpdateLog::UpdateLog(const std::filesystem::path& path, Mode mode) {
  if (mode == Mode::kRecreate) {
    // Deleting a log that does not exist, or failing to delete it, must not stop the tool.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  file_ = std::fopen(path.c_str(), "a");
}

UpdateLog::~UpdateLog() { Close(); }

void UpdateLog::WriteLogLine(std::string_view message, std::string_view detail) {
  if (file_ == nullptr) return;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[16];
  std::strftime(stamp, sizeof stamp, "%T", &local);
  std::string line = "[" + std::string(stamp) + "] ";
  line.append(message);
  line.append(detail);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), file_);
  // Flushed per line, so the log is current while the tool pauses.
  std::fflush(file_);
}

void UpdateLog::Close() {
  if (file_ != nullptr) std::fclose(file_);
  // Makes a second Close harmless, as the destructor calls it again.
  file_ = nullptr;
}

} // namespace vantrel::update
