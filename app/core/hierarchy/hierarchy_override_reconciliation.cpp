// Override reconciliation: every item's adjusted forecast starts from its inherited overrides,
// the project database puts the in-process overrides back, the totals are aggregated bottom-up
// and group overrides are spread top-down. While some override cannot be honoured (a
// conflict), the latest edited conflicting override is withdrawn and the pass repeats. The
// calculated rows are evaluated around it; a snapshot of the active item's override rows and
// of the row definitions lets the next run evaluate only the periods that changed.

#include <algorithm>
#include <tuple>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/settings/inival.h"
#include "app/core/utilities/number_functions.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

bool IsForecastable(const CItem& item) {
  return item.bDefined && (item.line.nKind == kLineItem || item.line.nKind == kLineGroup) &&
         item.nExclusion == 0;
}

using OverrideKey = std::tuple<int, int, std::string>;

std::set<OverrideKey> KeysOf(const std::vector<OverrideRecord>& rows) {
  std::set<OverrideKey> keys;
  for (const OverrideRecord& row : rows) keys.emplace(row.nRow, row.nPeriod, row.strText1);
  return keys;
}

} // namespace

int CItemHierarchy::GetFirstOverridablePeriod() const {
  if (itemContext_ == nullptr) return 0;
  return LastFittingPeriod() - itemContext_->GetOptions().OverrideHistPeriods + 1;
}

int CItemHierarchy::GetProjectLastForecastPeriod() const {
  if (itemContext_ == nullptr) return 0;
  return LastFittingPeriod() + itemContext_->GetOptions().Horizon;
}

void CItemHierarchy::ResetReconcileSnapshot() {
  reconcileKeys_ = {-1, -1};
  rowDefinitionSnapshot_.clear();
  rowListSnapshot_.clear();
}

void CItemHierarchy::ReconcileAllOverrides() {
  std::set<int> items;
  CollectItemSetInScope(items, kScopeAll, true);
  std::set<int> periods;
  for (int p = GetFirstOverridablePeriod(); p <= GetProjectLastForecastPeriod(); ++p) periods.insert(p);
  ReconcileOverrides(items, periods);
}

std::set<int> CItemHierarchy::CollectSnapshotChanges(const std::vector<OverrideRecord>& rows) const {
  std::set<int> changed;
  const std::set<OverrideKey> now = KeysOf(rows);
  const std::set<OverrideKey> before = KeysOf(rowListSnapshot_);
  std::vector<OverrideKey> differing;
  std::set_symmetric_difference(now.begin(), now.end(), before.begin(), before.end(),
                                std::back_inserter(differing));
  for (const OverrideKey& key : differing) changed.insert(std::get<1>(key));
  const std::set<int> rowPeriods =
      CollectChangedPeriods(rowDocument_->GetRowDefinitions(), rowDefinitionSnapshot_);
  changed.insert(rowPeriods.begin(), rowPeriods.end());
  return changed;
}

void CItemHierarchy::ReconcileOverrides(const std::set<int>& indexes, const std::set<int>& periods) {
  if (itemContext_ == nullptr || document_ == nullptr || rowDocument_ == nullptr || database_ == nullptr)
    return;
  const _inivalex& options = itemContext_->GetOptions();
  const bool mapMode = options.OverrideMode83 != 0;
  document_->Log("Reconciling overrides...");
  reconcileUnits_ = itemContext_->GetCurrentUnitsIndex(); // the units the split works in
  rowDocument_->BeginProgress(3 * Count(), platform::kIdsReconcilingOverrides);
  UpdateReconcileAnchors();

  const int active = document_->GetActiveItemIndex();
  const int forecastCount = rowDocument_->GetForecastCount();
  if (reconcileKeys_ != std::pair{forecastCount, active}) {
    rowListSnapshot_.clear();
    rowDefinitionSnapshot_.clear();
  }
  const std::set<int> changed = CollectSnapshotChanges(database_->LoadItemOverrides(active));

  std::set<int> recalc = periods;
  CollectRecalcPeriods(indexes, changed, recalc);
  const RowDefinitionTable rows = rowDocument_->GetRowDefinitions();
  if (MapByName(rows) != MapByName(rowDefinitionSnapshot_)) {
    for (int p = GetFirstOverridablePeriod(); p <= GetProjectLastForecastPeriod(); ++p) recalc.insert(p);
  }
  const bool anyCalculated = std::any_of(items_.begin(), items_.end(), [](const auto& item) {
    return IsForecastable(*item) && !item->calculatedRows.Read().empty();
  });
  if (!anyCalculated) {
    for (const RowDefinition& row : rows) {
      for (const auto& [period, text] : row.formulas) {
        if (!text.empty()) recalc.insert(period);
      }
    }
  }

  std::set<int> calcBaselines;
  CollectCalcBaselineItems(calcBaselines);
  const bool baselineFromCalc =
      std::any_of(calcBaselines.begin(), calcBaselines.end(), [this](int i) { return At(i).HasForecast(); });
  if (database_->HasChangedRows() && baselineFromCalc) {
    document_->Log("   Recalc global formulae 1st pass");
    PrepareCGFLevels(indexes, recalc);
    RebuildAllBaselines();
  }

  document_->Log("   Aggregating weighting bases...");
  if (!mapMode) AggregateSeries(kSeriesInheritedOverrides, true, false);

  while (true) {
    ClearConflicts();
    if (!mapMode) {
      CopySeriesForItems(indexes, periods, kSeriesInheritedOverrides, kSeriesAdjusted);
      const std::vector<OverrideRecord> updates = database_->ApplyInProcessOverrides(*this, editedCells_);
      if (!updates.empty()) database_->UpdateInProcessOverrideValues(updates);
      if (options.UseTimeFence != 0) rowDocument_->ApplyTimeFence();
      document_->Log("   Aggregating...");
      AggregateSeries(kSeriesAdjusted, true, false);
      document_->Log("   Disaggregating...");
      for (const int i : indexes) {
        if (!IsValidIndex(i) || !IsForecastable(At(i))) continue;
        CItem& item = At(i);
        if (item.line.nKind == kLineGroup && item.HasForecast()) {
          const bool untouched = !item.bHasOverrides && !item.HasAdjustedChangeInHorizon() &&
                                 std::none_of(GetDescendantIndexes(i).begin(), GetDescendantIndexes(i).end(),
                                              [this](int d) { return At(d).bHasOverrides; });
          if (!untouched)
            DisaggregateGroup(i, item.childIndexes, kSeriesInheritedOverrides, kSeriesAdjusted, true);
        }
        document_->StepProgress();
      }
    } else {
      if (options.UseTimeFence != 0) rowDocument_->ApplyTimeFence();
      document_->Log("   Aggregating...");
      AggregateSeriesForItems(indexes, periods, kSeriesAdjusted, true, false);
    }
    const int removed = RemoveConflictingOverride();
    if (removed <= 0) break;
    document_->Log("   Removed " + std::to_string(removed) + " conflicts");
  }

  if (document_->UsesIntegerRounding(false)) BuildRoundedForecasts(indexes, false);
  for (auto& item : items_) item->bHadOverrides = false;
  document_->Log("   Recalc global formulae 2nd pass");
  PrepareCGFLevels(indexes, recalc);

  reconcileKeys_ = {rowDocument_->GetForecastCount(), document_->GetActiveItemIndex()};
  rowListSnapshot_ = database_->LoadItemOverrides(document_->GetActiveItemIndex());
  rowDefinitionSnapshot_ = rowDocument_->GetRowDefinitions();
  rowDocument_->EndProgress();
  document_->Log("   Finished reconciling overrides");
}

int CItemHierarchy::RemoveConflictingOverride() {
  if (database_ == nullptr || editedCells_.empty() || conflicts_.empty()) return 0;
  const auto cell = std::find_if(editedCells_.rbegin(), editedCells_.rend(),
                                 [this](const std::pair<int, int>& c) { return conflicts_.contains(c); });
  if (cell == editedCells_.rend()) return 0;
  const auto [index, period] = *cell;
  const int rowCount = itemContext_ != nullptr ? itemContext_->GetOptions().OverrideRows : 0;
  const int n = database_->CountItemIPOverrides(index, period, rowCount);
  // The value in the message is the one being withdrawn: read it before the rows go.
  const double value = IsValidIndex(index) ? At(index).GetOverrideValue(period) : kMissingValue;
  database_->DeleteIPOverrides(index, period);
  database_->RejectOverrideRows(index, period);
  if (document_ == nullptr || !IsValidIndex(index)) return n;

  const int decimals = itemContext_ != nullptr ? itemContext_->GetOptions().Decimals : 0;
  std::vector<std::string> names;
  GetPathNames(index, names);
  std::string label;
  if (rowDocument_ != nullptr) label = rowDocument_->GetPeriodDescription(period);
  if (label.empty() && period >= 1 && itemContext_ != nullptr) label = itemContext_->GetPeriodLabel(period);
  document_->AddMessage(
      FormatTextArguments(platform::GetResourceString(platform::kIdsIncompatibleOverrideRemoved),
                          {FormatFixed(decimals, value), JoinStrings(names, " > "), label}),
      index);
  const int related = conflicts_.at({index, period}).related;
  if (related != -1 && IsValidIndex(related)) {
    std::vector<std::string> relatedNames;
    GetPathNames(related, relatedNames);
    document_->AddMessage(
        "     " + FormatTextArguments(platform::GetResourceString(platform::kIdsConflictForItem),
                                      {JoinStrings(relatedNames, " > ")}),
        related);
  }
  return n;
}

} // namespace vantrel
