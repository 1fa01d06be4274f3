// Helper rows: a helper series is archived by name in ZELT_Helpers, its values in
// ZELT_Helper_Val. Lookups and deletes stay among the project's own helper rows.
#include <set>
#include <string>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_project_rows.h"
#include "app/data/project_db/zelt_tables.h"

namespace vantrel::data {
namespace {} // namespace

bool CZeltDb::FindHelperId(int index, int& helperId) {
  if (structureDoc_ == nullptr) return false;
  const std::string sql = "SELECT MIN(h.HelperId) FROM " + SqlTableName(zelt::kHelpers) + " h, " +
                          SqlTableName(zelt::kExport) +
                          " e WHERE h.ExportId = e.ExportId AND e.ProjectId = ? AND h.HelperName = ?";
  helperId = static_cast<int>(
      QueryDouble(sql, {IntParam(ProjectRows().GetProjectId()), structureDoc_->HelperRecord(index).name}));
  return helperId > 0;
}

int CZeltDb::GetOrCreateHelperId(int index, bool create) {
  if (structureDoc_ == nullptr) return 0;
  const ZeltHelperRecord helper = structureDoc_->HelperRecord(index);
  if (helper.archiveId > 0) return helper.archiveId;
  int helperId = 0;
  if (FindHelperId(index, helperId)) {
    structureDoc_->SetHelperArchiveId(index, helperId);
    return helperId;
  }
  if (!create) return helperId;
  helperId = NextId("HelperId", zelt::kHelpers);
  // A failed insert has shown its error; the id stays with the helper as it did before.
  InsertHelperRow(index, helperId);
  structureDoc_->SetHelperArchiveId(index, helperId);
  return helperId;
}

bool CZeltDb::InsertHelperRow(int index, int helperId) {
  if (structureDoc_ == nullptr) return false;
  const ZeltHelperRecord helper = structureDoc_->HelperRecord(index);
  std::vector<SqlColumnDef> columns;
  Schema().GetColumns(zelt::kHelpers, columns);
  return ExecuteSql(
      "INSERT INTO " + SqlTableName(zelt::kHelpers) + " (" + FormatColumnList(columns, "") +
          ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      true,
      {IntParam(helperId), IntParam(exportId_), helper.name, helper.description, IntParam(helper.startYear),
       IntParam(helper.startPeriod), IntParam(helper.periodsPerYear), IntParam(helper.periodsPerCycle),
       IntParam(helper.lineKind)});
}

bool CZeltDb::DeleteHelperRows(int helperId) {
  const std::string where = " WHERE HelperId = " + std::to_string(helperId);
  return ExecuteSql("DELETE FROM " + SqlTableName(zelt::kHelperVal) + where, true) &&
         ExecuteSql("DELETE FROM " + SqlTableName(zelt::kHelpers) + where, true);
}

bool CZeltDb::DeleteHelper(int index) {
  const int helperId = GetOrCreateHelperId(index, false);
  if (helperId < 1) return false;
  if (!BeginTransaction("DELETE helper from master and detail tables")) return false;
  if (!DeleteHelperRows(helperId)) {
    RollbackTable(zelt::kHelpers);
    return false;
  }
  return CommitTransaction(false);
}

bool CZeltDb::DeleteSelectedHelpers(const std::set<std::string>& names) {
  SqlQuery query(*connection_);
  if (!query.Execute("SELECT h.HelperId, h.HelperName FROM " + SqlTableName(zelt::kHelpers) + " h, " +
                         SqlTableName(zelt::kExport) + " e WHERE h.ExportId = e.ExportId AND e.ProjectId = ?",
                     true, {IntParam(ProjectRows().GetProjectId())})) {
    return false;
  }
  std::set<int> ids;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    if (names.contains(GetCharText(query, row, 1))) ids.insert(query.GetInt(row, 0));
  }
  if (ids.empty()) return true;
  if (!BeginTransaction("DELETE selected helpers from master and detail tables")) return false;
  for (const int helperId : ids) {
    if (!DeleteHelperRows(helperId)) {
      RollbackTable(zelt::kHelpers);
      return false;
    }
  }
  return CommitTransaction(false);
}

} // namespace vantrel::data
