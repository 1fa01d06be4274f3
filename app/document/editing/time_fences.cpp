// The time-fence commands.
#include "app/document/editing/time_fences.h"

#include <map>
#include <set>
#include <string>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/parsed_line.h"
#include "app/core/items/series_numbers.h"
#include "app/core/overrides/override_record.h"
#include "app/core/series/variable.h"
#include "app/core/values/formula_value.h"
#include "app/data/project_db/zelt_db.h"
#include "app/document/database/database_connection.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/overrides/override_entry_cache.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/forecast/recalculate.h"
#include "app/document/navigation/item_navigation.h"
#include "app/document/navigation/navigator_labels.h"

namespace vantrel {
namespace {

constexpr int kChildProject = 1;
constexpr char kFenceCannotBeUndone[] =
    "The forecasts inside the time fence will be frozen. This operation cannot be undone.";
constexpr char kFenceNotStored[] =
    "Error - the project database refused the time-fence values: the next load will not find them.";

bool CanChangeTimeFence(const CScriptDoc& doc) {
  return doc.GetProjectState() >= kStateForecastMade && doc.Options().TimeFence > 0 &&
         !doc.OverrideEditing().HasUncommittedEdits() && !doc.RunState().IsBulkForecastPending() &&
         !doc.MainItems().AnyForecastPending() && doc.ProjectSettings().ProjCollabType != kChildProject;
}

bool IsActiveGroup(const CItem& item) { return item.bDefined && item.line.nKind == kLineGroup; }

bool Confirm(CScriptDoc& doc) {
  if (!doc.RunSession().MayAskUser()) return true;
  return doc.Prompt().Ask({kFenceCannotBeUndone, platform::PromptButtons::OkCancel,
                           platform::PromptIcon::Warning, platform::PromptAnswer::Cancel}) ==
         platform::PromptAnswer::Ok;
}

// The end items' frozen values into the project database, under an export record of their
// own; the table keeps the latest set only.
bool StoreTimeFenceValues(CScriptDoc& doc) {
  if (!doc.Database().Connection().IsConnected()) return true; // nothing to store into
  std::map<int, std::map<int, double>> values;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.GetItem(i);
    if (item != nullptr && item->IsDefinedEndItem() && !item->timeFenceValues.Read().empty())
      values[i] = item->timeFenceValues.Read();
  }
  const bool stored =
      doc.Database().Exports().AddExport(GetForecastOriginPeriod(doc), "Write items time fence values") &&
      doc.Database().Overrides().WriteTimeFenceValues(values);
  if (!stored) doc.AddMessage(kFenceNotStored);
  return stored;
}

constexpr char kFormulasNotConverted[] =
    "Error - the project database refused to turn the override formulae inside the time fence into values; "
    "they were kept as they were.";
constexpr char kOverridesNotExported[] =
    "Warning - the overrides inside the time fence could not be exported; they stay pending for the next "
    "export.";
constexpr char kNoUnitFactor[] =
    "Warning - the current units have no conversion factor for this item inside the time fence: its "
    "forecast was not locked by overrides.";
constexpr char kOverridesNotWritten[] =
    "Error - the project database refused the time-fence overrides of this item: none of them was written.";

bool Ask(CScriptDoc& doc, const std::string& text) {
  if (!doc.RunSession().MayAskUser()) return true;
  return doc.Prompt().Ask({text, platform::PromptButtons::OkCancel, platform::PromptIcon::Question,
                           platform::PromptAnswer::Cancel}) == platform::PromptAnswer::Ok;
}

// The override rows that lock the item's forecast at the periods; empty with `missing` set
// when a factor of the current units is missing at one of them.
std::vector<OverrideRecord> LockingOverrides(const CScriptDoc& doc, CItem& item, int index, int first,
                                             int last, int row, bool& missing) {
  std::vector<OverrideRecord> rows;
  missing = false;
  for (int p = first; p <= last; ++p) {
    if (!item.HasSeriesValue(kSeriesAdjusted, p)) continue;
    const double factor = item.GetCurrentUnitFactor(p);
    if (factor == kMissingValue) {
      missing = true;
      return {};
    }
    OverrideRecord record;
    record.nItem = index;
    record.nRow = row;
    record.nPeriod = p;
    record.SetValue(item.GetSeriesValue(kSeriesAdjusted, p, false) * factor);
    record.originPeriod = first - 1;
    record.strUser = data::CZeltDb::UserName();
    if (doc.IsDebugMode())
      record.strComment = "Time fenced for origin " + GetPeriodLabel(doc, first - 1) + ", lead time " +
                          std::to_string(p - first + 1);
    rows.push_back(record);
  }
  return rows;
}

} // namespace

TimeFenceCommandState OnUpdateTimeFenceEnable(const CScriptDoc& doc) {
  TimeFenceCommandState state;
  state.checked = doc.Options().UseTimeFence != 0;
  if (doc.IsDebugMode())
    state.enabled = doc.GetProjectState() >= kStateForecastMade && doc.Options().TimeFence > 0;
  else
    state.enabled = CanChangeTimeFence(doc) && doc.Options().UseTimeFence == 0;
  return state;
}

TimeFenceCommandState OnUpdateTimeFenceFreezeNext(const CScriptDoc& doc) {
  return {CanChangeTimeFence(doc) && doc.Options().UseTimeFence != 0,
          doc.Options().TimeFenceNextPeriodFrozen != 0};
}

int SnapshotTimeFenceValues(CScriptDoc& doc, bool onlyNew) {
  const int origin = GetForecastOriginPeriod(doc);
  int count = 0;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    CItem* item = doc.GetItem(i);
    if (item == nullptr || !item->IsDefinedEndItem() || !item->HasForecast()) continue;
    if (onlyNew ? !item->timeFenceValues.Read().empty()
                : item->nTimeFenceStart != 0 && item->nTimeFenceStart != origin)
      continue;
    item->SaveForecastSnapshot();
    if (auto* values = item->timeFenceValues.WriteIfSet())
      std::erase_if(*values, [](const auto& entry) { return entry.second == kMissingValue; });
    item->nTimeFenceStart = origin;
    ++count;
  }
  if (!onlyNew) doc.Options().TimeFenceSyncPeriod = origin;
  return count;
}

bool RefreshTimeFence(CScriptDoc& doc, bool readArchive, bool snapshotNew, bool snapshotAll) {
  if (readArchive) doc.Database().Archive().ReadArchivedTimeFence();
  if (snapshotNew) SnapshotTimeFenceValues(doc, true);
  if (snapshotAll) SnapshotTimeFenceValues(doc, false);
  CItemHierarchy& mains = doc.MainHierarchy();
  const int origin = GetForecastOriginPeriod(doc);
  for (int i = doc.GetMainItemCount() - 1; i >= 0; --i) {
    CItem* group = doc.GetItem(i);
    if (group == nullptr || !IsActiveGroup(*group)) continue;
    group->timeFenceValues.Reset();
    for (int p = origin; p <= origin + doc.Options().Horizon; ++p) {
      const double value = mains.GetTimeFenceValue(i, p);
      if (value != kMissingValue) group->timeFenceValues.Write()[p] = value;
    }
  }
  return StoreTimeFenceValues(doc);
}

void ApplyTimeFence(CScriptDoc& doc) {
  doc.Forecasting().Reconciliation().ApplyTimeFences();
  if (ExportModifiedOverrides(doc) > 0) RefreshOverrideRows(doc, kScopeAllItems, true);
}

int ExportModifiedOverrides(CScriptDoc& doc) {
  std::set<int> items;
  const int converted = doc.Database().Overrides().ConvertTimeFencedOverrideFormulas(items);
  if (converted < 0) {
    doc.AddMessage(kFormulasNotConverted);
    return converted;
  }
  if (!items.empty() &&
      doc.Database().Exports().AddExport(GetForecastOriginPeriod(doc), "Exporting modified overrides")) {
    doc.Database().Exports().SetPending(PendingExport::Overrides);
    if (!doc.Database().Exports().ExportProjectOverrides()) doc.AddMessage(kOverridesNotExported);
  }
  return converted;
}

bool OnTimeFenceEnable(CScriptDoc& doc) {
  if (!OnUpdateTimeFenceEnable(doc).enabled || !Confirm(doc)) return false;
  if (doc.Options().UseTimeFence != 0) {
    doc.Options().UseTimeFence = 0;
  } else {
    doc.Options().UseTimeFence = 1;
    // The archive is read over the fence the project will keep: without the next period.
    doc.Options().TimeFenceNextPeriodFrozen = 0;
    doc.MainHierarchy().SetTimeFenceStart(GetForecastOriginPeriod(doc));
    RefreshTimeFence(doc, true, true, false);
    ApplyTimeFence(doc);
  }
  doc.SetModified(true);
  OnDataRecalculate(doc);
  return true;
}

bool OnTimeFenceFreezeNext(CScriptDoc& doc) {
  if (!OnUpdateTimeFenceFreezeNext(doc).enabled) return false;
  SetNextPeriodFrozen(doc, doc.Options().TimeFenceNextPeriodFrozen == 0);
  return true;
}

void SetNextPeriodFrozen(CScriptDoc& doc, bool frozen) {
  doc.Options().TimeFenceNextPeriodFrozen = frozen ? 1 : 0;
  doc.MainHierarchy().SetTimeFenceStart(GetForecastOriginPeriod(doc));
  RefreshTimeFence(doc, false, true, false);
  // With the fence one period longer, the period now inside it freezes at its current value;
  // the groups take their items' new values and all are stored, so the next load has them.
  doc.Forecasting().Reconciliation().FreezeTimeFencePeriods();
  if (frozen) RefreshTimeFence(doc, false, false, false);
  if (ExportModifiedOverrides(doc) > 0) RefreshOverrideRows(doc, kScopeAllItems, true);
  doc.SetModified(true);
  OnDataRecalculate(doc);
}

bool OnUpdateCreateTimeFence(const CScriptDoc& doc) {
  return doc.Options().DefaultTimeFence > 0 && doc.GetProjectState() >= kStateForecastMade;
}

TimeFenceOverrides OnCreateTimeFence(CScriptDoc& doc) {
  TimeFenceOverrides result;
  if (!OnUpdateCreateTimeFence(doc) || !CheckDatabaseConnection(doc)) return result;
  const int origin = GetForecastOriginPeriod(doc);
  const int last = origin + doc.Options().DefaultTimeFence;
  if (!Ask(doc, "The end items' forecasts through " + GetPeriodLabel(doc, last) +
                    " will be converted into overrides that lock them."))
    return result;
  const int row = 3 + (doc.Options().OverrideMode83 != 0 ? 0 : doc.Options().OverrideRows);
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    CItem* item = doc.GetItem(i);
    if (item == nullptr || !item->IsDefinedEndItem() || !item->HasForecast() || !item->HasCompleteCalendar())
      continue;
    bool missing = false;
    const std::vector<OverrideRecord> rows = LockingOverrides(doc, *item, i, origin + 1, last, row, missing);
    if (missing) {
      result.skipped.push_back(i);
      doc.AddMessage(kNoUnitFactor, i);
      continue;
    }
    if (rows.empty()) continue;
    if (!doc.Database().OverrideModes().WriteItemTransactions(i, rows)) {
      doc.AddMessage(kOverridesNotWritten, i);
      continue;
    }
    CVariable& overrides = *item->series[kSeriesOverrides];
    for (const OverrideRecord& written : rows) {
      const int offset = written.nPeriod - item->GetOrigin();
      if (offset >= 0 && offset < overrides.m_nCount) overrides.GetData()[offset] = written.dValue;
    }
    item->bHasOverrides = true;
    item->bOverridesEdited = true;
    result.written += static_cast<int>(rows.size());
  }
  if (result.written > 0) {
    doc.Database().Exports().SetPending(PendingExport::Overrides);
    ReportIfNotWritten(doc,
                       doc.Database().Exports().AddExport(origin, "Export time fence overrides") &&
                           doc.Database().Exports().ExportProjectOverrides(),
                       "the time-fence overrides");
    doc.RunState().MarkRecalculationPending();
    doc.Dispatcher().Send({ID_DATA_RECALCULATE, 0, 0});
  }
  RefreshItemLabels(doc);
  if (result.written > 0) RefreshOverrideRows(doc, kScopeAllItems, true);
  doc.ShowMessages();
  return result;
}

} // namespace vantrel
