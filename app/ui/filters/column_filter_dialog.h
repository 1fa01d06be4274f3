// The column filter dialog (146) without a toolkit: it edits a working copy of one report
// column's filter (which values stay shown, sorting, absolute values, hiding, the colour
// scale) and writes it into the view's record on Apply or OK, after which every window of
// the kind shows the record again. The value list's first entry is Select All (0 clear,
// 1 ticked, 2 partly), then the column's values, then the special entries of the kinds of
// cell the column has (not available, NULL, ERR, blanks).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/data/report_table/column_filters.h"
#include "app/document/document/view_state/view_options.h"
#include "app/ui/dialogs/list_fill.h"
#include "app/ui/filters/date_filter_tree.h"
#include "app/ui/filters/heat_map_dialog.h"

namespace vantrel {
class WindowDocument;
struct CViewSlot;
} // namespace vantrel

namespace vantrel::ui {

inline constexpr int kColumnFilterDialogId = 146;
inline constexpr int kIdFilterSortAscending = 1265;
inline constexpr int kIdFilterSortDescending = 1266;
inline constexpr int kIdFilterAbsoluteValue = 2633;
inline constexpr int kIdFilterNumericList = 1365;
inline constexpr int kIdFilterHide = 1152;
inline constexpr int kIdFilterColourLabel = 3072;
inline constexpr int kIdFilterColourList = 3071;
inline constexpr int kIdFilterValueList = 2059;
inline constexpr int kIdFilterApply = 1009;
inline constexpr int kIdFilterClearAll = 1310;

// The numeric-filter list's entries (item data); its first entry only names the list.
inline constexpr int kNumericFilterPrompt = -1;
inline constexpr int kNumericFilterCustomText = 0;
inline constexpr int kNumericFilterCustomNumber = 1;
inline constexpr int kNumericFilterTopBottom = 2;
inline constexpr int kNumericFilterAboveAverage = 3;
inline constexpr int kNumericFilterBelowAverage = 4;

// Select All's check states.
inline constexpr int kSelectAllClear = 0;
inline constexpr int kSelectAllTicked = 1;
inline constexpr int kSelectAllPartly = 2;

// What the view does after a numeric filter was chosen.
enum class NumericFilterAction {
  None,
  Custom,    // run the custom condition dialog on WorkingCopy(), then OnCustomFilterDone
  TopBottom, // close as OK (the record holds the working copy); the caller runs the top/bottom dialog
};

class CFilterDlg {
 public:
  // The column's values as the writer writes them (none: the view has no table for it).
  CFilterDlg(WindowDocument& doc, int viewKind, int column, std::optional<app::ColumnProfile> columnValues);

  void OnInitDialog();

  // --- What the view shows and the user sets ---------------------------------------------
  std::string title;
  bool sortAscending = false;
  bool sortDescending = false;
  bool absoluteValue = false;
  bool hide = false;
  int sortAscendingLabel = 0; // string id; 0: the dialog's own label
  int sortDescendingLabel = 0;
  bool absoluteShown = true;
  bool absoluteEnabled = false;
  bool sortEnabled = true;
  bool colourShown = false;
  bool valueListEnabled = true;
  bool applyEnabled = false;
  ComboList numericFilters;
  ComboList colours;
  std::string colourTip; // the colour list's tooltip
  // A date column's values (the check list then stays empty and hidden).
  DateFilterTree dateTree;
  // Entry 0 is Select All, whose check is `selectAll`.
  std::vector<CheckListEntry> values;
  int selectAll = kSelectAllClear;

  // --- Handlers (the view has set the controls' values first) -----------------------------
  // A check of the value list changed; for entry 0 `selectAll` holds its new state.
  void OnValueChecked(int entry);
  // A sort box (1265 or 1266) or the absolute-value box was clicked.
  void OnSortBox(int id);
  // The user clicked the check box of the date tree's node.
  void OnDateNodeClicked(int node);
  void OnHide();
  NumericFilterAction OnNumericFilter();
  // The custom condition dialog ended (with OK or not).
  void OnCustomFilterDone(bool ok);
  // True when the custom scheme was chosen: the view runs the heat-map colours dialog over
  // OptionsHeatMap() and hands its OK to OnHeatMapChosen.
  bool OnColourScheme();
  HeatMapColours OptionsHeatMap() const;
  void OnHeatMapChosen(const HeatMapColours& chosen);
  void Apply();
  void OnOK();
  // Every column of the view back to its fresh state; the dialog then closes as Cancel.
  void ClearAll();

  const ViewColumnSettings& Working() const { return working_; }
  // The copy the custom condition dialog edits.
  ViewColumnSettings& WorkingCopy() { return working_; }
  const std::optional<app::ColumnProfile>& ColumnValues() const { return profile_; }
  // The top/bottom entry closed the dialog: the caller runs the top/bottom dialog.
  bool TopRequested() const { return topRequested_; }
  bool IsDateColumn() const;
  bool IsNumericColumn() const;

 private:
  CViewSlot& Slot();
  void FillValueList();
  void FillNumericLists();
  // The controls into the working copy; with `remember` the date tree's expanded nodes are
  // kept for the next filling.
  void Collect(bool remember = false);
  void FillDateTree();
  void RefreshButtons();
  void SetValuesFromFilter();
  void EndNumericFilter();
  int SelectAllOfFilter() const;
  void AddSpecialEntries();
  std::string NumberText(double value) const;

  WindowDocument& doc_;
  int kind_;
  int column_;
  std::optional<app::ColumnProfile> profile_;
  ViewColumnSettings working_;
  ViewColumnSettings applied_;
  bool initialised_ = false;
  bool topRequested_ = false;
  int rememberedSelectAll_ = kSelectAllClear;
  int blanksEntry_ = -1;
  int naEntry_ = -1;
  int nullEntry_ = -1;
  int errEntry_ = -1;
};

} // namespace vantrel::ui
