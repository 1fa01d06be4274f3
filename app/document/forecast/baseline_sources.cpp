// Baseline sources: assigning them to items one set at a time or in bulk by row name, and the
// reconciliation that makes the baselines the adjusted forecast.
#include "app/document/forecast/baseline_sources.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/messages/scoped_progress.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/row_catalogue.h"
#include "app/document/document/script_doc.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/strings/window_string_ids.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

// The integer statistical forecast rows are summed into the groups by their own pass.
constexpr int kRowIntegerStat = 7;

// Every row of the project by its exact name: (row kind, index within its kind); a fixed row
// has index 0. A name two rows share names the first.
std::map<std::string, std::pair<int, int>> BuildRowNameMap(const CScriptDoc& doc) {
  std::map<std::string, std::pair<int, int>> names;
  for (const auto& [kind, row] : doc.ProjectSettings().FixedRows())
    names.emplace(row.name, std::pair{kind, 0});
  for (const auto& [kind, list] : doc.ProjectSettings().RowLists()) {
    for (std::size_t i = 0; i < list.rows.size(); ++i)
      names.emplace(list.rows[i].name, std::pair{kind, static_cast<int>(i)});
  }
  return names;
}

int FindRowIndex(const CScriptDoc& doc, int kind, const std::string& name) {
  const std::vector<ExtType>& rows = doc.ProjectSettings().Rows(kind).rows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // External rows are matched with case, calculated rows without.
    if (kind == kRowCalculated ? platform::EqualsNoCase(rows[i].name, name) : rows[i].name == name)
      return static_cast<int>(i);
  }
  return -1;
}

std::string JoinedPath(const CItem& item) {
  std::string text;
  for (const std::string& key : item.levelKeys) text += (text.empty() ? "" : " > ") + key;
  return text;
}

void AggregateBaselines(CItemHierarchy& hierarchy) {
  hierarchy.AggregateSeries(kSeriesBaseline, false, true);
  hierarchy.AggregateSeries(kSeriesInheritedOverrides, false, true);
}

} // namespace

void ReconcileStatisticalForecastAll(CScriptDoc& doc) {
  // The caller's status text and progress come back afterwards.
  ScopedProgress progress(doc, 4, platform::kIdsReconcilingStats);
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  hierarchy.AggregateSeries(kSeriesBaseline, false, true);
  progress.Step();
  hierarchy.AggregateSeries(kSeriesInheritedOverrides, false, true);
  progress.Step();
  hierarchy.CopySeriesForAllItems(kSeriesBaseline, kSeriesAdjusted);
  progress.Step();
}

void ReconcileStatisticalForecast(CScriptDoc& doc) { ReconcileStatisticalForecastAll(doc); }

void ReconcileBaselineForItems(CScriptDoc& doc, const std::set<int>& items) {
  // The caller's status text and progress come back afterwards.
  ScopedProgress progress(doc, 4, platform::kIdsReconcilingStats);
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  AggregateBaselines(hierarchy);
  progress.Step();
  if (items.empty()) {
    hierarchy.CopySeriesForAllItems(kSeriesBaseline, kSeriesAdjusted);
    return;
  }
  // The forecast periods of the project's origin; only where the baseline has a value.
  const int origin = GetForecastOriginPeriod(doc);
  std::set<int> periods;
  for (int period = origin + 1; period <= origin + doc.Options().Horizon; ++period) periods.insert(period);
  hierarchy.CopySeriesForItems(items, periods, kSeriesBaseline, kSeriesAdjusted);
  progress.Step();
}

bool SetBaselineSource(CScriptDoc& doc, const ExtType& rowType, const std::set<int>& items, bool warn) {
  // A missing row is told by the assignment itself and changes nothing; a refused write is
  // reported there too; the items keep what they took either way.
  (void)AssignBaseline(doc, rowType, items, warn);
  return true;
}

BaselineAssignment AssignBaseline(CScriptDoc& doc, const ExtType& rowType, const std::set<int>& items,
                                  bool warn) {
  ProjectDatabase& database = doc.Database();
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  int index = rowType.index;
  if (rowType.kind == kRowExternal || rowType.kind == kRowCalculated) {
    index = FindRowIndex(doc, rowType.kind, rowType.name);
    if (index < 0) {
      doc.AddMessage(
          app::FillFormatMarkers(platform::GetResourceString(platform::kIdsBaselineRowGone), {rowType.name}));
      doc.ShowMessages();
      return BaselineAssignment::RowMissing;
    }
  }
  ReportIfNotWritten(doc, database.Exports().ExportExternalTypes(), "the external row types");
  const bool statistical = rowType.kind == 0;
  const bool summedRows =
      rowType.kind == kRowIntegerStat || (statistical && doc.Views().SelectedRowKind() == kRowIntegerStat);
  if (summedRows) hierarchy.AggregateSeries(kSeriesBaseline, false, true);
  const bool reportAll = doc.Options().ReportWarnings != 0 || doc.IsDebugMode();
  int taken = 0;
  std::vector<int> changed;
  for (const int i : items) {
    CItem* item = hierarchy.GetItem(i);
    if (item == nullptr) continue;
    item->nBaselineRowKind = statistical ? 0 : rowType.kind;
    item->nBaselineRowIndex = statistical ? 0 : index;
    const int periods = item->ApplyBaselineSource();
    changed.push_back(i);
    const bool measured = rowType.kind == kRowExternal || rowType.kind == kRowCalculated;
    if (measured && warn && doc.GetProjectState() >= kStateForecastMade && periods < doc.Options().Horizon &&
        (taken == 0 || reportAll)) {
      const int id = item->pDoc != nullptr && item->pDoc->IsBaselineSetAsStatistical()
                         ? platform::kIdsBaselineFilledWithStat
                         : platform::kIdsBaselineFilledWithZeros;
      doc.AddMessage(app::FillFormatMarkers(platform::GetResourceString(id), {JoinedPath(*item)}), i);
    }
    if (measured) taken += periods;
  }
  const bool written =
      changed.empty() ||
      CheckDatabaseWrite(doc, database.Items().UpdateItemAttributes(changed), "the items' baseline sources");
  ReconcileStatisticalForecastAll(doc);
  doc.UpdateOpenViews();
  doc.SetModified(true);
  doc.ShowMessages();
  return written ? BaselineAssignment::Assigned : BaselineAssignment::NotWritten;
}

ExtType DefaultBaselineRowType(const CScriptDoc& doc) {
  return GetExtType(doc, doc.ProjectSettings().DefaultBaselineType,
                    doc.ProjectSettings().DefaultBaselineOffset);
}

int ApplyBaselineAssignments(CScriptDoc& doc, const std::map<KeyPath, std::string>& assignments) {
  const std::map<std::string, std::pair<int, int>> names = BuildRowNameMap(doc);
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  std::vector<int> changed;
  bool summedBefore = false;
  bool summedNow = false;
  for (const auto& [path, name] : assignments) {
    // The exact name first; a name the project spells otherwise is taken regardless of case.
    const auto exact = names.find(name);
    const std::pair<int, int> row = exact != names.end() ? exact->second : FindRowTypeByName(doc, name);
    const int index = hierarchy.FindItemByPath(path);
    CItem* item = hierarchy.GetItem(index);
    // A name the project no longer knows gives the default source: the callers hand over
    // the names from before the rows were replaced, so the index the item holds may now
    // name another row.
    if (item == nullptr) continue;
    if (item->nBaselineRowKind == kRowIntegerStat) summedBefore = true;
    const auto [kind, rowIndex] = row;
    if (item->nBaselineRowKind != kind || item->nBaselineRowIndex != rowIndex) {
      item->nBaselineRowKind = kind;
      item->nBaselineRowIndex = rowIndex;
      item->ApplyBaselineSource();
      changed.push_back(index);
    }
    if (kind == kRowIntegerStat) summedNow = true;
  }
  if (!changed.empty()) {
    // The items' export writes the attributes again at the next save.
    ReportIfNotWritten(doc, doc.Database().Items().UpdateItemAttributes(changed),
                       "the items' baseline sources");
    doc.Database().Exports().SetPending(PendingExport::Items);
    doc.SetModified(true);
  }
  if (!summedBefore && summedNow) hierarchy.AggregateSeries(kSeriesBaseline, false, true);
  return static_cast<int>(changed.size());
}

} // namespace vantrel
