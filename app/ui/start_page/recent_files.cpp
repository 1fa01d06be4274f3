/*
 * Keeps the recent projects in memory as an ordered list of paths and a map of access records
 * keyed by path, and moves both to and from numbered registry values. Reading takes two steps,
 * ReadList and then LoadRecentFileInfo, because the second walks the paths that the first found.
 * Saving is split the same way: SaveList creates the key if needed, while SaveRecentFileInfo
 * writes only into a key that exists. Changes made in between stay in memory until they are saved.
 */
#include "app/ui/start_page/recent_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <utility>

#include "platform/registry/registry.h"
#include "platform/text/text_case.h"

namespace vantrel::ui {
namespace {

using platform::RegistryHive;
using platform::RegistryKey;

// Registry numbering starts at 1, so index 0 gives "File1".
std::string Numbered(const char* name, std::size_t index) { return name + std::to_string(index + 1); }

// The digits at [from, from + count) of the text; nullopt when one is not a digit.
std::optional<int> DigitsAt(std::string_view text, std::size_t from, std::size_t count) {
  // The range must lie within the text, as no bound is checked here; ParseRecentAccessTime checks
  // the length before it calls. For "27" the value runs 0, 2, 27.
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    // The cast is needed because isdigit is undefined for negative char values.
    if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// At most the given number of bytes, cut before a character that would be split.
std::string CutUser(std::string text) {
  if (text.size() <= kMaxRecentFileUserLength) return text;
  // The byte at the limit is the first one cut. While it is a UTF-8 continuation byte (10xxxxxx),
  // the cut moves back to the character's first byte: a two-byte character at bytes 255 and 256 is
  // dropped whole, which leaves 255 bytes.
  std::size_t end = kMaxRecentFileUserLength;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) --end;
  text.resize(end);
  return text;
}

} // namespace

std::string RecentFileListKey(std::string_view program) {
  return "Software\\Dornlake\\" + std::string(program) + "\\Recent File List";
}

// An invalid time gives an empty text, which ParseRecentAccessTime turns back into an invalid
// time.
std::string FormatRecentAccessTime(const platform::OleDate& utc) {
  const std::optional<platform::DateTimeFields> fields = utc.Fields();
  if (!fields) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", fields->year, fields->month, fields->day,
                fields->hour, fields->minute, fields->second);
  return text;
}

// The length and the separators are checked first, so the fixed offsets below are in range and hit
// the digit groups. Number ranges, such as a month of 13, are not tested here; the six values go
// to OleDate as they are.
platform::OleDate ParseRecentAccessTime(std::string_view text) {
  constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
  if (text.size() != kShape.size()) return platform::OleDate::Invalid();
  for (std::size_t i = 0; i < kShape.size(); ++i)
    if (kShape[i] != 'd' && text[i] != kShape[i]) return platform::OleDate::Invalid();
  const auto year = DigitsAt(text, 0, 4);
  const auto month = DigitsAt(text, 5, 2);
  const auto day = DigitsAt(text, 8, 2);
  const auto hour = DigitsAt(text, 11, 2);
  const auto minute = DigitsAt(text, 14, 2);
  const auto second = DigitsAt(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return platform::OleDate::Invalid();
  return platform::OleDate(*year, *month, *day, *hour, *minute, *second);
}

// A negative maximum becomes 0, since the maximum is later cast to size_t, where a negative number
// would turn into a huge one.
RecentFileList::RecentFileList(std::string program, int maxEntries)
    : key_(RecentFileListKey(program)), maxEntries_(std::max(maxEntries, 0)) {}

void RecentFileList::ReadList() {
  paths_.clear();
  const std::optional<RegistryKey> key = RegistryKey::Open(RegistryHive::kCurrentUser, key_);
  if (!key) return;
  for (int i = 0; i < maxEntries_; ++i) {
    const std::optional<std::string> path = key->GetString(Numbered("File", static_cast<std::size_t>(i)));
    // A path that occurs twice is kept at its first place only.
    if (path && !path->empty() && !IsInRecentFileList(*path)) paths_.push_back(*path);
  }
}

void RecentFileList::LoadRecentFileInfo() {
  const std::optional<RegistryKey> key = RegistryKey::Open(RegistryHive::kCurrentUser, key_);
  if (!key) return;
  for (std::size_t i = 0; i < paths_.size(); ++i) {
    RecentFileInfo& info = m_mapRecentFileInfo[paths_[i]];
    info.strPath = paths_[i];
    info.dtLastAccessed =
        ParseRecentAccessTime(key->GetString(Numbered("LastAccessed", i)).value_or(std::string()));
    info.strLastUser = CutUser(key->GetString(Numbered("LastUser", i)).value_or(std::string()));
  }
}

// Every slot up to the maximum is written, so a shortened list leaves no old path behind: with a
// maximum of 4 and two paths, File3 and File4 become empty and ReadList skips them.
bool RecentFileList::SaveList() const {
  const std::optional<RegistryKey> key = RegistryKey::Create(RegistryHive::kCurrentUser, key_);
  if (!key) return false;
  // In the lines below SetString stands before "&& written", so one failed write does not keep the
  // later ones from being tried.
  bool written = true;
  for (std::size_t i = 0; i < static_cast<std::size_t>(maxEntries_); ++i)
    written = key->SetString(Numbered("File", i), i < paths_.size() ? paths_[i] : std::string()) && written;
  return written;
}

bool RecentFileList::SaveRecentFileInfo() const {
  const std::optional<RegistryKey> key = RegistryKey::Open(RegistryHive::kCurrentUser, key_);
  if (!key) return true;
  bool written = true;
  for (std::size_t i = 0; i < paths_.size(); ++i) {
    const RecentFileInfo* info = Info(paths_[i]);
    if (info == nullptr) continue;
    if (info->dtLastAccessed.IsValid())
      written = key->SetString(Numbered("LastAccessed", i), FormatRecentAccessTime(info->dtLastAccessed)) &&
                written;
    if (!info->strLastUser.empty())
      written = key->SetString(Numbered("LastUser", i), info->strLastUser) && written;
  }
  return written;
}

void RecentFileList::AddToRecentFileList(const std::string& path, const platform::OleDate& nowUtc,
                                         const std::string& user) {
  if (path.empty()) return;
  // Earlier entries go first, so reopening a project moves it to the front instead of listing it
  // twice. The path must not refer to an element of this list, because erasing shifts the elements
  // while the path is still needed.
  paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > static_cast<std::size_t>(maxEntries_))
    paths_.resize(static_cast<std::size_t>(maxEntries_));
  // The record is created on first access and overwritten later. Paths pushed off the end of the
  // list keep their record in the map.
  RecentFileInfo& info = m_mapRecentFileInfo[path];
  info.strPath = path;
  info.dtLastAccessed = nowUtc;
  info.strLastUser = CutUser(user);
}

// Only the path leaves the list; its access record stays in the map.
bool RecentFileList::RemoveFromRecentFileList(const std::string& path) {
  const std::string wanted = platform::ToLowerText(path);
  const auto found = std::find_if(paths_.begin(), paths_.end(), [&](const std::string& entry) {
    return platform::ToLowerText(entry) == wanted;
  });
  if (found == paths_.end()) return false;
  paths_.erase(found);
  return true;
}

bool RecentFileList::IsInRecentFileList(const std::string& path) const {
  return std::find(paths_.begin(), paths_.end(), path) != paths_.end();
}

const RecentFileInfo* RecentFileList::Info(const std::string& path) const {
  const auto found = m_mapRecentFileInfo.find(path);
  return found == m_mapRecentFileInfo.end() ? nullptr : &found->second;
}

} // namespace vantrel::ui
