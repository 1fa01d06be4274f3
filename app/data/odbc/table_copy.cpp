/*
 * Copies tables from one database connection to another, or into an SQLite file the user picks.
 * CopyTables takes the pairs in turn: it settles what happens to an existing target, reads the
 * source's columns from the catalog, creates or checks the target, and calls CopyRows to select
 * the rows and insert them through one prepared statement. The column list fixes the order of the
 * SELECT, the INSERT and the bound parameters. Dropping an old table and filling the new one are
 * separate transactions. The export functions open the chosen file as target and run CopyTables
 * with creation on.
 */
#include "app/data/odbc/table_copy.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/string_helpers.h"
#include "app/data/odbc/catalog.h"
#include "app/data/odbc/connect_strings.h"
#include "app/data/odbc/create_table.h"
#include "app/data/odbc/sql_query.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "platform/ui_services/user_prompt.h"

namespace vantrel::data {

namespace codes = platform::odbc_codes;
using platform::OdbcError;

// ---- copying ----

namespace {

// Doubles are cut toward zero, so 3000000000.0 gives 3000000000 and -2.7 gives -2. Kinds without a
// case here go through DBVariantToInt.
std::int64_t ToInt64(const DbValue& value) {
  switch (value.kind) {
    case DbKind::Bool:
    case DbKind::UChar:
    case DbKind::Short:
    case DbKind::Long:
      return value.integer;
    case DbKind::Single:
    case DbKind::Double:
      // 64-bit integers beyond the int range arrive as doubles; keep them whole.
      if (std::isfinite(value.real) && std::fabs(value.real) < 9.2e18)
        return static_cast<std::int64_t>(std::trunc(value.real));
      // NaN, the infinities and magnitudes of 9.2e18 or more end here. Casting a double that does
      // not fit is undefined behavior, and the limit lies just under 2^63, about 9.223e18.
      return 0;
    default:
      return DBVariantToInt(value);
  }
}

platform::OdbcTimestamp ToTimestamp(const DbValue& value) {
  if (value.kind == DbKind::Date) return value.date;
  const auto fields = DBVariantToOleDateTime(value).Fields();
  if (!fields) return {};
  return {fields->year, fields->month, fields->day, fields->hour, fields->minute, fields->second, 0};
}

// ToParam asks this twice, for the type of a NULL and for the conversion of a value, so a text
// type added here reaches both.
bool IsTextType(int sqlType) {
  switch (sqlType) {
    case codes::kSqlChar:
    case codes::kSqlVarChar:
    case codes::kSqlLongVarChar:
    case codes::kSqlWChar:
    case codes::kSqlWVarChar:
    case codes::kSqlWLongVarChar:
    case kSqlTypeUnboundedText:
      return true;
    default:
      return false;
  }
}

// The value bound for a column of the given type. Unbounded text columns are text too:
// writing them as NULL would lose every long text of a copied table.
platform::OdbcParam ToParam(const DbValue& value, int sqlType) {
  if (value.kind == DbKind::Null)
    return platform::OdbcNull{IsTextType(sqlType) ? codes::kSqlVarChar : sqlType};
  switch (sqlType) {
    case codes::kSqlInteger:
    case codes::kSqlBigInt:
    case codes::kSqlNumeric:
    case codes::kSqlDecimal:
    case codes::kSqlSmallInt:
      return ToInt64(value);
    case codes::kSqlFloat:
    case codes::kSqlReal:
    case codes::kSqlDouble:
      return DBVariantToDouble(value);
    case codes::kSqlDateTime:
    case codes::kSqlTimestamp:
    case codes::kSqlTypeDate:
    case codes::kSqlTypeTimestamp:
      return ToTimestamp(value);
    default:
      if (IsTextType(sqlType)) return SqlQuery::FormatValue(value);
      return platform::OdbcNull{};
  }
}

// Tells CopyTables how to go on: Replaced creates the table anew, Skip moves to the next pair,
// Cancel ends the copy with the result so far, and Failed ends it with false.
enum class ReplaceAnswer { Replaced, Skip, Cancel, Failed };

// The drop is committed by itself, before the new table is created or filled, so a later failure
// does not bring the old table back.
ReplaceAnswer AskAndDropExisting(platform::OdbcConnection& target, const std::string& table) {
  const std::string question =
      app::ReplaceFirst(platform::GetResourceString(platform::kIdsReplaceExistingTable), "%s", table);
  // Without a user to ask, nothing is dropped.
  const auto answer = platform::AskUser(target.Prompt(), question, platform::PromptButtons::YesNoCancel,
                                        platform::PromptIcon::Question, platform::PromptAnswer::No);
  // Tested first because the next line turns every answer other than Yes into Skip.
  if (answer == platform::PromptAnswer::Cancel) return ReplaceAnswer::Cancel;
  if (answer != platform::PromptAnswer::Yes) return ReplaceAnswer::Skip;
  try {
    target.BeginTransaction();
  } catch (const OdbcError&) {
    return ReplaceAnswer::Skip;
  }
  if (!DropTable(target, table, false)) {
    // Ends the transaction opened above, so that the connection is not left inside it after a
    // failed drop.
    try {
      target.Rollback();
    } catch (const OdbcError&) { // the failed drop is what the caller learns
    }
    return ReplaceAnswer::Failed;
  }
  try {
    target.Commit();
  } catch (const OdbcError&) {
    return ReplaceAnswer::Failed;
  }
  return ReplaceAnswer::Replaced;
}

// Runs the SELECT on the source and inserts every row into the target in one transaction.
// Returns nullopt when nothing was inserted (the query failed or no transaction began),
// else whether the commit succeeded.
std::optional<bool> CopyRows(platform::OdbcConnection& source, platform::OdbcConnection& target,
                             const std::string& sourceTable, const std::string& targetTable,
                             const std::vector<SqlColumnDef>& defs) {
  const std::string sourceQuote = GetIdentifierQuote(source);
  const std::string targetQuote = GetIdentifierQuote(target);
  const auto from = QuoteSqlIdentifier(source, sourceTable);
  const auto into = QuoteNewSqlIdentifier(target, targetTable);
  if (!from || !into) return std::nullopt;
  std::string sourceNames;
  std::string targetNames;
  std::string markers;
  // The three lists grow together, so marker i, target name i and selected column i belong to
  // defs[i]. Two columns give two quoted names on each side and the markers "?,?". Each side is
  // quoted with its own database's character.
  for (std::size_t i = 0; i < defs.size(); ++i) {
    const auto sourceName = QuoteIdentifierWith(defs[i].name, sourceQuote);
    const auto targetName = QuoteIdentifierWith(defs[i].name, targetQuote);
    if (!sourceName || !targetName) return std::nullopt;
    const std::string comma = i > 0 ? "," : "";
    sourceNames += comma + *sourceName;
    targetNames += comma + *targetName;
    markers += comma + "?";
  }
  SqlQuery query(source);
  // Run before the target's transaction begins, so that a failed SELECT returns with none open.
  if (!query.Execute("SELECT " + sourceNames + " FROM " + *from, true)) return std::nullopt;
  try {
    target.BeginTransaction();
  } catch (const OdbcError&) {
    return std::nullopt;
  }
  const std::string insert = "INSERT INTO " + *into + " (" + targetNames + ") VALUES (" + markers + ")";
  try {
    platform::OdbcStatement statement(target);
    statement.Prepare(insert);
    std::vector<platform::OdbcParam> params(defs.size());
    for (std::size_t row = 0; row < query.RowCount(); ++row) {
      for (std::size_t column = 0; column < defs.size(); ++column)
        params[column] = ToParam(query.GetValue(row, column), defs[column].sqlType);
      statement.Execute(params);
    }
  } catch (const OdbcError& error) {
    // The rows inserted before the failure stay: the transaction is still committed.
    ReportDatabaseError(target, error);
  }
  try {
    target.Commit();
    return true;
  } catch (const OdbcError& error) {
    ReportDatabaseError(target, error);
    return false;
  }
}

} // namespace

namespace {

// The file of a file database; empty for a server.
std::string DatabaseFilePath(const platform::OdbcConnection& connection) {
  const std::string& connect = connection.ConnectString();
  if (IsSqliteConnectString(connect)) return GetSqliteDbFile(connect);
  if (IsAccessConnectString(connect)) return GetAccessDbFile(connect);
  return {};
}

// Whether both connections reach one database: the same file, or the same server database.
bool SameDatabase(const platform::OdbcConnection& a, const platform::OdbcConnection& b) {
  const std::string fileA = DatabaseFilePath(a);
  const std::string fileB = DatabaseFilePath(b);
  // Once either side has a file, both must have one. Files are compared by identity, not spelling,
  // so a relative and an absolute path to one file match; the error_code overload gives false
  // instead of throwing, for instance when a file does not exist.
  if (!fileA.empty() || !fileB.empty()) {
    std::error_code error;
    return !fileA.empty() && !fileB.empty() && std::filesystem::equivalent(fileA, fileB, error);
  }
  return RemoveConnectStringSecrets(a.ConnectString()) == RemoveConnectStringSecrets(b.ConnectString());
}

} // namespace

bool CopyTables(platform::OdbcConnection& source, platform::OdbcConnection& target,
                const std::vector<TablePair>& pairs, bool create) {
  if (!target.IsOpen()) return false;
  // A table copied onto itself would be dropped before it is read.
  if (SameDatabase(source, target)) {
    // All pairs are checked before the first is copied, so a refusal leaves the target as it was.
    // "Sales" to "SALES" is refused, since a database may ignore case in names; "Sales" to
    // "Sales_old" is allowed.
    for (const auto& [sourceTable, targetTable] : pairs) {
      if (!platform::EqualsNoCase(sourceTable, targetTable)) continue;
      platform::AskUser(target.Prompt(), "Error - " + sourceTable + " cannot be copied onto itself.",
                        platform::PromptButtons::Ok, platform::PromptIcon::Error);
      return false;
    }
  }
  // Keeps the outcome of the latest pair worked on: Cancel at the first question returns false,
  // Cancel after a copied pair returns true.
  bool result = false;
  for (const auto& [sourceTable, targetTable] : pairs) {
    if (create && TableExists(target, targetTable)) {
      const ReplaceAnswer answer = AskAndDropExisting(target, targetTable);
      if (answer == ReplaceAnswer::Cancel) return result;
      if (answer == ReplaceAnswer::Failed) return false;
      if (answer == ReplaceAnswer::Skip) continue;
    }
    std::vector<CColumnInfo> catalog;
    // No columns counts as a failure, because CopyRows would have no SELECT list to build.
    result = ListTableColumns(source, sourceTable, catalog, false) && !catalog.empty();
    std::vector<SqlColumnDef> defs;
    for (const CColumnInfo& column : catalog) defs.push_back(ColumnDefFromCatalog(column));
    // Without create the && stops short of CreateTable, so VerifyTableColumns alone decides, and
    // the rows are added to those already there.
    if (result && ((create && CreateTable(target, targetTable, defs, 255, false, false, true)) ||
                   VerifyTableColumns(target, false, targetTable, defs))) {
      if (const auto committed = CopyRows(source, target, sourceTable, targetTable, defs))
        result = *committed;
    }
    if (!result) break;
  }
  return result;
}

bool CopyTable(platform::OdbcConnection& source, platform::OdbcConnection& target,
               std::string_view sourceTable, std::string_view targetTable, bool create) {
  return CopyTables(source, target, {{std::string(sourceTable), std::string(targetTable)}}, create);
}

bool ExportTablesToSqliteFile(platform::OdbcConnection& source, const std::vector<TablePair>& pairs,
                              const std::string& initialFolder, std::string& outFilePath,
                              const SaveFileChooser& chooser, int useSqliteSetting) {
  // pairs.front() below needs at least one pair, and calling an empty std::function would throw.
  if (pairs.empty() || !chooser) return false;
  SaveFileRequest request;
  request.initialFolder = initialFolder;
  request.proposedName = pairs.front().second;
  request.defaultExtension = "db";
  request.filter = AppendFileDialogFilter(kDataSourceSQLite, platform::kIdsFilterSQLite, true) + "|";
  const auto chosen = chooser(request);
  if (!chosen) return false;
  // Set before the file is opened, so the caller gets the chosen path even when the copy then
  // fails.
  outFilePath = *chosen;
  const std::string connectString = BuildSqliteConnectString(outFilePath, "", useSqliteSetting);
  if (connectString.empty()) return false;
  platform::OdbcConnection target;
  target.SetPrompt(source.SharedPrompt()); // the new file's questions go where the source's do
  OpenDatabaseConnection(target, connectString);
  if (!target.IsOpen()) return false;
  // Creation is on, so a table of the same name in an existing file brings up the replace
  // question.
  const bool copied = CopyTables(source, target, pairs, true);
  target.Close();
  return copied;
}

bool ExportTableToSqliteFile(platform::OdbcConnection& source, std::string_view sourceTable,
                             std::string_view targetTable, const std::string& initialFolder,
                             std::string& outFilePath, const SaveFileChooser& chooser, int useSqliteSetting) {
  return ExportTablesToSqliteFile(source, {{std::string(sourceTable), std::string(targetTable)}},
                                  initialFolder, outFilePath, chooser, useSqliteSetting);
}

} // namespace vantrel::data
