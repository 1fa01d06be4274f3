// The log files of the update utilities, in the "Vantrel" folder of the common documents
// folder. The folder is never created: without it the tools run without a log.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace vantrel::update {

// <common documents>/Vantrel/<file name>
std::filesystem::path UpdateLogPath(std::string_view fileName);

class UpdateLog {
 public:
  enum class Mode { kRecreate, kAppend };

  // Opens the log for appending; kRecreate deletes an existing log first. When the file
  // cannot be opened the log stays closed and every line is skipped.
  UpdateLog(const std::filesystem::path& path, Mode mode);
  ~UpdateLog();
  UpdateLog(const UpdateLog&) = delete;
  UpdateLog& operator=(const UpdateLog&) = delete;

  bool is_open() const { return file_ != nullptr; }

  // One line: "[hh:mm:ss] " (local time), the message, then the detail, then a line end.
  // The message carries its own separating blank where one is wanted.
  void WriteLogLine(std::string_view message, std::string_view detail = {});

  void Close();

 private:
  std::FILE* file_ = nullptr;
};

} // namespace vantrel::update
