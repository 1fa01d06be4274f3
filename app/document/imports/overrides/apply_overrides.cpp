// Overrides reconciled across the hierarchy again.
#include "app/document/imports/overrides/apply_overrides.h"

#include <chrono>
#include <map>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/hierarchy/item_scopes.h"
#include "app/core/settings/app_settings.h"
#include "app/document/document/script_doc.h"
#include "app/document/navigation/navigator_labels.h"
#include "app/document/project_file/project_definition_writer.h"

namespace vantrel {
namespace {

constexpr long long kTimingBoxMs = 30000;

std::set<int> EveryOverridablePeriod(const CItemHierarchy& hierarchy) {
  std::set<int> periods;
  for (int p = hierarchy.GetFirstOverridablePeriod(); p <= hierarchy.GetProjectLastForecastPeriod(); ++p)
    periods.insert(p);
  return periods;
}

// A set may name items removed since it was made, or periods outside the horizon: those
// are left out rather than handed to the reconciliation.
std::set<int> KnownItems(const CScriptDoc& doc, const std::set<int>& items) {
  std::set<int> known;
  for (const int index : items)
    if (index >= 0 && index < doc.GetMainItemCount()) known.insert(index);
  return known;
}

std::set<int> OverridablePeriods(const CItemHierarchy& hierarchy, const std::set<int>& periods) {
  if (periods.empty()) return EveryOverridablePeriod(hierarchy);
  std::set<int> kept;
  for (const int period : periods)
    if (period >= hierarchy.GetFirstOverridablePeriod() && period <= hierarchy.GetProjectLastForecastPeriod())
      kept.insert(period);
  return kept;
}

// Keeps the end items' adjusted forecasts, reconciles, and marks the items whose adjusted
// forecast changed so that their next export writes them.
void Reconcile(CScriptDoc& doc, CItemHierarchy& hierarchy, const std::set<int>& items,
               const std::set<int>& periods) {
  std::map<int, std::vector<double>> before;
  hierarchy.SnapshotAdjustedForecasts(before);
  const std::set<int> kept = OverridablePeriods(hierarchy, periods);
  if (!items.empty() && !kept.empty()) hierarchy.ReconcileOverrides(items, kept);
  doc.Database().Exports().SetPending(PendingExport::Forecasts);
  doc.Database().Exports().SetPending(PendingExport::Overrides);
  hierarchy.MarkChangedForecasts(before);
}

std::vector<int> AllMainItems(const CScriptDoc& doc) {
  std::vector<int> all(static_cast<std::size_t>(doc.GetMainItemCount()));
  for (int i = 0; i < doc.GetMainItemCount(); ++i) all[static_cast<std::size_t>(i)] = i;
  return all;
}

} // namespace

void ApplyOverrides(CScriptDoc& doc, const std::set<int>& requested, const std::set<int>& periods,
                    bool noModify) {
  if (!noModify) doc.SetModified(true);
  const auto start = std::chrono::steady_clock::now();
  doc.Log("Begin applying overrides");
  CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy();
  const std::set<int> items = KnownItems(doc, requested);
  if (doc.GetProjectState() >= kStateForecastMade && hierarchy != nullptr) {
    const bool records = doc.Options().OverrideMode83 != 0;
    // In-process rows in the database: the forecast now carries uncommitted overrides.
    if (!records && doc.Database().Roadmap().HasIPOverrideRows())
      doc.SetProjectState(kStateForecastWithInPlaceOverrides);
    if (!records || noModify) Reconcile(doc, *hierarchy, items, periods);
    hierarchy->RefreshParetoRankings(AllMainItems(doc));
    if (!doc.IsQuiet() && !records && doc.Options().ManualOverride != 0) {
      RefreshItemLabels(doc);
    } else {
      RefreshItemLabelsOfSet(doc, items);
    }
  }
  const long long elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  // A diagnostic for the developers only: never in a run that may not ask.
  if (doc.RunSession().DebugKeys() && elapsed >= kTimingBoxMs && !doc.IsQuiet() &&
      doc.RunSession().MayAskUser())
    doc.Prompt().Ask({"Apply overrides in " + std::to_string(elapsed / 1000) + " sec"});
  RewriteProjectDefinition(doc);
}

void ApplyOverridesToAllItems(CScriptDoc& doc, bool noModify) {
  std::set<int> items;
  if (const CItemHierarchy* hierarchy = doc.MainItems().GetHierarchy())
    hierarchy->CollectItemSetInScope(items, kScopeAll, true);
  ApplyOverrides(doc, items, {}, noModify);
}

} // namespace vantrel
