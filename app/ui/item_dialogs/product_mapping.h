// CProductMappingDlg: the logic of the modeless product-mapping window (260), without a
// toolkit. The target is always the document's active item; the planner picks sources from a
// filtered list, a range of periods, a share and how the result meets the target's existing
// forecast history. Every change draws the proposed forecast history in the graph (series
// 48); Commit writes the mapping to the project database and the target's mapped history.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/core/utilities/view_placement.h"
#include "app/document/document/definitions/graph_series_style.h"
#include "app/document/editing/product_mapping_commit.h"

namespace vantrel {
class CItem;
class CScriptDoc;
} // namespace vantrel

namespace vantrel::ui {

inline constexpr int kProductMappingDialogId = 260;
inline constexpr int kPmMapTo = 3156, kPmTargetName = 1419, kPmMappedState = 3159, kPmClearMapped = 3194;
inline constexpr int kPmMapFrom = 3155, kPmFilter = 1409, kPmClearFilter = 3116, kPmSources = 3112;
inline constexpr int kPmLevel = 2979, kPmShowAncestry = 1260, kPmHotListOnly = 1158, kPmSetToZero = 3114;
inline constexpr int kPmAllocation = 3252, kPmAllocationSpin = 3253, kPmOptions = 3158, kPmFullHistory = 3157;
inline constexpr int kPmFirstLabel = 2706, kPmLastLabel = 2707, kPmThrough = 2995, kPmFirstSpin = 3004,
                     kPmLastSpin = 3006, kPmPeriodCount = 1421;
// The hidden edits the range's up-downs step: the first and last period as numbers.
inline constexpr int kPmFirstPeriod = 3003, kPmLastPeriod = 3005;
inline constexpr int kPmExisting = 3050, kPmReplace = 3160, kPmIncrement = 3161, kPmTopDown = 3217;
inline constexpr int kPmCommit = 1066, kPmExit = 2, kPmHelp = 9;
// The level list's entry for every level.
inline constexpr int kPmAllLevels = 33326;

// What carries over from one opening to the next for the whole run.
struct ProductMappingMemory {
  bool showAncestry = true;
  bool setToZero = false;
  bool topDown = false;           // the TOPDOWN choice, written back on Commit
  int level = -2;                 // the level list's entry data; -2 until the first opening chooses one
  std::optional<app::Rect> place; // where the window was when it last closed
  int topRow = -1;                // the source list's top row then; -1 before the first close
};
ProductMappingMemory& RememberedProductMapping();

struct ProductMappingRow {
  std::string text; // the item's name, or its ancestry joined with " > "
  int item = -1;
};

struct ProductMappingLevel {
  std::string text;
  int data = kPmAllLevels; // level index, or kPmAllLevels
};

// Which controls take input; the controls not named here always do.
struct ProductMappingControls {
  bool targetName = false;
  bool clearMapped = false;
  bool sources = false; // filter, its Clear, the source list and "Full history"
  bool range = false;   // the range's labels and up-downs
  bool level = false;
  bool topDown = false;
  bool existing = false; // "Existing forecast history" and its two choices
  bool commit = false;
};

class CProductMappingDlg {
 public:
  // Opens on the active item: keeps a copy of the graph's series styles (given back by
  // RestoreViews), fills the level and source lists and draws the proposal.
  CProductMappingDlg(CScriptDoc& doc, ProductMappingMemory& memory);

  int Target() const { return target_; }
  std::string TargetName() const;
  // The target's ancestry, description, history length and Pareto class, one per line.
  std::string TargetDetails() const;
  std::string MappedHistoryText() const;
  // The source's description, history length and Pareto class.
  std::string SourceDetails(int source) const;

  const std::vector<ProductMappingLevel>& Levels() const { return levels_; }
  int LevelData() const { return memory_.level < 0 ? kPmAllLevels : memory_.level; }
  const std::vector<ProductMappingRow>& Rows() const { return rows_; }
  const std::set<int>& Selected() const { return selected_; }
  const std::string& Filter() const { return filter_; }
  bool ShowAncestry() const { return memory_.showAncestry; }
  bool HotListOnly() const { return hotListOnly_; }
  bool SetToZero() const { return memory_.setToZero; }
  bool FullHistory() const { return choice_.fullHistory; }
  bool Increment() const { return choice_.increment; }
  bool TopDown() const { return choice_.topDown; }
  int Allocation() const { return choice_.allocationPercent; }
  const std::string& AllocationText() const { return allocationText_; }
  MappingSpan Range() const { return choice_.range; }
  // The up-downs' ranges: the first from the project's first to one before its last period,
  // the last from one after the first to the last.
  MappingSpan FirstRange() const;
  MappingSpan LastRange() const;
  std::string FirstLabel() const;
  std::string LastLabel() const;
  std::string PeriodCountText() const;
  // The row a refilled list scrolls to: the first whose item is not below the item that was
  // at the top; -1 when none is.
  int RowFromItem(int topItem) const;
  // The window's place and the source list's top row when it last closed.
  const std::optional<app::Rect>& RememberedPlace() const { return memory_.place; }
  int RememberedTopRow() const { return memory_.topRow; }
  void RememberPlace(const app::Rect& place, int topRow);

  void SetFilter(std::string text);
  void ClearFilter() { SetFilter({}); }
  void SetLevel(int data);
  void SetShowAncestry(bool on);
  void SetHotListOnly(bool on);
  // The sources chosen in the list, by item index; the target is never one.
  void SelectSources(const std::set<int>& items);
  // The text of the allocation box; a whole number from 0 to 1000 takes effect, any other
  // text is kept for Commit to refuse.
  void SetAllocationText(std::string text);
  void SetFullHistory(bool on);
  void SetIncrement(bool on);
  void SetTopDown(bool on) { choice_.topDown = on; }
  void SetSetToZero(bool on) { memory_.setToZero = on; }
  // The range's ends as the up-downs step them, kept within their ranges.
  void SetFirst(int period);
  void SetLast(int period);

  ProductMappingControls UpdateControls() const;
  // The message that refuses the allocation box's text; empty when it is a share.
  std::string AllocationError() const;

  // Draws the proposal in the graph's series 48 (shown only while sources are chosen);
  // false when no graph window is open.
  bool PreviewMapping();
  // Writes the mapping of the chosen sources. The allocation is checked first (its message
  // is shown and nothing is written); a mapping the database refuses is reported and
  // changes nothing. True when the database took it.
  bool Commit();
  // Empties the target's mapped history, its stored mapping too, and clears the selection.
  void ClearMappedHistory();
  // With sources chosen since the last commit, asks whether to save the mapping (Yes
  // commits); false on Cancel.
  bool QuerySaveMapping();
  // The active item changed: it becomes the target, the selection is cleared and the list
  // refilled.
  void FollowActiveItem();
  // The window closes: the graph gets its series styles back.
  void RestoreViews();

 private:
  const CItem* TargetItem() const;
  bool TargetIsValid() const;
  void FillSourceList();
  // The sources stored for the target in the project database are chosen in the list.
  void LoadTarget(bool refill);
  void AfterSelectionChange();
  // The item report and the numeric output show the mapped history when their columns hold
  // it: they are refilled after the mapped history changed.
  void RefreshReportViews();

  CScriptDoc& doc_;
  ProductMappingMemory& memory_;
  int target_ = -1;
  std::string filter_;
  bool hotListOnly_ = false;
  std::string allocationText_ = "100";
  MappingChoice choice_;
  std::vector<ProductMappingLevel> levels_;
  std::vector<ProductMappingRow> rows_;
  std::set<int> selected_;
  SeriesStyleMap savedStyles_;
  bool committed_ = false;
  bool uncommitted_ = false; // sources or options changed since the window opened or committed
};

} // namespace vantrel::ui
