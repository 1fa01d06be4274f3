// CExcelCollabCreateNewDlg: the logic of the window in which a planner defines new Excel
// collaboration workbooks: which items (the level, a filter, a filter's values one workbook
// each, the hot list or a saved hot-list file), which periods around the forecast origin,
// which override row and extra rows, and where the files go. It edits the document's
// remembered choices (DocumentCollaboration::WorkbookChoices), so they outlive the window;
// each Create copies the template, fills the copy and records the new definition in the
// project's list (the manager's rows).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/document/document/collaboration_sets.h"
#include "app/ui/dialogs/list_fill.h"

namespace vantrel {

class CScriptDoc;
class CCollabSheetBase;
class ExcelCollabShell;

// The window's controls.
inline constexpr int IDC_CREATE_FOLDER = 3083;
inline constexpr int IDC_CREATE_BROWSE_FOLDER = 3082;
inline constexpr int IDC_CREATE_LEVEL = 2979;
inline constexpr int IDC_CREATE_OVERRIDE_ROW_LABEL = 3697;
inline constexpr int IDC_CREATE_OVERRIDE_ROW = 2988;
inline constexpr int IDC_CREATE_EXTRA_ROWS = 1348;
inline constexpr int IDC_CREATE_FIRST_LABEL = 2706;
inline constexpr int IDC_CREATE_LAST_LABEL = 2707;
inline constexpr int IDC_CREATE_FIRST = 3185;
inline constexpr int IDC_CREATE_LAST = 3186;
inline constexpr int IDC_CREATE_FIRST_SPIN = 3187;
inline constexpr int IDC_CREATE_LAST_SPIN = 3188;
inline constexpr int IDC_CREATE_ALL_ITEMS = 2989;
inline constexpr int IDC_CREATE_FILTERED = 2990;
inline constexpr int IDC_CREATE_PER_VALUE = 3063;
inline constexpr int IDC_CREATE_HOT_LIST = 2991;
inline constexpr int IDC_CREATE_HOT_LIST_FILE = 3055;
inline constexpr int IDC_CREATE_SELECT_ALL_VALUES = 1255;
inline constexpr int IDC_CREATE_FILTER_ATTRIBUTE = 2992;
inline constexpr int IDC_CREATE_FILTER_VALUES_LABEL = 2996;
inline constexpr int IDC_CREATE_FILTER_VALUES = 2993;
inline constexpr int IDC_CREATE_MULT_ATTRIBUTE = 3064;
inline constexpr int IDC_CREATE_MULT_VALUES_LABEL = 3065;
inline constexpr int IDC_CREATE_MULT_VALUES = 3066;
inline constexpr int IDC_CREATE_HOT_LIST_PATH = 3056;
inline constexpr int IDC_CREATE_BROWSE_HOT_LIST = 3057;
inline constexpr int IDC_CREATE_TOTAL = 1664;
inline constexpr int IDC_CREATE_UNITS = 3101;
inline constexpr int IDC_CREATE_HIERARCHY = 3102;
inline constexpr int IDC_CREATE_CREATE = 3135;

class CExcelCollabCreateNewDlg {
 public:
  // Takes the current hot list and fills the definition's open choices (level, offsets,
  // level order, units).
  CExcelCollabCreateNewDlg(CScriptDoc& doc, CCollabSheetBase& manager, ExcelCollabShell& shell);

  // The template, the spin ranges and the lists; tells when the template is missing.
  void OnInitDialog();

  // --- What the window shows -----------------------------------------------------------------
  const CollabSet& Definition() const { return set_; }
  int CheckedScope() const { return radio_; }
  bool IsEnabled(int control) const;
  std::string Tooltip(int control) const;
  // The folder, period labels, offsets, total, units, level order and hot-list file texts.
  std::string Text(int control) const;
  std::pair<int, int> SpinRange(int spin) const;
  const std::vector<ui::ListEntry>& ComboEntries(int combo) const;
  // The item data of the combo's selection; -1 without one.
  int ComboSelection(int combo) const;
  const std::vector<ui::CheckListEntry>& CheckEntries(int checkCombo) const;

  // --- What the user does --------------------------------------------------------------------
  void OnScopeClicked(int radio);
  // A choice of the level, override-row or an attribute combo, by item data.
  void OnComboChosen(int combo, int data);
  void OnCheckChanged(int checkCombo, const std::string& text, bool checked);
  // A value typed or stepped into the first (3185) or last (3186) period.
  void OnOffsetEdited(int edit, int value);
  void OnFolderEdited(const std::string& folder);
  void OnSelectAllValues();
  void OnBrowseFolder();
  void OnBrowseHotListFile();
  // The Create button: one workbook, or one per checked value.
  void CreateWorkbooks();

  // The items a workbook of the scope would hold now.
  int CountScopeItems(int itemsType) const;

 private:
  // What each change of a control does once the window is up.
  void OnScopeChange(int previousLevel, int previousRadio);
  void OnOffsetChange(int edit, int value);
  void OnFilterAttributeChange();
  void OnFilterMultAttributeChange();
  void OnFilterValuesChange();
  void OnFilterMultValuesChange();
  void UpdateItemCount(int itemsType);
  void UpdateTotalItems();
  void UpdateControls();
  void FillValues(int checkCombo, const std::string& attribute, const std::set<std::string>& checked);
  bool CreateWorkbook(bool prompt, CollabSet definition, const std::string& name,
                      std::optional<std::filesystem::path> target);
  void Box(const std::string& text) const;

  CScriptDoc& doc_;
  CCollabSheetBase& manager_;
  ExcelCollabShell& shell_;
  CollabSet& set_;
  bool hotListHasItems_ = false;
  bool initialised_ = false;
  int radio_ = IDC_CREATE_ALL_ITEMS;
  bool createEnabled_ = false;
  std::map<int, std::string> tooltips_;
  std::map<int, std::vector<ui::ListEntry>> combos_;
  std::map<int, std::vector<ui::CheckListEntry>> checks_;
  std::map<std::string, std::set<std::string>> attributeValues_;
  int historyPeriods_ = 0;
};

} // namespace vantrel
