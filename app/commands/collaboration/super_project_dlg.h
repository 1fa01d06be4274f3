// The project management dialog of a super project as a toolkit-free presenter: the listed
// child project files with their state, the check boxes that include children, the import
// options and the checks that refuse children whose settings disagree. A window shows the
// rows and the control states and forwards the user's actions; the presenter changes the
// caller's lists in place.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/utilities/view_placement.h"
#include "app/data/periods/period_label_style.h"
#include "app/document/document/state/project_settings_record.h"
#include "app/document/imports/super_project/super_project_children.h"

namespace vantrel {

class CScriptDoc;

inline constexpr int IDD_PROJECT_MGMT = 170;

// The controls of the dialog.
enum ProjMgmtControl : int {
  kPmImportSet = 1256,
  kPmImportScript = 1249,
  kPmImportHelpers = 1151,
  kPmEraseHelpers = 1214,
  kPmImportMods = 1197,
  kPmEraseMods = 1215,
  kPmImportExtData = 1129,
  kPmEraseExtData = 1213,
  kPmImportOverrides = 1209,
  kPmEraseOverrides = 1216,
  kPmImportCgf = 1058,
  kPmEraseCgf = 1212,
  kPmImportBaselines = 1050,
  kPmEraseBaselines = 1211,
  kPmImportArchForecasts = 1036,
  kPmImportBookmarks = 2686,
  kPmImportMappedHist = 3363,
  kPmList = 1515,
  kPmSeparator = 1992,
  kPmAdd = 1025,
  kPmRemove = 1246,
  kPmOk = 1,
  kPmCancel = 2,
  kPmHelp = 57670,
};

struct ControlState {
  bool shown = true;
  bool enabled = true;
  bool operator==(const ControlState&) const = default;
};

// One row of the list: the entry it shows (by id), its tick, its seven column texts, and for
// an entry that could not be read the reason (the row then cannot be ticked).
struct ProjMgmtRow {
  int entryId = 0;
  bool ticked = false;
  std::array<std::string, 7> texts;
  std::string error;
};

struct PmSize {
  int width = 0, height = 0;
};
struct PmPlacement {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PmPlacement&) const = default;
};
struct ProjMgmtLayout {
  app::Rect window; // the edges after the minimum size is applied
  std::map<int, PmPlacement> controls;
};

// Where the controls go for the window rectangle (client coordinates of the dialog), the size
// of a check box and of a button. The window is never narrower than 650 nor lower than 295.
ProjMgmtLayout ComputeProjMgmtLayout(app::Rect window, PmSize checkBox, PmSize button);

// What the control states depend on besides the options.
struct ProjMgmtState {
  bool fresh = false; // the parent has no project data yet
  int projectState = 0;
  bool hasItems = false;
  bool rowSelected = false;
  std::size_t loadedChildren = 0;
};
std::map<int, ControlState> ComputeProjMgmtControls(const ImportSwitches& options,
                                                    const ProjMgmtState& state);

// Every child after the first compared with the first. False with an empty text for a plain
// mismatch; with the row's name (and period, labelled in the style) for a row-definition
// conflict.
bool AreChildrenConsistent(const std::vector<ChildProjectRecord>& children,
                           const app::PeriodLabelStyle& style, std::string& conflict);
// No child reads through an ODBC connection, or all do through the same one.
bool HasSingleOdbcConnection(const std::vector<ChildProjectRecord>& children);

class CProjMgmtDlg {
 public:
  CProjMgmtDlg(CScriptDoc& doc, std::vector<ChildProjectRecord>& children, ImportSwitches& options,
               std::vector<ListedProj>& listed);

  void OnInitDialog();
  // A tick changed on a row (the list's item-changed notice): unticking removes the child,
  // ticking loads it; a row that fails to load is unticked again. False when refused.
  bool OnItemChanged(int entryId, bool ticked);
  // The chosen files: each existing one that can be read is listed and gets an unticked row.
  // The number of files that do not exist (one asterisk sound for them, in the window).
  int OnAddProject(const std::vector<std::string>& files);
  void OnRemoveProject(const std::vector<int>& entryIds);
  void Select(std::optional<int> entryId) { selected_ = entryId; }
  void OnOK();
  // Cancel: true when the dialog may close (nothing changed, or the user said No); Yes
  // applies (OnOK) and closes with OK (`applied`); Cancel keeps it open (false).
  bool OnCancel(bool& applied);

  // The option check box's tick and a click on it (the data exchange of the seventeen boxes);
  // false for another control.
  bool IsOptionTicked(int control) const;
  void OnOptionChange(int control, bool ticked);
  // The list's column titles, in column order.
  static std::array<std::string, 7> ColumnTitles();
  // The open-file dialog of Add: its filter (every project file, or the definition files
  // alone where the table lacks that text) and the folder it starts in.
  static std::string AddProjectFilter();
  std::string AddProjectFolder() const;
  // The list's tooltip over the entry's row: its path, the file's time, its size and region,
  // with the hidden debug keys also language, OS and edition; empty for a file that is gone.
  std::string RowTooltip(int entryId) const;

  std::map<int, ControlState> UpdateControls() const;
  bool AreChildrenConsistent(std::string& conflict) const;
  bool HasSingleOdbcConnection() const;
  bool LoadChildProject(const ListedProj& entry);
  void CheckChildProject(ListedProj entry, bool alreadyListed);

  const std::vector<ProjMgmtRow>& Rows() const { return rows_; }

 private:
  ListedProj* FindEntry(int entryId);
  const ListedProj* FindEntry(int entryId) const;
  ProjMgmtRow* FindRow(int entryId);
  bool IsLoaded(const std::string& path) const;
  void RemoveLoaded(const std::string& path);
  ProjMgmtRow MakeRow(const ListedProj& entry, const ChildProjectRecord& child) const;
  bool Refuse(std::string text);

  CScriptDoc& doc_;
  std::vector<ChildProjectRecord>& children_;
  ImportSwitches& options_;
  std::vector<ListedProj>& listed_;
  std::vector<ListedProj> listedCopy_;
  std::vector<ChildProjectRecord> childrenCopy_;
  std::set<std::string> acceptedPaths_;
  std::vector<ProjMgmtRow> rows_;
  std::optional<int> selected_;
  int nextId_ = 1;
  bool initialised_ = false;
};

// The window that shows the dialog. A run without windows has none to give (the command is
// refused by name there).
class ProjectManagementWindow {
 public:
  virtual ~ProjectManagementWindow() = default;
  virtual bool CanShow() const = 0;
  // Runs the dialog modally; true when it ended with OK.
  virtual bool ShowModal(CProjMgmtDlg& dialog) = 0;
};

} // namespace vantrel
