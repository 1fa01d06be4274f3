// ZeltSchema: the tables and reporting views of a project database.
//
// It knows the tables' definitions (from the table id, the connection's system, the level
// count and the document's attribute length and output design), creates and verifies
// them, drops them with their indexes, creates and drops the reporting views in the order
// of their dependencies, and makes a database ready for a project in one call.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/odbc/sql_dialect.h"
#include "platform/odbc/odbc_connection.h"

namespace vantrel::data {

class CZeltDb;
class ZeltDbDocument;
class ZeltRunDocument;
class ZeltSchemaDocument;

class ZeltSchema {
 public:
  explicit ZeltSchema(CZeltDb& db);
  ZeltSchema(const ZeltSchema&) = delete;
  ZeltSchema& operator=(const ZeltSchema&) = delete;

  // ---- table definitions ----
  static void GetTableColumns(const ZeltDbDocument* document, DbmsKind kind, int tableId, int levelCount,
                              std::vector<SqlColumnDef>& columns);
  // The table's columns for this object's system and level count.
  void GetColumns(int tableId, std::vector<SqlColumnDef>& columns) const;
  bool TableHasColumn(int tableId, std::string_view name) const;
  // The definition of the table's column of that name (compared without case); a default
  // record when the table has no such column.
  SqlColumnDef GetColumnDef(int tableId, std::string_view column) const;
  // A schema column: empty label, width 0, no explicit not-null flag.
  static SqlColumnDef MakeColumn(std::string name, int sqlType, bool indexed, bool primaryKey,
                                 std::string referencedTable);
  static std::string BaseColIdColumnName(int n) { return "BaseColId" + std::to_string(n); }
  // The tables CreateAllTables creates, in order.
  const std::vector<int>& TableOrder() const { return tableOrder_; }
  // The id of a table of the creation order by its stored name (exact case); 0 when none.
  int FindTableId(std::string_view name) const;

  // ---- tables ----
  bool TableExists(int tableId);
  // Checks the table's columns against the database; an empty name means the table's own.
  static bool VerifyTableColumns(const ZeltDbDocument* document, platform::OdbcConnection& connection,
                                 DbmsKind kind, int tableId, int levelCount, bool showMessages,
                                 std::string_view tableName);
  bool VerifyTable(int tableId, bool showMessages, std::string_view tableName = {});
  // Creates the table (or verifies an existing one) under the name, or its own name when
  // the name is empty. A name from outside must be a plain identifier (or schema.table).
  [[nodiscard]] bool CreateTable(int tableId, std::string_view tableName, bool showMessages);
  [[nodiscard]] static bool CreateTableOnConnection(const ZeltDbDocument* document,
                                                    platform::OdbcConnection& connection, int tableId,
                                                    int levelCount);
  // Creates ZELT_Overrides the first time this object needs it; the result is remembered.
  bool EnsureOverridesTable();
  // Creates or verifies every table in order with the level count; stops at the first
  // failure. An existing items table must store the same level count (else 32840).
  [[nodiscard]] bool CreateAllTables(int levelCount);
  [[nodiscard]] bool DropTable(int tableId);
  [[nodiscard]] bool CreateIndex(int tableId);
  [[nodiscard]] bool DropIndex(int tableId);
  // "DELETE FROM" the whole table, every project's rows; for the tables shared by all
  // projects. Whether the statement ran.
  [[nodiscard]] bool DeleteAllRows(int tableId);

  // ---- reporting views and schema initialisation ----
  // Creates one view (kept when it exists and replace is false). Replacing drops the views
  // that select from it first and creates them again afterwards; a per-level override
  // history view first gets the history roll-up view of its level, the union view the
  // per-level views. One transaction per call.
  [[nodiscard]] bool CreateView(int viewId, bool replace, int level = 0);
  // Drops one view (true when it does not exist) and the existing views that select from
  // it, theirs first. One transaction per call.
  [[nodiscard]] bool DropView(int viewId, int level = 0);
  // Every reporting view in dependency order; true only when every one succeeded (a
  // failure does not stop the others).
  [[nodiscard]] bool CreateAllViews(bool replace);
  // The CREATE VIEW statement of the view id for this object's system and level count;
  // empty for an id that is no reporting view.
  std::string BuildViewSql(int viewId, int level = 0) const;
  // The year and the period of an absolute-period column of the alias, with the items'
  // periods per year (alias "i"); NULL where that is 0.
  std::string YearExpression(std::string_view alias, std::string_view column) const;
  std::string PeriodExpression(std::string_view alias, std::string_view column) const;
  // Tables, views and the first rows (InitializeProjectRows) of the document's project
  // database; false when the tables, a view or the first rows failed.
  [[nodiscard]] bool InitializeSchema(int levelCount);

 private:
  void InitTableList();

  CZeltDb& db_;
  const ZeltSchemaDocument* schemaDoc_;
  const ZeltRunDocument* runDoc_;
  std::vector<int> tableOrder_;
  std::map<std::string, int, std::less<>> tableIdsByName_;
  std::map<int, bool> createdTables_;
};

} // namespace vantrel::data
