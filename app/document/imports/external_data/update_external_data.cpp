// Updating external data or explanatory variables from the sources of their slot: read
// every source, check every incoming row name, and only then replace the kind's rows,
// carrying over what the user had set on rows that still exist, writing the rows to the
// project database and restoring baselines, the selected row and the views' row sets.
#include "app/document/imports/external_data/update_external_data.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "app/core/hierarchy/hierarchy_row_services.h"
#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/settings/app_settings.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/database/archive_export.h"
#include "app/document/document/database_refusal.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/forecast_steps.h"
#include "app/document/forecast/baseline_sources.h"
#include "app/document/imports/external_data/external_data_rows.h"
#include "app/document/imports/external_data/import_external_data.h"
#include "app/document/imports/sheets/sheet_reader.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel {
namespace {

using platform::GetResourceString;
using platform::ToUpperText;

// Updates that take longer than this end with the asterisk sound when interactive.
constexpr std::chrono::milliseconds kLongUpdate{30999};

// Another project named as a source: its data come in through the project imports.
bool IsProjectFile(const DataSourceDef& source) {
  if (source.IsODBC || source.Path.size() < 6) return false;
  const std::string upper = ToUpperText(source.Path);
  return upper.ends_with(".VTZIP") || upper.ends_with(".VTPROJ");
}

bool IsInvalidExplanatoryName(const std::string& name, const std::vector<std::string>& helpers) {
  if (name.find_first_of("[]{}") != std::string::npos) return true;
  const std::string upper = ToUpperText(name);
  return std::any_of(helpers.begin(), helpers.end(),
                     [&](const std::string& helper) { return ToUpperText(helper) == upper; });
}

std::string ClashText(const std::string& name) {
  return GetResourceString(platform::kIdsExternalNamesNotUnique) + " (" + name + ")";
}

std::string FormatWithName(int stringId, const std::string& name) {
  return FormatTextArguments(GetResourceString(stringId), {name});
}

} // namespace

static void FeedReservedRecords(CScriptDoc& doc, int dataKind, app::InputRecordMap& records);
static bool ExportExternalRows(CScriptDoc& doc, int dataKind);
static void RefreshAfterExternalUpdate(CScriptDoc& doc, const std::map<KeyPath, std::string>& baselines,
                                       const std::string& selectedRow);

bool ReadSideDataSource(CScriptDoc& doc, int dataKind, const DataSourceDef& source,
                        app::InputRecordMap& records, std::string& sourceName) {
  if (source.IsODBC) return doc.Database().Sources().ReadSideDataTable(dataKind, source, records, sourceName);
  std::string path = source.Path;
  if (path.empty()) return false; // an empty path would ask for a file
  return ImportValueTableFile(doc, dataKind, path, records, GetLevelCount(doc) + 1);
}

void FeedReservedRecords(CScriptDoc& doc, int dataKind, app::InputRecordMap& records) {
  if (dataKind == CScriptDoc::kDataKindExplanatory) {
    for (auto& [key, record] : doc.ReadState().TakeReservedRecords(SideRecordKind::kExplanatory))
      records[key] = std::move(record);
    return;
  }
  // A source that brings a reserved row's key is told off; the reserved values win, and
  // after a clash they are kept for the next update too.
  bool clashed = false;
  for (const auto& [key, record] : doc.ReadState().ReservedRecords(SideRecordKind::kExternal)) {
    if (records.contains(key) && !key.empty()) {
      doc.AddMessageForPath(FormatWithName(platform::kIdsDuplicateRowName, key.back()), key);
      clashed = true;
    }
    records[key] = record;
  }
  if (!clashed) doc.ReadState().DropReservedRecords(SideRecordKind::kExternal);
}

bool ExportExternalRows(CScriptDoc& doc, int dataKind) {
  ProjectDatabase& database = doc.Database();
  database.Exports().SetPending(PendingExport::ExternalTypes);
  // Without a database the markers stay set and the next save writes the rows.
  if (!database.Connection().IsConnected()) return true;
  const project_file::ExportOrigin origin =
      project_file::ComputeExportOrigin(doc.Calendar().periodsPerYear, doc.Calendar().lastYear,
                                        doc.Calendar().lastPeriod, doc.Calendar().Holdout);
  if (!database.Exports().AddExport(origin.stepNumber, "Exporting external types")) {
    ReportRefusedDatabaseWrite(doc, "the export record of the row types");
    return false;
  }
  const bool explanatory = dataKind == CScriptDoc::kDataKindExplanatory;
  if (!database.Items().WriteExternalTypes(
          dataKind, doc.ProjectSettings().Rows(explanatory ? kRowExplanatory : kRowExternal).rows)) {
    const int table = explanatory ? data::zelt::kExplVarsTypes : data::zelt::kExtDataTypes;
    doc.AddMessage(FormatWithName(platform::kIdsExportRolledBack, data::zelt::GetZeltTableName(table)));
    return false;
  }
  if (database.Exports().IsPending(PendingExport::Items)) {
    if (!database.Exports().Export(PendingExport::Items,
                                   ExportArguments{false, origin.stepNumber, origin.year, origin.period})) {
      doc.AddMessage(
          FormatWithName(platform::kIdsExportRolledBack, data::zelt::GetZeltTableName(data::zelt::kItems)));
      return false;
    }
    database.Exports().ClearPending(PendingExport::Items);
  }
  return true;
}

void RefreshAfterExternalUpdate(CScriptDoc& doc, const std::map<KeyPath, std::string>& baselines,
                                const std::string& selectedRow) {
  ApplyBaselineAssignments(doc, baselines);
  SetSelectedRowTypeByCode(doc, doc.Views().SelectedRowKind(), selectedRow);
  CItemHierarchy& hierarchy = doc.MainHierarchy();
  if (doc.GetProjectState() >= kStateForecastMade) hierarchy.RebuildAllBaselines();
  doc.Forecasting().Reconciliation().ResetReconcileSnapshot();
  doc.Pipeline().ReapplySourceOverrides();
}

bool UpdateExternalDataFromSources(CScriptDoc& doc, int dataKind, const std::vector<DataSourceDef>& sources,
                                   bool keepExplanatoryTypes,
                                   const CScriptDoc::SideDataSourceReader& reader) {
  const auto started = std::chrono::steady_clock::now();
  const bool explanatory = dataKind == CScriptDoc::kDataKindExplanatory;
  const int rowKind = explanatory ? kRowExplanatory : kRowExternal;
  RowList& rows = doc.ProjectSettings().Rows(rowKind);
  // What the user had set: rows, shown rows per view, baselines and the selected row.
  const std::vector<ExtType> oldTypes = rows.rows;
  const int rowTypeCount = static_cast<int>(GetAllRowTypes(doc).size());
  std::map<int, std::set<std::string>> viewRows;
  for (const auto& [kind, slot] : doc.ProjectSettings().views) viewRows[kind] = slot.rowNames;
  const bool layoutMatches = doc.MatchesActiveBookmark();
  const std::map<KeyPath, std::string> baselines = doc.Database().Connection().IsConnected()
                                                       ? doc.Database().Items().ReadExternalItems()
                                                       : std::map<KeyPath, std::string>{};
  const std::string selectedRow = GetSelectedRowTypeCode(doc);
  const SideRecordKind reservedKind = explanatory ? SideRecordKind::kExplanatory : SideRecordKind::kExternal;
  if (!doc.ReadState().HasReservedRecords(reservedKind))
    doc.ReadState().ReserveRecords(reservedKind, CollectReservedRecords(doc, dataKind));
  // Read every source first: nothing of the project changes while reading.
  app::InputRecordMap records;
  std::string sourceName;
  for (const DataSourceDef& source : sources) {
    if (!source.Active || IsProjectFile(source) || source.ImportMark) continue;
    std::string name;
    const bool read = reader ? reader(dataKind, source, records, name)
                             : ReadSideDataSource(doc, dataKind, source, records, name);
    if (!read) {
      doc.AddMessage(FormatWithName(platform::kIdsSourceCannotBeOpened, source.Path));
      continue;
    }
    if (source.IsODBC) sourceName = name;
  }
  FeedReservedRecords(doc, dataKind, records);
  // Check every incoming name before anything is removed: a clash with a row of another
  // kind leaves the project's rows (and their stored values) as they are.
  const std::size_t levels = static_cast<std::size_t>(std::max(0, GetLevelCount(doc)));
  std::set<std::string> incoming;
  for (const auto& [key, record] : records) {
    if (key.size() > levels) incoming.insert(key[levels]);
  }
  if (explanatory) {
    bool invalid = false;
    for (const std::string& name : incoming) {
      if (!IsInvalidExplanatoryName(name, doc.Definition().HelperNames())) continue;
      doc.AddMessage(ClashText(name));
      invalid = true;
    }
    if (invalid) {
      records.clear();
      incoming.clear();
    }
  }
  std::set<std::string> upperIncoming;
  for (const std::string& name : incoming) upperIncoming.insert(ToUpperText(name));
  bool clash = false;
  for (const ExtType& row : GetAllRowTypes(doc)) {
    if (row.kind == rowKind || !upperIncoming.contains(ToUpperText(row.name))) continue;
    doc.AddMessage(ClashText(row.name));
    clash = true;
  }
  if (clash) return false;
  doc.SetModified(true);
  if (!explanatory || !keepExplanatoryTypes) rows.rows.clear();
  ImportExternalData(doc, dataKind, records, sourceName, false);
  // Carry the user's settings over to rows of the same name (any case) and level.
  int nextOrder = rowTypeCount;
  for (ExtType& row : rows.rows) {
    const auto old = std::find_if(oldTypes.begin(), oldTypes.end(), [&](const ExtType& candidate) {
      return ToUpperText(candidate.name) == ToUpperText(row.name) &&
             candidate.OrigHierLevel == row.OrigHierLevel;
    });
    const int index = row.index;
    if (old != oldTypes.end()) {
      row = *old;
      row.index = index;
    } else {
      row.Order = nextOrder++;
      if (layoutMatches) row.Display = 0; // a new row does not change a saved layout
    }
    row.UpdateBracedCode();
  }
  doc.RefreshRowTokens();
  bool written = ExportExternalRows(doc, dataKind);
  RefreshAfterExternalUpdate(doc, baselines, selectedRow);
  if (doc.Database().Connection().IsConnected()) {
    std::vector<int> endItems;
    doc.MainHierarchy().CollectItemsInScope(endItems, kScopeEndItems, false, -1);
    if (!doc.Database().Items().UpdateItemAttributes(endItems)) {
      doc.AddMessage(
          FormatWithName(platform::kIdsExportRolledBack, data::zelt::GetZeltTableName(data::zelt::kItems)));
      written = false;
    }
  }
  doc.Database().Exports().SetPending(PendingExport::ExternalData);
  doc.Database().Exports().SetPending(PendingExport::CalculatedGlobalFormulae);
  if (explanatory) doc.Database().Exports().SetPending(PendingExport::ExplanatoryVariables);
  doc.SetModified(true);
  doc.RefreshRowTokens();
  RestoreViewRowSets(doc, viewRows, oldTypes, rows.rows);
  // The document's database connection is borrowed by the update and stays open.
  if (doc.Services().views) doc.Services().views->InvalidateGraphViews();
  doc.UpdateOpenViews();
  if (doc.RunSession().ShowsWindows() && std::chrono::steady_clock::now() - started > kLongUpdate) {
    if (doc.Services().frame) doc.Services().frame->PlayAsteriskSound();
  }
  return written;
}

} // namespace vantrel
