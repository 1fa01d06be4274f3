// ZeltInputReads: the values of external data, explanatory variables and time-series
// conversions archived per forecast origin, so that an origin keeps the values it was
// forecast with, and read back when the source that provided them is gone.
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/document/zelt_export_document.h"
#include "app/data/project_db/document/zelt_project_document.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/inputs/zelt_row_kind_tables.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_period_checks.h"
#include "app/data/project_db/zelt_row_writer.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

constexpr int kConversionRowKind = 2;

// Removes the project's values of one type: of the exports at the origin, or of them all.
bool DeleteTypeValues(CZeltDb& db, const ZeltRowKindTables& tables, int typeId, int project, bool perOrigin,
                      int origin) {
  std::string sql = "DELETE FROM " + db.SqlTableName(tables.values) + " WHERE " + tables.idColumn +
                    " = ? AND ExportId IN (SELECT ExportId FROM " + db.SqlTableName(zelt::kExport) +
                    " WHERE ProjectId = ?";
  std::vector<platform::OdbcParam> params = {IntParam(typeId), IntParam(project)};
  if (perOrigin) {
    sql += " AND Abs_Period_Orig = ?";
    params.push_back(IntParam(origin));
  }
  return db.ExecuteSql(sql + ")", true, params);
}

} // namespace

bool ZeltInputReads::WriteRowValues(int dataKind, int origin) {
  const ZeltRowKindTables& tables = RowKindTablesOf(dataKind);
  const ZeltExportDocument* exportDoc = DocumentPart(db_.Document(), &ZeltDbDocument::Exports);
  if (exportDoc == nullptr || itemsDoc_ == nullptr || !db_.Schema().CreateTable(tables.types, {}, true) ||
      !db_.Schema().CreateTable(tables.values, {}, true))
    return false;
  const int project = db_.ProjectRows().GetProjectId();
  if (project <= 0) return false;
  std::map<std::string, int> stored;
  if (!ReadProjectRowTypes(tables, project, stored)) return false;
  // Document row index -> stored type id, for the rows the project stored; a conversion row
  // is archived only with its archive flag.
  const std::vector<ZeltRowTypeRecord> rows = exportDoc->RowTypes(tables.rowKind);
  std::map<int, int> typeOfRow;
  std::map<int, bool> perOrigin; // stored type id -> kept per origin
  for (const auto& [name, id] : stored) perOrigin[id] = false;
  for (std::size_t n = 0; n < rows.size(); ++n) {
    const auto found = stored.find(rows[n].name);
    if (found == stored.end()) continue;
    // The conversion values' key holds one value per type, item and period, so that table
    // keeps the latest values only: an older origin's rows would refuse the new ones.
    perOrigin[found->second] = rows[n].perOrigin && tables.rowKind != kConversionRowKind;
    if (tables.rowKind == kConversionRowKind && !rows[n].perOrigin) continue;
    typeOfRow[static_cast<int>(n)] = found->second;
  }
  // The items with values of a stored row, each with its item row; the rows are made
  // before the values' transaction, so a rolled-back write leaves no item id behind that
  // the database does not hold.
  struct ItemValues {
    int itemId;
    std::map<int, std::map<int, double>> values;
  };
  std::vector<ItemValues> items;
  int itemsWithoutRow = 0;
  for (int index = 0; index < itemsDoc_->ItemCount(); ++index) {
    std::map<int, std::map<int, double>> values = exportDoc->ItemRowValues(index, tables.rowKind);
    std::erase_if(values, [&](const auto& entry) { return typeOfRow.count(entry.first) == 0; });
    if (values.empty()) continue;
    const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
    int itemId = item.archiveItemId;
    if (itemId <= 0) itemId = db_.ItemRows().EnsureItem(index, true, true, !(item.active && item.kind == 1));
    if (itemId <= 0) {
      ++itemsWithoutRow;
      continue;
    }
    items.push_back({itemId, std::move(values)});
  }
  if (db_.ExportId() <= 0 && !db_.ProjectRows().AddExport(origin, "Exporting external data", true))
    return false;
  int notFinite = 0;
  const auto writer = [&] {
    for (const auto& [id, keep] : perOrigin) {
      if (!DeleteTypeValues(db_, tables, id, project, keep, origin)) return false;
    }
    std::vector<SqlColumnDef> columns;
    db_.Schema().GetColumns(tables.values, columns);
    ZeltRowWriter inserts(db_, db_.SqlTableName(tables.values), columns,
                          ChooseRowInsertForm(db_.GetDbmsKind(), GetDbmsVersion(db_.Connection())));
    const std::int64_t exportId = db_.ExportId();
    for (const ItemValues& item : items) {
      for (const auto& [row, periods] : item.values) {
        const std::int64_t typeId = typeOfRow.at(row);
        for (const auto& [period, value] : periods) {
          // The database cannot keep a value that is not a number, nor would it read back.
          if (!std::isfinite(value)) {
            ++notFinite;
            continue;
          }
          if (!inserts.Add({typeId, exportId, std::int64_t{item.itemId}, std::int64_t{period}, value}))
            return false;
        }
      }
    }
    return inserts.Flush();
  };
  const bool written = db_.RunExportStep("Write " + std::string(CZeltDb::GetTableName(tables.values)),
                                         tables.values, writer, std::nullopt);
  if (runDoc_ != nullptr && itemsWithoutRow > 0)
    runDoc_->AddMessage(-1, "Warning - the values of " + std::to_string(itemsWithoutRow) +
                                " item(s) were not archived in " + CZeltDb::GetTableName(tables.values) +
                                ": the items have no item row.");
  if (runDoc_ != nullptr && written && notFinite > 0)
    runDoc_->AddMessage(-1, "Warning - " + std::to_string(notFinite) +
                                " value(s) that are not numbers were not " + "archived in " +
                                CZeltDb::GetTableName(tables.values) + ".");
  return written;
}

bool ZeltInputReads::ReadRowValues(int dataKind, InputSeriesMap& records) {
  records.clear();
  const ZeltRowKindTables& tables = RowKindTablesOf(dataKind);
  // A database that never archived the kind has no values of it.
  if (!db_.Schema().TableExists(zelt::kItems) || !db_.Schema().TableExists(tables.types) ||
      !db_.Schema().TableExists(tables.values))
    return true;
  const int project = db_.ProjectRows().GetProjectId();
  if (project <= 0 || db_.LevelCount() <= 0) return true;
  std::map<std::string, int> types;
  if (!ReadProjectRowTypes(tables, project, types)) return false;
  const std::string values = db_.SqlTableName(tables.values) + " v, " + db_.SqlTableName(zelt::kExport) +
                             " e WHERE v.ExportId = e.ExportId AND e.ProjectId = ?";
  // The level keys of the items that have values, read once.
  const auto levels = static_cast<std::size_t>(db_.LevelCount());
  std::string keysSql = "SELECT i.ItemId";
  for (std::size_t n = 0; n < levels; ++n) keysSql += ", i." + ItemIdColumnName(static_cast<int>(n));
  keysSql += " FROM " + db_.SqlTableName(zelt::kItems) + " i WHERE i.ItemId IN (SELECT v.ItemId FROM " +
             values + ")";
  SqlQuery keysQuery(db_.Connection());
  if (!keysQuery.Execute(keysSql, true, {IntParam(project)})) return false;
  const std::vector<int> definition =
      projectDoc_ != nullptr ? projectDoc_->HierarchyDefinition() : std::vector<int>{};
  std::map<int, std::vector<std::string>> keysOfItem;
  for (std::size_t row = 0; row < keysQuery.RowCount(); ++row) {
    std::vector<std::string> columnKeys = db_.ItemRows().ReadLevelKeys(keysQuery, row, levels + 1);
    columnKeys.erase(columnKeys.begin()); // the item id
    LevelKeysFromBaseValues(definition, columnKeys, keysOfItem[keysQuery.GetInt(row, 0)]);
  }
  // One type at a time keeps the result held in memory to one type's values; a later
  // export's value of a period replaces an earlier one's.
  for (const auto& [name, typeId] : types) {
    SqlQuery query(db_.Connection());
    if (!query.Execute("SELECT v.ItemId, v.Abs_Period, v." + std::string(tables.valueColumn) + " FROM " +
                           values + " AND v." + tables.idColumn + " = ? ORDER BY v.ExportId",
                       true, {IntParam(project), IntParam(typeId)}))
      return false;
    RefuseRowsOutsideCalendar(db_, query, tables.values);
    std::map<int, InputItemRecord*> recordOfItem;
    for (std::size_t row = 0; row < query.RowCount(); ++row) {
      const int itemId = query.GetInt(row, 0);
      auto record = recordOfItem.find(itemId);
      if (record == recordOfItem.end()) {
        const auto keys = keysOfItem.find(itemId);
        if (keys == keysOfItem.end()) continue; // a value of an item row that is gone
        std::vector<std::string> path = keys->second;
        path.push_back(name);
        record = recordOfItem.emplace(itemId, &records[std::move(path)]).first;
      }
      record->second->values[query.GetInt(row, 1)] = query.GetDouble(row, 2);
    }
  }
  return true;
}

} // namespace vantrel::data
