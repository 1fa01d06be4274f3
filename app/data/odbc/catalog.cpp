/*
 * Reads table and column descriptions from the ODBC catalog and builds the schema checks and
 * identifier quoting on top of them. CColumns walks the column rows, ListTableColumns collects
 * them for one table, and the name lists, existence tests and column verification all derive from
 * that list, comparing names in upper case. Catalog rows can also be turned into column
 * definitions, with the type guessed in steps when its code is unknown. Tables are listed through
 * a second catalog call, or from sqlite_master for SQLite.
 */
#include "app/data/odbc/catalog.h"

#include <algorithm>

#include "app/core/utilities/script_line_helpers.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/sql_query.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"

namespace vantrel::data {

using platform::OdbcError;

namespace {

std::string TextOr(std::optional<std::string> text) { return text ? std::move(*text) : std::string(); }

int IntOr(std::optional<std::int64_t> value) { return value ? static_cast<int>(*value) : 0; }

std::string Trimmed(std::string_view text) { return std::string(app::TrimWhiteSpace(text)); }

// The name as the system stores names written without quotes.
std::string CatalogLookupName(DbmsKind kind, std::string_view table) {
  // The catalog search may be case-sensitive, so the name is folded first: Items is looked up as
  // ITEMS on Oracle and Db2, as items on PostgreSQL, and unchanged elsewhere.
  if (kind == DbmsKind::Oracle || kind == DbmsKind::Db2) return platform::ToUpperText(table);
  if (kind == DbmsKind::PostgreSql) return app::ToLowerAscii(table);
  return std::string(table);
}

} // namespace

// ---- CColumns ----

bool CColumns::Open(bool reportErrors) {
  Close();
  try {
    statement_ = std::make_unique<platform::OdbcStatement>(connection_);
    statement_->Columns(qualifierParam, ownerParam, tableNameParam);
    // This has to be cleared before MoveNext, which returns at once while eof_ is set.
    eof_ = false;
    // The first row is loaded here, so its fields can be read right after Open. A result without
    // rows still opens successfully, with eof_ already set.
    MoveNext();
    return true;
  } catch (const OdbcError& error) {
    if (reportErrors) {
      ReportDatabaseError(connection_,
                          "Warning - an error occurred in SQLColumns() call for qualif: " + qualifierParam +
                              " owner: " + ownerParam + " name: " + tableNameParam +
                              "  return code: " + std::to_string(error.ReturnCode()));
    }
    Close();
    return false;
  }
}

// At the end of the rows the fields keep the values of the last row, so test for the end before
// using them. A failing fetch throws OdbcError, which Open and ListTableColumns catch.
void CColumns::MoveNext() {
  if (eof_ || !statement_) return;
  if (!statement_->Fetch()) {
    eof_ = true;
    return;
  }
  ReadRow();
}

void CColumns::ReadRow() {
  platform::OdbcStatement& s = *statement_;
  // Columns are read in ascending order, as some drivers require.
  tableQualifier = TextOr(s.GetText(1));
  tableOwner = TextOr(s.GetText(2));
  tableName = TextOr(s.GetText(3));
  columnName = TextOr(s.GetText(4));
  dataType = IntOr(s.GetInteger(5));
  typeName = TextOr(s.GetText(6));
  precision = IntOr(s.GetInteger(7));
  length = IntOr(s.GetInteger(8));
  scale = IntOr(s.GetInteger(9));
  radix = IntOr(s.GetInteger(10));
  nullable = IntOr(s.GetInteger(11));
}

// Setting eof_ makes a later MoveNext do nothing until the next Open.
void CColumns::Close() {
  statement_.reset();
  eof_ = true;
}

// ---- column lists and checks ----

bool ListTableColumns(platform::OdbcConnection& connection, std::string_view table,
                      std::vector<CColumnInfo>& columns, bool reportErrors) {
  columns.clear();
  if (!connection.IsOpen()) return false;
  const std::string lookup = CatalogLookupName(DetectDbms(connection), table);
  CColumns recordset(connection);
  // The catalog call treats the name as a pattern in which an underscore matches any character, so
  // MY_TABLE unescaped would also match MYXTABLE.
  recordset.tableNameParam = platform::EscapeSearchPattern(lookup, platform::SearchPatternEscape(connection));
  if (!recordset.Open(reportErrors)) return false;
  try {
    for (; !recordset.IsEOF(); recordset.MoveNext()) {
      // Drivers that ignore the pattern escape still give only this table's rows.
      if (platform::EqualsNoCase(recordset.tableName, lookup)) columns.push_back(recordset);
    }
  } catch (const OdbcError& error) {
    // A fetch that fails midway discards the columns read so far, so callers never get a partial
    // list.
    columns.clear();
    if (reportErrors) ReportDatabaseError(connection, error.what());
    return false;
  }
  // No matching rows counts as failure, and TableExists depends on this to detect a missing table.
  return !columns.empty();
}

bool GetTableColumnNames(platform::OdbcConnection& connection, std::string_view table,
                         std::vector<std::string>& names, bool reportErrors) {
  names.clear();
  std::vector<CColumnInfo> columns;
  const bool ok = ListTableColumns(connection, table, columns, reportErrors);
  // Names are stored in upper case, so anything looked up among them must be upper-cased too.
  for (const auto& column : columns) names.push_back(platform::ToUpperText(column.columnName));
  return ok;
}

bool GetTableColumnNameSet(platform::OdbcConnection& connection, std::string_view table,
                           std::set<std::string>& names, bool reportErrors) {
  names.clear();
  std::vector<std::string> list;
  const bool ok = GetTableColumnNames(connection, table, list, reportErrors);
  names.insert(list.begin(), list.end());
  return ok;
}

bool TableExists(platform::OdbcConnection& connection, std::string_view table) {
  if (!connection.IsOpen()) return false;
  std::set<std::string> names;
  // A table exists when at least one of its columns can be listed. A failed catalog read therefore
  // also answers false, without a report.
  return GetTableColumnNameSet(connection, table, names, false);
}

bool ColumnExists(platform::OdbcConnection& connection, std::string_view table, std::string_view column) {
  std::set<std::string> names;
  if (!GetTableColumnNameSet(connection, table, names, false)) return false;
  return names.count(platform::ToUpperText(column)) > 0;
}

// Finds one more than the highest number following the ItemId prefix, ignoring gaps: ItemId1,
// ItemId2 and ItemId7 give 8. A bare ItemId counts as number 0 and gives 1, and a table with no
// such column, or one that cannot be read, gives 0.
int NextItemIdColumnNumber(platform::OdbcConnection& connection, std::string_view table) {
  std::vector<std::string> names;
  GetTableColumnNames(connection, table, names, false);
  int next = 0;
  for (const std::string& name : names) {
    if (name.size() < 6 || !platform::StartsWithNoCase(name, "ItemId")) continue;
    int number = 0;
    // Digits stop being added once the number reaches 100000000, so it stays at or below 999999999
    // and the int cannot overflow.
    for (std::size_t i = 6; i < name.size() && name[i] >= '0' && name[i] <= '9' && number < 100000000; ++i) {
      number = number * 10 + (name[i] - '0');
    }
    next = std::max(next, number + 1);
  }
  return next;
}

bool VerifyTableColumns(platform::OdbcConnection& connection, bool reportErrors, std::string_view table,
                        const std::vector<SqlColumnDef>& columns) {
  std::set<std::string> names;
  // The catalog read itself reports nothing, so that a failure produces only the message below,
  // and only if the caller wants reports.
  if (!GetTableColumnNameSet(connection, table, names, false)) {
    if (reportErrors)
      ReportDatabaseMessage(connection, platform::kIdsTableCannotBeVerified, {std::string(table)});
    return false;
  }
  for (const auto& column : columns) {
    // The check stops at the first missing column, so one message appears even when several are
    // absent.
    if (names.count(platform::ToUpperText(column.name)) == 0) {
      if (reportErrors) {
        ReportDatabaseMessage(connection, platform::kIdsTableColumnMissing,
                              {std::string(table), column.name});
      }
      return false;
    }
  }
  return true;
}

bool HasAllExpectedColumns(const std::vector<CColumnInfo>& columns,
                           const std::vector<std::string>& expected) {
  std::set<std::string> names;
  for (const auto& column : columns) names.insert(platform::ToUpperText(Trimmed(column.columnName)));
  // Both sides are trimmed and upper-cased, so padding and case do not matter. Extra columns are
  // ignored, and an empty list of expected names is satisfied by any table.
  return std::all_of(expected.begin(), expected.end(), [&](const std::string& name) {
    return names.count(platform::ToUpperText(Trimmed(name))) > 0;
  });
}

namespace {

namespace codes = platform::odbc_codes;

// The type a catalog type code stands for; 0 when the code alone does not tell. The ODBC 3
// codes are mapped too, so no column of a copied table lands as NULL for want of a type.
int TypeFromCode(int dataType, int length) {
  // A code not listed here, such as kSqlWChar, yields 0, which passes the decision on to the type
  // name and then to the column name.
  switch (dataType) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 12:
      return dataType;
    case codes::kSqlWVarChar:
      // Wide text of length 240 stays a VarChar, while 241 becomes unbounded text.
      return length > 240 ? kSqlTypeUnboundedText : codes::kSqlVarChar;
    case codes::kSqlLongVarChar:
    case codes::kSqlWLongVarChar:
      return kSqlTypeUnboundedText;
    case codes::kSqlBigInt:
    case codes::kSqlBit:
    case codes::kSqlTinyInt:
      return codes::kSqlInteger;
    case codes::kSqlTypeDate:
    case codes::kSqlTypeTimestamp:
    case codes::kSqlTimestamp:
      return codes::kSqlDateTime;
    default:
      return 0;
  }
}

int TypeFromTypeName(std::string_view typeName) {
  const std::string name = platform::ToUpperText(Trimmed(typeName));
  // VARCHAR must be tested before CHAR, which it contains; otherwise NVARCHAR would be taken for a
  // fixed-length type.
  if (name.find("VARCHAR") != std::string::npos) return codes::kSqlVarChar;
  if (name.find("CHAR") != std::string::npos) return codes::kSqlChar;
  if (name.find("INTEGER") != std::string::npos) return codes::kSqlInteger;
  if (name.find("DATETIME") != std::string::npos) return codes::kSqlDateTime;
  return 0;
}

int TypeFromColumnName(std::string_view columnName) {
  // The first matching part wins, whatever its position in the name, so the order matters:
  // ItemId_DESCRIPTION becomes a VarChar because DESCRIPTION is listed before ItemId.
  static const std::pair<const char*, int> kNameParts[] = {
      {"DESCRIPTION", codes::kSqlVarChar}, {"ItemId", codes::kSqlChar},  {"PPC", codes::kSqlInteger},
      {"PPY", codes::kSqlInteger},         {"VALUE", codes::kSqlDouble}, {"_PERIOD", codes::kSqlInteger},
      {"_YEAR", codes::kSqlInteger},
  };
  for (const auto& [part, type] : kNameParts) {
    if (platform::FindNoCase(columnName, part) != std::string_view::npos) return type;
  }
  if (platform::FindNoCase(columnName, "VARCHAR") != std::string_view::npos) return codes::kSqlVarChar;
  if (platform::FindNoCase(columnName, "CHAR") != std::string_view::npos) return codes::kSqlChar;
  return 0;
}

} // namespace

SqlColumnDef ColumnDefFromCatalog(const CColumnInfo& column) {
  SqlColumnDef def;
  def.name = column.columnName;
  def.length = column.length;
  // Only an explicit 0 means not null. The ODBC value 2, for unknown nullability, leaves the
  // column nullable.
  def.notNull = column.nullable == 0;
  // The sources are tried from most to least reliable, each only while the type is still 0. A
  // column with code 0, type name INTEGER and name VALUE thus becomes an integer, as the type name
  // is asked before the column name.
  def.sqlType = TypeFromCode(column.dataType, column.length);
  if (def.sqlType == 0) def.sqlType = TypeFromTypeName(column.typeName);
  if (def.sqlType == 0) def.sqlType = TypeFromColumnName(column.columnName);
  // Double is the last resort, used only when the driver gave no type name. With an unrecognised
  // type name the type stays 0, which callers have to expect.
  if (def.sqlType == 0 && Trimmed(column.typeName).empty()) def.sqlType = codes::kSqlDouble;
  return def;
}

// ---- tables ----

namespace {

// SQLTables rows; throws OdbcError.
std::vector<CTableInfo> ReadTables(platform::OdbcConnection& connection, std::string_view pattern,
                                   std::string_view types) {
  std::vector<CTableInfo> rows;
  platform::OdbcStatement statement(connection);
  statement.Tables("", "", pattern, types);
  while (statement.Fetch()) {
    CTableInfo row;
    row.tableQualifier = TextOr(statement.GetText(1));
    row.tableOwner = TextOr(statement.GetText(2));
    row.tableName = TextOr(statement.GetText(3));
    row.tableType = TextOr(statement.GetText(4));
    row.remarks = TextOr(statement.GetText(5));
    // The search arguments are copied into the row, so it carries the pattern and types it was
    // found with.
    row.nameParam = std::string(pattern);
    row.typeParam = std::string(types);
    rows.push_back(std::move(row));
  }
  return rows;
}

} // namespace

bool ListTablesAndViews(platform::OdbcConnection& connection, std::vector<CTableInfo>& tables) {
  tables.clear();
  try {
    tables = ReadTables(connection, "", "TABLE,VIEW");
    return true;
  } catch (const OdbcError& error) {
    ReportDatabaseError(connection, error.what());
    return false;
  }
}

bool ListProjectTables(platform::OdbcConnection& connection, std::vector<CTableInfo>& tables) {
  tables.clear();
  std::vector<CTableInfo> all;
  if (!ListTablesAndViews(connection, all)) return false;
  std::set<std::string> offered;
  // The list table is looked for among the names already read, so databases without it are not
  // queried for it.
  const bool hasList = std::any_of(all.begin(), all.end(), [](const CTableInfo& row) {
    return platform::EqualsNoCase(row.tableName, "VTTABLES");
  });
  if (hasList) {
    SqlQuery query(connection);
    if (query.Execute("SELECT VTTABLE FROM VTTABLES ", true)) {
      for (std::size_t row = 0; row < query.RowCount(); ++row) {
        offered.insert(platform::ToUpperText(query.GetText(row, 0)));
      }
    }
  }
  // An absent, unreadable or empty list puts no restriction on the result: all tables and views
  // are returned instead of none.
  if (offered.empty()) {
    tables = std::move(all);
    return true;
  }
  for (auto& row : all) {
    if (offered.count(platform::ToUpperText(row.tableName)) > 0) tables.push_back(std::move(row));
  }
  return true;
}

bool ListSqliteObjects(platform::OdbcConnection& connection, std::vector<std::string>& names, bool tables) {
  names.clear();
  SqlQuery query(connection);
  const std::string sql = std::string("SELECT type, name, tbl_name, rootpage, sql FROM sqlite_master ") +
                          (tables ? "WHERE type = 'table' " : "WHERE type = 'view' ");
  if (!query.Execute(sql, true)) return false;
  // Index 1 is the name column of the select list above, counting from 0.
  for (std::size_t row = 0; row < query.RowCount(); ++row) names.push_back(query.GetText(row, 1));
  return true;
}

bool GetSqliteViewQuery(platform::OdbcConnection& connection, std::string_view view, std::string& text) {
  text.clear();
  SqlQuery query(connection);
  if (!query.Execute(
          "SELECT type, name, tbl_name, rootpage, sql FROM sqlite_master WHERE type = 'view' AND name = ? ",
          true, {std::string(view)})) {
    return false;
  }
  // Index 4 is the sql column, the statement that created the view.
  if (query.RowCount() > 0) text = query.GetText(query.RowCount() - 1, 4);
  // Everything before the first SELECT is dropped, so CREATE VIEW v AS SELECT a FROM t becomes
  // SELECT a FROM t.
  if (const std::size_t select = platform::FindNoCase(text, "SELECT"); select != std::string::npos) {
    text.erase(0, select);
  }
  // A view that is not found leaves the text empty, so it gives false just as a failed query does.
  return !text.empty();
}

// ---- identifiers ----

bool IsPlainSqlIdentifier(std::string_view name) {
  // Only ASCII letters, digits and underscores count as plain, and a leading digit rules a name
  // out: Item_1 is plain, 1Item is not.
  if (name.empty() || name.size() > 128 || (name[0] >= '0' && name[0] <= '9')) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::string GetIdentifierQuote(platform::OdbcConnection& connection) {
  if (!connection.IsOpen()) return {};
  // ODBC drivers report a single space when they do not support quoted identifiers. Trimming turns
  // that into empty text, which the quoting functions treat as no quoting available.
  return Trimmed(connection.GetInfoText(platform::odbc_codes::kInfoIdentifierQuoteChar, 4));
}

std::optional<std::string> QuoteIdentifierWith(std::string_view name, std::string_view quote) {
  if (IsPlainSqlIdentifier(name)) return std::string(name);
  if (name.empty() || name.size() > 128 || quote.empty()) return std::nullopt;
  // Control characters are refused. Without the cast, bytes above 0x7F would be negative where
  // char is signed, and non-ASCII names would be refused with them.
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
    return std::nullopt;
  std::string quoted(quote);
  // With a double quote as the quote text, the name my"col comes out as "my""col".
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name.compare(i, quote.size(), quote) == 0) quoted += quote; // a quote inside is doubled
    quoted += name[i];
  }
  return quoted + std::string(quote);
}

std::optional<std::string> QuoteNewSqlIdentifier(platform::OdbcConnection& connection,
                                                 std::string_view name) {
  // No catalog lookup is made, because a name about to be created is not there yet.
  // QuoteSqlIdentifier is the counterpart for existing tables and views.
  return QuoteIdentifierWith(name, GetIdentifierQuote(connection));
}

std::optional<std::string> QuoteSqlIdentifier(platform::OdbcConnection& connection, std::string_view name) {
  // Plain names return at once without a catalog lookup, so a result here does not prove that the
  // table exists.
  if (IsPlainSqlIdentifier(name)) return std::string(name);
  if (name.empty() || !connection.IsOpen()) return std::nullopt;
  const std::string quote = GetIdentifierQuote(connection);
  if (quote.empty()) return std::nullopt;
  try {
    const std::string pattern =
        platform::EscapeSearchPattern(name, platform::SearchPatternEscape(connection));
    const auto rows = ReadTables(connection, pattern, "");
    // The comparison is exact and case-sensitive, because the quoted name must match the stored
    // one and a driver may return more rows than the pattern asks for.
    const bool inCatalog =
        std::any_of(rows.begin(), rows.end(), [&](const CTableInfo& row) { return row.tableName == name; });
    if (!inCatalog) return std::nullopt;
  } catch (const OdbcError&) {
    // A failed catalog read is treated like an unknown name, and no quoted text is returned.
    return std::nullopt;
  }
  return QuoteIdentifierWith(name, quote);
}

} // namespace vantrel::data
