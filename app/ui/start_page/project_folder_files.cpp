/*
 * Walks a folder tree for zipped projects and returns them sorted by last write for the start
 * page. Each candidate passes a name test, a read of its times and a check against 1970 before it
 * is kept. ReadFileTimes also serves the start page directly.
 */
#include "app/ui/start_page/project_folder_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/text/text_case.h"

namespace vantrel::ui {
namespace {

namespace fs = std::filesystem;

// A file named just ".vtzip" does not count, as std::filesystem sees no extension in it.
bool IsZippedProjectName(const fs::path& path) {
  return platform::ToLowerText(path.extension().string()) == ".vtzip";
}

} // namespace

// Only tests the time; ListProjectFolderFiles drops the file when this is true.
bool ClampFileTimeTo1970(std::int64_t secondsSince1970) { return secondsSince1970 < 0; }

std::optional<FileTimes> ReadFileTimes(const std::string& path) {
  struct statx facts {};
  if (statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &facts) != 0) return std::nullopt;
  FileTimes times;
  times.lastWrite = facts.stx_mtime.tv_sec;
  times.lastAccess = facts.stx_atime.tv_sec;
  // The kernel sets this mask bit only when the file system supplied a creation time.
  if ((facts.stx_mask & STATX_BTIME) != 0U) times.creation = facts.stx_btime.tv_sec;
  return times;
}

std::vector<ProjectFolderFile> ListProjectFolderFiles(const std::string& folder) {
  std::vector<ProjectFolderFile> found;
  std::error_code error;
  fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
  for (const fs::recursive_directory_iterator end{}; !error && walk != end; walk.increment(error)) {
    // An error of its own, so that one unreadable entry does not end the walk.
    std::error_code kind;
    if (!walk->is_regular_file(kind) || !IsZippedProjectName(walk->path())) continue;
    const std::optional<FileTimes> times = ReadFileTimes(walk->path().string());
    if (!times || ClampFileTimeTo1970(times->lastWrite) || ClampFileTimeTo1970(times->lastAccess) ||
        (times->creation && ClampFileTimeTo1970(*times->creation)))
      continue;
    std::error_code sizeError;
    const std::uintmax_t size = walk->file_size(sizeError);
    found.push_back({walk->path().string(), *times, sizeError ? 0 : size});
  }
  // Newest first; of the same time, the one found last first.
  std::reverse(found.begin(), found.end());
  // The sort must be stable, or files of equal time would lose the reversed order.
  std::stable_sort(found.begin(), found.end(), [](const ProjectFolderFile& a, const ProjectFolderFile& b) {
    return a.times.lastWrite > b.times.lastWrite;
  });
  return found;
}

} // namespace vantrel::ui
