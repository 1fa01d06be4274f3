// The database layer against real databases through unixODBC: SQLite through the Debian
// SQLite 3 driver, and PostgreSQL through psqlODBC on a private server when one can be
// started.
#include <gtest/gtest.h>

#include <string>

#include "app/data/odbc/catalog.h"
#include "platform/text/text_case.h"
#include "platform/ui_services/user_prompt.h"
#include "tests/app/data/odbc/odbc_test_database.h"

namespace vantrel::data {
namespace {

using platform::OdbcNull;
using platform::OdbcParam;
using platform::OdbcTimestamp;
namespace codes = platform::odbc_codes;

// Runs the query, catalog and dialect helpers against live databases, with each test repeated per
// backend. A test creates its own tables through Run, then reads them back through SqlQuery or the
// helpers, and failures that are reported end up in prompt_, where their number is checked. SQL
// that differs between systems comes from helpers given kind_, such as this one for column types;
// the rest has to be accepted by both systems.
std::string ColumnType(int sqlType, DbmsKind kind) {
  SqlColumnDef def;
  def.sqlType = sqlType;
  return GetSqlColumnType(def, kind, 20);
}

TEST_P(OdbcDatabaseTest, RecognisesTheSystemAndNamesTheDatabase) {
  if (IsSQLite()) {
    EXPECT_EQ(kind_, DbmsKind::SQLite);
    EXPECT_EQ(GetDatabaseFileName(Db()), "test.db");
  } else {
    EXPECT_EQ(kind_, DbmsKind::PostgreSql);
    EXPECT_EQ(GetDatabaseFileName(Db()), databaseName_);
  }
  EXPECT_FALSE(GetDbmsVersion(Db()).empty());
  // The driver's Windows name, as stored connect strings carry it, reaches the installed one.
  const std::string windowsName = IsSQLite() ? "Devart ODBC Driver for SQLite" : "PostgreSQL Unicode(x64)";
  // Only the DRIVER piece is replaced, so the second connection goes to the same database and can
  // fail only over the driver name.
  std::vector<ConnectStringPiece> pieces = SplitConnectString(connectString_);
  for (auto& piece : pieces) {
    if (platform::EqualsNoCase(piece.key, "DRIVER")) piece.value = windowsName;
  }
  platform::OdbcConnection again;
  OpenDatabaseConnection(again, JoinConnectString(pieces));
  EXPECT_TRUE(again.IsOpen()) << windowsName;
}

TEST_P(OdbcDatabaseTest, ReadsTypedValuesWrittenAsBoundParameters) {
  Run("CREATE TABLE Typed (i " + ColumnType(codes::kSqlInteger, kind_) + ", d " +
      ColumnType(codes::kSqlDouble, kind_) + ", s " + ColumnType(codes::kSqlVarChar, kind_) + ", ts " +
      ColumnType(codes::kSqlDateTime, kind_) + ", b BOOLEAN, n INTEGER)");
  const OdbcTimestamp when{2024, 1, 31, 23, 5, 9, 0};
  // The boolean is SQL text of the test's own; outside values go in as parameters.
  Run("INSERT INTO Typed (i, d, s, ts, b, n) VALUES (?, ?, ?, ?, TRUE, ?)",
      {std::int64_t{42}, 2.5, std::string("h\xC3\xA9llo 'x'; --"), when, OdbcNull{codes::kSqlInteger}});

  SqlQuery query(Db());
  // The false argument keeps a failure out of the prompt; the returned bool is then the only sign
  // of it.
  ASSERT_TRUE(query.Execute("SELECT i, d, s, ts, b, n FROM Typed", false));
  ASSERT_EQ(query.RowCount(), 1u);
  ASSERT_EQ(query.ColumnCount(), 6u);
  EXPECT_EQ(query.GetValue(0, 0).kind, DbKind::Long);
  EXPECT_EQ(query.GetInt(0, 0), 42);
  EXPECT_EQ(query.GetValue(0, 1).kind, DbKind::Double);
  EXPECT_DOUBLE_EQ(query.GetDouble(0, 1), 2.5);
  EXPECT_EQ(query.GetValue(0, 2).kind, DbKind::WString);
  // The quote, the semicolon and the comment dashes come back as data because the text was bound
  // as a parameter and never became part of the SQL.
  EXPECT_EQ(query.GetText(0, 2), "h\xC3\xA9llo 'x'; --");
  const DbValue date = query.GetValue(0, 3);
  ASSERT_EQ(date.kind, DbKind::Date);
  EXPECT_EQ(date.date, when);
  // 2024-01-31 23:05:09 as an OLE date: 45322 days + 83109/86400 of a day.
  EXPECT_NEAR(DBVariantToDouble(date), 45322.0 + 83109.0 / 86400.0, 1e-9);
  // Booleans read as 0/1, whatever the driver's form of them.
  EXPECT_EQ(query.GetText(0, 4), "1");
  EXPECT_EQ(query.GetInt(0, 4), 1);
  // A null reads as empty text and as 0, so callers that must tell it from real values have to
  // look at the kind.
  EXPECT_EQ(query.GetValue(0, 5).kind, DbKind::Null);
  EXPECT_EQ(query.GetText(0, 5), "");
  EXPECT_EQ(query.GetInt(0, 5), 0);
}

TEST_P(OdbcDatabaseTest, KeepsNullApartFromEmptyLongTextAndReadsLongTextWhole) {
  Run("CREATE TABLE Notes (id INTEGER, txt " + ColumnType(kSqlTypeUnboundedText, kind_) + ")");
  // 10,000 characters, two bytes each in UTF-8, so the read crosses many piece boundaries.
  std::string longText;
  // Every seventh character is a two-byte one and the others are single letters, 11,429 bytes in
  // all, so byte and character counts differ and a character lost or cut between pieces shows up
  // in the comparison.
  for (int i = 0; i < 10000; ++i)
    longText += (i % 7 == 0) ? "\xC3\xA9" : std::string(1, static_cast<char>('a' + i % 26));
  Run("INSERT INTO Notes (id, txt) VALUES (?, ?)", {std::int64_t{1}, OdbcNull{codes::kSqlWLongVarChar}});
  Run("INSERT INTO Notes (id, txt) VALUES (?, ?)", {std::int64_t{2}, std::string()});
  Run("INSERT INTO Notes (id, txt) VALUES (?, ?)", {std::int64_t{3}, longText});

  SqlQuery query(Db());
  ASSERT_TRUE(query.Execute("SELECT id, txt FROM Notes ORDER BY id", false));
  ASSERT_EQ(query.RowCount(), 3u);
  // GetText returns an empty string for null as well, so the kind is what separates rows 0 and 1.
  EXPECT_EQ(query.GetValue(0, 1).kind, DbKind::Null);
  EXPECT_EQ(query.GetValue(1, 1).kind, DbKind::WString);
  EXPECT_EQ(query.GetText(1, 1), "");
  EXPECT_EQ(query.GetText(2, 1), longText);
  EXPECT_EQ(QueryTextValue(Db(), "SELECT txt FROM Notes WHERE id = ?", {std::int64_t{3}}), longText);
}

TEST_P(OdbcDatabaseTest, PoolsRepeatedTextsAndHandsOutIndependentValues) {
  Run("CREATE TABLE Labels (pos INTEGER, label VARCHAR(20))");
  int pos = 0;
  for (const char* label : {"North", "South", "North", "North", "South"}) {
    // pos numbers the rows so that ORDER BY returns the labels in insertion order, which the row
    // indexes below rely on.
    Run("INSERT INTO Labels (pos, label) VALUES (?, ?)", {std::int64_t{pos++}, std::string(label)});
  }
  SqlQuery query(Db());
  ASSERT_TRUE(query.Execute("SELECT label FROM Labels ORDER BY pos", false));
  ASSERT_EQ(query.RowCount(), 5u);
  // Five rows hold only two distinct labels, so each text is stored once.
  EXPECT_EQ(query.TextPoolSize(), 2u);
  // Both values are fetched before either is checked; if they shared a buffer, the first would now
  // read "South".
  const DbValue first = query.GetValue(0, 0);
  const DbValue second = query.GetValue(1, 0);
  EXPECT_EQ(first.text, "North"); // not overwritten by the later read
  EXPECT_EQ(second.text, "South");
  EXPECT_EQ(query.GetText(3, 0), "North");
  // Row and column indexes start at 0, so column 1 of one column and row 5 of five rows are the
  // first ones out of range.
  EXPECT_THROW(query.GetValue(0, 1), std::out_of_range);
  EXPECT_THROW(query.GetValue(5, 0), std::out_of_range);

  SqlQuery empty(Db());
  ASSERT_TRUE(empty.Execute("SELECT label FROM Labels WHERE pos < 0", false));
  // A result without rows is still a success and still knows its columns.
  EXPECT_EQ(empty.RowCount(), 0u);
  EXPECT_EQ(empty.ColumnCount(), 1u);
}

TEST_P(OdbcDatabaseTest, RolledBackTransactionLeavesNothing) {
  Run("CREATE TABLE Moves (id INTEGER)");
  {
    platform::OdbcTransaction transaction(Db());
    for (std::int64_t id = 0; id < 5; ++id) Run("INSERT INTO Moves (id) VALUES (?)", {id});
    // No commit: the guard rolls back.
  }
  // The count has to come after the block, because the rollback happens when the guard is
  // destroyed.
  EXPECT_EQ(CountTableRows(Db(), "Moves"), 0);
  {
    platform::OdbcTransaction transaction(Db());
    Run("INSERT INTO Moves (id) VALUES (?)", {std::int64_t{7}});
    // After a commit the guard's destructor must leave the row in place, which the count of 1
    // confirms.
    transaction.Commit();
  }
  EXPECT_EQ(CountTableRows(Db(), "Moves"), 1);
}

TEST_P(OdbcDatabaseTest, RefusesNamesThatAreNotIdentifiersOrCatalogNames) {
  Run("CREATE TABLE Keep (id INTEGER)");
  Run("INSERT INTO Keep (id) VALUES (?)", {std::int64_t{1}});
  Run("CREATE TABLE \"My Table\" (id INTEGER)");
  Run("INSERT INTO \"My Table\" (id) VALUES (?)", {std::int64_t{1}});

  for (const char* hostile : {"Keep; DROP TABLE Keep", "Keep\"; DROP TABLE Keep; --", "Keep WHERE 1=0 --"}) {
    EXPECT_FALSE(QuoteSqlIdentifier(Db(), hostile).has_value()) << hostile;
    // Keep holds one row, so a count of 0 means the name was not cut down to "Keep". The text
    // ending in WHERE 1=0 would also count 0 if it ran, which is why the quoting is checked
    // separately above.
    EXPECT_EQ(CountTableRows(Db(), hostile), 0) << hostile;
    EXPECT_FALSE(DropTable(Db(), hostile, true)) << hostile;
    EXPECT_FALSE(DropView(Db(), hostile)) << hostile;
  }
  EXPECT_EQ(prompt_->Messages().size(), 3u); // one per refused DropTable with reports on
  // The surviving row shows that none of the DROP TABLE texts was carried out.
  EXPECT_EQ(CountTableRows(Db(), "Keep"), 1);
  // A catalog name with a blank is quoted with the driver's quote and works.
  EXPECT_EQ(QuoteSqlIdentifier(Db(), "My Table"), "\"My Table\"");
  EXPECT_EQ(CountTableRows(Db(), "My Table"), 1);
  EXPECT_TRUE(DropTable(Db(), "My Table", false));
  EXPECT_FALSE(TableExists(Db(), "My Table"));
}

TEST_P(OdbcDatabaseTest, CatalogLookupsMatchExactNamesOnly) {
  Run("CREATE TABLE HistX1 (ItemId1 VARCHAR(20), ItemId2 VARCHAR(20), ItemId10 VARCHAR(20), Hist_Value "
      "FLOAT)");
  EXPECT_TRUE(TableExists(Db(), "HistX1"));
  // This must run before Hist_1 is created below: for now only HistX1 could match, and only if "_"
  // stood for any character.
  EXPECT_FALSE(TableExists(Db(), "Hist_1")); // "_" is no wildcard
  EXPECT_FALSE(TableExists(Db(), "Hist%"));
  Run("CREATE TABLE Hist_1 (a INTEGER)");
  EXPECT_TRUE(TableExists(Db(), "Hist_1"));
  std::vector<std::string> names;
  ASSERT_TRUE(GetTableColumnNames(Db(), "Hist_1", names, false));
  // The column was created as "a" but is listed as "A": GetTableColumnNames returns names in upper
  // case, whatever the database stores.
  EXPECT_EQ(names, std::vector<std::string>{"A"}); // not the columns of HistX1

  EXPECT_TRUE(ColumnExists(Db(), "HistX1", "hist_value"));
  EXPECT_FALSE(ColumnExists(Db(), "HistX1", "Hist_Year"));
  // The highest suffix is compared as a number: 10 is the largest, so the next is 11. Compared as
  // text, ItemId2 would come last and give 3.
  EXPECT_EQ(NextItemIdColumnNumber(Db(), "HistX1"), 11);
  // 0 means that there is no such column, and a missing table gives 0 too, so the result alone
  // does not show that the table exists.
  EXPECT_EQ(NextItemIdColumnNumber(Db(), "Hist_1"), 0);
  EXPECT_EQ(NextItemIdColumnNumber(Db(), "Missing"), 0);
  EXPECT_FALSE(TableExists(Db(), "Missing"));
}

TEST_P(OdbcDatabaseTest, VerifiesColumnsAndNamesTheFirstMissingOne) {
  Run("CREATE TABLE Items (ItemId1 VARCHAR(20), Description VARCHAR(240))");
  SqlColumnDef id, description, ppy, ppc;
  id.name = "ItemId1";
  description.name = "DESCRIPTION";
  ppy.name = "PPY";
  ppc.name = "PPC";
  // The expected name is in upper case and the table's is not; column names match without regard
  // to case.
  EXPECT_TRUE(VerifyTableColumns(Db(), true, "Items", {id, description}));
  // Both PPY and PPC are missing, but the check stops at the first in the order given, so one
  // message names PPY alone.
  EXPECT_FALSE(VerifyTableColumns(Db(), true, "Items", {id, ppy, ppc}));
  // The first argument false turns reporting off, so this failure adds nothing to the message
  // count below.
  EXPECT_FALSE(VerifyTableColumns(Db(), false, "Nowhere", {id}));
  const auto messages = prompt_->Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Error - the check of table Items failed because column PPY is missing.");

  std::vector<CColumnInfo> columns;
  ASSERT_TRUE(ListTableColumns(Db(), "Items", columns, false));
  // Expected names may carry surrounding blanks and differ in case.
  EXPECT_TRUE(HasAllExpectedColumns(columns, {" itemid1 ", "Description"}));
  EXPECT_FALSE(HasAllExpectedColumns(columns, {"PPY"}));
  EXPECT_EQ(ColumnDefFromCatalog(columns[0]).sqlType, codes::kSqlVarChar);
}

TEST_P(OdbcDatabaseTest, OffersTheTablesNamedInVtTables) {
  Run("CREATE TABLE Items (a INTEGER)");
  Run("CREATE TABLE Other (a INTEGER)");
  std::vector<CTableInfo> tables;
  // Without a VTTABLES table there is nothing to filter by, so every table is offered.
  ASSERT_TRUE(ListProjectTables(Db(), tables));
  EXPECT_EQ(tables.size(), 2u);

  Run("CREATE TABLE VTTABLES (VTTABLE VARCHAR(64))");
  Run("INSERT INTO VTTABLES (VTTABLE) VALUES (?)", {std::string("Items")}); // case does not matter
  // The same vector is passed again and ends with one entry, so the call replaces its content
  // rather than adding to it. VTTABLES itself is left out because it does not list its own name.
  ASSERT_TRUE(ListProjectTables(Db(), tables));
  ASSERT_EQ(tables.size(), 1u);
  // PostgreSQL folds unquoted names to lower case, so the name may come back as "items".
  EXPECT_TRUE(platform::EqualsNoCase(tables[0].tableName, "Items"));
}

TEST_P(OdbcDatabaseTest, DialectTextsRunOnTheDatabase) {
  // The number-to-integer expression rounds down on every system, negative values included.
  EXPECT_EQ(QueryIntValue(Db(), "SELECT " + FormatSqlTrunc(kind_, "2.7")), 2);
  // Cutting off the fraction would give -2; rounding down gives -3. The whole number -4 on the
  // next line must not slip to -5.
  EXPECT_EQ(QueryIntValue(Db(), "SELECT " + FormatSqlTrunc(kind_, "-2.5")), -3);
  EXPECT_EQ(QueryIntValue(Db(), "SELECT " + FormatSqlTrunc(kind_, "-4")), -4);

  Run("CREATE TABLE Dated (id INTEGER, d " + ColumnType(codes::kSqlDateTime, kind_) + ", t VARCHAR(40))");
  // The date goes in as dialect SQL because the literal itself is under test, while the text, with
  // its quote and backslash, is bound.
  Run("INSERT INTO Dated (id, d, t) VALUES (1, " +
          FormatSqlDateLiteral(kind_, platform::OleDate(2024, 1, 31, 23, 5, 9)) + ", ?)",
      {std::string("O'Neil\\x")});
  Run("INSERT INTO Dated (id, d) VALUES (2, " + FormatSqlDateLiteral(kind_, platform::OleDate::Invalid()) +
      ")");
  SqlQuery query(Db());
  ASSERT_TRUE(query.Execute("SELECT d, t FROM Dated ORDER BY id", false));
  ASSERT_EQ(query.RowCount(), 2u);
  // All fields are compared, so a literal that lost the time of day or shifted it by a time zone
  // would fail here.
  EXPECT_EQ(query.GetValue(0, 0).date, (OdbcTimestamp{2024, 1, 31, 23, 5, 9, 0}));
  EXPECT_EQ(query.GetText(0, 1), "O'Neil\\x");
  EXPECT_EQ(query.GetValue(1, 0).kind, DbKind::Null); // an invalid date is stored as NULL
}

TEST_P(OdbcDatabaseTest, CreatesAndDropsViews) {
  Run("CREATE TABLE Base (a INTEGER)");
  Run("INSERT INTO Base (a) VALUES (?)", {std::int64_t{5}});
  EXPECT_TRUE(CreateView(Db(), "BaseView", "SELECT a FROM Base"));
  EXPECT_EQ(QueryIntValue(Db(), "SELECT a FROM BaseView"), 5);
  // TableExists finds views as well as tables.
  EXPECT_TRUE(TableExists(Db(), "BaseView"));
  // A new view's name must be a plain identifier; unlike an existing table, it cannot be accepted
  // by being found in the catalog.
  EXPECT_FALSE(CreateView(Db(), "Base View", "SELECT a FROM Base"));
  // BaseView already exists at this point, and the failed call must leave it in place, since the
  // first DropView below still succeeds.
  EXPECT_FALSE(CreateView(Db(), "BaseView", "SELECT nothing FROM nowhere"));
  EXPECT_TRUE(DropView(Db(), "BaseView"));
  // Dropping a view that is no longer there returns false without a message, so the total stays at
  // two.
  EXPECT_FALSE(DropView(Db(), "BaseView"));
  EXPECT_FALSE(TableExists(Db(), "BaseView"));
  EXPECT_EQ(prompt_->Messages().size(), 2u); // the refused name and the failing statement
}

TEST_P(OdbcDatabaseTest, ReportsErrorsOnlyWhenAsked) {
  SqlQuery query(Db());
  EXPECT_FALSE(query.Execute("SELECT * FROM NoSuchTable", false));
  EXPECT_FALSE(ExecuteSql(Db(), "DELETE FROM NoSuchTable", false));
  EXPECT_TRUE(prompt_->Messages().empty());
  EXPECT_FALSE(ExecuteSql(Db(), "DELETE FROM NoSuchTable", true));
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  EXPECT_FALSE(prompt_->Messages()[0].text.empty()); // the driver's own text
  // A failed count also gives 0, so this result cannot tell a missing table from an empty one.
  EXPECT_EQ(CountTableRows(Db(), "NoSuchTable"), 0);
  DbValue value;
  EXPECT_FALSE(QueryScalar(Db(), "SELECT 1 FROM NoSuchTable", value));
  // The total is still one, so neither CountTableRows nor QueryScalar reported its failure.
  EXPECT_EQ(prompt_->Messages().size(), 1u);
}

// Each test runs once per backend, and BackendName supplies the suffix that tells the two runs
// apart in the results.
INSTANTIATE_TEST_SUITE_P(Systems, OdbcDatabaseTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
