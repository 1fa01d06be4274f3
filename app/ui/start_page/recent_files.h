// The program's list of recently opened projects, newest first, with the time of the last
// access (UTC) and the user of every entry. It lives in the current user's registry hive,
// key "Software\Dornlake\<program>\Recent File List": the paths as File1 to File<n>, and
// beside them, with the same numbering, LastAccessed<n> ("%Y-%m-%d %H:%M:%S", UTC) and
// LastUser<n>.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/ole_date.h"

namespace vantrel::ui {

inline constexpr std::size_t kMaxRecentFileUserLength = 256; // bytes of a user name kept

// What the list knows of one path's last access.
struct RecentFileInfo {
  std::string strPath;
  platform::OleDate dtLastAccessed = platform::OleDate::Invalid(); // UTC
  std::string strLastUser;
};

// "Software\Dornlake\<program>\Recent File List".
std::string RecentFileListKey(std::string_view program);
// The stored time text of a UTC time, and the time of such a text: exactly
// "yyyy-mm-dd hh:mm:ss" forming a date and time, else invalid.
std::string FormatRecentAccessTime(const platform::OleDate& utc);
platform::OleDate ParseRecentAccessTime(std::string_view text);

class RecentFileList {
 public:
  RecentFileList(std::string program, int maxEntries);

  // The paths File1..File<max> (empty values skipped), then their access information.
  void ReadList();
  void LoadRecentFileInfo();
  // Writes File1..File<max> (an empty value past the list's end). False when the hive could
  // not be written.
  [[nodiscard]] bool SaveList() const;
  // For every entry with a record, into the existing key only: LastAccessed<n> when the time
  // is valid, LastUser<n> when the user is not empty; other values stay as they were. False
  // when a value could not be written (no key: nothing to write, true).
  [[nodiscard]] bool SaveRecentFileInfo() const;

  // The path goes to the front (once) and its record takes the access.
  void AddToRecentFileList(const std::string& path, const platform::OleDate& nowUtc, const std::string& user);
  // Removes the first entry equal to the path without regard to case; false when none is.
  bool RemoveFromRecentFileList(const std::string& path);
  // Whether the path is an entry (exact comparison).
  bool IsInRecentFileList(const std::string& path) const;

  const std::vector<std::string>& Paths() const { return paths_; }
  // The access record of the path (exact comparison); null when there is none.
  const RecentFileInfo* Info(const std::string& path) const;
  int MaxEntries() const { return maxEntries_; }

 private:
  std::string key_;
  int maxEntries_;
  std::vector<std::string> paths_;
  std::map<std::string, RecentFileInfo> m_mapRecentFileInfo;
};

} // namespace vantrel::ui
