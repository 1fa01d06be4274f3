/*
 * Keeps the planner's mapping choice in memory and shows its effect in the graph until it is
 * committed. The list filters decide rows_, selected_ holds the chosen items among those rows, and
 * choice_ carries the range, share and options. Changes to the sources, share or range end in
 * PreviewMapping, which writes into the document's own graph styles, so RestoreViews has to run
 * when the window closes. Commit checks the choice, writes it and redraws. FollowActiveItem drops
 * the selection without asking, so QuerySaveMapping must come first if the choice is to be kept.
 */
#include "app/ui/item_dialogs/product_mapping.h"

#include <algorithm>
#include <charconv>

#include "app/commands/reports/output_page.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/hierarchy/item_scopes.h"
#include "app/core/items/item.h"
#include "app/core/utilities/number_functions.h"
#include "app/core/utilities/script_line_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/mapped_history.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/reports/number_formatting.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/imports/item_lists/item_lists.h"
#include "app/document/navigation/level_tree.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

constexpr int kIdsPareto = 33681;
constexpr int kIdsPeriods = 33694;
constexpr int kIdsPresent = 34600;
// The item kinds no mapping targets besides the groups and end items the rule allows.
constexpr int kKindNotMappable = 2;
// Both ends are refused too: kinds 9 and 12 cannot be mapped to, while 8 and 13 pass this test.
constexpr int kFirstKindNotMappable = 9, kLastKindNotMappable = 12;
constexpr int kKindEndItem = 1, kKindGroup = 3;
// The graph series the proposal leaves shown: the history, fit and forecast history lines,
// events, weights, outliers and the multi-item lines.
constexpr int kKeptSeries[] = {0, 1, 3, 6, 7, 14, 15, 16, 26, 31, 36, 40, 47, 48, 50, 51, 52};
constexpr int kProposalDrawing = kSeriesStyleArea;
constexpr int kOverrideRefreshHint = 0;

std::string Text(int id) { return platform::GetResourceString(id); }

std::string Periods(int count) { return std::to_string(count) + " " + Text(kIdsPeriods); }

// The text as a whole number, nothing else around it.
std::optional<int> WholeNumber(const std::string& text) {
  const std::string_view trimmed = app::TrimWhiteSpace(text);
  int value = 0;
  const char* end = trimmed.data() + trimmed.size();
  const auto [stop, error] = std::from_chars(trimmed.data(), end, value);
  // The stop test refuses trailing characters: " 50 " reads as 50, but "50%" and "5.5" give
  // nothing, as does a number too large for an int.
  if (trimmed.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

bool IsGraphOpen(CScriptDoc& doc) {
  const CViewSlot* graph = doc.FindViewSlot(kViewKindGraph1);
  // A slot can be registered while its window is closed, so the frame is tested as well.
  return graph != nullptr && graph->frameExists;
}

void RefreshGraph(CScriptDoc& doc) {
  doc.Views().RequestGraphRefresh();
  doc.Services().views->InvalidateGraphViews();
}

} // namespace

ProductMappingMemory& RememberedProductMapping() {
  static ProductMappingMemory memory;
  return memory;
}

CProductMappingDlg::CProductMappingDlg(CScriptDoc& doc, ProductMappingMemory& memory)
    : doc_(doc), memory_(memory), target_(doc.GetActiveIndex()) {
  const int projectFirst = doc_.Calendar().FirstHistoricPeriod();
  const int projectLast = doc_.Calendar().LastHistoricPeriod();
  // The range opens on the last two years of history, or on all of it when it is shorter. With
  // periods 1 to 60 and 12 a year it starts at 60 - 24 + 1 = 37; with 18 periods the result is
  // negative and 1 is taken.
  choice_.range = {std::max(projectFirst, projectLast - 2 * doc_.Calendar().periodsPerYear + 1), projectLast};
  choice_.topDown = memory_.topDown;
  GraphComponentMap& styles = doc_.Views().GraphComponents()[0];
  // The copy has to be taken before the forecast history is switched on below, or RestoreViews
  // would give back the altered styles.
  savedStyles_ = styles;
  if (auto found = styles.find({kGraphSeriesForecastHistory, 0}); found != styles.end()) {
    found->second.Avail = true;
    found->second.Display = true;
  }
  levels_.push_back({Text(kPmAllLevels), kPmAllLevels});
  const int depth = doc_.MainHierarchy().GetMaxDepth();
  for (int level = 0; level <= depth; ++level) levels_.push_back({GetLevelColumnName(doc_, level), level});
  // Only -2 is replaced by the target's depth; -1 is the planner's own choice of every level and
  // stays.
  if (memory_.level == -2 && TargetItem() != nullptr) memory_.level = doc_.MainHierarchy().GetDepth(target_);
  // The list comes before LoadTarget, which selects a stored source only if it has a row.
  FillSourceList();
  LoadTarget(false);
  PreviewMapping();
}

const CItem* CProductMappingDlg::TargetItem() const {
  // The active index may lie outside the main items; callers get null then and have to test for
  // it.
  return target_ >= 0 && target_ < doc_.GetMainItemCount() ? doc_.GetItem(target_) : nullptr;
}

std::string CProductMappingDlg::TargetName() const {
  const CItem* item = TargetItem();
  return item == nullptr ? std::string() : item->line.szName;
}

std::string CProductMappingDlg::SourceDetails(int source) const {
  const CItem* item = source >= 0 && source < doc_.GetMainItemCount() ? doc_.GetItem(source) : nullptr;
  if (item == nullptr) return {};
  std::string text = item->strDescription + "\n" + Periods(item->GetHistorySpan(true));
  // The class line is added just for items at the depth the Pareto classes are set for.
  if (doc_.MainHierarchy().GetDepth(source) == doc_.Options().ParetoLevel)
    text += "\n" + Text(kIdsPareto) + " " + item->GetClassLetter();
  // Runs on the finished text, so the description is covered: "R&D" becomes "R D".
  std::replace(text.begin(), text.end(), '&', ' ');
  return text;
}

std::string CProductMappingDlg::TargetDetails() const {
  if (TargetItem() == nullptr) return {};
  std::vector<std::string> names;
  doc_.MainHierarchy().GetPathNames(target_, names);
  return JoinStringsWithNull(names, " > ") + "\n" + SourceDetails(target_);
}

std::string CProductMappingDlg::MappedHistoryText() const {
  const CItem* item = TargetItem();
  // In mapping mode 0 only a defined end item counts as having mapped history; in the other modes
  // the item's own history decides.
  const bool present = item != nullptr && item->HasMappedHistory() &&
                       (doc_.Options().ProdMappingMode != 0 || item->IsDefinedEndItem());
  return Text(present ? kIdsPresent : platform::kIdsMappedHistoryAbsent);
}

MappingSpan CProductMappingDlg::FirstRange() const {
  // Stopping one period early leaves room for a last period after the first, so a range spans at
  // least two periods.
  return {doc_.Calendar().FirstHistoricPeriod(), doc_.Calendar().LastHistoricPeriod() - 1};
}

MappingSpan CProductMappingDlg::LastRange() const {
  return {doc_.Calendar().FirstHistoricPeriod() + 1, doc_.Calendar().LastHistoricPeriod()};
}

std::string CProductMappingDlg::FirstLabel() const { return GetPeriodLabel(doc_, choice_.range.first); }
std::string CProductMappingDlg::LastLabel() const { return GetPeriodLabel(doc_, choice_.range.last); }
std::string CProductMappingDlg::PeriodCountText() const {
  // Both ends count: periods 37 to 60 are 24.
  return Periods(choice_.range.last - choice_.range.first + 1);
}

int CProductMappingDlg::RowFromItem(int topItem) const {
  const auto found = std::find_if(rows_.begin(), rows_.end(),
                                  [topItem](const ProductMappingRow& row) { return row.item >= topItem; });
  // With rows for items 3, 7 and 12, a former top item 8 gives row 2, the row of item 12.
  return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

void CProductMappingDlg::RememberPlace(const app::Rect& place, int topRow) {
  memory_.place = place;
  memory_.topRow = topRow;
}

void CProductMappingDlg::FillSourceList() {
  const CItemHierarchy& tree = doc_.MainHierarchy();
  // The tree takes -1 for every level, where the level list uses its own entry number.
  const int level = LevelData() == kPmAllLevels ? -1 : LevelData();
  std::vector<int> candidates;
  if (hotListOnly_) {
    tree.FilterItemsAtDepth(GetHotListIndexes(doc_), candidates, true, level);
  } else {
    tree.CollectItemsInScope(candidates, kScopeAll, true, level);
  }
  // The filter searches the ancestry only while the rows show it, so a match can be seen in the
  // row's text.
  const CItemHierarchy::SearchFields fields{true, memory_.showAncestry, false, false, false, false};
  std::vector<int> found;
  tree.FindItemsByText(candidates, found, fields, filter_);
  rows_.clear();
  std::set<int> kept;
  for (const int item : found) {
    // An item cannot be its own source; leaving it out here also keeps it out of selected_.
    if (item == target_) continue;
    std::string text = doc_.GetItem(item)->line.szName;
    if (memory_.showAncestry) {
      std::vector<std::string> names;
      tree.GetPathNames(item, names);
      text = JoinStringsWithNull(names, " > ");
    }
    rows_.push_back({std::move(text), item});
    if (selected_.contains(item)) kept.insert(item);
  }
  // The chosen sources the list no longer shows are no longer chosen.
  selected_ = std::move(kept);
}

void CProductMappingDlg::LoadTarget(bool refill) {
  const CItem* item = TargetItem();
  if (item == nullptr) return;
  // Refilled only when the list shows every level or the target's own depth, the cases in which
  // the new target could stand in it.
  if (refill && (LevelData() == kPmAllLevels || LevelData() == doc_.MainHierarchy().GetDepth(target_)))
    FillSourceList();
  std::vector<ProductMapping> stored;
  // If the stored mappings cannot be read, the selection stays as it was.
  if (!doc_.Database().Items().ReadProductMappings(stored)) return;
  std::set<int> listed;
  for (const ProductMappingRow& row : rows_) listed.insert(row.item);
  for (const ProductMapping& mapping : stored) {
    if (mapping.nTarget != target_) continue;
    for (const auto& [key, source] : mapping.sources)
      if (listed.contains(source.nItem)) selected_.insert(source.nItem);
  }
}

void CProductMappingDlg::SetFilter(std::string text) {
  filter_ = std::move(text);
  FillSourceList();
}

void CProductMappingDlg::SetLevel(int data) {
  // Every level is stored as -1, not -2, so the next opening does not mistake it for a first
  // opening and put the target's depth in its place.
  memory_.level = data == kPmAllLevels ? -1 : data;
  FillSourceList();
}

void CProductMappingDlg::SetShowAncestry(bool on) {
  memory_.showAncestry = on;
  FillSourceList();
}

void CProductMappingDlg::SetHotListOnly(bool on) {
  hotListOnly_ = on;
  FillSourceList();
}

void CProductMappingDlg::SelectSources(const std::set<int>& items) {
  selected_.clear();
  // Goes through the rows rather than the given items, so an index without a row is dropped.
  for (const ProductMappingRow& row : rows_)
    if (items.contains(row.item)) selected_.insert(row.item);
  AfterSelectionChange();
}

void CProductMappingDlg::AfterSelectionChange() {
  uncommitted_ = true;
  choice_.sources.assign(selected_.begin(), selected_.end());
  // The widening reads choice_.sources, so these are assigned first. Switching full history off
  // again leaves the widened range in place.
  if (choice_.fullHistory) choice_.range = WidenRangeToSources(doc_, choice_.range, choice_.sources);
  PreviewMapping();
}

void CProductMappingDlg::SetAllocationText(std::string text) {
  allocationText_ = std::move(text);
  // An empty error means the text was read as a number, which makes the dereference valid. For
  // "abc" the former percentage stays and the preview goes on using it.
  if (AllocationError().empty()) choice_.allocationPercent = *WholeNumber(allocationText_);
  uncommitted_ = true;
  PreviewMapping();
}

std::string CProductMappingDlg::AllocationError() const {
  const std::optional<int> percent = WholeNumber(allocationText_);
  if (percent && *percent >= kMinAllocationPercent && *percent <= kMaxAllocationPercent) return {};
  return app::ReplaceFirst(Text(platform::kIdsAllocationRefused), "%s", allocationText_);
}

void CProductMappingDlg::SetFullHistory(bool on) {
  choice_.fullHistory = on;
  AfterSelectionChange();
}

void CProductMappingDlg::SetIncrement(bool on) {
  choice_.increment = on;
  uncommitted_ = true;
  PreviewMapping();
}

void CProductMappingDlg::SetFirst(int period) {
  const MappingSpan range = FirstRange();
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow; a history of one period would otherwise do that.
  choice_.range.first = std::clamp(period, range.first, std::max(range.first, range.last));
  // The last period is pushed ahead when the first reaches it: from 10 to 20, a first period of 25
  // gives 25 to 26.
  choice_.range.last = std::max(choice_.range.last, choice_.range.first + 1);
  uncommitted_ = true;
  PreviewMapping();
}

void CProductMappingDlg::SetLast(int period) {
  const MappingSpan range = LastRange();
  choice_.range.last = std::clamp(period, range.first, std::max(range.first, range.last));
  // The mirror of SetFirst: from 10 to 20, a last period of 5 pulls the first back to 4.
  choice_.range.first = std::min(choice_.range.first, choice_.range.last - 1);
  uncommitted_ = true;
  PreviewMapping();
}

bool CProductMappingDlg::TargetIsValid() const {
  const CItem* item = TargetItem();
  if (item == nullptr) return false;
  const int kind = item->line.nKind;
  // Mode 0 admits only defined end items that are not excluded; the other modes drop that
  // condition, but the refused kinds below hold in every mode.
  const bool mappable =
      doc_.Options().ProdMappingMode != 0 || (item->IsDefinedEndItem() && item->nExclusion == 0);
  return mappable && kind != kKindNotMappable &&
         (kind < kFirstKindNotMappable || kind > kLastKindNotMappable);
}

ProductMappingControls CProductMappingDlg::UpdateControls() const {
  const CItem* item = TargetItem();
  const bool valid = TargetIsValid();
  const bool mapped = valid && item->HasMappedHistory();
  const bool chosen = !selected_.empty();
  ProductMappingControls controls;
  controls.targetName = chosen && valid;
  controls.clearMapped = mapped;
  controls.sources = valid;
  controls.range = valid && !choice_.fullHistory;
  controls.level = valid && !hotListOnly_;
  controls.topDown = item != nullptr && item->bDefined && item->line.nKind == kKindGroup &&
                     item->nExclusion == 0 && doc_.Options().ProdMappingMode != 0;
  controls.existing = mapped;
  // The active index is read afresh from the document, so a selection containing a newly active
  // item cannot be committed before FollowActiveItem has run.
  controls.commit = chosen && valid && !selected_.contains(doc_.GetActiveIndex());
  return controls;
}

bool CProductMappingDlg::PreviewMapping() {
  const bool open = IsGraphOpen(doc_);
  const CItem* item = TargetItem();
  // Without a target, or with a group as the target, the graph is left untouched; the result still
  // tells whether it is open.
  if (!open || item == nullptr || item->line.nKind == kKindGroup) return open;
  GraphComponentMap& styles = doc_.Views().GraphComponents()[0];
  for (auto& [key, style] : styles) {
    const int code = key.first;
    if (code != 0 && std::find(std::begin(kKeptSeries), std::end(kKeptSeries), code) == std::end(kKeptSeries))
      style.Display = false;
  }
  auto found = styles.find({kGraphSeriesUser, 0});
  // The series may be missing from the map, so it is added once and reused by later previews.
  if (found == styles.end()) found = styles.emplace(SeriesKey{kGraphSeriesUser, 0}, CSeriesStyle()).first;
  CSeriesStyle& proposal = found->second;
  proposal.type = kGraphSeriesUser;
  proposal.Avail = !selected_.empty();
  proposal.Display = !selected_.empty();
  proposal.Style = kProposalDrawing;
  proposal.Name = Text(platform::kIdsProposedForecastHistory);
  proposal.Description = proposal.Name;
  // Cleared even with no source chosen, so that the values of an earlier proposal do not linger.
  proposal.Values.clear();
  proposal.PeriodLabels.clear();
  if (!selected_.empty()) {
    proposal.Values = ProposedForecastHistory(doc_, target_, choice_);
    for (const auto& [period, value] : proposal.Values)
      if (value != kGraphMissingValue)
        proposal.PeriodLabels[period] = proposal.Name + " " + FormatValue(doc_, value, proposal.Precision);
  }
  RefreshGraph(doc_);
  return true;
}

bool CProductMappingDlg::Commit() {
  const auto tell = [this](const std::string& text) {
    doc_.Prompt().Ask({text, platform::PromptButtons::Ok, platform::PromptIcon::Warning});
  };
  if (const std::string refused = AllocationError(); !refused.empty()) {
    tell(refused);
    return false;
  }
  // Repeats the button's condition, so a call that comes while the button is disabled writes
  // nothing.
  if (!UpdateControls().commit) return false;
  // A source on the target's own branch would count its history twice.
  const CItemHierarchy& tree = doc_.MainHierarchy();
  // Tested both ways, since the source may lie below the target or above it. The first such source
  // stops the commit before anything is written.
  for (const int source : selected_) {
    if (tree.IsDescendantOf(source, target_) || tree.IsDescendantOf(target_, source)) {
      tell(app::ReplaceFirst(Text(platform::kIdsMappingSourceOnTargetBranch), "%s",
                             doc_.GetItem(source)->line.szName));
      return false;
    }
  }
  memory_.topDown = choice_.topDown;
  // This option lives in the memory, not in choice_, so it has to be copied in before the mapping
  // is built.
  choice_.setToZero = memory_.setToZero;
  // Taken again from selected_, because refilling the list can drop sources without touching
  // choice_.
  choice_.sources.assign(selected_.begin(), selected_.end());
  const bool written = CommitProductMapping(doc_, BuildProductMapping(doc_, target_, choice_), true);
  if (!written) tell(app::ReplaceFirst(Text(platform::kIdsMappingNotWritten), "%s", TargetName()));
  // Once true it stays true: a later failed commit must not stop RestoreViews from refreshing the
  // override view.
  committed_ = committed_ || written;
  uncommitted_ = !written;
  LoadTarget(false);
  PreviewMapping();
  if (written) RefreshReportViews();
  return written;
}

void CProductMappingDlg::ClearMappedHistory() {
  if (TargetItem() == nullptr) return;
  // The reset comes before LoadTarget, which reads the stored mappings again and would otherwise
  // select the old sources once more.
  ResetRemappedHistory(doc_, true, target_, -1);
  selected_.clear();
  choice_.sources.clear();
  uncommitted_ = false;
  MarkForecastsStale(doc_);
  committed_ = true;
  LoadTarget(false);
  PreviewMapping();
  RefreshReportViews();
}

void CProductMappingDlg::RefreshReportViews() {
  // A negative column index means the report has no mapped history column, and its refill is
  // skipped.
  if (doc_.Options().ItemReportSettings.ColsModelMappedHist >= 0)
    doc_.UpdateView(kViewKindItemReport, kHintItemReportChanged);
  if (doc_.Options().NumericOutputSettings.ColsModelMappedHist >= 0)
    doc_.UpdateView(kViewKindNumericOutput, kHintNumericOutputChanged);
}

bool CProductMappingDlg::QuerySaveMapping() {
  // Changed options alone do not raise the question; without a source there is no mapping to save.
  if (selected_.empty() || !uncommitted_) return true;
  const platform::PromptAnswer answer = doc_.Prompt().Ask(
      {app::ReplaceFirst(Text(platform::kIdsSaveChanges), "%s", TargetName()),
       platform::PromptButtons::YesNoCancel, platform::PromptIcon::Question, platform::PromptAnswer::No});
  if (answer == platform::PromptAnswer::Cancel) return false;
  if (answer == platform::PromptAnswer::Yes) static_cast<void>(Commit());
  return true;
}

void CProductMappingDlg::FollowActiveItem() {
  target_ = doc_.GetActiveIndex();
  // Emptied before LoadTarget, whose refill keeps chosen items that are still listed and whose
  // loading only adds to them.
  selected_.clear();
  choice_.sources.clear();
  uncommitted_ = false;
  LoadTarget(true);
  PreviewMapping();
}

void CProductMappingDlg::RestoreViews() {
  // The whole map goes back, so a proposal series added by the preview disappears with it. The
  // refresh follows so that the graph is drawn from the restored styles.
  doc_.Views().GraphComponents()[0] = savedStyles_;
  if (committed_) doc_.Services().views->UpdateView(kViewKindOverride, kOverrideRefreshHint);
  RefreshGraph(doc_);
}

} // namespace vantrel::ui
