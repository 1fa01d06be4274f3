// ZeltInputReads: the rows an update of external data or explanatory variables writes back: the
// project's row types of the kind, the items' baseline sources, and the reading of those
// baseline sources (item path -> row name) before the rows are replaced.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/exports/zelt_exports.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/data/project_db/zelt_item_rows.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_project_rows.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

constexpr int kDataKindExplanatory = 11;
constexpr int kBaselineExternal = 3;
constexpr int kBaselineCalculated = 4;

// The types table of the kind, its values table and its id column.
struct TypeTables {
  int types;
  int values;
  const char* idColumn;
  bool displayColumns; // external data types keep the row's display flags
};

TypeTables TypeTablesOfKind(int dataKind) {
  if (dataKind == kDataKindExplanatory) return {zelt::kExplVarsTypes, zelt::kExplVarsVal, "ExplVarId", false};
  return {zelt::kExtDataTypes, zelt::kExtDataVal, "ExtDataId", true};
}

std::string LevelColumns(int levels) {
  std::string text;
  for (int n = 0; n < levels; ++n) text += "i." + ItemIdColumnName(n) + ", ";
  return text;
}

} // namespace

bool ZeltInputReads::ReadExternalItems(std::map<std::vector<std::string>, std::string>& out) {
  out.clear();
  if (!db_.Schema().TableExists(zelt::kItems) || db_.LevelCount() <= 0) return true;
  const int project = db_.ProjectRows().GetProjectId();
  if (project <= 0) return true;
  const auto levels = static_cast<std::size_t>(db_.LevelCount());
  const std::vector<int> definition =
      projectDoc_ != nullptr ? projectDoc_->HierarchyDefinition() : std::vector<int>{};
  const struct {
    int code;
    int table;
    const char* idColumn;
  } sources[] = {{kBaselineExternal, zelt::kExtDataTypes, "ExtDataId"},
                 {kBaselineCalculated, zelt::kCalcGlobTypes, "CalcGlobId"}};
  for (const auto& source : sources) {
    if (!db_.Schema().TableExists(source.table)) continue;
    const std::string sql =
        "SELECT " + LevelColumns(db_.LevelCount()) + "t.Description FROM " + db_.SqlTableName(zelt::kItems) +
        " i, " + db_.SqlTableName(zelt::kExport) + " e, " + db_.SqlTableName(source.table) +
        " t WHERE i.ExportId = e.ExportId AND e.ProjectId = ? AND i.ExtType = ? AND i.ExtTypeId = t." +
        source.idColumn + " ORDER BY i.ItemId";
    SqlQuery query(db_.Connection());
    if (!query.Execute(sql, true, {IntParam(project), IntParam(source.code)})) return false;
    for (std::size_t row = 0; row < query.RowCount(); ++row) {
      std::vector<std::string> keys;
      LevelKeysFromBaseValues(definition, db_.ItemRows().ReadLevelKeys(query, row, levels), keys);
      out[keys] = CZeltDb::GetCharText(query, row, levels);
    }
  }
  return true;
}

bool ZeltInputReads::ExportExternalTypes(int dataKind, const std::vector<ZeltExternalType>& types) {
  const TypeTables tables = TypeTablesOfKind(dataKind);
  if (!db_.Schema().CreateTable(tables.types, {}, true) || !db_.Schema().CreateTable(tables.values, {}, true))
    return false;
  const int project = db_.ProjectRows().GetProjectId();
  if (project <= 0) return false;
  if (db_.ExportId() <= 0 &&
      !db_.ProjectRows().AddExport(db_.ProjectRows().CurrentOrigin(), "Exporting external types", true))
    return false;
  const auto writer = [&] {
    // The project's stored types by name; other projects' types are left alone.
    std::map<std::string, int> stored;
    SqlQuery query(db_.Connection());
    if (!query.Execute("SELECT t." + std::string(tables.idColumn) + ", t.Description FROM " +
                           db_.SqlTableName(tables.types) + " t, " + db_.SqlTableName(zelt::kExport) +
                           " e WHERE t.ExportId = e.ExportId AND e.ProjectId = ?",
                       true, {IntParam(project)}))
      return false;
    for (std::size_t row = 0; row < query.RowCount(); ++row)
      stored.emplace(query.GetText(row, 1), query.GetInt(row, 0));
    std::set<std::string> names;
    for (const ZeltExternalType& type : types) names.insert(type.name);
    const std::string byId = " WHERE " + std::string(tables.idColumn) + " = ?";
    for (const auto& [name, id] : stored) {
      if (names.count(name) > 0) continue;
      // A type that went away takes its values with it (they refer to it).
      if (!db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(tables.values) + byId, true, {IntParam(id)}) ||
          !db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(tables.types) + byId, true, {IntParam(id)}))
        return false;
    }
    for (const ZeltExternalType& type : types) {
      const auto found = stored.find(type.name);
      bool ok = true;
      if (found != stored.end() && tables.displayColumns) {
        ok = db_.ExecuteSql("UPDATE " + db_.SqlTableName(tables.types) +
                                " SET ExtDisplay = ?, FCEquiv = ?, Aggregable = ?" + byId,
                            true,
                            {IntParam(type.display), IntParam(type.forecastEquivalent),
                             IntParam(type.aggregable), IntParam(found->second)});
      } else if (found == stored.end() && tables.displayColumns) {
        ok = db_.ExecuteSql(
            "INSERT INTO " + db_.SqlTableName(tables.types) + " (" + tables.idColumn +
                ", ExportId, ExtDisplay, FCEquiv, Aggregable, Description) VALUES (?, ?, ?, ?, ?, ?)",
            true,
            {IntParam(db_.NextId(tables.idColumn, tables.types)), IntParam(db_.ExportId()),
             IntParam(type.display), IntParam(type.forecastEquivalent), IntParam(type.aggregable),
             type.name});
      } else if (found == stored.end()) {
        ok = db_.ExecuteSql(
            "INSERT INTO " + db_.SqlTableName(tables.types) + " (" + tables.idColumn +
                ", ExportId, Description) VALUES (?, ?, ?)",
            true, {IntParam(db_.NextId(tables.idColumn, tables.types)), IntParam(db_.ExportId()), type.name});
      }
      if (!ok) return false;
    }
    return true;
  };
  return db_.Exports().RunStepWith("Begin export external types", tables.types, writer, std::nullopt);
}

bool ZeltInputReads::UpdateItemAttributes(const std::vector<int>& items) {
  if (itemsDoc_ == nullptr || !db_.Schema().TableExists(zelt::kItems)) return false;
  std::map<int, int> external;
  std::map<int, int> calculated;
  db_.ItemRows().MapTypeIdsByRowIndex(external, calculated);
  const auto typeIdOf = [](const std::map<int, int>& map, int index) {
    const auto found = map.find(index);
    return found == map.end() ? 0 : found->second;
  };
  const auto writer = [&] {
    const platform::OdbcParam none = platform::OdbcNull{4};
    for (const int index : items) {
      const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
      if (item.archiveItemId <= 0) continue; // the item export writes its row
      int typeId = 0;
      if (item.rowTypeCode == kBaselineExternal) typeId = typeIdOf(external, item.rowTypeIndex);
      if (item.rowTypeCode == kBaselineCalculated) typeId = typeIdOf(calculated, item.rowTypeIndex);
      const bool source = item.kind == 1 && item.active && item.rowTypeCode != 0;
      if (!db_.ExecuteSql("UPDATE " + db_.SqlTableName(zelt::kItems) +
                              " SET Description = ?, ExtType = ?, ExtTypeId = ? WHERE ItemId = ?",
                          true,
                          {item.description, source ? IntParam(item.rowTypeCode) : none,
                           source && typeId > 0 ? IntParam(typeId) : none, IntParam(item.archiveItemId)}))
        return false;
    }
    return true;
  };
  return db_.Exports().RunStepWith("Begin update item attributes", zelt::kItems, writer, std::nullopt);
}

} // namespace vantrel::data

namespace vantrel::data {

bool ZeltInputReads::ReadSideDataTable(const ZeltDbDocument* document,
                                       platform::OdbcConnection* documentConnection,
                                       std::string_view connectString, int kind, std::string_view table,
                                       InputSeriesMap& records, std::string& sourceName) {
  // A connection opened here lives for this read only; the document's is only borrowed.
  platform::OdbcConnection own;
  platform::OdbcConnection* connection = documentConnection;
  if (documentConnection != nullptr) own.SetPrompt(documentConnection->SharedPrompt());
  if (connection == nullptr || !connection->IsOpen()) {
    OpenDatabaseConnection(own, connectString);
    if (!own.IsOpen()) return false;
    connection = &own;
  }
  CZeltDb db(document, connection);
  db.InitLevelCount();
  sourceName = db.GetDatabaseFileName();
  return db.InputReads().ReadExternalData(kind, table, records);
}

} // namespace vantrel::data
