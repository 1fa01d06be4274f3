// CProjCollabCreateNewDlg: the logic of the window in which a planner splits the project's
// items into child projects: one child for the checked items of a level, one per checked
// item, one for the items with a filter's values, one per value, one for the hot list or a
// saved hot-list file. It edits the document's remembered choices
// (DocumentCollaboration::ChildChoices), so they outlive the window; Create writes each
// child and records its set in the project's list.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/document/document/collaboration_sets.h"
#include "app/ui/collaboration/excel_collab_create_dlg.h"

namespace vantrel {

class CScriptDoc;
class CProjCollabSheetBase;
class ProjCollabShell;

// The window's controls (2979, 2990, 3063, 2991, 3055, 2992, 2993, 2996, 3064, 3065, 3066,
// 1255, 3056 and 3057 as in the Excel create window).
inline constexpr int IDC_CHILD_FORECASTING = 3442;
inline constexpr int IDC_CHILD_FOLDER = 3478;
inline constexpr int IDC_CHILD_BROWSE_FOLDER = 3480;
inline constexpr int IDC_CHILD_LEVEL_SINGLE = 3380;
inline constexpr int IDC_CHILD_LEVEL_MULTI = 3381;
inline constexpr int IDC_CHILD_LEVEL_VALUES = 3382;
inline constexpr int IDC_CHILD_LEVEL_VALUES_MULTI = 3383;
inline constexpr int IDC_CHILD_AUTO_NAME = 3479;
inline constexpr int IDC_CHILD_CREATE = 3135;

class CProjCollabCreateNewDlg {
 public:
  CProjCollabCreateNewDlg(CScriptDoc& doc, CProjCollabSheetBase& manager, ProjCollabShell& shell);

  void OnInitDialog();

  // --- What the window shows -----------------------------------------------------------------
  const ProjCollabSet& Set() const { return set_; }
  int CheckedScope() const { return set_.SetID; }
  bool IsEnabled(int control) const;
  bool IsChecked(int control) const;
  std::string Tooltip(int control) const;
  std::string Text(int control) const;
  const std::vector<ui::ListEntry>& ComboEntries(int combo) const;
  // The item data of the combo's selection: the level's entry, an attribute's entry by its
  // name (ignoring case); -1 without one.
  int ComboSelection(int combo) const;
  const std::vector<ui::CheckListEntry>& CheckEntries(int checkCombo) const;
  // The window closed itself with OK after a Create that made every child.
  bool Closed() const { return closed_; }

  // --- What the user does --------------------------------------------------------------------
  // A scope radio button, the forecasting box (3442) or the automatic names box (3479).
  void OnScopeClicked(int control, bool checked = true);
  // A choice in the level (2979) or an attribute combo (2992, 3064), by item data.
  void OnComboChosen(int combo, int data);
  void OnCheckChanged(int checkCombo, const std::string& text, bool checked);
  void OnFolderEdited(const std::string& folder);
  void OnSelectAllFilterValues();
  void OnBrowseExportFolder();
  void OnBrowseHotListFile();
  // The Create button: the children of the scope in order, stopping at the first that could
  // not be made. The last result (0: every child made).
  int CreateChildProjects();

  // The items a child of the scope would hold now.
  int CountScopeItems(int scope) const;
  // The file names (without extension) of the children the scope makes now, in order.
  std::vector<std::string> BuildChildProjectName() const;

 private:
  void OnScopeChanged(int previousLevel);
  void UpdateScopeTips(int scope);
  void UpdateControls();
  void FillLevelValueCombo(int checkCombo);
  void FillValues(int checkCombo, const std::string& attribute, const std::set<std::string>& checked);
  std::set<std::vector<std::string>> CollectCheckedLevelKeys(int checkCombo) const;
  std::vector<int> ScopeItems(int scope, const std::set<std::string>& multValues) const;
  std::set<std::vector<std::string>> KeysOf(const std::vector<int>& items) const;
  static std::string PathText(const std::vector<std::string>& keys, const char* separator);
  int LevelCount() const;
  bool InDefaultState() const;
  std::set<std::string> Checked(int checkCombo) const;

  CScriptDoc& doc_;
  CProjCollabSheetBase& manager_;
  ProjCollabShell& shell_;
  ProjCollabSet& set_;
  bool hotListEmpty_ = true;
  bool initialised_ = false;
  bool createEnabled_ = false;
  bool closed_ = false;
  std::map<int, std::string> tooltips_;
  std::map<int, std::vector<ui::ListEntry>> combos_;
  std::map<int, std::vector<ui::CheckListEntry>> checks_;
  std::map<std::string, int> levelItemByText_; // key-path text -> item index
  std::map<std::string, std::set<std::string>> attributeValues_;
};

} // namespace vantrel
