// The start page of the File tab without a toolkit: the greeting by time of day, the
// command list's rule, the search filter, the list of projects to open (the recent files,
// then the zipped projects of the project folder) with their tooltips, and the list's
// context menu with its commands. The wx page (wx/backstage_page.h) draws it and hands its
// events here; what the page asks of the main window goes through StartPageHost.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/document/document/seams/document_commands.h"
#include "app/ui/dialogs/menu_model.h"
#include "app/ui/start_page/project_folder_files.h"
#include "app/ui/start_page/recent_files.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel {
class CScriptDoc;
}

namespace vantrel::ui {

// The page's texts that have a number of their own.
inline constexpr int kIdsGreetingMorning = 34479;
inline constexpr int kIdsGreetingAfternoon = 34480;
inline constexpr int kIdsGreetingEvening = 34481;
inline constexpr int kIdsStartSearchPrompt = 33494;
inline constexpr int kIdsDeleteFileQuestion = 33183; // "%s" the file name
inline constexpr int kIdsAvailableOffline = 37345;
inline constexpr int kIdsAvailableOnlineOnly = 37346;
inline constexpr int kIdsStatusUnknown = 37347;
inline constexpr int kIdsLastAccessedOn = 37285; // "%s" the time
inline constexpr int kIdsLastAccessedBy = 37286; // "%s" the user
inline constexpr int kIdsCreatedLabel = 36920;
inline constexpr int kIdsLastUpdateLabel = 33565;
inline constexpr int kIdsSizeLabel = 33487;
inline constexpr int kIdsOwnerLabel = 34483;
inline constexpr int kIdsAboutProgram = 34413;

// The page's dialog (its control texts) and its context menu.
inline constexpr int kStartPageDialog = 219;
inline constexpr int kStartListMenu = 57;
inline constexpr int kIdcThumbnail = 2937;
inline constexpr int kIdcStartProjects = 2941;
inline constexpr int kIdcStartSearch = 2943;
inline constexpr int kIdcNewProject = 3058;
inline constexpr int kIdcProgramReference = 3059;
inline constexpr int kIdcGettingStarted = 3060;
inline constexpr int kIdcProjectsCaption = 3061;
inline constexpr int kIdcTutorials = 3094;
inline constexpr int kIdcGreeting = 3047;
inline constexpr int kCmdOpenStartEntry = 3076;
inline constexpr int kCmdDeleteStartFile = 3077;
inline constexpr int kCmdOpenStartFileLocation = 3068;
inline constexpr int kCmdRemoveFromStartList = 3278;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_FILE_MRU_FILE1 = 57616;
// What the tutorials and program reference buttons have the main window open.
inline constexpr int kCmdOpenTutorials = 3294;
inline constexpr int kCmdOpenProgramReference = 3296;
inline constexpr int kMinimumSearchLength = 3;
inline constexpr int kDefaultMaxStartProjects = 10;

// Whether the start page shows the open project's facts: a project is open, its data read
// (state above 1) and it has main items.
bool IsProjectLoaded(const CScriptDoc* doc);

// 34479 before noon, 34480 from 12:00 to 16:59, 34481 from 17:00; 34479 for a time that is
// none.
int GreetingStringId(int hour, int minute);

// What choosing a command of the page's command list does: About runs at once and the
// page stays; any other command closes the page, then runs; 0 does nothing.
enum class StartCommandAction { Nothing, RunAndStay, CloseAndRun };
StartCommandAction ActionOfStartCommand(int command);

// The search pattern of a filter of at least three characters: upper case, with an
// asterisk added at each end that has none; empty (no filter) for a shorter text.
std::string MakeSearchPattern(const std::string& filter);

// One line of the project list: a file (its name and folder) or the separator before the
// project folder's files.
struct StartListEntry {
  std::string path;
  std::string fileName;
  std::string folder;
  int command = 0; // the recent-file command of a recent file, 0 otherwise
  bool separator = false;
  std::string description; // the tooltip
};

// The tooltip of a listed file: its availability, then, for a file that can be read, its
// creation and last-write times, size, owner and the recent list's access record. Empty for
// a file that does not exist.
std::string DescribeStartFile(const std::string& path, const RecentFileInfo* access);

// The list 2941.
class CRecentFileListBox {
 public:
  CRecentFileListBox(const RecentFileList& recent, int maxStartProjects);

  // The filter is the text when it has at least three characters, else none.
  void SetFilter(const std::string& text);
  const std::string& Filter() const { return filter_; }
  // Empties and fills the list (with a filter: the project-folder files whose upper-case
  // path matches the pattern; without: the recent files, then the project-folder files) and
  // sets the descriptions.
  void Refill(const std::string& folder);
  // The recent files, then the project-folder files; no descriptions.
  void FillList(const std::string& folder);
  // A separator and the project-folder files not listed yet: after each one added the walk
  // stops once more files were added before it than MaxStartProjects (so MaxStartProjects + 2
  // at most); none at all, and no separator, when MaxStartProjects is 0.
  void AddProjectFolderFiles(const std::string& folder);
  // Each entry gets its file's description, made once per listing: a refill for another
  // search text takes the descriptions already made.
  void SetDescriptions();
  // The project-folder files are read and described again at the next fill.
  void ClearCache() {
    cache_.reset();
    descriptions_.clear();
  }

  const std::vector<StartListEntry>& Entries() const { return entries_; }
  // The entry at the index when it is a file; null otherwise.
  const StartListEntry* FileEntry(int index) const;

 private:
  void AddFile(const std::string& path, int command);
  const std::vector<ProjectFolderFile>& Cache(const std::string& folder);

  const RecentFileList& recent_;
  int maxStartProjects_;
  std::string filter_;
  std::optional<std::vector<ProjectFolderFile>> cache_;
  std::map<std::string, std::string> descriptions_; // path -> description of this listing
  std::vector<StartListEntry> entries_;
};

// What the page asks of the main window.
class StartPageHost {
 public:
  virtual ~StartPageHost() = default;
  virtual RecentFileList& RecentFiles() = 0;
  virtual platform::UserPrompt& Prompt() = 0;
  // The page closes: the window area shows again.
  virtual void CloseStartPage() = 0;
  // The main window runs the command now, or once the page's event has ended.
  virtual void SendCommand(int command) = 0;
  virtual void PostCommand(int command) = 0;
  // The open project may be saved and is closed, then the file opens.
  virtual void OpenProjectFile(const std::string& path) = 0;
  // The folder opens in the desktop's file manager; the getting-started page in the browser.
  virtual void OpenFolder(const std::string& folder) = 0;
  virtual void OpenGettingStarted() = 0;
};

class CStartPage {
 public:
  CStartPage(StartPageHost& host, std::string projectFolder, int maxStartProjects);

  // The list filled afresh (the page opens).
  void OnInitDialog();
  void OnSearchChange(const std::string& text);
  // A command of the command list.
  void OnCommandChosen(int command);
  void OnNewProject();
  void OnGettingStarted();
  void OnTutorials();
  void OnProgramReference();
  // An entry clicked: a recent file by its command, a project-folder file by its path.
  void ChooseEntry(int index);
  void OnChooseRecentCommand(const StartListEntry& entry);
  void OnChooseRecentPath(const StartListEntry& entry);
  // The context menu of the entry, which becomes the menu's entry; none outside the files.
  std::optional<MenuModel> OnContextMenu(int index);
  // The menu's commands on the remembered entry; each does nothing when it is no longer a
  // file of the list.
  void OnMenuCommand(int command);
  void OnOpenItem();
  void OnDeleteFile();
  void OnRemoveFromList();
  void OnOpenFileLocation();

  const CRecentFileListBox& List() const { return list_; }

 private:
  StartPageHost& host_;
  std::string projectFolder_;
  CRecentFileListBox list_;
  int menuEntry_ = -1;
};

} // namespace vantrel::ui
