// ZeltProjectRows: export records, the project row and its information, hierarchies, attribute
// labels, units and filters.
//
// Every id is one more than the greatest in its table. Values go into statements as bound
// parameters; table and column names are the program's own.
#include "app/data/project_db/rows/zelt_project_rows.h"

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
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C time fields count years from 1900 and months from 0, so January 2024 arrives as 124 and
  // 0 and leaves as 2024 and 1. The final 0 is the fraction of a second.
  return {
      local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0};
}

// The column names come from the schema, in its order, so the values that callers bind must follow
// that same order. A table with a column per level also depends on levelCount.
std::string ColumnsOf(const ZeltDbDocument* document, DbmsKind kind, int tableId, int levelCount) {
  std::vector<SqlColumnDef> columns;
  ZeltSchema::GetTableColumns(document, kind, tableId, levelCount, columns);
  return FormatColumnList(columns, "");
}

// Markers(3) gives "?, ?, ?", and a count of 0 gives an empty string. The count has to equal the
// number of bound values.
std::string Markers(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ", ?";
  return text;
}

} // namespace

// projectDoc_ may be null, so methods that read it test it first and fall back to 0, an empty text
// or an empty list.
ZeltProjectRows::ZeltProjectRows(CZeltDb& db)
    : db_(db), projectDoc_(DocumentPart(db.Document(), &ZeltDbDocument::Project)) {}

// ---- export records ----

bool ZeltProjectRows::AddExport(int absPeriodOrig, std::string_view comment, bool commit) {
  // The export row carries the ids of the project, hierarchy and units, so those three are settled
  // first. Each step runs only while ok holds, and all of them work inside the transaction opened
  // here.
  db_.SetExportComment(comment);
  if (!db_.BeginTransaction(comment)) return false;
  // The project row is found by its document id and made only when it is missing; a table
  // that failed verification (-1) fails the record.
  bool ok = db_.ProjectId() >= 0 && GetProjectId() > 0;
  // The user name is shared by all CZeltDb objects and is read only while it is still empty. It
  // must be there before the insert below, which stores it.
  if (CZeltDb::UserName().empty()) CZeltDb::ReadUserName();
  int hierarchyId = 0;
  if (ok) {
    const std::vector<int> columns = GetProjectBaseColumns();
    hierarchyId = FindHierarchyId(columns);
    // Only 0, meaning no such hierarchy, leads to a new one. A -1 from a table that could not be
    // set up skips this and fails the test on the next line.
    if (hierarchyId == 0) hierarchyId = CreateHierarchy(columns);
    ok = hierarchyId > 0 && WriteProjectInfo();
  }
  int unitsId = 0;
  if (ok) {
    // Without a project document the index is -1, which makes GetUnitsId take a default name
    // instead of an entry of the units list.
    unitsId = GetUnitsId(db_.Document(), db_.Connection(),
                         projectDoc_ != nullptr ? projectDoc_->CurrentUnitsIndex() : -1);
    ok = unitsId > 0;
  }
  ok = ok && db_.Schema().CreateTable(zelt::kExport, {}, true);
  if (ok) {
    // The table has to exist before NextId looks for its greatest id. The new id is kept in db_
    // because later writers, such as WriteAttributeLabels, stamp their rows with it.
    db_.SetExportId(db_.NextId("ExportId", zelt::kExport));
    const std::string sql = "INSERT INTO " + db_.SqlTableName(zelt::kExport) + " (" +
                            ColumnsOf(db_.Document(), db_.GetDbmsKind(), zelt::kExport, db_.LevelCount()) +
                            ") VALUES (" + Markers(8) + ")";
    // Eight values for the eight markers, in the schema's column order. A column added to the
    // export table needs a marker and a value here too.
    ok = db_.ExecuteSql(
        sql, true,
        {IntParam(db_.ExportId()), std::string(comment), IntParam(hierarchyId), IntParam(unitsId),
         IntParam(db_.ProjectId()), IntParam(absPeriodOrig), LocalNow(), CZeltDb::UserName()});
  }
  if (!ok) {
    db_.RollbackTable(zelt::kExport);
    return false;
  }
  // With commit false the transaction stays open on success, so the caller can add more rows under
  // this export and must end it. On failure it has already been rolled back above.
  return commit ? db_.CommitTransaction(false) : true;
}

// ---- the project row ----

bool ZeltProjectRows::UpdateProjectInfo(bool force) {
  // force gets past this test but not past the same test in WriteProjectInfo. A forced call with
  // nothing pending therefore makes sure that the project row exists and leaves title and script
  // as they are.
  if (!db_.Pending().Get(PendingArea::ProjectInfo) && !force) return true;
  if (!db_.Schema().CreateTable(zelt::kProjects, {}, true) ||
      !db_.Schema().CreateTable(zelt::kProjScript, {}, true))
    return false;
  if (!db_.BeginTransaction("Update project info only")) return false;
  // A database that holds the project's row already keeps that one.
  if (db_.ProjectId() == 0) db_.SetProjectId(FindDocumentProjectId(db_.Document(), db_.Connection()));
  // A project id of 0 means not found, and only then is a row made. The -1 of a failed lookup
  // skips the insert and ends in the rollback below, so a table that cannot be checked gets no
  // second row for the project.
  if (db_.ProjectId() == 0) {
    const int made = CreateProjectRow();
    db_.SetProjectId(made, made > 0);
  }
  if (db_.ProjectId() > 0 && WriteProjectInfo()) return db_.CommitTransaction(false);
  db_.RollbackTable(zelt::kProjects);
  return false;
}

// Brings the title and script lines in the database up to date when they are marked as pending;
// otherwise it succeeds without a statement. It opens no transaction and needs a valid
// db_.ProjectId(), both of which its callers AddExport and UpdateProjectInfo see to.
bool ZeltProjectRows::WriteProjectInfo() {
  if (!db_.Pending().Get(PendingArea::ProjectInfo)) return true;
  const std::string title = projectDoc_ != nullptr ? projectDoc_->ProjectTitle() : std::string();
  bool ok = db_.ExecuteSql(
      "UPDATE " + db_.SqlTableName(zelt::kProjects) + " SET Project_Title = ? WHERE ProjectId = ?", true,
      {title, IntParam(db_.ProjectId())});
  if (!db_.Schema().CreateTable(zelt::kProjScript, {}, true)) return false;
  const std::string script = db_.SqlTableName(zelt::kProjScript);
  // The script is replaced as a whole: the old lines go first, so a script that became shorter
  // leaves no tail behind. The call stands before "&& ok" and so runs even if the title update
  // failed, while that failure is still kept in ok.
  ok = db_.ExecuteSql("DELETE FROM " + script + " WHERE ProjectId = ?", true, {IntParam(db_.ProjectId())}) &&
       ok;
  const std::string insert =
      "INSERT INTO " + script + " (" +
      ColumnsOf(db_.Document(), db_.GetDbmsKind(), zelt::kProjScript, db_.LevelCount()) + ") VALUES(?, ?, ?)";
  int lineNum = 0;
  for (const std::string& line :
       projectDoc_ != nullptr ? projectDoc_->ScriptLines() : std::vector<std::string>{}) {
    // Lines are numbered from 0 in document order. After the first failure the short circuit stops
    // all further inserts.
    ok = ok && db_.ExecuteSql(insert, true, {IntParam(db_.ProjectId()), IntParam(lineNum++), line});
  }
  // The mark is cleared only when every statement succeeded, so after a failed one the next call
  // writes the information again.
  if (ok) db_.Pending().Clear(PendingArea::ProjectInfo);
  return ok;
}

// Asks the database only while the id held in db_ is 0, and may insert the project row if none is
// found. The creation is forced because UpdateProjectInfo would otherwise return at once when
// nothing is pending.
int ZeltProjectRows::GetProjectId() {
  if (db_.ProjectId() == 0) {
    db_.SetProjectId(FindDocumentProjectId(db_.Document(), db_.Connection()));
    // A row that could not be made leaves the id 0, which the callers refuse.
    if (db_.ProjectId() == 0) (void)UpdateProjectInfo(true);
  }
  return db_.ProjectId();
}

// Works on a bare connection, so the table name is built from the DBMS detected there. MIN settles
// on the lowest id if several rows share a document id. A result of -1 means the table could not
// be set up, which callers must keep apart from 0, not found.
int ZeltProjectRows::FindProjectId(const ZeltDbDocument* document, platform::OdbcConnection& connection,
                                   int projectDocId) {
  const DbmsKind kind = DetectDbms(connection);
  if (!ZeltSchema::CreateTableOnConnection(document, connection, zelt::kProjects, 0)) return -1;
  return QueryIntValue(connection,
                       "SELECT MIN(ProjectId) FROM " + CZeltDb::GetDbTableNameFor(kind, zelt::kProjects) +
                           " WHERE ProjectDocId = ?",
                       {IntParam(projectDocId)});
}

// Without a document the search uses document id 0, the same value CreateProjectRow would store,
// so the two agree on which row is meant.
int ZeltProjectRows::FindDocumentProjectId(const ZeltDbDocument* document,
                                           platform::OdbcConnection& connection) {
  return FindProjectId(document, connection, document != nullptr ? document->Project().ProjectDocId() : 0);
}

// Opens no transaction of its own; UpdateProjectInfo has one open around it. The third column gets
// a literal 0, so three values are bound for four columns. Returns 0 when the insert fails.
int ZeltProjectRows::CreateProjectRow() {
  const int id = db_.NextId("ProjectId", zelt::kProjects);
  const std::string sql = "INSERT INTO " + db_.SqlTableName(zelt::kProjects) + " (" +
                          ColumnsOf(db_.Document(), db_.GetDbmsKind(), zelt::kProjects, 0) +
                          ") VALUES (?, ?, 0, ?)";
  const int docId = projectDoc_ != nullptr ? projectDoc_->ProjectDocId() : 0;
  const std::string title = projectDoc_ != nullptr ? projectDoc_->ProjectTitle() : std::string();
  return db_.ExecuteSql(sql, true, {IntParam(id), IntParam(docId), title}) ? id : 0;
}

bool ZeltProjectRows::ProjectDocIdExists(int projectDocId) {
  return QueryIntValue(
             db_.Connection(),
             "SELECT COUNT(*) FROM " + db_.SqlTableName(zelt::kProjects) + " WHERE ProjectDocId = ?",
             {IntParam(projectDocId)}) > 0;
}

std::string ZeltProjectRows::GetProjectTitle(int projectId) {
  return QueryTextValue(
      db_.Connection(),
      "SELECT Project_Title FROM " + db_.SqlTableName(zelt::kProjects) + " WHERE ProjectId = ?",
      {IntParam(projectId)});
}

platform::OleDate ZeltProjectRows::GetProjectLastUpdated() {
  const std::vector<ProjectUpdateRecord> records = ReadUpdateRecords();
  return records.empty() ? platform::OleDate::Invalid() : records.front().updated;
}

std::vector<ProjectUpdateRecord> ZeltProjectRows::ReadUpdateRecords() {
  std::vector<ProjectUpdateRecord> records;
  // A read: the project row is looked up, never made.
  int project = db_.ProjectId();
  // FindProjectId is not used here because it would create the projects table. Any id that is not
  // positive, including -1 from an earlier failure, is looked up again.
  if (project <= 0 && projectDoc_ != nullptr && db_.Schema().TableExists(zelt::kProjects)) {
    project = db_.QueryInt(
        "SELECT MIN(ProjectId) FROM " + db_.SqlTableName(zelt::kProjects) + " WHERE ProjectDocId = ?",
        {IntParam(projectDoc_->ProjectDocId())});
  }
  if (project <= 0 || !db_.Schema().TableExists(zelt::kExport)) return records;
  SqlQuery query(db_.Connection());
  // The records come in ascending order of ExportId, and callers may rely on that order.
  if (!query.Execute("SELECT e.Last_User, e.Last_Updated FROM " + db_.SqlTableName(zelt::kExport) +
                         " e WHERE e.ProjectId = ? ORDER BY e.ExportId",
                     false, {IntParam(project)}))
    return records;
  for (std::size_t row = 0; row < query.RowCount(); ++row) {
    // A null date becomes an invalid OleDate and is not passed to the conversion, so the record is
    // still listed with its user.
    const DbValue updated = query.GetValue(row, 1);
    records.push_back({CZeltDb::GetCharText(query, row, 0), updated.kind == DbKind::Null
                                                                ? platform::OleDate::Invalid()
                                                                : DBVariantToOleDateTime(updated)});
  }
  return records;
}

// ---- hierarchies ----

std::vector<int> ZeltProjectRows::GetProjectBaseColumns() const {
  const std::vector<int> definition =
      projectDoc_ != nullptr ? projectDoc_->HierarchyDefinition() : std::vector<int>{};
  std::vector<int> columns;
  for (int level = 0; level < db_.LevelCount(); ++level) {
    const auto at = static_cast<std::size_t>(level);
    // Levels the definition does not cover stand for their own column. With four levels and the
    // definition {1, 0} the result is {1, 0, 2, 3}; entries beyond the level count are dropped.
    // The result thus has one entry per level, as CreateHierarchy needs.
    columns.push_back(at < definition.size() ? definition[at] : level);
  }
  return columns;
}

// Looks the current hierarchy up without adding a row: 0 when it has not been stored yet, -1 when
// its table could not be set up.
int ZeltProjectRows::GetHierarchyId() { return FindHierarchyId(GetProjectBaseColumns()); }

bool ZeltProjectRows::IsLastExportInCurrentHierarchy() {
  if (!db_.Schema().TableExists(zelt::kExport)) return false;
  const std::string table = db_.SqlTableName(zelt::kExport);
  // GetProjectId makes the project row when it is missing, so this question can write to the
  // database.
  const int project = GetProjectId();
  const int last = db_.QueryInt("SELECT HierarchyId FROM " + table + " WHERE ProjectId = ? AND ExportId = " +
                                    "(SELECT MAX(ExportId) FROM " + table + " WHERE ProjectId = ?)",
                                {IntParam(project), IntParam(project)});
  // The test for a positive id matters: a project without exports and a hierarchy not yet stored
  // could both read as 0 and would then compare as equal.
  return last > 0 && last == GetHierarchyId();
}

// The default hierarchy maps each level to the column of the same number, for example {0, 1, 2}
// with three levels. It is only looked up here, not created.
int ZeltProjectRows::GetDefaultHierarchyId() {
  std::vector<int> columns;
  for (int level = 0; level < db_.LevelCount(); ++level) columns.push_back(level);
  return FindHierarchyId(columns);
}

// Finds the hierarchy whose base columns all match, level by level. For {1, 0} the statement gets
// two conditions joined by AND, bound to 1 and 0. An empty list adds no condition and so yields
// the lowest id in the table.
int ZeltProjectRows::FindHierarchyId(const std::vector<int>& columns) {
  if (!ZeltSchema::CreateTableOnConnection(db_.Document(), db_.Connection(), zelt::kHierarchy,
                                           db_.LevelCount()))
    return -1;
  std::string sql = "SELECT MIN(HierarchyId) FROM " + db_.SqlTableName(zelt::kHierarchy);
  std::vector<OdbcParam> params;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    sql += (i == 0 ? " WHERE " : " AND ") + ZeltSchema::BaseColIdColumnName(static_cast<int>(i)) + " = ?";
    params.push_back(IntParam(columns[i]));
  }
  return static_cast<int>(db_.QueryDouble(sql, params));
}

int ZeltProjectRows::CreateHierarchy(const std::vector<int>& columns) {
  // Within a caller's transaction, as in AddExport, this method neither commits nor rolls back; it
  // reports failure as 0 and the caller undoes the whole. Only a transaction begun here is ended
  // here.
  const bool own = db_.TransactionDepth() == 0;
  if (own && !db_.BeginTransaction("Create new hierarchy")) return 0;
  const int id = db_.NextId("HierarchyId", zelt::kHierarchy);
  // The id comes first, then one value per level. The column list is built from db_.LevelCount(),
  // so columns must have exactly that many entries or the markers will not fit it.
  std::vector<OdbcParam> params = {IntParam(id)};
  for (const int column : columns) params.push_back(IntParam(column));
  const std::string sql = "INSERT INTO " + db_.SqlTableName(zelt::kHierarchy) + " (" +
                          ColumnsOf(db_.Document(), db_.GetDbmsKind(), zelt::kHierarchy, db_.LevelCount()) +
                          ") VALUES (" + Markers(params.size()) + ")";
  const int result = db_.ExecuteSql(sql, true, params) ? id : 0;
  if (!own) return result;
  if (result == 0) {
    db_.RollbackTable(zelt::kHierarchy);
    return 0;
  }
  // A failed commit also returns 0, so that no caller stores the id of a row that was not kept.
  return db_.CommitTransaction(false) ? result : 0;
}

// Reads one column per level, each with a query of its own, so the list has db_.LevelCount()
// entries in level order. Earlier contents are discarded.
bool ZeltProjectRows::ReadHierarchyColumns(int hierarchyId, std::vector<int>& columns) {
  columns.clear();
  for (int level = 0; level < db_.LevelCount(); ++level) {
    const std::string sql = "SELECT " + ZeltSchema::BaseColIdColumnName(level) + " FROM " +
                            db_.SqlTableName(zelt::kHierarchy) + " WHERE HierarchyId = ?";
    columns.push_back(static_cast<int>(db_.QueryDouble(sql, {IntParam(hierarchyId)})));
  }
  return true;
}

bool ZeltProjectRows::ReadHierarchyLabels(int hierarchyId, std::vector<std::string>& labels) {
  labels.clear();
  std::vector<int> columns;
  const bool ok = ReadHierarchyColumns(hierarchyId, columns);
  const std::string sql =
      "SELECT Attr_Label FROM " + db_.SqlTableName(zelt::kAttributes) + " WHERE Attr_Col = ?";
  for (const int column : columns) {
    std::string label = QueryTextValue(db_.Connection(), sql, {IntParam(column)});
    // For a label of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole text is erased. The next line then works on an empty string, which is harmless.
    label.erase(label.find_last_not_of(" \t") + 1);
    label.erase(0, label.find_first_not_of(" \t"));
    // A column without a label is shown by its number: column 3 with a missing or blank label
    // reads "3". The list therefore keeps one entry per level.
    labels.push_back(label.empty() ? std::to_string(column) : label);
  }
  return ok;
}

// An empty label list writes nothing and succeeds: a project without input columns has no
// labels to keep.
bool ZeltProjectRows::WriteAttributeLabels() {
  if (!db_.Schema().CreateTable(zelt::kAttributes, {}, true)) return false;
  // The labels are shared by every project; the rows are replaced as a whole.
  bool ok = db_.Schema().DeleteAllRows(zelt::kAttributes);
  const std::string sql = "INSERT INTO " + db_.SqlTableName(zelt::kAttributes) + " (" +
                          ColumnsOf(db_.Document(), db_.GetDbmsKind(), zelt::kAttributes, db_.LevelCount()) +
                          ") VALUES (?, ?, ?)";
  int column = 0;
  for (const std::string& label :
       projectDoc_ != nullptr ? projectDoc_->AttributeNames() : std::vector<std::string>{}) {
    // Columns are numbered from 0 in the order of the attribute names; ReadHierarchyLabels finds a
    // label again by this number. The rows carry the export id held in db_, so AddExport has to
    // run first. If the delete failed, nothing is inserted.
    ok = ok && db_.ExecuteSql(sql, true, {IntParam(db_.ExportId()), IntParam(column++), label});
  }
  return ok;
}

// ---- units and filters ----

std::string ZeltProjectRows::GetUnitsName(int unitsId) {
  return QueryTextValue(db_.Connection(),
                        "SELECT Description FROM " + db_.SqlTableName(zelt::kUnits) + " WHERE UnitsId = ?",
                        {IntParam(unitsId)});
}

namespace {

// The id of the description in a dictionary table (UnitsId or FilterId), made when missing
// and asked for; 0 when not found or not made.
int FindOrCreateDescription(platform::OdbcConnection& connection, const std::string& table,
                            const std::string& idColumn, std::string_view description, bool create) {
  const std::string text(description);
  // Should a description occur twice, MIN gives the same id on every call.
  int id = QueryIntValue(connection, "SELECT MIN(" + idColumn + ") FROM " + table + " WHERE Description = ?",
                         {text});
  if (id != 0 || !create) return id;
  // With a greatest id of 7 the new row gets 8. The id is read and then used in a separate
  // statement, so nothing else may insert into the table in between.
  id = QueryIntValue(connection, "SELECT MAX(" + idColumn + ") FROM " + table) + 1;
  const std::string sql = "INSERT INTO " + table + " (" + idColumn + ", Description) VALUES (?, ?)";
  return ExecuteSql(connection, sql, true, {IntParam(id), text}) ? id : 0;
}

} // namespace

// Needs only a connection, not an open CZeltDb. Returns -1 when the table cannot be set up, and 0
// when the description is missing and create is false, or when its insert fails.
int ZeltProjectRows::FindOrCreateUnitsId(const ZeltDbDocument* document, platform::OdbcConnection& connection,
                                         std::string_view description, bool create) {
  const DbmsKind kind = DetectDbms(connection);
  if (!ZeltSchema::CreateTableOnConnection(document, connection, zelt::kUnits, 0)) return -1;
  return FindOrCreateDescription(connection, CZeltDb::GetDbTableNameFor(kind, zelt::kUnits), "UnitsId",
                                 description, create);
}

int ZeltProjectRows::GetUnitsId(const ZeltDbDocument* document, platform::OdbcConnection& connection,
                                int unitsIndex) {
  std::string description;
  const std::vector<std::string> names =
      document != nullptr ? document->Project().UnitsNames() : std::vector<std::string>{};
  // The name is chosen in three steps: the listed unit, then the project's default name, then the
  // program's word for "default". With three names, index 3 or -1 goes on to the default.
  // CurrentUnitsName follows the same order; change both together, or the name shown will differ
  // from the one stored.
  if (unitsIndex >= 0 && static_cast<std::size_t>(unitsIndex) < names.size()) {
    description = names[static_cast<std::size_t>(unitsIndex)];
  } else if (document != nullptr && !document->Project().DefaultUnitsName().empty()) {
    description = document->Project().DefaultUnitsName();
  } else {
    description = platform::LoadResourceString(platform::kIdsWordDefault).value_or("Default");
  }
  return FindOrCreateUnitsId(document, connection, description, true);
}

int ZeltProjectRows::FindOrCreateFilterId(std::string_view description) {
  if (!db_.Schema().CreateTable(zelt::kFilters, {}, true)) return -1;
  // Here 0 means that no statement can be run at present, while -1 above means that the table
  // could not be set up. Neither is a usable filter id.
  if (!db_.CanRunStatements()) return 0;
  return FindOrCreateDescription(db_.Connection(), db_.SqlTableName(zelt::kFilters), "FilterId", description,
                                 true);
}

int ZeltProjectRows::GetArchivePeriodsPerYear() {
  SqlQuery query(db_.Connection());
  if (!query.Execute("SELECT DISTINCT Ppy FROM " + db_.SqlTableName(zelt::kItems), false)) return 0;
  // The query covers the items of all projects in the database. A single distinct value is
  // returned as it is; no items, or a mix such as 12 and 4, gives 0.
  return query.RowCount() == 1 ? query.GetInt(0, 0) : 0;
}

// Only reads the document, so unlike CurrentUnitsId it adds no row to the units table. Without a
// project document the name is empty.
std::string ZeltProjectRows::CurrentUnitsName() const {
  if (projectDoc_ == nullptr) return {};
  const std::vector<std::string> units = projectDoc_->UnitsNames();
  const int index = projectDoc_->CurrentUnitsIndex();
  if (index >= 0 && index < static_cast<int>(units.size())) return units[static_cast<std::size_t>(index)];
  const std::string fallback = projectDoc_->DefaultUnitsName();
  return fallback.empty() ? FormatResourceMessage(platform::kIdsWordDefault, {}) : fallback;
}

int ZeltProjectRows::CurrentOrigin() const {
  return projectDoc_ != nullptr ? projectDoc_->ForecastOrigin() : 0;
}

// Passes the same index as AddExport and so gets the id an export made now would carry. The units
// row is made if it is missing.
int ZeltProjectRows::CurrentUnitsId() {
  return GetUnitsId(db_.Document(), db_.Connection(),
                    projectDoc_ != nullptr ? projectDoc_->CurrentUnitsIndex() : -1);
}

// A bare condition without WHERE, to be combined with others. The project id is written in as a
// number, so the caller has nothing to bind; for project 5 the text ends in "ProjectId = 5)".
std::string ZeltProjectRows::ProjectExportList() {
  return "ExportId IN (SELECT ExportId FROM " + db_.SqlTableName(zelt::kExport) +
         " WHERE ProjectId = " + std::to_string(GetProjectId()) + ")";
}

// The same restriction as a complete WHERE clause. The trailing space lets more text follow
// directly, and further conditions must be joined with AND.
std::string ZeltProjectRows::ProjectExportCondition() {
  return "WHERE ExportId IN (SELECT ExportId FROM " + db_.SqlTableName(zelt::kExport) +
         " WHERE ProjectId = " + std::to_string(GetProjectId()) + ") ";
}

// Narrows the clause to exports written at one origin, given as an absolute period. Both tests
// stand inside the subquery, so they apply to the same export record.
std::string ZeltProjectRows::OriginCondition(int origin) {
  return "WHERE ExportId IN (SELECT ExportId FROM " + db_.SqlTableName(zelt::kExport) +
         " WHERE Abs_Period_Orig = " + std::to_string(origin) +
         " AND ProjectId = " + std::to_string(GetProjectId()) + ") ";
}

} // namespace vantrel::data
