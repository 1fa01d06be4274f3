// CZeltDb: export records, the project row and its information, hierarchies, attribute
// labels, units and filters.
//
// Every id is one more than the greatest in its table. Values go into statements as bound
// parameters; table and column names are the program's own.
#include <ctime>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/project_db/zelt_params.h"
#include "app/data/project_db/zelt_tables.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel::data {

namespace {

using platform::OdbcParam;

// The local date and time to the second.
platform::OdbcTimestamp LocalNow() {
  // The C calendar fields are offset: tm_year counts from 1900 and tm_mon from 0, so March 2024
  // comes back as 124 and 2 and is stored as 2024 and 3. The last field of the timestamp, the
  // fraction of a second, stays 0.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {
      local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0};
}

// The column list of an INSERT comes from the schema, not from the statement's text. Values are
// bound by position, so the markers and parameters of each caller must match the schema's columns
// in number and order; a column added there has to be added to the matching INSERT here as well.
std::string ColumnsOf(const ZeltDbDocument* document, DbmsKind kind, int tableId, int levelCount) {
  std::vector<SqlColumnDef> columns;
  ZeltSchema::GetTableColumns(document, kind, tableId, levelCount, columns);
  return FormatColumnList(columns, "");
}

// Markers(3) gives "?, ?, ?"; a count of 0 gives an empty text.
std::string Markers(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ", ?";
  return text;
}

} // namespace

// Reads through a double, which holds each int exactly; a fraction would be cut off towards zero.
int CZeltDb::QueryInt(std::string_view sql, const std::vector<platform::OdbcParam>& params) {
  return static_cast<int>(QueryDouble(sql, params));
}

// A greatest id of 41 gives 42. MAX over an empty table is NULL, which reads as 0, so ids start at
// 1 and 0 stays free to mean "none" in the lookups below. Nothing is reserved: a second call
// before the row is inserted returns the same id.
int CZeltDb::NextId(std::string_view column, int tableId) {
  const std::string sql = "SELECT MAX(" + std::string(column) + ") FROM " + SqlTableName(tableId);
  return QueryInt(sql) + 1;
}

// ---- export records ----

bool CZeltDb::AddExport(int absPeriodOrig, std::string_view comment, bool commit) {
  // The export row refers to a project, a hierarchy and a units row, so those three ids are
  // settled first, all inside the one transaction begun here. Each step runs only while ok holds,
  // and a failure rolls the whole record back.
  exportComment_ = comment;
  if (!BeginTransaction(comment)) return false;
  // The project row is found by its document id and made only when it is missing; a table
  // that failed verification (-1) fails the record.
  bool ok = projectId_ >= 0 && GetProjectId() > 0;
  if (UserName().empty()) ReadUserName();
  int hierarchyId = 0;
  if (ok) {
    const std::vector<int> columns = GetProjectBaseColumns();
    hierarchyId = FindHierarchyId(columns);
    // Only 0, no such hierarchy, leads to a new row. A -1 means the table could not be verified;
    // it skips the creation and fails the check below.
    if (hierarchyId == 0) hierarchyId = CreateHierarchy(columns);
    ok = hierarchyId > 0 && WriteProjectInfo();
  }
  int unitsId = 0;
  if (ok) {
    // Without a project document the index is -1, which makes GetUnitsId fall back to the default
    // units name.
    unitsId =
        GetUnitsId(document_, *connection_, projectDoc_ != nullptr ? projectDoc_->CurrentUnitsIndex() : -1);
    ok = unitsId > 0;
  }
  ok = ok && Schema().CreateTable(zelt::kExport, {}, true);
  if (ok) {
    exportId_ = NextId("ExportId", zelt::kExport);
    const std::string sql = "INSERT INTO " + SqlTableName(zelt::kExport) + " (" +
                            ColumnsOf(document_, dbmsKind_, zelt::kExport, levelCount_) + ") VALUES (" +
                            Markers(8) + ")";
    ok = ExecuteSql(sql, true,
                    {IntParam(exportId_), std::string(comment), IntParam(hierarchyId), IntParam(unitsId),
                     IntParam(projectId_), IntParam(absPeriodOrig), LocalNow(), UserName()});
  }
  if (!ok) {
    RollbackTable(zelt::kExport);
    return false;
  }
  // With commit false the transaction stays open and the caller has to finish it.
  return commit ? CommitTransaction(false) : true;
}

// ---- the project row ----

bool CZeltDb::UpdateProjectInfo(bool force) {
  // Without force this does nothing unless the title or script is marked as changed. GetProjectId
  // forces it because it needs the row itself, changed or not.
  if (!pending_.Get(PendingArea::ProjectInfo) && !force) return true;
  if (!Schema().CreateTable(zelt::kProjects, {}, true) || !Schema().CreateTable(zelt::kProjScript, {}, true))
    return false;
  if (!BeginTransaction("Update project info only")) return false;
  // A database that holds the project's row already keeps that one.
  if (projectId_ == 0) projectId_ = FindDocumentProjectId(document_, *connection_);
  // A lookup that failed gives -1, not 0, so no row is inserted on top of a table that could not
  // be verified; the check for a positive id then ends in the rollback.
  if (projectId_ == 0) {
    projectId_ = CreateProjectRow();
    // Set only for a row inserted by this call, never for one that was found.
    projectRowUncommitted_ = projectId_ > 0;
  }
  if (projectId_ > 0 && WriteProjectInfo()) return CommitTransaction(false);
  RollbackTable(zelt::kProjects);
  return false;
}

// Writes the title and replaces the script lines of the row projectId_, which must exist by now.
// It opens no transaction of its own: AddExport and UpdateProjectInfo call it inside theirs and
// roll back when it returns false.
bool CZeltDb::WriteProjectInfo() {
  if (!pending_.Get(PendingArea::ProjectInfo)) return true;
  const std::string title = projectDoc_ != nullptr ? projectDoc_->ProjectTitle() : std::string();
  bool ok =
      ExecuteSql("UPDATE " + SqlTableName(zelt::kProjects) + " SET Project_Title = ? WHERE ProjectId = ?",
                 true, {title, IntParam(projectId_)});
  if (!Schema().CreateTable(zelt::kProjScript, {}, true)) return false;
  const std::string script = SqlTableName(zelt::kProjScript);
  ok = ExecuteSql("DELETE FROM " + script + " WHERE ProjectId = ?", true, {IntParam(projectId_)}) && ok;
  const std::string insert = "INSERT INTO " + script + " (" +
                             ColumnsOf(document_, dbmsKind_, zelt::kProjScript, levelCount_) +
                             ") VALUES(?, ?, ?)";
  // Script lines are numbered from 0 in document order. After the first failure ok stops the
  // remaining inserts.
  int lineNum = 0;
  for (const std::string& line :
       projectDoc_ != nullptr ? projectDoc_->ScriptLines() : std::vector<std::string>{}) {
    ok = ok && ExecuteSql(insert, true, {IntParam(projectId_), IntParam(lineNum++), line});
  }
  // The mark is cleared only when every statement worked, so after a failure the next call writes
  // the information again.
  if (ok) pending_.Clear(PendingArea::ProjectInfo);
  return ok;
}

// The id is looked up once and then kept; a -1 is kept too and is not looked up again.
// UpdateProjectInfo hands its result over through projectId_, so its return value is not needed
// here: an id that is not positive tells the caller.
int CZeltDb::GetProjectId() {
  if (projectId_ == 0) {
    projectId_ = FindDocumentProjectId(document_, *connection_);
    if (projectId_ == 0) UpdateProjectInfo(true);
  }
  return projectId_;
}

// Returns -1 when the project table cannot be verified or made, and 0 when no row has the document
// id. If several rows share it, MIN settles on the lowest ProjectId, so repeated lookups agree.
int CZeltDb::FindProjectId(const ZeltDbDocument* document, platform::OdbcConnection& connection,
                           int projectDocId) {
  const DbmsKind kind = DetectDbms(connection);
  if (!ZeltSchema::CreateTableOnConnection(document, connection, zelt::kProjects, 0)) return -1;
  return QueryIntValue(
      connection,
      "SELECT MIN(ProjectId) FROM " + GetDbTableNameFor(kind, zelt::kProjects) + " WHERE ProjectDocId = ?",
      {IntParam(projectDocId)});
}

int CZeltDb::FindDocumentProjectId(const ZeltDbDocument* document, platform::OdbcConnection& connection) {
  return FindProjectId(document, connection, document != nullptr ? document->Project().ProjectDocId() : 0);
}

// Inserts the row with its title and a literal 0 in the third column, and returns the new id, or 0
// when the insert fails. The caller must hold the transaction.
int CZeltDb::CreateProjectRow() {
  const int id = NextId("ProjectId", zelt::kProjects);
  const std::string sql = "INSERT INTO " + SqlTableName(zelt::kProjects) + " (" +
                          ColumnsOf(document_, dbmsKind_, zelt::kProjects, 0) + ") VALUES (?, ?, 0, ?)";
  const int docId = projectDoc_ != nullptr ? projectDoc_->ProjectDocId() : 0;
  const std::string title = projectDoc_ != nullptr ? projectDoc_->ProjectTitle() : std::string();
  return ExecuteSql(sql, true, {IntParam(id), IntParam(docId), title}) ? id : 0;
}

bool CZeltDb::ProjectDocIdExists(int projectDocId) {
  return QueryIntValue(*connection_,
                       "SELECT COUNT(*) FROM " + SqlTableName(zelt::kProjects) + " WHERE ProjectDocId = ?",
                       {IntParam(projectDocId)}) > 0;
}

std::string CZeltDb::GetProjectTitle(int projectId) {
  return QueryTextValue(*connection_,
                        "SELECT Project_Title FROM " + SqlTableName(zelt::kProjects) + " WHERE ProjectId = ?",
                        {IntParam(projectId)});
}

// ---- hierarchies ----

std::vector<int> CZeltDb::GetProjectBaseColumns() const {
  const std::vector<int> definition =
      projectDoc_ != nullptr ? projectDoc_->HierarchyDefinition() : std::vector<int>{};
  std::vector<int> columns;
  // A level the definition does not cover uses its own number as its column: the definition {1, 0}
  // with three levels gives {1, 0, 2}. The result thus has levelCount_ entries, as the hierarchy
  // table's columns require.
  for (int level = 0; level < levelCount_; ++level) {
    const auto at = static_cast<std::size_t>(level);
    columns.push_back(at < definition.size() ? definition[at] : level);
  }
  return columns;
}

// Only looks the hierarchy up; unlike AddExport it makes none, so 0 means that none is stored yet.
int CZeltDb::GetHierarchyId() { return FindHierarchyId(GetProjectBaseColumns()); }

// The default hierarchy maps each level to the column of the same number: 0, 1, 2 for three
// levels.
int CZeltDb::GetDefaultHierarchyId() {
  std::vector<int> columns;
  for (int level = 0; level < levelCount_; ++level) columns.push_back(level);
  return FindHierarchyId(columns);
}

// Finds the hierarchy whose base columns all equal the given ones, with one condition per level
// joined by AND. Returns 0 when none matches and -1 when the table cannot be verified or made.
int CZeltDb::FindHierarchyId(const std::vector<int>& columns) {
  if (!ZeltSchema::CreateTableOnConnection(document_, *connection_, zelt::kHierarchy, levelCount_)) return -1;
  std::string sql = "SELECT MIN(HierarchyId) FROM " + SqlTableName(zelt::kHierarchy);
  std::vector<OdbcParam> params;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    sql += (i == 0 ? " WHERE " : " AND ") + ZeltSchema::BaseColIdColumnName(static_cast<int>(i)) + " = ?";
    params.push_back(IntParam(columns[i]));
  }
  return static_cast<int>(QueryDouble(sql, params));
}

// Works alone or inside a caller's transaction. Only a transaction begun here is committed or
// rolled back here; inside AddExport a failure just returns 0 and leaves the rollback to
// AddExport.
int CZeltDb::CreateHierarchy(const std::vector<int>& columns) {
  const bool own = transactionDepth_ == 0;
  if (own && !BeginTransaction("Create new hierarchy")) return 0;
  const int id = NextId("HierarchyId", zelt::kHierarchy);
  std::vector<OdbcParam> params = {IntParam(id)};
  for (const int column : columns) params.push_back(IntParam(column));
  // One marker for the id and one per level, so columns must hold levelCount_ entries to match the
  // schema's list.
  const std::string sql = "INSERT INTO " + SqlTableName(zelt::kHierarchy) + " (" +
                          ColumnsOf(document_, dbmsKind_, zelt::kHierarchy, levelCount_) + ") VALUES (" +
                          Markers(params.size()) + ")";
  const int result = ExecuteSql(sql, true, params) ? id : 0;
  if (!own) return result;
  if (result == 0) {
    RollbackTable(zelt::kHierarchy);
    return 0;
  }
  // The id counts only once it is committed, so a failed commit also gives 0.
  return CommitTransaction(false) ? result : 0;
}

bool CZeltDb::ReadHierarchyColumns(int hierarchyId, std::vector<int>& columns) {
  columns.clear();
  for (int level = 0; level < levelCount_; ++level) {
    // The level is part of the column's name, so each level has its own statement; columns[n] ends
    // up as the base column of level n.
    const std::string sql = "SELECT " + ZeltSchema::BaseColIdColumnName(level) + " FROM " +
                            SqlTableName(zelt::kHierarchy) + " WHERE HierarchyId = ?";
    columns.push_back(static_cast<int>(QueryDouble(sql, {IntParam(hierarchyId)})));
  }
  return true;
}

bool CZeltDb::ReadHierarchyLabels(int hierarchyId, std::vector<std::string>& labels) {
  labels.clear();
  std::vector<int> columns;
  const bool ok = ReadHierarchyColumns(hierarchyId, columns);
  const std::string sql = "SELECT Attr_Label FROM " + SqlTableName(zelt::kAttributes) + " WHERE Attr_Col = ?";
  for (const int column : columns) {
    std::string label = QueryTextValue(*connection_, sql, {IntParam(column)});
    // For a blank label find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased. Such a label, or a missing one, is shown as its column number, for instance "3".
    label.erase(label.find_last_not_of(" \t") + 1);
    label.erase(0, label.find_first_not_of(" \t"));
    labels.push_back(label.empty() ? std::to_string(column) : label);
  }
  return ok;
}

// An empty label list writes nothing and succeeds: a project without input columns has no
// labels to keep.
bool CZeltDb::WriteAttributeLabels() {
  // No transaction is begun here: the old labels are deleted before the new ones are inserted, so
  // the caller's transaction has to cover both. The rows carry exportId_, which AddExport sets, so
  // the export record comes first.
  if (!Schema().CreateTable(zelt::kAttributes, {}, true)) return false;
  // The labels are shared by every project; the rows are replaced as a whole.
  bool ok = Schema().DeleteAllRows(zelt::kAttributes);
  const std::string sql = "INSERT INTO " + SqlTableName(zelt::kAttributes) + " (" +
                          ColumnsOf(document_, dbmsKind_, zelt::kAttributes, levelCount_) +
                          ") VALUES (?, ?, ?)";
  // Labels are numbered from 0 by their position; ReadHierarchyLabels finds them again by that
  // number as Attr_Col.
  int column = 0;
  for (const std::string& label :
       projectDoc_ != nullptr ? projectDoc_->AttributeNames() : std::vector<std::string>{}) {
    ok = ok && ExecuteSql(sql, true, {IntParam(exportId_), IntParam(column++), label});
  }
  return ok;
}

// ---- units and filters ----

std::string CZeltDb::GetUnitsName(int unitsId) {
  return QueryTextValue(*connection_,
                        "SELECT Description FROM " + SqlTableName(zelt::kUnits) + " WHERE UnitsId = ?",
                        {IntParam(unitsId)});
}

namespace {

// The id of the description in a dictionary table (UnitsId or FilterId), made when missing
// and asked for; 0 when not found or not made.
int FindOrCreateDescription(platform::OdbcConnection& connection, const std::string& table,
                            const std::string& idColumn, std::string_view description, bool create) {
  const std::string text(description);
  int id = QueryIntValue(connection, "SELECT MIN(" + idColumn + ") FROM " + table + " WHERE Description = ?",
                         {text});
  // A description already stored keeps its id. With create false a missing one gives 0 and nothing
  // is written.
  if (id != 0 || !create) return id;
  id = QueryIntValue(connection, "SELECT MAX(" + idColumn + ") FROM " + table) + 1;
  const std::string sql = "INSERT INTO " + table + " (" + idColumn + ", Description) VALUES (?, ?)";
  return ExecuteSql(connection, sql, true, {IntParam(id), text}) ? id : 0;
}

} // namespace

// Works on any connection, so the kind of database is detected from it rather than taken from an
// open project database. Returns -1 when the units table cannot be verified or made, which differs
// from 0 for not found.
int CZeltDb::FindOrCreateUnitsId(const ZeltDbDocument* document, platform::OdbcConnection& connection,
                                 std::string_view description, bool create) {
  const DbmsKind kind = DetectDbms(connection);
  if (!ZeltSchema::CreateTableOnConnection(document, connection, zelt::kUnits, 0)) return -1;
  return FindOrCreateDescription(connection, GetDbTableNameFor(kind, zelt::kUnits), "UnitsId", description,
                                 create);
}

int CZeltDb::GetUnitsId(const ZeltDbDocument* document, platform::OdbcConnection& connection,
                        int unitsIndex) {
  std::string description;
  const std::vector<std::string> names =
      document != nullptr ? document->Project().UnitsNames() : std::vector<std::string>{};
  // With the names {"Cases", "Value"}, index 1 gives "Value", while -1 or 2 falls through to the
  // project's default units name and, if that is empty, to the word from the resources.
  if (unitsIndex >= 0 && static_cast<std::size_t>(unitsIndex) < names.size()) {
    description = names[static_cast<std::size_t>(unitsIndex)];
  } else if (document != nullptr && !document->Project().DefaultUnitsName().empty()) {
    description = document->Project().DefaultUnitsName();
  } else {
    description = platform::LoadResourceString(platform::kIdsWordDefault).value_or("Default");
  }
  // Makes the units row when it is missing, so this lookup may write to the database.
  return FindOrCreateUnitsId(document, connection, description, true);
}

int CZeltDb::FindOrCreateFilterId(std::string_view description) {
  if (!Schema().CreateTable(zelt::kFilters, {}, true)) return -1;
  // Checked before the lookup because that may insert a row; 0 tells that no filter id was
  // obtained.
  if (!TransactionUsable()) return 0;
  return FindOrCreateDescription(*connection_, SqlTableName(zelt::kFilters), "FilterId", description, true);
}

int CZeltDb::GetArchivePeriodsPerYear() {
  SqlQuery query(*connection_);
  if (!query.Execute("SELECT DISTINCT Ppy FROM " + SqlTableName(zelt::kItems), false)) return 0;
  // Only a single value shared by all items counts. Items with 12 and 4 periods per year give two
  // rows and so 0, the same result as for an empty table or a failed query.
  return query.RowCount() == 1 ? query.GetInt(0, 0) : 0;
}

// Takes the kind as an argument so that FindProjectId and FindOrCreateUnitsId can name tables on a
// connection whose kind they have just detected.
std::string CZeltDb::GetDbTableNameFor(DbmsKind kind, int tableId, int dimension) {
  return zelt::ZeltSqlName(GetTableName(tableId, dimension), kind);
}

} // namespace vantrel::data
