/*
 * Runs a user's SQL text against the project database without letting it change anything. Both
 * ways in, filling the report and merely testing the text, check it first, drop a trailing
 * semicolon, wrap it as a derived table and run it in a transaction that is rolled back. The
 * report counts the rows before it loads them and is finished like other reports whatever the
 * outcome; the test fetches a single row and needs no document.
 */
#include "app/document/database/query_report.h"

#include <cctype>
#include <functional>

#include "app/data/odbc/sql_query.h"
#include "app/data/project_db/zelt_db.h"
#include "app/data/report_table/report_sort.h"
#include "app/data/tables/query_to_sheet.h"
#include "app/document/database/zelt_project_database.h"
#include "app/document/document/report_helpers.h"
#include "app/document/document/reports/report_finishing.h"
#include "app/document/document/script_doc.h"
#include "platform/odbc/odbc_cancel_point.h"

namespace vantrel {

namespace {

// The value of the ExportItems option at which the table skips FinishReport.
constexpr int kExportAllItems = 2;

// Opening brackets are skipped like blanks and letters are raised to capitals, so "( select a"
// gives "SELECT". Text that starts with anything else, such as a digit or a comment, gives an
// empty word.
std::string FirstWord(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (std::isspace(static_cast<unsigned char>(text[at])) || text[at] == '(')) ++at;
  std::string word;
  while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at])))
    word += static_cast<char>(std::toupper(static_cast<unsigned char>(text[at++])));
  return word;
}

// The text without a trailing ";" and blanks; nullopt-like empty result means nothing left.
std::string_view WithoutTrailingSemicolon(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // Only one semicolon goes: "SELECT 1;;" keeps its first, which HasStatementBreak() then refuses.
  if (!text.empty() && text.back() == ';') text.remove_suffix(1);
  return text;
}

// Whether a ";" or a comment opener stands outside quotes and identifiers.
bool HasStatementBreak(std::string_view text) {
  char quote = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      // A doubled quote inside a literal closes it and opens it again at once, so 'it''s; ok' is
      // still read as quoted throughout.
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"' || c == '`') {
      quote = c;
    } else if (c == ';' || (i + 1 < text.size() &&
                            ((c == '-' && text[i + 1] == '-') || (c == '/' && text[i + 1] == '*')))) {
      return true;
    }
  }
  // An unclosed quote counts as a break, since it would swallow the bracket that Derived() adds
  // after the text.
  return quote != 0;
}

enum class QueryRun { Filled, Failed, TooManyRows };

// What a read-only run left to tell: the database's refusal, and a failure to make the
// database writable again afterwards.
struct ReadOnlyRun {
  std::string refusal;
  std::string stayedReadOnly;
};

// Runs the work inside a transaction that is rolled back whatever happens, read-only where
// the database can say so.
ReadOnlyRun InReadOnlyTransaction(platform::OdbcConnection& connection, bool sqlite,
                                  const std::function<void()>& work) {
  ReadOnlyRun run;
  try {
    // In SQLite this setting belongs to the connection and outlives the transaction, so it must be
    // taken back below. SET TRANSACTION in the other branch ends with its transaction.
    if (sqlite) connection.Execute("PRAGMA query_only = 1");
    // Declared inside the try block, so it has ended before the connection is made writable again,
    // also when the work throws.
    platform::OdbcTransaction transaction(connection);
    if (!sqlite) connection.Execute("SET TRANSACTION READ ONLY");
    work();
  } catch (const platform::OdbcError& error) {
    run.refusal = error.what();
  }
  if (sqlite) {
    // Tried even after a refusal, and with its own catch, so that neither error hides the other.
    try {
      connection.Execute("PRAGMA query_only = 0");
    } catch (const platform::OdbcError& error) {
      run.stayedReadOnly = error.what();
    }
  }
  return run;
}

// "SELECT 1" becomes "(SELECT 1) vantrel_query", which can stand after FROM. The name is there
// because several databases refuse a derived table without one.
std::string Derived(std::string_view sql) { return "(" + std::string(sql) + ") vantrel_query"; }

// Runs the checked query read-only. The rows are counted first, so a result past the sheet's
// limit is refused before it is fetched.
QueryRun RunReadOnly(CScriptDoc& doc, platform::OdbcConnection& connection, std::string_view sql,
                     app::CSheetTable& table, int decimals) {
  const bool sqlite = doc.Database().Connection().DbmsKind() == kDbmsSqlite;
  const std::string inner = Derived(sql);
  // Starts as Failed, so leaving the work early or by an exception needs no assignment.
  QueryRun run = QueryRun::Failed;
  const ReadOnlyRun told = InReadOnlyTransaction(connection, sqlite, [&] {
    data::DbValue rows;
    if (!data::QueryScalar(connection, "SELECT COUNT(*) FROM " + inner, rows)) return;
    // Exactly 1048575 rows still pass; 1048576 are refused.
    if (data::DBVariantToDouble(rows) > static_cast<double>(kMaxQueryReportRows)) {
      run = QueryRun::TooManyRows;
    } else if (data::QueryToSheetTable(connection, "SELECT * FROM " + inner, table, decimals,
                                       doc.Options().ODBCQueryTimeout)) {
      run = QueryRun::Filled;
    }
  });
  if (!told.refusal.empty()) {
    doc.AddMessage("The query report could not be run: " + told.refusal);
    // A refusal outweighs whatever result the work had already set.
    run = QueryRun::Failed;
  }
  if (!told.stayedReadOnly.empty())
    doc.AddMessage("The project database stays read-only: " + told.stayedReadOnly);
  return run;
}

} // namespace

platform::OdbcConnection* ProjectDatabaseConnection(CScriptDoc& doc) {
  // The document hands out its database by a general interface; only this type has the ODBC
  // connection, so any other counts as not connected.
  auto* database = dynamic_cast<ZeltProjectDatabase*>(&doc.Database());
  if (database == nullptr || !database->Connection().IsConnected()) return nullptr;
  return &database->Db().Connection();
}

std::string CheckQueryReportText(std::string_view sql) {
  // The length is tested on the raw text, blanks and semicolon included, before anything scans it.
  if (sql.size() > kMaxQueryReportText)
    return "The query is longer than " + std::to_string(kMaxQueryReportText) + " characters.";
  const std::string_view body = WithoutTrailingSemicolon(sql);
  if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) return "The query is empty.";
  const std::string word = FirstWord(body);
  if (word != "SELECT" && word != "WITH") return "Only a SELECT query can fill the query report.";
  if (HasStatementBreak(body)) return "The query report runs exactly one statement, without comments.";
  return {};
}

bool RunQueryReport(CScriptDoc& doc, std::string_view sql, app::CSheetTable& table,
                    std::map<int, int>* rowItems) {
  CViewSlot& slot = doc.ProjectSettings().views[kViewKindQueryReport];
  slot.kind = kViewKindQueryReport;
  const std::string refusal = CheckQueryReportText(sql);
  if (!refusal.empty()) {
    // Each link of this chain runs only if the one before found no obstacle, so the database is
    // not touched by a refused text or a missing connection.
    doc.AddMessage("The query report was not run: " + refusal);
  } else if (platform::OdbcConnection* connection = ProjectDatabaseConnection(doc); connection == nullptr) {
    doc.AddMessage("The query report was not run: the project database is not connected.");
  } else if (const QueryRun run =
                 RunReadOnly(doc, *connection, WithoutTrailingSemicolon(sql), table, slot.decimals);
             run == QueryRun::Failed) {
    doc.AddMessage("The query report could not be filled: the database refused the query.");
  } else if (run == QueryRun::TooManyRows) {
    doc.AddMessage("The query report was not filled: the query returns more than " +
                   std::to_string(kMaxQueryReportRows) + " rows.");
  }
  // Cleared on every path, so no row keeps an item from an earlier report.
  if (rowItems != nullptr) rowItems->clear();
  if (doc.Options().ExportItems != kExportAllItems) FinishReport(doc, kViewKindQueryReport, table);
  if (slot.hideRedundancies) app::MarkRepeatedValues(table, GetLevelCount(doc));
  return true;
}

// The caller says whether this is SQLite, because there is no document here to ask.
std::string TryQueryReport(platform::OdbcConnection& connection, bool sqlite, std::string_view sql,
                           platform::OdbcCancelPoint& cancel) {
  if (std::string refusal = CheckQueryReportText(sql); !refusal.empty()) return refusal;
  const std::string inner = Derived(WithoutTrailingSemicolon(sql));
  const ReadOnlyRun told = InReadOnlyTransaction(connection, sqlite, [&] {
    platform::OdbcStatement statement(connection);
    // Declared after the statement and so destroyed before it: the cancel point is released while
    // the statement still exists.
    const platform::ArmedStatement armed(cancel, statement);
    if (!armed.Armed()) return;
    statement.ExecuteDirect("SELECT * FROM " + inner);
    (void)statement.Fetch(); // the first row shows the query runs; the rest is never read
  });
  // The refusal comes first as the reason that concerns the query; a connection left read-only is
  // told only when the query itself ran.
  return told.refusal.empty() ? told.stayedReadOnly : told.refusal;
}

} // namespace vantrel
