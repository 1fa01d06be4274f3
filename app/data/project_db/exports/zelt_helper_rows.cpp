// Helper rows: a helper series is archived by name in ZELT_Helpers, its values in
// ZELT_Helper_Val. Lookups and deletes stay among the project's own helper rows.
#include <set>
#include <string>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/exports/zelt_structure_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {} // namespace

// Ties a helper series to its archived row and removes such rows again. A helper row carries only
// an ExportId, so each search joins the export table to stay within the project. An id that is
// found or newly made is kept in the structure document, and later calls answer from there without
// a query. Deletes take the value rows and the helper row together in one transaction.
bool ZeltStructureRows::FindHelperId(int index, int& helperId) {
  if (structureDoc_ == nullptr) return false;
  const std::string sql = "SELECT MIN(h.HelperId) FROM " + db_.SqlTableName(zelt::kHelpers) + " h, " +
                          db_.SqlTableName(zelt::kExport) +
                          " e WHERE h.ExportId = e.ExportId AND e.ProjectId = ? AND h.HelperName = ?";
  // MIN returns the lowest id when several export steps hold the same name: ids 12 and 40 give 12.
  // The name is bound as a parameter, so a quote in it cannot break the statement.
  helperId = static_cast<int>(db_.QueryDouble(
      sql, {IntParam(db_.ProjectRows().GetProjectId()), structureDoc_->HelperRecord(index).name}));
  return helperId > 0;
}

int ZeltStructureRows::GetOrCreateHelperId(int index, bool create) {
  if (structureDoc_ == nullptr) return 0;
  const ZeltHelperRecord helper = structureDoc_->HelperRecord(index);
  if (helper.archiveId > 0) return helper.archiveId;
  int helperId = 0;
  if (FindHelperId(index, helperId)) {
    structureDoc_->SetHelperArchiveId(index, helperId);
    return helperId;
  }
  // helperId still holds what the failed search left, which is 0 or less, so callers test for an
  // id below 1.
  if (!create) return helperId;
  helperId = db_.NextId("HelperId", zelt::kHelpers);
  // A failed insert has shown its error; the helper keeps no id of a row the database lacks.
  if (!InsertHelperRow(index, helperId)) return 0;
  structureDoc_->SetHelperArchiveId(index, helperId);
  return helperId;
}

bool ZeltStructureRows::InsertHelperRow(int index, int helperId) {
  if (structureDoc_ == nullptr) return false;
  const ZeltHelperRecord helper = structureDoc_->HelperRecord(index);
  std::vector<SqlColumnDef> columns;
  db_.Schema().GetColumns(zelt::kHelpers, columns);
  // The nine values must stand in the order of the schema's columns; a column added to the table
  // needs a placeholder and a value here too.
  return db_.ExecuteSql(
      "INSERT INTO " + db_.SqlTableName(zelt::kHelpers) + " (" + FormatColumnList(columns, "") +
          ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      true,
      {IntParam(helperId), IntParam(db_.ExportId()), helper.name, helper.description,
       IntParam(helper.startYear), IntParam(helper.startPeriod), IntParam(helper.periodsPerYear),
       IntParam(helper.periodsPerCycle), IntParam(helper.lineKind)});
}

// Relies on the caller's transaction: when the second delete fails, the value rows are already
// gone until a rollback restores them.
bool ZeltStructureRows::DeleteHelperRows(int helperId) {
  const std::string where = " WHERE HelperId = " + std::to_string(helperId);
  return db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(zelt::kHelperVal) + where, true) &&
         db_.ExecuteSql("DELETE FROM " + db_.SqlTableName(zelt::kHelpers) + where, true);
}

bool ZeltStructureRows::DeleteHelper(int index) {
  // Passing false keeps a delete from first creating the row; a helper that is not archived ends
  // in false.
  const int helperId = GetOrCreateHelperId(index, false);
  if (helperId < 1) return false;
  if (!db_.BeginTransaction("DELETE helper from master and detail tables")) return false;
  if (!DeleteHelperRows(helperId)) {
    db_.RollbackTable(zelt::kHelpers);
    return false;
  }
  return db_.CommitTransaction(false);
}

bool ZeltStructureRows::DeleteSelectedHelpers(const std::set<std::string>& names) {
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT h.HelperId, h.HelperName FROM " + db_.SqlTableName(zelt::kHelpers) + " h, " +
                         db_.SqlTableName(zelt::kExport) +
                         " e WHERE h.ExportId = e.ExportId AND e.ProjectId = ?",
                     true, {IntParam(db_.ProjectRows().GetProjectId())})) {
    return false;
  }
  std::set<int> ids;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    // Names are compared in memory, and every id under a chosen name is collected, whereas
    // DeleteHelper removes a single id.
    if (names.contains(CZeltDb::GetCharText(query, row, 1))) ids.insert(query.GetInt(row, 0));
  }
  if (ids.empty()) return true;
  if (!db_.BeginTransaction("DELETE selected helpers from master and detail tables")) return false;
  for (const int helperId : ids) {
    if (!DeleteHelperRows(helperId)) {
      db_.RollbackTable(zelt::kHelpers);
      return false;
    }
  }
  return db_.CommitTransaction(false);
}

} // namespace vantrel::data
