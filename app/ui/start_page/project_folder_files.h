// The zipped projects (.VTZip) of the project folder and its subfolders that the start page
// lists after the recent files, and the facts of a listed file that its tooltip shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::ui {

// A file's times in seconds since 1970-01-01 UTC (negative before); a time the file system
// does not keep (the creation time on some) is missing.
struct FileTimes {
  std::optional<std::int64_t> creation;
  std::int64_t lastWrite = 0;
  std::int64_t lastAccess = 0;
};

struct ProjectFolderFile {
  std::string path;
  FileTimes times;
  std::uintmax_t size = 0;
};

// True when the time lies before 1 January 1970.
bool ClampFileTimeTo1970(std::int64_t secondsSince1970);

// The times of a file (links followed); nullopt when it cannot be read.
std::optional<FileTimes> ReadFileTimes(const std::string& path);

// Every regular file below the folder whose name ends in ".VTZip" in any case, newest
// last-write time first (files of the same time in the reverse of the order found), less
// those with a creation, last-write or last-access time before 1970. A missing or
// unreadable folder gives none; unreadable subfolders are passed over.
std::vector<ProjectFolderFile> ListProjectFolderFiles(const std::string& folder);

} // namespace vantrel::ui
