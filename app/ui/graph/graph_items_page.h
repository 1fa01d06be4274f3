// The items page (dialog 154) of a graph window's settings sheet, without a toolkit: the items
// one graph shows together, what each contributes besides its forecast, stacking, relative
// scaling and the graph's title, and how the page's list of candidates is filtered and
// ordered. The list and the drop-down list are the page's own data, which the window draws;
// the check boxes and the title are reached by id. The items shown when the page opens count
// as applied, so a page only looked at is not modified. Apply refuses an empty selection (string
// 36723) and one above kMaxGraphItems (string 36722 naming the limit).
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/ui/dialogs/list_fill.h"
#include "app/ui/graph/graph_components_page.h"
#include "app/ui/graph/graph_property_page.h"

namespace vantrel::ui {

inline constexpr int kGraphItemsPageId = 154;
inline constexpr int kIdGiList = 1509;
inline constexpr int kIdGiSelectAll = 1255;
inline constexpr int kIdGiClear = 1376;
inline constexpr int kIdGiInclude = 3276;
inline constexpr int kIdGiForecasts = 1137;
inline constexpr int kIdGiRelative = 2058;
inline constexpr int kIdGiStackedBars = 2897;
inline constexpr int kIdGiStackedAreas = 2898;
inline constexpr int kIdGiTitle = 2912;
inline constexpr int kIdGiSingleLevel = 1802;
inline constexpr int kIdGiNormalize = 3093;
inline constexpr int kIdGiGroupByName = 2930;
inline constexpr int kIdGiSort = 1805;
inline constexpr int kIdGiAncestry = 1260;
inline constexpr int kIdGiHotList = 1158;
inline constexpr int kIdGiLeave = 3085;
inline constexpr int kIdsGraphItemsLimit = 36722;
inline constexpr int kIdsGraphItemsNone = 36723;
// The items page's tooltips by control.
inline constexpr GraphPageTooltip kGraphItemsTooltips[] = {
    {kIdGiAncestry, 33975}, {kIdGiRelative, 33961}, {kIdGiLeave, 34503}};
// The most items one graph shows.
inline constexpr int kMaxGraphItems = 100;

// What each item contributes besides its forecast (the drop-down list's item data).
enum GraphItemInclude : int {
  kIncludeNone = 0,
  kIncludeHistory = 1,
  kIncludeFitted = 2,
  kIncludeForecastHistory = 3
};

class CGraphItemsDlg final : public CGraphPropertyPage {
 public:
  // `debugKeys`: the fitted values and group-by-name choices are offered.
  CGraphItemsDlg(PropertyPageBase& base, int viewKind, bool debugKeys);

  // The drop-down list and the list filled; the state shown.
  void OnInitDialog();
  // A check box or the title changed.
  void OnChange();
  // The drop-down list's choice (its item data).
  void OnIncludeChosen(int include);
  // The list's selection (positions in Entries()).
  void OnSelectionChanged(const std::vector<int>& positions);
  void OnSelectAll();
  void OnClearSelection();
  // Apply's refusals: nothing selected, or more than kMaxGraphItems.
  std::optional<PageRefusal> RefusedInput() const;
  // The selection and the choices written to the window (see the file comment); false, with
  // nothing written, when RefusedInput refuses.
  bool OnApply();
  // Leave the multi-item graph: the active item alone, applied (the sheet then closes).
  bool OnLeaveMultiItemGraph();

  const std::vector<ListEntry>& IncludeEntries() const { return includeEntries_; }
  int Include() const { return include_; }
  const std::vector<ListEntry>& Entries() const { return entries_; }
  // The tip over the list: the description of the entry's item, its '&' shown as blanks;
  // empty off every entry (position -1), beside the entry's text (overText false), for an
  // item without a description or one deleted meanwhile.
  std::string EntryTooltip(int position, bool overText) const;
  const std::vector<int>& Selected() const { return selected_; }
  bool IsModified() const { return modified_; }
  // The beeps the coercions played (tests).
  int Beeps() const { return beeps_; }

  // The choices kept between openings of the page in this run.
  static void ResetRemembered();

 private:
  void ReadControls();
  void WriteControls();
  void FillList(const std::set<int>& keep);
  std::vector<int> Candidates() const;
  bool IsListed(int index) const;
  std::string EntryText(int index) const;
  std::set<int> SelectedIndexes() const;
  void UpdateState();
  void Beep();

  std::vector<int> appliedItems_;
  std::set<int> pageItems_;
  std::vector<ListEntry> includeEntries_;
  std::vector<ListEntry> entries_;
  std::vector<int> selected_;
  bool debugKeys_;
  int include_ = kIncludeHistory;
  bool forecasts_ = true;
  bool relative_ = false;
  bool stackedBars_ = false;
  bool stackedAreas_ = false;
  bool groupByName_ = false;
  bool normalize_ = false;
  bool singleLevel_ = false;
  bool sort_ = false;
  bool ancestry_ = true;
  bool hotListOnly_ = false;
  std::string title_;
  bool modified_ = false;
  int beeps_ = 0;
};

} // namespace vantrel::ui
