/*
 * Turns an exchange record into a helper series in the project and makes the rest of the project
 * follow. StoreCreatedHelper calls WriteHelperRecord and uses its result to decide the follow-up:
 * a refusal stops before anything is touched, and a replacement also invalidates the items
 * scheduled on that name.
 */
#include "app/document/editing/helper_records.h"

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/editing/event_codes.h"
#include "app/document/editing/model_keywords.h"
#include "app/document/navigation/document_navigator.h"

namespace vantrel {
namespace {

constexpr int kAllViews = -1; // UpdateView target: every view of the document
constexpr int kHintNewData = 1;

} // namespace

bool IsUsableHelperName(const std::string& name) {
  // An empty name passes this test; WriteHelperRecord is what refuses it. A name of 64 bytes
  // passes, one of 65 does not.
  return name.size() <= kLongestHelperName && name.find_first_of(" \t=\\") == std::string::npos;
}

HelperWrite WriteHelperRecord(CScriptDoc& doc, const ItemRecord& record, int periodsPerYear) {
  if (record.values.empty() || record.name.empty()) return HelperWrite::Refused;
  // The check above guarantees a first entry; its key is the absolute period where the series will
  // start.
  const int first = record.values.begin()->first;
  if (CItem* existing = FindHelper(doc, record.name)) {
    ItemRecord merged;
    // Read before the edits below, so that whatever the record does not set goes back unchanged.
    existing->GetItemRecord(merged, true);
    existing->strDescription = record.description;
    existing->ClearSeries(false);
    // Split by the helper's own periods per year; periodsPerYear counts only for a new helper.
    const auto [year, period] = SplitAbsolutePeriod(first, existing->nPpy);
    existing->nY1 = year;
    existing->nP1 = period;
    merged.description = record.description;
    merged.values = record.values;
    if (record.kind > 0) merged.kind = record.kind;
    existing->SetFromItemRecord(merged);
    return HelperWrite::Replaced;
  }
  InputItemRecord input;
  input.strDescription = record.description;
  const auto [year, period] = SplitAbsolutePeriod(first, periodsPerYear);
  input.nYear = year;
  input.nPeriod = period;
  input.nPpy = periodsPerYear;
  // With 12 periods per year and a cycle of 0 in the record, the cycle becomes 12.
  input.nPpc = record.periodsPerCycle > 0 ? record.periodsPerCycle : periodsPerYear;
  input.nKind = record.kind > 0 ? record.kind : kLineHelper;
  input.values = PeriodValueMap(record.values);
  doc.HelperHierarchy().AddHelperItem(input, record.name, true);
  RebuildHelperIndex(doc);
  return HelperWrite::Added;
}

bool StoreCreatedHelper(CScriptDoc& doc, const ItemRecord& record, int periodsPerYear) {
  const HelperWrite written = WriteHelperRecord(doc, record, periodsPerYear);
  if (written == HelperWrite::Refused) return false;
  RebuildHelperReferenceMaps(doc, -1);
  // Up to this state the views and forecasts are left alone, but the steps after this block still
  // run.
  if (doc.GetProjectState() > kStateDataRead) {
    if (doc.Services().views) doc.Services().views->UpdateView(kAllViews, kHintNewData);
    doc.RunState().RequestAtLeastConditionalForecast();
    // The forecast request above stands either way; AutoRecalc only decides whether the command is
    // posted now.
    if (doc.Options().AutoRecalc != 0) doc.Dispatcher().Post({ID_DATA_FORECAST});
  }
  doc.Database().Exports().SetPending(PendingExport::Helpers);
  doc.Database().Exports().SetPending(PendingExport::EventCodes);
  if (written == HelperWrite::Replaced) InvalidateItemsWithEventSchedule(doc, record.name);
  RefreshNavigator(doc);
  doc.SetModified(true);
  return true;
}

std::string WhyNoCreateHelper(const CScriptDoc& doc) {
  if (doc.GetProjectState() <= kStateDataRead) return "Needs forecasts: forecast the project first.";
  const CItem* item = ActiveModelItem(doc);
  if (item == nullptr) return "Needs an active main item.";
  if (!item->HasForecast()) return "The active item has no forecast.";
  // A span of 2 is refused, 3 passes.
  if (item->GetHistorySpan(false) <= 2) return "The active item's history spans two periods or fewer.";
  return WhyNoModelCommand(doc);
}

} // namespace vantrel
