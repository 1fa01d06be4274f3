// The baseline forecasts page of the override report format sheet (dialog 120) without a
// toolkit: the end items listed by their paths, filtered by words, each checked when it takes
// its baseline from the source chosen in the source list (the default entry or one of the
// rows that may stand for a forecast); the project's default baseline source; and what fills
// a missing baseline value, zeros or the statistical forecast. The checks made for a source
// are assigned when another source is chosen and on Apply (AssignBaseline).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/document/document/definitions/row_type.h"
#include "app/ui/dialogs/list_fill.h"

namespace vantrel {
class CScriptDoc;
class WindowDocument;
} // namespace vantrel

namespace vantrel::ui {

inline constexpr int kBaselineForecastsDialogId = 120;
inline constexpr int kIdcBaselineItems = 1510;
inline constexpr int kIdcBaselineSource = 1325;
inline constexpr int kIdcBaselineDefaultSource = 2615;
inline constexpr int kIdcBaselineFilter = 1409;
inline constexpr int kIdcBaselineFilterLabel = 2747;
inline constexpr int kIdcBaselineSelectAll = 1255;
inline constexpr int kIdcBaselineHotList = 1291;
inline constexpr int kIdcBaselineClearFilter = 1309;
inline constexpr int kIdcBaselineZeroFill = 1298;
inline constexpr int kIdcBaselineStatisticalFill = 1297;
inline constexpr int kIdcBaselineGroup = 2745;
inline constexpr int kIdcBaselineMissingLabel = 2002;
inline constexpr int kIdcBaselineDefaultLabel = 2746;

// The label of the source list's first entry, the default source.
inline constexpr int kIdsBaselineDefaultEntry = 33429;
inline constexpr int kIdsBaselineClearAll = 33436;
inline constexpr int kIdsBaselineSelectAll = 36692;

class CBaselineForecastsDlg {
 public:
  // The page over the items it may list (the project's end items) with the statistical-fill
  // check as the project has it.
  CBaselineForecastsDlg(CScriptDoc& doc, std::vector<int> items, bool statisticalFill);
  // The same over all of the project's end items.
  explicit CBaselineForecastsDlg(CScriptDoc& doc);

  // The candidate sources: the row types as the row pages edit them, in row order. Once the
  // page is ready the source lists are filled again.
  void SetRowTypes(const ExtTypeTable& rows);
  // Each listed item's baseline row kind as it is now (before the sheet shows).
  void TakeBaselineSnapshot();
  // The source lists and the item list filled; the page ready and the current source recorded.
  void OnInitDialog();

  // --- The controls' state -----------------------------------------------------------------
  const ComboList& Sources() const { return sources_; }
  const ComboList& DefaultSources() const { return defaults_; }
  const std::vector<CheckListEntry>& Entries() const { return entries_; }
  const std::string& Filter() const { return filter_; }
  bool StatisticalFill() const { return statisticalFill_; }
  bool ZeroFill() const { return !statisticalFill_; }
  // The string id of the Select All button's text.
  int SelectAllTextId() const { return selectAllText_; }
  // The checked items differ from those checked when the list was last filled.
  bool IsModified() const { return modified_; }
  bool Ready() const { return ready_; }
  const std::map<int, int>& BaselineSnapshot() const { return snapshot_; }

  // --- The controls' notifications ---------------------------------------------------------
  // The source list's selection: the previous source's checks are assigned first, then the
  // new source's checks are shown. False when an assignment did not stand (its message is in
  // the document's list).
  bool OnSelchangeSource(int index);
  void OnSelchangeDefault(int index);
  // The two fill checks are one choice: checking either clears the other.
  void SetStatisticalFill(bool on);
  void SetZeroFill(bool on) { SetStatisticalFill(!on); }
  // The entries selected in the list: two or more are all checked.
  void OnSelchangeItemList(const std::vector<int>& positions);
  void OnCheckChangeItemList(int position, bool checked);
  void OnSelectAll();
  // Checks exactly the entries whose item is in the hot list.
  void OnHotList();
  void OnChangeFilter(const std::string& text);
  void OnClearFilter();
  // The sheet's OK or Apply: the settings stored and the current source's checks assigned.
  // False when an assignment did not stand.
  bool OnApply();

 private:
  void FillSourceLists();
  void FillItemList(bool refill);
  // The source of the entry data: the default source for 0, else the row type before it.
  ExtType SourceOfEntry(int data) const;
  ExtType SelectedSource() const;
  // The index within its kind that an item taking the source holds.
  int SourceRowIndex(const ExtType& source) const;
  std::string ItemLabel(int item) const;
  std::vector<int> CheckedItems() const;
  // Steps 1 and 2 of a commit: the missing-value rule and the default source stored; whether
  // each changed.
  void StoreSettings(bool& missingChanged, bool& defaultChanged);
  bool ApplyAssignments(int data, bool missingChanged, bool defaultChanged);
  void UpdateModified();

  CScriptDoc& doc_;        // the baseline operations
  WindowDocument& window_; // the items, settings and options the window reads
  std::vector<int> items_;
  std::vector<int> checkedAtFill_;
  std::vector<ExtType> rowTypes_;
  int previousSource_ = -1;
  std::map<int, int> snapshot_;
  ComboList sources_;
  ComboList defaults_;
  std::vector<CheckListEntry> entries_;
  std::string filter_;
  bool statisticalFill_;
  int selectAllText_ = kIdsBaselineSelectAll;
  bool modified_ = false;
  bool ready_ = false;
};

// The filter's words, upper-cased: blanks separate them, double quotes hold words together.
std::vector<std::string> SplitFilterWords(const std::string& text);

} // namespace vantrel::ui
