/*
 * Drives the start page without any window code: it fills and filters the list of projects,
 * describes its files and turns the user's choices into calls on the host. The list joins the
 * host's recent files with the zipped projects of the project folder, whose scan and file
 * descriptions are cached because a refill follows each change of the search text. The page
 * addresses entries by index, and a refill rebuilds them, so pointers into the list do not outlive
 * one. After a file is deleted or removed from the list, the cache is cleared before the refill.
 */
#include "app/ui/start_page/start_page.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <system_error>
#include <tuple>
#include <utility>

#include "app/core/utilities/date_helpers.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/window_document.h"
#include "platform/language/language_texts.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/system/user_account.h"
#include "platform/text/text_case.h"

namespace vantrel::ui {
namespace {

namespace fs = std::filesystem;

constexpr char kAsterisk = '*';

std::string Label(int id) { return platform::GetResourceString(id); }

// The text of the string id with its "%s" marker replaced by the value.
std::string LabelWith(int id, const std::string& value) { return app::ReplaceFirst(Label(id), "%s", value); }

// Turns seconds since 1970 into the locale's date and time text.
std::string LocalTimeText(std::int64_t secondsSince1970) {
  return app::FormatDateTimeLocale(app::TimeToOleDate(secondsSince1970));
}

// The file name and the folder (with its closing separator) of a path.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  // Both kinds of slash count as separators: "/work/a.vtzip" gives "a.vtzip" and "/work/". Without
  // one the whole text is the file name and the folder is empty.
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return {path, {}};
  return {path.substr(slash + 1), path.substr(0, slash + 1)};
}

} // namespace

// Having a document is not enough: its state must lie past kStateScriptDefined and it must hold at
// least one main item.
bool IsProjectLoaded(const CScriptDoc* doc) {
  if (doc == nullptr) return false;
  const WindowDocument& window = WindowSide(*doc);
  return window.GetProjectState() > kStateScriptDefined && MainItemCountOf(window) > 0;
}

// Morning also covers times out of range, such as hour 24. Afternoon runs from 12:00 to 16:59 and
// evening from 17:00.
int GreetingStringId(int hour, int minute) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || hour < 12) return kIdsGreetingMorning;
  return hour < 17 ? kIdsGreetingAfternoon : kIdsGreetingEvening;
}

// Only the About command leaves the page open; 0 stands for no command.
StartCommandAction ActionOfStartCommand(int command) {
  if (command == 0) return StartCommandAction::Nothing;
  return command == ID_APP_ABOUT ? StartCommandAction::RunAndStay : StartCommandAction::CloseAndRun;
}

// The filter is matched anywhere in the path: if long enough, "north" becomes "*NORTH*", and an
// asterisk already at an end is not doubled. Callers must raise the path to upper case too. The
// minimum length must stay at least 1, as front() and back() need a character.
std::string MakeSearchPattern(const std::string& filter) {
  if (filter.size() < static_cast<std::size_t>(kMinimumSearchLength)) return {};
  std::string pattern = platform::ToUpperText(filter);
  if (pattern.front() != kAsterisk) pattern.insert(pattern.begin(), kAsterisk);
  if (pattern.back() != kAsterisk) pattern.push_back(kAsterisk);
  return pattern;
}

// A missing file gives an empty text, and one that cannot be read or is not a regular file gives
// only the unknown status. Otherwise the lines start with availability, and facts that cannot be
// found out, such as the creation time or the owner, are left out. The exception is the size,
// which is shown as 0.
std::string DescribeStartFile(const std::string& path, const RecentFileInfo* access) {
  std::error_code error;
  if (!fs::exists(path, error)) return {};
  const std::optional<FileTimes> times = ReadFileTimes(path);
  // What is no readable file (a folder, a device, a file without read permission) is never
  // described as a project that could be opened.
  if (!times || !fs::is_regular_file(path, error) || ::access(path.c_str(), R_OK) != 0)
    return Label(kIdsStatusUnknown) + "\n";
  std::string text = Label(kIdsAvailableOffline);
  if (times->creation) text += "\n" + Label(kIdsCreatedLabel) + ": " + LocalTimeText(*times->creation);
  text += "\n" + Label(kIdsLastUpdateLabel) + ": " + LocalTimeText(times->lastWrite);
  const std::uintmax_t size = fs::file_size(path, error);
  text += "\n" + Label(kIdsSizeLabel) + " " + FormatByteSize(error ? 0.0 : static_cast<double>(size));
  struct stat facts {};
  if (::stat(path.c_str(), &facts) == 0) {
    if (const std::optional<std::string> owner = platform::UserNameOfId(facts.st_uid))
      text += "\n" + Label(kIdsOwnerLabel) + ": " + *owner;
  }
  // Time and user are tested separately, since a record may hold only one of them.
  if (access != nullptr && access->dtLastAccessed.IsValid())
    text += "\n" + LabelWith(kIdsLastAccessedOn, app::FormatUtcDateTimeLocal(access->dtLastAccessed));
  if (access != nullptr && !access->strLastUser.empty())
    text += "\n" + LabelWith(kIdsLastAccessedBy, access->strLastUser);
  return text;
}

// --- The list ------------------------------------------------------------------------------

CRecentFileListBox::CRecentFileListBox(const RecentFileList& recent, int maxStartProjects)
    : recent_(recent), maxStartProjects_(maxStartProjects) {}

// A text below the minimum length counts as no filter, so Refill shows the normal list again while
// the user has typed only a little.
void CRecentFileListBox::SetFilter(const std::string& text) {
  filter_ = text.size() >= static_cast<std::size_t>(kMinimumSearchLength) ? text : std::string();
}

// The command is the entry's recent-file command, or 0 for a file that came from the project
// folder.
void CRecentFileListBox::AddFile(const std::string& path, int command) {
  StartListEntry entry;
  entry.path = path;
  std::tie(entry.fileName, entry.folder) = SplitPath(path);
  entry.command = command;
  entries_.push_back(std::move(entry));
}

// The folder is scanned on the first call only; until the cache is emptied, later calls return
// that result whatever folder they pass. The reference is valid only as long as the cache is.
const std::vector<ProjectFolderFile>& CRecentFileListBox::Cache(const std::string& folder) {
  if (!cache_) cache_ = ListProjectFolderFiles(folder);
  return *cache_;
}

// With a filter, only files of the project folder are searched, and they appear without a
// separator or a limit on their number. Without one, the recent files and the folder's files are
// listed. Descriptions come last because they need the finished entries.
void CRecentFileListBox::Refill(const std::string& folder) {
  entries_.clear();
  if (!filter_.empty()) {
    const std::string pattern = MakeSearchPattern(filter_);
    for (const ProjectFolderFile& file : Cache(folder))
      if (MatchesWildcardPattern(pattern, platform::ToUpperText(file.path))) AddFile(file.path, 0);
  } else {
    FillList(folder);
  }
  SetDescriptions();
}

void CRecentFileListBox::FillList(const std::string& folder) {
  entries_.clear();
  const std::vector<std::string>& paths = recent_.Paths();
  // The command follows the position in the recent list: the first path gets ID_FILE_MRU_FILE1,
  // the third that plus 2.
  for (std::size_t i = 0; i < paths.size(); ++i) AddFile(paths[i], ID_FILE_MRU_FILE1 + static_cast<int>(i));
  AddProjectFolderFiles(folder);
}

// Must run after the recent files are in, because it takes the paths to leave out from the entries
// present. The comparison is exact, so a path spelled differently is listed again.
void CRecentFileListBox::AddProjectFolderFiles(const std::string& folder) {
  std::set<std::string> listed;
  for (const StartListEntry& entry : entries_)
    if (!entry.separator) listed.insert(entry.path);
  if (maxStartProjects_ <= 0) return;
  // The separator takes up an index of its own, which FileEntry answers with null.
  StartListEntry separator;
  separator.separator = true;
  entries_.push_back(separator);
  int added = 0;
  for (const ProjectFolderFile& file : Cache(folder)) {
    if (listed.contains(file.path)) continue;
    AddFile(file.path, 0);
    if (added++ > maxStartProjects_) break;
  }
}

void CRecentFileListBox::SetDescriptions() {
  for (StartListEntry& entry : entries_) {
    if (entry.separator) continue;
    // try_emplace inserts an empty text only for a path not yet known, so the disk is read once
    // per path and later refills reuse the text.
    auto [known, added] = descriptions_.try_emplace(entry.path);
    if (added) known->second = DescribeStartFile(entry.path, recent_.Info(entry.path));
    entry.description = known->second;
  }
}

// Index checks are gathered here: callers may pass any index and get null for one out of range or
// on a separator. The pointer is valid until the next refill.
const StartListEntry* CRecentFileListBox::FileEntry(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return nullptr;
  const StartListEntry& entry = entries_[static_cast<std::size_t>(index)];
  return entry.separator ? nullptr : &entry;
}

// --- The page ------------------------------------------------------------------------------

CStartPage::CStartPage(StartPageHost& host, std::string projectFolder, int maxStartProjects)
    : host_(host), projectFolder_(std::move(projectFolder)), list_(host.RecentFiles(), maxStartProjects) {}

void CStartPage::OnInitDialog() { list_.Refill(projectFolder_); }

// The filter must be set before the refill, which reads it.
void CStartPage::OnSearchChange(const std::string& text) {
  list_.SetFilter(text);
  list_.Refill(projectFolder_);
}

void CStartPage::OnCommandChosen(int command) {
  switch (ActionOfStartCommand(command)) {
    case StartCommandAction::Nothing:
      return;
    case StartCommandAction::RunAndStay:
      host_.SendCommand(command);
      return;
    case StartCommandAction::CloseAndRun:
      // The page closes before the command is posted, whereas a command that leaves the page open
      // is sent at once.
      host_.CloseStartPage();
      host_.PostCommand(command);
      return;
  }
}

void CStartPage::OnNewProject() {
  host_.CloseStartPage();
  host_.PostCommand(ID_FILE_NEW);
}

void CStartPage::OnGettingStarted() { host_.OpenGettingStarted(); }
void CStartPage::OnTutorials() { host_.PostCommand(kCmdOpenTutorials); }
void CStartPage::OnProgramReference() { host_.PostCommand(kCmdOpenProgramReference); }

void CStartPage::ChooseEntry(int index) {
  const StartListEntry* entry = list_.FileEntry(index);
  if (entry == nullptr) return;
  const StartListEntry chosen = *entry; // the list is refilled when the project opens
  if (chosen.command != 0) {
    OnChooseRecentCommand(chosen);
  } else {
    OnChooseRecentPath(chosen);
  }
}

// Both kinds open the file the same way: the open project may be saved first, then it is
// closed and the file opens (a Cancel keeps everything as it was).
void CStartPage::OnChooseRecentCommand(const StartListEntry& entry) { host_.OpenProjectFile(entry.path); }
void CStartPage::OnChooseRecentPath(const StartListEntry& entry) { host_.OpenProjectFile(entry.path); }

// Remembers the index for OnMenuCommand, whose handlers look the entry up again. No menu is given
// for a separator or a place outside the list, and the remembered index then stays as it was.
std::optional<MenuModel> CStartPage::OnContextMenu(int index) {
  const StartListEntry* entry = list_.FileEntry(index);
  if (entry == nullptr) return std::nullopt;
  menuEntry_ = index;
  const auto text = [](int command) { return platform::MenuText(kStartListMenu, command); };
  MenuModel menu;
  menu.AppendCommand(kCmdOpenStartEntry, text(kCmdOpenStartEntry));
  menu.AppendSeparator();
  menu.AppendCommand(kCmdDeleteStartFile, text(kCmdDeleteStartFile));
  menu.AppendCommand(kCmdRemoveFromStartList, text(kCmdRemoveFromStartList));
  menu.AppendSeparator();
  menu.AppendCommand(kCmdOpenStartFileLocation, text(kCmdOpenStartFileLocation));
  // Files that come only from the project folder are not in the recent list, so there is nothing
  // to remove for them.
  menu.EnableCommand(kCmdRemoveFromStartList, host_.RecentFiles().IsInRecentFileList(entry->path));
  return menu;
}

void CStartPage::OnMenuCommand(int command) {
  switch (command) {
    case kCmdOpenStartEntry:
      OnOpenItem();
      break;
    case kCmdDeleteStartFile:
      OnDeleteFile();
      break;
    case kCmdRemoveFromStartList:
      OnRemoveFromList();
      break;
    case kCmdOpenStartFileLocation:
      OnOpenFileLocation();
      break;
    default:
      break;
  }
}

void CStartPage::OnOpenItem() {
  if (list_.FileEntry(menuEntry_) != nullptr) ChooseEntry(menuEntry_);
}

void CStartPage::OnDeleteFile() {
  const StartListEntry* entry = list_.FileEntry(menuEntry_);
  if (entry == nullptr) return;
  // Copied because the path is still needed after the question has been shown.
  const std::string path = entry->path;
  // No is the preselected answer, and anything but Yes leaves the file alone.
  platform::PromptMessage question{LabelWith(kIdsDeleteFileQuestion, entry->fileName),
                                   platform::PromptButtons::YesNo, platform::PromptIcon::Error,
                                   platform::PromptAnswer::No};
  if (host_.Prompt().Ask(question) != platform::PromptAnswer::Yes) return;
  std::error_code error;
  // Only a file is deleted, never a folder the list may name.
  if (!fs::is_regular_file(fs::symlink_status(path, error)) || !fs::remove(path, error) || error) {
    // The error is set when a file system call failed. For a folder or a symbolic link it is
    // clear, since symlink_status does not follow links, and the reason is then that this is no
    // file.
    const std::string reason = error ? error.message() : Label(platform::kIdsStartFileNotAFile);
    host_.Prompt().Ask({platform::FormatStringText(platform::kIdsStartFileNotDeleted, {path, reason}),
                        platform::PromptButtons::Ok, platform::PromptIcon::Error,
                        platform::PromptAnswer::Ok});
    return;
  }
  // Runs only after the file is really gone, so a failed deletion leaves the entry in the list.
  host_.RecentFiles().RemoveFromRecentFileList(path);
  list_.ClearCache();
  list_.Refill(projectFolder_);
}

// The file itself stays on disk. If it lies in the project folder, it can show up again below the
// separator, as it no longer counts as a recent file.
void CStartPage::OnRemoveFromList() {
  const StartListEntry* entry = list_.FileEntry(menuEntry_);
  if (entry == nullptr) return;
  host_.RecentFiles().RemoveFromRecentFileList(entry->path);
  list_.ClearCache();
  list_.Refill(projectFolder_);
}

void CStartPage::OnOpenFileLocation() {
  const StartListEntry* entry = list_.FileEntry(menuEntry_);
  if (entry != nullptr) host_.OpenFolder(entry->folder);
}

} // namespace vantrel::ui
