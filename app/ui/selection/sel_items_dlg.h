// CSelItemsDlg: the logic of the item selection dialog (dialog 172), without a toolkit. A
// check list of the project's items, narrowed by a search text (the hierarchy's item search:
// a wildcard pattern, "N>=12" on the history count, "P=AB" on the Pareto class), the active
// item's level and the hot list; the planner ticks rows and applies the mode's action to
// them, as often as he likes before the window closes:
//   mode 0 adds the newly ticked items to the hot list,
//   mode 1 gives the ticked items the active item's modifiers,
//   mode 2 gives them the status of the source item, stamped with the time and the user.
// Ticks outlive a new search for the rows that stay listed. The eight display and search
// switches are the run's: each opening starts with the last one's.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace vantrel {
class CScriptDoc;
class WindowDocument;
} // namespace vantrel

namespace vantrel::ui {

inline constexpr int kSelItemsDialogId = 172;
// The main window's command that opens the dialog to add items to the hot list.
inline constexpr int ID_HOT_LIST_SELECT_ITEMS = 2225;

enum SelItemsMode : int { kSelItemsAddToHotList = 0, kSelItemsCopyModifiers = 1, kSelItemsApplyStatus = 2 };

struct SelItemsSwitches {
  bool singleLevel = true; // 1802: only the active item's level
  bool ancestry = false;   // 1260: rows show (and the search reads) the item's path
  bool hotList = false;    // 1158: only the hot list's items
  bool name = true;        // 1198: the tooltip shows the name
  bool description = true; // 1079: the description is searched and shown
  bool filters = false;    // 1131: the attribute values are searched and shown
  bool modifiers = false;  // 1197: the modifier text is searched and shown
  bool comment = false;    // 1062: the item comments are searched
};

// The switches of the run, as the last opening left them.
SelItemsSwitches& RememberedSelItemsSwitches();

struct SelItemsRow {
  std::string text;
  int item = -1;
  bool ticked = false;
};

class CSelItemsDlg {
 public:
  // `sourceItem`: the item whose status mode 2 copies; -1 in the other modes.
  CSelItemsDlg(CScriptDoc& doc, int mode, int sourceItem, SelItemsSwitches& switches);

  int Mode() const { return mode_; }
  const SelItemsSwitches& Switches() const { return switches_; }
  const std::string& FilterText() const { return filter_; }
  const std::vector<SelItemsRow>& Rows() const { return rows_; }
  const std::vector<int>& Candidates() const { return candidates_; }
  // The ticked rows' items in row order, as the last change of a tick left them.
  const std::vector<int>& Ticked() const { return ticked_; }
  // The hot list's items (mode 0): ticking one of them adds nothing.
  const std::set<int>& Preselected() const { return preselected_; }

  void OnFilterChange(std::string text);
  // A search switch (name, description, filters, modifiers, comment) was changed.
  void OnSearchOptionChange(int control, bool on);
  void OnClearFilter();
  void OnSingleLevel();
  void OnShowAncestry();
  void OnHotList();
  void OnCheckChange(int row, bool ticked);
  // Ticks every row while the button offers to, else unticks every row.
  void OnSelectAll();

  // The button's caption: "deselect" once every row is ticked (an empty list too).
  std::string SelectAllCaption() const;
  // Something ticked that is not in the hot list already (mode 0), anything ticked otherwise.
  bool ApplyEnabled() const;
  // The hot-list switch is offered only when statuses are applied.
  bool HotListSwitchEnabled() const { return mode_ == kSelItemsApplyStatus; }
  // Applies the mode's action to the ticked items; how many items it reached.
  int Apply();

  // The tooltip over a row at the mouse's x position, given the row text's pixel width:
  // empty outside any row and right of its text.
  std::string RowTip(int row, int mouseX, int textWidth) const;
  // The select button's tooltip in the run's debug mode: how many rows are ticked.
  std::string CountTip() const;

 private:
  void ComputeCandidates(bool hotList);
  void FillList();
  void CollectChecked();
  std::string RowText(int item) const;
  void ReloadPreselected();

  CScriptDoc& doc_;        // the hot list, modifier and status operations
  WindowDocument& window_; // the items and switches the window lists
  int mode_;
  int sourceItem_;
  SelItemsSwitches& switches_;
  std::string filter_;
  std::set<int> preselected_;
  std::vector<int> candidates_;
  std::vector<int> ticked_;
  std::vector<SelItemsRow> rows_;
  bool commentsLoaded_ = false;
};

} // namespace vantrel::ui
