// ZeltInputReads: the rows an update of external data or explanatory variables writes back: the
// project's row types of the kind, the items' baseline sources, and the reading of those
// baseline sources (item path -> row name) before the rows are replaced.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/inputs/zelt_row_kind_tables.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_item_keys.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {

// These codes are compared with an item's ExtType in the baseline query and with its row type code
// in UpdateItemAttributes. The code says which types table an ExtTypeId belongs to, so a change
// here must suit the rows already stored.
constexpr int kBaselineExternal = 3;
constexpr int kBaselineCalculated = 4;
constexpr std::size_t kTypeNameLength = 240; // the Description column of the types tables

std::string LevelColumns(int levels) {
  std::string text;
  for (int n = 0; n < levels; ++n) text += "i." + ItemIdColumnName(n) + ", ";
  return text;
}

} // namespace

// Fills the map from item path to the name of its baseline row. Without an items table, levels or
// a stored project there is nothing to read, which counts as success with an empty map. A failed
// query returns false and leaves the entries read so far in the map, so callers must not use it
// then.
bool ZeltInputReads::ReadExternalItems(std::map<std::vector<std::string>, std::string>& out) {
  out.clear();
  if (!db_.Schema().TableExists(zelt::kItems) || db_.LevelCount() <= 0) return true;
  const int project = db_.ProjectRows().GetProjectId();
  if (project <= 0) return true;
  const auto levels = static_cast<std::size_t>(db_.LevelCount());
  const std::vector<int> definition =
      projectDoc_ != nullptr ? projectDoc_->HierarchyDefinition() : std::vector<int>{};
  // The id columns of the two types tables are separate, so the same number can occur in both.
  // Each pass therefore pairs one ExtType code with its own table; joining on ExtTypeId alone
  // could pick a name from the wrong one.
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
      // The stored level values are turned into document keys through the hierarchy definition,
      // which is empty without a project document.
      LevelKeysFromBaseValues(definition, db_.ItemRows().ReadLevelKeys(query, row, levels), keys);
      // The description follows the level columns, so its index equals the level count: with 3
      // levels the keys are columns 0 to 2 and the name is column 3. If two items give the same
      // path, the one with the higher ItemId wins within a pass, and the calculated pass
      // overwrites the external one.
      out[keys] = CZeltDb::GetCharText(query, row, levels);
    }
  }
  return true;
}

// Makes the project's stored types match the given list: stored names missing from it are deleted
// with their values, known names keep their id, and new names get one. The list must be complete,
// since an empty one deletes every type name found for the project.
bool ZeltInputReads::ExportExternalTypes(int dataKind, const std::vector<ZeltExternalType>& types) {
  const ZeltRowKindTables& tables = RowKindTablesOf(dataKind);
  if (!db_.Schema().CreateTable(tables.types, {}, true) || !db_.Schema().CreateTable(tables.values, {}, true))
    return false;
  const int project = db_.ProjectRows().GetProjectId();
  if (project <= 0) return false;
  // New type rows carry the export id, and a type is found again only by joining that id to an
  // export of the project. An export is therefore added first when none is current.
  if (db_.ExportId() <= 0 &&
      !db_.ProjectRows().AddExport(db_.ProjectRows().CurrentOrigin(), "Exporting external types", true))
    return false;
  int tooLong = 0;
  const auto writer = [&] {
    // The project's stored types by name; other projects' types are left alone.
    std::map<std::string, int> stored;
    if (!ReadProjectRowTypes(tables, project, stored)) return false;
    // The names are collected before any row is written, so that the deletion below can tell a
    // dropped type from one that is only updated. Names too long to store are in the set as well.
    std::set<std::string> names;
    for (const ZeltExternalType& type : types) names.insert(type.name);
    const std::string byId = " WHERE " + std::string(tables.idColumn) + " = ?";
    for (const auto& [name, id] : stored) {
      if (names.count(name) == 0 && !DeleteProjectRowType(tables, id, project)) return false;
    }
    for (const ZeltExternalType& type : types) {
      const auto found = stored.find(type.name);
      bool ok = true;
      // The name column holds 240 characters: a longer name cannot be stored whole, and a
      // cut name would match another row.
      if (found == stored.end() && type.name.size() > kTypeNameLength) {
        // The limit is inclusive: a name of 240 passes and one of 241 is counted and skipped. It
        // is not added to the stored names, so the same long name given twice counts as 2 in the
        // warning.
        ++tooLong;
        continue;
      }
      // Only tables with display columns have something to update. In the others a known type
      // already has its id and name, so it passes through with no statement.
      if (found != stored.end() && tables.displayColumns) {
        ok = db_.ExecuteSql("UPDATE " + db_.SqlTableName(tables.types) +
                                " SET ExtDisplay = ?, FCEquiv = ?, Aggregable = ?" + byId,
                            true,
                            {IntParam(type.display), IntParam(type.forecastEquivalent),
                             IntParam(type.aggregable), IntParam(found->second)});
      } else if (found == stored.end()) {
        // A second row of a new name is the same type: the name is known from here on.
        const int id = db_.NextId(tables.idColumn, tables.types);
        // With display columns, a repeated new name takes the update branch the next time, so the
        // flags of its last entry are the ones that remain.
        stored.emplace(type.name, id);
        ok = tables.displayColumns
                 ? db_.ExecuteSql("INSERT INTO " + db_.SqlTableName(tables.types) + " (" + tables.idColumn +
                                      ", ExportId, ExtDisplay, FCEquiv, Aggregable, Description) "
                                      "VALUES (?, ?, ?, ?, ?, ?)",
                                  true,
                                  {IntParam(id), IntParam(db_.ExportId()), IntParam(type.display),
                                   IntParam(type.forecastEquivalent), IntParam(type.aggregable), type.name})
                 : db_.ExecuteSql("INSERT INTO " + db_.SqlTableName(tables.types) + " (" + tables.idColumn +
                                      ", ExportId, Description) VALUES (?, ?, ?)",
                                  true, {IntParam(id), IntParam(db_.ExportId()), type.name});
      }
      if (!ok) return false;
    }
    return true;
  };
  // The writer counts the long names by reference, so the count is read only after the step has
  // run. The warning is added only when the step succeeded.
  const bool written = db_.RunExportStep("Begin export external types", tables.types, writer, std::nullopt);
  if (written && tooLong > 0 && runDoc_ != nullptr)
    runDoc_->AddMessage(-1, "Warning - " + std::to_string(tooLong) + " row type name(s) longer than " +
                                std::to_string(kTypeNameLength) + " characters were not stored in " +
                                CZeltDb::GetTableName(tables.types) + ".");
  return written;
}

// Adds or updates calculated types and, unlike ExportExternalTypes, deletes none: a stored name
// missing from the list keeps its row. Names over the length limit are passed over without a
// message.
bool ZeltInputReads::WriteCalcGlobTypes(const std::vector<ZeltExternalType>& types) {
  if (!db_.Schema().CreateTable(zelt::kCalcGlobTypes, {}, true)) return false;
  const int project = db_.ProjectRows().GetProjectId();
  if (project <= 0) return false;
  if (db_.ExportId() <= 0 &&
      !db_.ProjectRows().AddExport(db_.ProjectRows().CurrentOrigin(), "Exporting external types", true))
    return false;
  const std::string table = db_.SqlTableName(zelt::kCalcGlobTypes);
  const auto writer = [&] {
    std::map<std::string, int> stored;
    SqlQuery query(db_.Connection());
    if (!query.Execute("SELECT t.CalcGlobId, t.Description FROM " + table + " t, " +
                           db_.SqlTableName(zelt::kExport) +
                           " e WHERE t.ExportId = e.ExportId AND e.ProjectId = ? ORDER BY t.CalcGlobId",
                       true, {IntParam(project)}))
      return false;
    for (std::size_t row = 0; row < query.RowCount(); ++row)
      stored[query.GetText(row, 1)] = query.GetInt(row, 0);
    for (const ZeltExternalType& type : types) {
      if (type.name.size() > kTypeNameLength) continue; // the column cannot hold the whole name
      const auto found = stored.find(type.name);
      // Both statements below use these four values in this order. The update appends the id for
      // its WHERE clause; the insert puts the id and export id in front and the name last. A new
      // flag has to go into both column lists at the same place.
      const std::vector<platform::OdbcParam> flags = {IntParam(type.display),
                                                      IntParam(type.forecastEquivalent),
                                                      IntParam(type.aggregable), IntParam(type.calcScope)};
      if (found != stored.end()) {
        std::vector<platform::OdbcParam> params = flags;
        params.push_back(IntParam(found->second));
        if (!db_.ExecuteSql(
                "UPDATE " + table +
                    " SET ExtDisplay = ?, FCEquiv = ?, Aggregable = ?, CalcScope = ? WHERE CalcGlobId = ?",
                true, params))
          return false;
        continue;
      }
      const int id = db_.NextId("CalcGlobId", zelt::kCalcGlobTypes);
      stored.emplace(type.name, id);
      std::vector<platform::OdbcParam> params = {IntParam(id), IntParam(db_.ExportId())};
      params.insert(params.end(), flags.begin(), flags.end());
      params.push_back(type.name);
      if (!db_.ExecuteSql(
              "INSERT INTO " + table +
                  " (CalcGlobId, ExportId, ExtDisplay, FCEquiv, Aggregable, CalcScope, Description) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?)",
              true, params))
        return false;
    }
    return true;
  };
  return db_.RunExportStep("Write calc global formulae types", zelt::kCalcGlobTypes, writer, std::nullopt);
}

// The join through the export table limits the result to the project. Rows come in ascending id
// order and overwrite each other by name, so ids 4 and 9 of one name leave 9. The map is not
// cleared here; callers pass an empty one.
bool ZeltInputReads::ReadProjectRowTypes(const ZeltRowKindTables& tables, int project,
                                         std::map<std::string, int>& ids) {
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT t." + std::string(tables.idColumn) + ", t.Description FROM " +
                         db_.SqlTableName(tables.types) + " t, " + db_.SqlTableName(zelt::kExport) +
                         " e WHERE t.ExportId = e.ExportId AND e.ProjectId = ? ORDER BY t." + tables.idColumn,
                     true, {IntParam(project)}))
    return false;
  // Of two stored types of one name the later one is the row's.
  for (std::size_t row = 0; row < query.RowCount(); ++row) ids[query.GetText(row, 1)] = query.GetInt(row, 0);
  return true;
}

// Deletes the project's values first and counts what is left afterwards, because the count decides
// whether the type row may go. If type 7 has 5 values in this project and 2 in another, the 5 are
// deleted, the count is 2 and the type stays, which is still a success.
bool ZeltInputReads::DeleteProjectRowType(const ZeltRowKindTables& tables, int typeId, int project) {
  const std::string byId = " WHERE " + std::string(tables.idColumn) + " = ?";
  if (!db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(tables.values) + byId +
                          " AND ExportId IN (SELECT ExportId FROM " + db_.SqlTableName(zelt::kExport) +
                          " WHERE ProjectId = ?)",
                      true, {IntParam(typeId), IntParam(project)}))
    return false;
  // A type whose id values of another project still use stays for them.
  const std::string used = "SELECT COUNT(*) FROM " + db_.SqlTableName(tables.values) + byId;
  if (db_.QueryInt(used, {IntParam(typeId)}) > 0) return true;
  return db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(tables.types) + byId, true, {IntParam(typeId)});
}

// Deletes one named type through the same path as the export. False can mean a failure or an
// unknown name, and the caller cannot tell which from the result.
bool ZeltInputReads::DeleteRowType(int dataKind, const std::string& name) {
  const ZeltRowKindTables& tables = RowKindTablesOf(dataKind);
  if (!db_.Schema().CreateTable(tables.types, {}, true) || !db_.Schema().CreateTable(tables.values, {}, true))
    return false;
  const int project = db_.ProjectRows().GetProjectId();
  if (project <= 0) return false;
  std::map<std::string, int> stored;
  if (!ReadProjectRowTypes(tables, project, stored)) return false;
  const auto found = stored.find(name);
  if (found == stored.end()) return false; // no such type of the project: nothing changes
  return db_.RunExportStep(
      dataKind == 11 ? "Delete explanatory variable records" : "Delete external data records", tables.types,
      [&] { return DeleteProjectRowType(tables, found->second, project); }, std::nullopt);
}

bool ZeltInputReads::DeleteExternalData(const std::string& name) { return DeleteRowType(4, name); }

bool ZeltInputReads::DeleteExplanatoryVariable(const std::string& name) { return DeleteRowType(11, name); }

// Writes one item's row, found by its archive item id. The caller must have checked that the items
// document exists. An item that is not an active one of kind 1 with a row type code gets null for
// both ExtType and ExtTypeId, which clears a baseline source stored earlier.
bool ZeltInputReads::UpdateItemRow(int index, int typeId, bool updateKeys) {
  const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
  const platform::OdbcParam none = platform::OdbcNull{4};
  const bool source = item.kind == 1 && item.active && item.rowTypeCode != 0;
  // A renamed item's keys, as the item rows keep them (a level below the item is blank).
  std::vector<platform::OdbcParam> params;
  std::string keys;
  if (updateKeys) {
    std::vector<std::string> columnKeys;
    if (!db_.ItemRows().ItemColumnKeys(index, columnKeys)) return false;
    // One key per level is needed, so a short list is padded with blanks and a long one cut. The
    // lower bound of 0 matters because a negative count would become a huge size in the cast.
    columnKeys.resize(static_cast<std::size_t>(std::max(db_.LevelCount(), 0)));
    keys = ZeltItemRows::FormatItemKeyAssignments(columnKeys, params);
  }
  // The parameters are bound by position: the keys come first, as their assignments open the SET
  // list, and the item id comes last for the WHERE clause. A source whose type id is 0 keeps its
  // code in ExtType with a null ExtTypeId.
  params.insert(params.end(), {item.description, source ? IntParam(item.rowTypeCode) : none,
                               source && typeId > 0 ? IntParam(typeId) : none, IntParam(item.archiveItemId)});
  return db_.ExecuteSql("UPDATE " + db_.SqlTableName(zelt::kItems) + " SET " + keys +
                            "Description = ?, ExtType = ?, ExtTypeId = ? WHERE ItemId = ?",
                        true, params);
}

// Updates rows that already exist. The type ids are mapped by row index once, before the step
// starts, and a row index without a stored type gives 0, which UpdateItemRow writes as null.
bool ZeltInputReads::UpdateItemAttributes(const std::vector<int>& items, bool updateKeys) {
  if (itemsDoc_ == nullptr || !db_.Schema().TableExists(zelt::kItems)) return false;
  std::map<int, int> external;
  std::map<int, int> calculated;
  db_.ItemRows().MapTypeIdsByRowIndex(external, calculated);
  const auto typeIdOf = [](const std::map<int, int>& map, int index) {
    const auto found = map.find(index);
    return found == map.end() ? 0 : found->second;
  };
  const auto writer = [&] {
    for (const int index : items) {
      const ZeltItemRecord item = itemsDoc_->ItemRecord(index);
      if (item.archiveItemId <= 0) continue; // the item export writes its row
      int typeId = 0;
      if (item.rowTypeCode == kBaselineExternal) typeId = typeIdOf(external, item.rowTypeIndex);
      if (item.rowTypeCode == kBaselineCalculated) typeId = typeIdOf(calculated, item.rowTypeIndex);
      if (!UpdateItemRow(index, typeId, updateKeys)) return false;
    }
    return true;
  };
  return db_.RunExportStep("Begin update item attributes", zelt::kItems, writer, std::nullopt);
}

} // namespace vantrel::data

namespace vantrel::data {

// Uses the document's connection if it is open, else opens its own from the connect string. The
// source name is set before the read, so it is filled even when the read fails.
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
  // The level count must be set before the read, which refuses to go on with 0 levels.
  db.InitLevelCount();
  sourceName = db.GetDatabaseFileName();
  return db.InputReads().ReadExternalData(kind, table, records);
}

} // namespace vantrel::data
