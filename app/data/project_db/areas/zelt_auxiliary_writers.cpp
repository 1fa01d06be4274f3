// The project's event codes (ZELT_Event_Codes) and its items' event indices
// (ZELT_Event_Indices), and the dispatch of the auxiliary export areas this module writes.
#include "app/data/project_db/areas/zelt_auxiliary_writers.h"

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/exports/zelt_calc_rows.h"
#include "app/data/project_db/exports/zelt_structure_rows.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/inputs/zelt_row_kind_tables.h"
#include "app/data/project_db/maintenance/zelt_maintenance.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/supersessions/zelt_supersessions.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

// The condition that limits a table with an ExportId column to the project's own rows.
std::string OfProject(CZeltDb& db) {
  return " WHERE ExportId IN (SELECT ExportId FROM " + db.SqlTableName(zelt::kExport) +
         " WHERE ProjectId = ?)";
}

// The largest EventCodeId left once the project's codes are deleted: the other projects'.
// The project's codes are numbered after it, as the id is the table's key across projects.
int LargestOtherCodeId(CZeltDb& db) {
  return db.QueryInt("SELECT MAX(EventCodeId) FROM " + db.SqlTableName(zelt::kEventCodes));
}

constexpr double kNoIndex = -9999.0; // an index the model did not estimate counts as 1

// The data kind of the inputs whose row values an area archives; 0 for any other area.
int RowValueDataKind(PendingArea area) {
  switch (area) {
    case PendingArea::ExternalData:
      return 4;
    case PendingArea::ExplanatoryVariables:
      return 11;
    case PendingArea::TimeSeriesConversions:
      return 3;
    default:
      return 0;
  }
}

} // namespace

bool ZeltAreaWriters::Writes(PendingArea area) const {
  return area == PendingArea::EventCodes || area == PendingArea::EventIndices ||
         area == PendingArea::ItemStatuses || area == PendingArea::MappedHistory ||
         RowValueDataKind(area) != 0 || area == PendingArea::SigmaValues ||
         area == PendingArea::CalcGlobalFormulae;
}

bool ZeltAreaWriters::WriteEventCodes(CZeltDb& db, const std::map<double, std::string>& codes) {
  if (!db.Schema().CreateTable(zelt::kEventCodes, {}, false) ||
      !db.Schema().CreateTable(zelt::kEventIndices, {}, false))
    return false;
  const int projectId = db.ProjectRows().GetProjectId();
  if (projectId <= 0) return false;
  // The indices reference the codes, so they go first; both only of this project.
  const std::vector<platform::OdbcParam> project = {IntParam(projectId)};
  bool written =
      db.ExecuteSql("DELETE FROM " + db.SqlTableName(zelt::kEventIndices) + OfProject(db), true, project);
  written = written &&
            db.ExecuteSql("DELETE FROM " + db.SqlTableName(zelt::kEventCodes) + OfProject(db), true, project);
  if (!written) return false;
  int id = LargestOtherCodeId(db);
  const std::string insert = "INSERT INTO " + db.SqlTableName(zelt::kEventCodes) +
                             " (EventCodeId, ExportId, Event_Code, Description) VALUES (?, ?, ?, ?)";
  for (const auto& [code, description] : codes) {
    // A code the database cannot hold as a number is not an event code.
    if (!std::isfinite(code)) continue;
    if (!db.ExecuteSql(insert, true, {IntParam(++id), IntParam(db.ExportId()), code, TextParam(description)}))
      return false;
  }
  return true;
}

bool ZeltAreaWriters::WriteEventIndices(CZeltDb& db, int /*absPeriodOrig*/) {
  const ZeltExportDocument* exportDoc = DocumentPart(db.Document(), &ZeltDbDocument::Exports);
  const ZeltItemsDocument* itemsDoc = DocumentPart(db.Document(), &ZeltDbDocument::Items);
  if (exportDoc == nullptr || itemsDoc == nullptr || !db.Schema().CreateTable(zelt::kEventIndices, {}, false))
    return false;
  // Indices only of the codes the project stored: the rows reference their ids.
  std::map<double, std::string> descriptions;
  std::map<double, int> codeIds;
  ReadEventDescriptions(db, descriptions, codeIds);
  const std::string insert = "INSERT INTO " + db.SqlTableName(zelt::kEventIndices) +
                             " (ExportId, ItemId, HelperId, EventCodeId, Event_Index, Index_Type) "
                             "VALUES (?, ?, ?, ?, ?, ?)";
  for (int index = 0; index < itemsDoc->ItemCount(); ++index) {
    const std::optional<ZeltItemEvents> events = exportDoc->ItemEvents(index);
    if (!events || events->indices.empty()) continue;
    const int helperId =
        events->helperIndex >= 0 ? db.StructureRows().GetOrCreateHelperId(events->helperIndex, true) : 0;
    if (helperId <= 0) continue; // the rows name their schedule: without one there is none
    const ZeltItemRecord item = itemsDoc->ItemRecord(index);
    const int itemId = db.ItemRows().EnsureItem(index, true, false, !(item.active && item.kind == 1));
    if (itemId <= 0) continue;
    const char* type = events->eventType == 1 ? "A" : events->eventType == 2 ? "M" : "N";
    for (const auto& [code, value] : events->indices) {
      const auto id = codeIds.find(code);
      if (code == 0.0 || id == codeIds.end()) continue; // no event, or a code not stored
      const double eventIndex = value == kNoIndex ? 1.0 : value;
      if (!db.ExecuteSql(insert, true,
                         {IntParam(db.ExportId()), IntParam(itemId), IntParam(helperId), IntParam(id->second),
                          eventIndex, std::string(type)}))
        return false;
    }
  }
  return true;
}

bool ZeltAreaWriters::ExportArea(CZeltDb& db, PendingArea area, int absPeriodOrig) {
  if (area == PendingArea::ItemStatuses) return db.Maintenance().WriteItemStatuses();
  if (area == PendingArea::MappedHistory) return db.Supersessions().ExportItemsMappedHistory();
  if (area == PendingArea::ExternalData) return db.InputReads().ExportExternalDataValues(absPeriodOrig);
  if (area == PendingArea::ExplanatoryVariables)
    return db.InputReads().ExportExplanatoryValues(absPeriodOrig);
  if (area == PendingArea::TimeSeriesConversions)
    return db.InputReads().ExportConversionValues(absPeriodOrig);
  if (area == PendingArea::SigmaValues) return WriteItemSigmaValues(db);
  if (area == PendingArea::CalcGlobalFormulae) return db.CalcRows().ExportCalcRowFormulae();
  // Only the areas Writes names reach the export; any other fails, and the export names
  // the area's table.
  return false;
}

bool ZeltAreaWriters::WriteItemSigmaValues(CZeltDb& db) {
  const ZeltItemsDocument* itemsDoc = DocumentPart(db.Document(), &ZeltDbDocument::Items);
  const ZeltExportDocument* exportDoc = DocumentPart(db.Document(), &ZeltDbDocument::Exports);
  if (itemsDoc == nullptr || exportDoc == nullptr) return false;
  // The stored records' items are written again too: an item whose record lost its values
  // keeps no stale one.
  ZeltMaintenance::SigmaRecordsByPath items;
  db.Maintenance().ReadSigmaValues(items); // a project without records has nothing stored
  for (int index = 0; index < itemsDoc->ItemCount(); ++index) {
    const std::optional<SigmaRecord> record = exportDoc->ItemSigmaRecord(index);
    if (!record || !record->HasValues()) continue;
    std::vector<std::string> keys = itemsDoc->ItemRecord(index).levelKeys;
    for (std::string& key : keys)
      if (key.empty()) key = "NULL";
    items[keys] = *record;
  }
  return db.Maintenance().WriteSigmaValues(items, true);
}

bool ZeltAreaWriters::WroteRowsUnder(CZeltDb& db, PendingArea area, int exportId) {
  std::vector<int> tables = {zelt::kItems, zelt::kHelpers};
  switch (area) {
    case PendingArea::EventCodes:
      tables.push_back(zelt::kEventCodes);
      break;
    case PendingArea::EventIndices:
      tables.push_back(zelt::kEventIndices);
      break;
    case PendingArea::ItemStatuses:
      tables.push_back(zelt::kItemsStatus);
      break;
    case PendingArea::ExternalData:
    case PendingArea::ExplanatoryVariables:
    case PendingArea::TimeSeriesConversions:
      tables.push_back(RowKindTablesOf(RowValueDataKind(area)).values);
      break;
    case PendingArea::SigmaValues:
      tables.push_back(zelt::kSigmaPoint);
      break;
    default:
      return true;
  }
  for (const int table : tables) {
    if (!db.Schema().TableExists(table)) continue;
    SqlQuery query(db.Connection());
    // A failed count keeps the record: only a record known to be empty goes.
    if (!query.Execute("SELECT COUNT(*) FROM " + db.SqlTableName(table) + " WHERE ExportId = ?", false,
                       {IntParam(exportId)}) ||
        query.RowCount() == 0 || query.GetInt(0, 0) != 0)
      return true;
  }
  return false;
}

bool ZeltAreaWriters::ReadEventDescriptions(CZeltDb& db, std::map<double, std::string>& descriptions,
                                            std::map<double, int>& codeIds) {
  descriptions.clear();
  codeIds.clear();
  if (!db.Schema().TableExists(zelt::kEventCodes)) return false;
  const int projectId = db.ProjectRows().GetProjectId();
  if (projectId <= 0) return false;
  SqlQuery query(db.Connection());
  if (!query.Execute("SELECT EventCodeId, ExportId, Event_Code, Description FROM " +
                         db.SqlTableName(zelt::kEventCodes) + OfProject(db) + " ORDER BY EventCodeId",
                     false, {IntParam(projectId)}))
    return false;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    const double code = query.GetDouble(row, 2);
    descriptions[code] = query.GetText(row, 3);
    codeIds[code] = query.GetInt(row, 0);
  }
  return true;
}

bool ZeltAreaWriters::ReadEventCodes(CZeltDb& db, std::map<double, std::string>& descriptions) {
  std::map<double, int> codeIds;
  return ReadEventDescriptions(db, descriptions, codeIds);
}

} // namespace vantrel::data
