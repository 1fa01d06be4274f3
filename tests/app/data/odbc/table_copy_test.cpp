// Table creation with keys and index, per system as text and against real databases, and
// copying tables between connections and into new SQLite files.
#include "app/data/odbc/table_copy.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/data/odbc/catalog.h"
#include "app/data/odbc/create_table.h"
#include "platform/ui_services/user_prompt.h"
#include "tests/app/data/odbc/odbc_test_database.h"

namespace vantrel::data {
namespace {

namespace codes = platform::odbc_codes;

// Builds one column. A key column goes into the IDX_ index, while a primary column becomes NOT
// NULL and joins the PK_ constraint; the two flags are independent. A length of 0 means that the
// column has none of its own and takes the maximum passed to the statement builder.
SqlColumnDef Column(const std::string& name, int type, bool key = false, bool primary = false,
                    int length = 0) {
  SqlColumnDef column;
  column.name = name;
  column.sqlType = type;
  column.isKey = key;
  column.isPrimaryKey = primary;
  column.length = length;
  return column;
}

// The key is written once at table level because it spans two columns. V has neither flag, so it
// may be null and stays out of both the constraint and the index.
TEST(CreateTableStatements, OnePrimaryKeyNamedAfterTheTableOnEverySystem) {
  const std::vector<SqlColumnDef> columns = {Column("A", codes::kSqlInteger, true, true),
                                             Column("B", codes::kSqlChar, true, true, 8),
                                             Column("V", codes::kSqlDouble)};
  struct Case {
    DbmsKind kind;
    const char* expected;
  };
  const Case cases[] = {
      {DbmsKind::SQLite,
       "CREATE TABLE T (A INTEGER NOT NULL, B CHAR(8) NOT NULL, V FLOAT, "
       "CONSTRAINT PK_T PRIMARY KEY (A, B))"},
      {DbmsKind::SqlServer,
       "CREATE TABLE T (A INTEGER NOT NULL, B CHAR(8) NOT NULL, V FLOAT, "
       "CONSTRAINT PK_T PRIMARY KEY (A, B))"},
      {DbmsKind::MySql,
       "CREATE TABLE T (A INTEGER NOT NULL, B CHAR(8) NOT NULL, V DOUBLE, "
       "CONSTRAINT PK_T PRIMARY KEY (A, B))"},
  };
  for (const Case& c : cases) {
    // The 30 is the CHAR length for columns without their own, so B keeps its 8. The final true
    // asks for a unique index.
    const auto statements = BuildCreateTableStatements(c.kind, "\"", "T", columns, 30, true);
    // Ends the test when the builder refuses, since the result is dereferenced on the next line.
    ASSERT_TRUE(statements);
    EXPECT_EQ(statements->createTable, c.expected) << static_cast<int>(c.kind);
    EXPECT_EQ(statements->createIndex, "CREATE UNIQUE INDEX IDX_T ON T (A, B)");
  }
}

TEST(CreateTableStatements, ForeignKeysCharLengthsAndNames) {
  // Naming a referenced table is enough to make the column NOT NULL and add a foreign key, even
  // with both key flags off. The constraint points at a column of the same name in that table.
  SqlColumnDef ref = Column("Item", codes::kSqlInteger);
  ref.referencedTable = "Items";
  const std::vector<SqlColumnDef> columns = {ref, Column("C0", codes::kSqlChar, false, false, 0),
                                             Column("C1", codes::kSqlChar, false, false, 29),
                                             Column("C2", codes::kSqlChar, false, false, 30)};
  // C0 has length 0 and gets the maximum of 30, C1 keeps 29, and C2 sits exactly on the maximum.
  auto sql = BuildCreateTableStatements(DbmsKind::PostgreSql, "\"", "T", columns, 30, false);
  ASSERT_TRUE(sql);
  EXPECT_EQ(sql->createTable,
            "CREATE TABLE T (Item INTEGER NOT NULL, C0 CHAR(30), C1 CHAR(29), C2 CHAR(30), "
            "CONSTRAINT FK_T_Item FOREIGN KEY (Item) REFERENCES Items (Item))");
  EXPECT_EQ(sql->createIndex, "") << "no key column: no index";
  sql = BuildCreateTableStatements(DbmsKind::MySql, "`", "T", {ref}, 30, false);
  ASSERT_TRUE(sql);
  // Table-level, as MySQL ignores a REFERENCES clause written beside the column.
  EXPECT_EQ(sql->createTable,
            "CREATE TABLE T (Item INTEGER NOT NULL, CONSTRAINT FK_T_Item FOREIGN KEY (Item) REFERENCES Items "
            "(Item))");

  // Names from files and catalogs are quoted; quotes inside are doubled; control
  // characters and missing quote characters refuse the statement.
  sql = BuildCreateTableStatements(DbmsKind::SQLite, "\"", "my \"t\"",
                                   {Column("a b", codes::kSqlInteger, true)}, 30, false);
  ASSERT_TRUE(sql);
  // The name my "t" gets each inner quote doubled and then an outer pair. The column is a key but
  // not a primary one, so it is indexed and still has no NOT NULL.
  EXPECT_EQ(sql->createTable, "CREATE TABLE \"my \"\"t\"\"\" (\"a b\" INTEGER)");
  // The IDX_ prefix is joined to the raw table name before quoting, so that the quotes enclose the
  // whole index name.
  EXPECT_EQ(sql->createIndex, "CREATE INDEX \"IDX_my \"\"t\"\"\" ON \"my \"\"t\"\"\" (\"a b\")");
  // This table name needs quoting but no quote character is given, so no statement is built and
  // the text after the semicolon cannot become a statement of its own.
  EXPECT_FALSE(BuildCreateTableStatements(DbmsKind::SQLite, "", "x; DROP TABLE y", columns, 30, false));
  // Quoting is possible here, yet the line break in the column name still refuses the statement.
  EXPECT_FALSE(BuildCreateTableStatements(DbmsKind::SQLite, "\"", "t", {Column("a\nb", 4)}, 30, false));
}

// With the bulk option on PostgreSQL the foreign key leaves the CREATE TABLE text, and
// referenceChecks is filled in its place. Code that runs only createTable would therefore get a
// table without any check of its references.
TEST(CreateTableStatements, ABulkTableChecksItsReferencesPerStatementOnPostgreSqlOnly) {
  SqlColumnDef ref = Column("ItemId", codes::kSqlInteger);
  ref.referencedTable = "zelt_items";
  const std::vector<SqlColumnDef> columns = {ref, Column("Hist_Value", codes::kSqlDouble)};
  // An empty quote character is accepted here because these plain names need no quotes.
  auto sql = BuildCreateTableStatements(DbmsKind::PostgreSql, "", "zelt_history", columns, 30, false,
                                        kOwnBulkTableDdl);
  ASSERT_TRUE(sql);
  // Only the constraint goes; the referencing column is still NOT NULL.
  EXPECT_EQ(sql->createTable, "CREATE TABLE zelt_history (ItemId INTEGER NOT NULL, Hist_Value FLOAT)");
  EXPECT_FALSE(sql->referenceChecks.empty());
  // Everywhere else, and for tables not filled in bulk, the constraint stays.
  for (const auto& [kind, options] :
       {std::pair{DbmsKind::SQLite, kOwnBulkTableDdl}, std::pair{DbmsKind::PostgreSql, kOwnTableDdl}}) {
    // Each pair changes one condition: the bulk option on another system, then PostgreSQL without
    // the bulk option.
    sql = BuildCreateTableStatements(kind, "", "zelt_history", columns, 30, false, options);
    ASSERT_TRUE(sql);
    EXPECT_NE(sql->createTable.find("CONSTRAINT FK_zelt_history_ItemId FOREIGN KEY (ItemId) REFERENCES "
                                    "zelt_items (ItemId)"),
              std::string::npos)
        << sql->createTable;
    EXPECT_TRUE(sql->referenceChecks.empty());
  }
}

// SQL Server takes 16 columns here, so the 17th is cut off. Uniqueness has to go with it: two rows
// that differ only in K16 are distinct under the full key, but a unique index on K0 to K15 would
// refuse the second.
TEST(CreateTableStatements, UniqueIndexBeyondTheLimitBecomesPlain) {
  std::vector<SqlColumnDef> columns;
  for (int i = 0; i < 17; ++i) columns.push_back(Column("K" + std::to_string(i), codes::kSqlInteger, true));
  const auto sql = BuildCreateIndexStatement(DbmsKind::SqlServer, "\"", "T", columns, true);
  ASSERT_TRUE(sql);
  EXPECT_EQ(sql->rfind("CREATE INDEX IDX_T ON T (K0, ", 0), 0u);
  // The closing bracket in the pattern proves that K15 is the last column of the list.
  EXPECT_NE(sql->find("K15)"), std::string::npos);
  EXPECT_EQ(sql->find("K16"), std::string::npos);
  // Exactly 16 columns still fit, so the index stays unique.
  columns.resize(16);
  EXPECT_EQ(
      BuildCreateIndexStatement(DbmsKind::SqlServer, "\"", "T", columns, true)->rfind("CREATE UNIQUE", 0),
      0u);
  EXPECT_EQ(MaxIndexColumns(DbmsKind::Access), 10);
  EXPECT_EQ(MaxIndexColumns(DbmsKind::Oracle), 32);
}

using TableCreateTest = OdbcDatabaseTest;

// Both tables have ItemId0 in their primary key. Constraint and index names are derived from the
// table name, which lets the two be created in one database.
TEST_P(TableCreateTest, CreatesKeysAndIndexesForTablesSharingAKeyColumn) {
  const std::vector<SqlColumnDef> single = {Column("ItemId0", codes::kSqlChar, true, true, 20),
                                            Column("Hist_Value", codes::kSqlDouble)};
  const std::vector<SqlColumnDef> composite = {Column("ItemId0", codes::kSqlChar, true, true, 20),
                                               Column("Hist_Year", codes::kSqlInteger, true, true),
                                               Column("Note", kSqlTypeUnboundedText)};
  // With constraints named after the column, the second table's key would collide.
  ASSERT_TRUE(CreateTable(Db(), "Hist", single, 255, true, true, true));
  ASSERT_TRUE(CreateTable(Db(), "HistYear", composite, 255, true, true, true));
  // The streamed text is evaluated only when the expectation fails, so element 0 is read only if
  // there is a message.
  EXPECT_TRUE(prompt_->Messages().empty()) << prompt_->Messages()[0].text;
  EXPECT_TRUE(TableExists(Db(), "Hist"));
  EXPECT_TRUE(TableExists(Db(), "HistYear"));

  Run("INSERT INTO HistYear (ItemId0, Hist_Year, Note) VALUES ('a', 2024, 'x')");
  // The same ItemId0 with another year is accepted, which shows that the key is the pair and not
  // its first column.
  Run("INSERT INTO HistYear (ItemId0, Hist_Year, Note) VALUES ('a', 2025, 'x')");
  EXPECT_FALSE(ExecuteSql(Db(), "INSERT INTO HistYear (ItemId0, Hist_Year) VALUES ('a', 2024)", false))
      << "the composite key is unique";
  // SQLite allows NULL in a primary key column of type CHAR unless the column is declared NOT
  // NULL, so this depends on that clause being written.
  EXPECT_FALSE(ExecuteSql(Db(), "INSERT INTO Hist (ItemId0) VALUES (NULL)", false))
      << "key columns are NOT NULL";

  // A second index of the same name is refused and shown with the statement.
  EXPECT_FALSE(CreateIndex(Db(), "Hist", single, false));
  // One message in total also shows that the two refused INSERTs above, run with false, reported
  // nothing.
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  // Only the start is compared: the statement and a blank line. What follows them differs between
  // the backends.
  EXPECT_EQ(prompt_->Messages()[0].text.rfind("CREATE INDEX IDX_Hist ON Hist (ItemId0)\r\n\r\n", 0), 0u);
}

TEST_P(TableCreateTest, ExistingTablesAreVerifiedNotRecreated) {
  const std::vector<SqlColumnDef> columns = {Column("A", codes::kSqlInteger, true, true),
                                             Column("B", codes::kSqlDouble)};
  Run("CREATE TABLE Existing (A INTEGER, B FLOAT)");
  Run("INSERT INTO Existing (A, B) VALUES (1, 2)");
  // The table was made without a primary key or NOT NULL and is still accepted, so a match does
  // not promise that the requested constraints exist.
  EXPECT_TRUE(CreateTable(Db(), "Existing", columns, 255, true, true, true));
  EXPECT_EQ(CountTableRows(Db(), "Existing"), 1) << "kept with its rows";

  std::vector<SqlColumnDef> more = columns;
  more.push_back(Column("C", codes::kSqlInteger));
  // The last argument turns reports on or off. The result is false either way, so a silent caller
  // has to look at it.
  EXPECT_FALSE(CreateTable(Db(), "Existing", more, 255, true, true, false));
  EXPECT_TRUE(prompt_->Messages().empty()) << "no reports asked for";
  EXPECT_FALSE(CreateTable(Db(), "Existing", more, 255, true, true, true));
  // The column at fault is reported first and the general message second. The count must hold
  // before both elements are read.
  ASSERT_EQ(prompt_->Messages().size(), 2u);
  EXPECT_NE(prompt_->Messages()[0].text.find("column C is missing"), std::string::npos);
  EXPECT_EQ(
      prompt_->Messages()[1].text,
      "Error - the output table Existing exists, but its structure does not match the current hierarchy.");
}

// The TEST_P bodies run only through this instantiation, once for each backend, with BackendName
// as the end of the test name. Without a PostgreSQL server those runs are skipped in SetUp.
INSTANTIATE_TEST_SUITE_P(Backends, TableCreateTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

// Copies from an SQLite source file into SQLite files chosen through a stand-in for the
// save dialog, with the replace question answered through a recording prompt.
class TableCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::PrivateOdbcConfig::Ensure();
    const std::string connect = BuildSqliteConnectString((folder_.path() / "source.db").string(), "", 0);
    ASSERT_FALSE(connect.empty()) << "the SQLite ODBC driver is not registered";
    // The prompt is set before opening, so that messages from the opening itself are recorded too.
    source_.SetPrompt(prompt_);
    OpenDatabaseConnection(source_, connect);
    ASSERT_TRUE(source_.IsOpen());
    Run("CREATE TABLE Mixed (Name TEXT, Code VARCHAR(20), Big BIGINT, Flag BIT, Day DATETIME, "
        "Qty INTEGER, Price DOUBLE, Tag CHAR(4))");
    // The values are picked to show losses: an apostrophe, a backslash, an integer beyond 32 bits
    // (2 to the power of 40), and 2.125, which binary floating point holds exactly and which can
    // be compared with ==.
    Run("INSERT INTO Mixed VALUES ('O''Neil', 'c\\1', 1099511627776, 1, '2024-03-05 06:07:08', 7, 2.125, "
        "'ab')");
    // The second row adds a text far longer than a VARCHAR(240), negative numbers and a flag of 0.
    Run("INSERT INTO Mixed VALUES ('" + std::string(3000, 'x') +
        "', 'c2', -5, 0, '1999-12-31 23:59:59', -1, "
        "-0.5, 'cd')");
    Run("CREATE TABLE Other (A INTEGER)");
    Run("INSERT INTO Other VALUES (1)");
  }
  // A failed ASSERT returns only from this helper. The test is marked as failed, but its caller
  // carries on with the next line.
  void Run(const std::string& sql) { ASSERT_TRUE(ExecuteSql(source_, sql, false)) << sql; }

  // The name is captured by value because the chooser is called after this function has returned.
  // Each request is stored, so tests can check what the dialog would have shown and how often.
  SaveFileChooser ChooseFile(const std::string& name) {
    return [this, name](const SaveFileRequest& request) -> std::optional<std::string> {
      requests_.push_back(request);
      return (folder_.path() / name).string();
    };
  }
  std::unique_ptr<platform::OdbcConnection> OpenTarget(const std::string& name) {
    auto target = std::make_unique<platform::OdbcConnection>();
    // The target shares the prompt of the source, so Messages() counts what both connections
    // report, in order.
    target->SetPrompt(prompt_);
    OpenDatabaseConnection(*target, BuildSqliteConnectString((folder_.path() / name).string(), "", 0));
    return target;
  }

  // Members are destroyed in reverse order, so source_ is closed before folder_ goes. Keep the
  // folder declared first.
  platform::TempDir folder_;
  platform::OdbcConnection source_;
  std::vector<SaveFileRequest> requests_;
  std::shared_ptr<platform::RecordingUserPrompt> prompt_ = std::make_shared<platform::RecordingUserPrompt>();
};

TEST_F(TableCopyTest, CopiesEveryColumnTypeIntoAFreshSqliteFile) {
  std::string path;
  // The path is an output: it receives the file that the chooser returned.
  ASSERT_TRUE(ExportTableToSqliteFile(source_, "Mixed", "Mixed", "/start", path, ChooseFile("out.db"), 0));
  EXPECT_EQ(path, (folder_.path() / "out.db").string());
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].initialFolder, "/start");
  EXPECT_EQ(requests_[0].proposedName, "Mixed");
  EXPECT_EQ(requests_[0].defaultExtension, "db");
  EXPECT_EQ(requests_[0].filter, "SQLite files (*.db)|*.db||");
  EXPECT_TRUE(prompt_->Messages().empty());

  // The values are read back through a new connection, so they come from the file and not from the
  // state of the export.
  auto target = OpenTarget("out.db");
  SqlQuery copied(*target);
  // Qty is 7 and -1, so the descending order makes the O'Neil row number 0 and the long text row
  // number 1.
  ASSERT_TRUE(copied.Execute(
      "SELECT Name, Code, Big, Flag, Day, Qty, Price, Tag FROM Mixed ORDER BY Qty DESC", true));
  ASSERT_EQ(copied.RowCount(), 2u);
  // Looking at the kind of each value tells a stored 0, such as Flag in the second row, from a
  // value that was lost.
  for (std::size_t row = 0; row < 2; ++row) {
    for (std::size_t column = 0; column < copied.ColumnCount(); ++column)
      EXPECT_NE(copied.GetValue(row, column).kind, DbKind::Null) << "row " << row << " column " << column;
  }
  EXPECT_EQ(copied.GetText(0, 0), "O'Neil");
  EXPECT_EQ(copied.GetText(0, 1), "c\\1");
  // A double holds whole numbers exactly up to 2 to the power of 53, so this comparison has no
  // rounding.
  EXPECT_EQ(copied.GetDouble(0, 2), 1099511627776.0) << "64-bit integers are kept whole";
  EXPECT_EQ(copied.GetInt(0, 3), 1);
  EXPECT_EQ(DBVariantToOleDateTime(copied.GetValue(0, 4)), platform::OleDate(2024, 3, 5, 6, 7, 8));
  EXPECT_EQ(copied.GetInt(0, 5), 7);
  EXPECT_EQ(copied.GetDouble(0, 6), 2.125);
  EXPECT_EQ(copied.GetText(0, 7), "ab");
  EXPECT_EQ(copied.GetText(1, 0), std::string(3000, 'x')) << "long text arrives whole";
  EXPECT_EQ(copied.GetInt(1, 2), -5);
  EXPECT_EQ(copied.GetInt(1, 3), 0);
  EXPECT_EQ(DBVariantToOleDateTime(copied.GetValue(1, 4)), platform::OleDate(1999, 12, 31, 23, 59, 59));
}

TEST_F(TableCopyTest, ReplaceQuestionAnsweredYesNoAndCancel) {
  std::string path;
  // Each pair names the source table and then the target table. The file is new, so both tables
  // are created without a question.
  ASSERT_TRUE(ExportTablesToSqliteFile(source_, {{"Mixed", "Mixed"}, {"Other", "Other"}}, "", path,
                                       ChooseFile("out.db"), 0));
  auto target = OpenTarget("out.db");
  ASSERT_TRUE(ExecuteSql(*target, "CREATE TABLE Keep (x INTEGER)", false));
  ASSERT_TRUE(ExecuteSql(*target, "DELETE FROM Other", false));
  // Closed first, so that this connection does not hold the file while the export writes to it.
  target->Close();

  // No skips Mixed, Yes replaces Other (emptied above, so its row comes back once).
  prompt_->QueueAnswer(platform::PromptAnswer::No);
  // Answers are used in the order of the questions, which follows the order of the pairs.
  prompt_->QueueAnswer(platform::PromptAnswer::Yes);
  // Declining one table is not a failure: the result is still true.
  EXPECT_TRUE(ExportTablesToSqliteFile(source_, {{"Mixed", "Mixed"}, {"Other", "Other"}}, "", path,
                                       ChooseFile("out.db"), 0));
  ASSERT_EQ(prompt_->Messages().size(), 2u);
  EXPECT_EQ(prompt_->Messages()[0].text, "Mixed\nalready exists. Do you want to replace it?");
  EXPECT_EQ(prompt_->Messages()[0].buttons, platform::PromptButtons::YesNoCancel);
  target = OpenTarget("out.db");
  // Still two rows: a No neither replaces the table nor appends to it, which would have made four.
  EXPECT_EQ(CountTableRows(*target, "Mixed"), 2);
  EXPECT_EQ(CountTableRows(*target, "Other"), 1);
  EXPECT_TRUE(TableExists(*target, "Keep")) << "other tables of the file stay";
  // Emptied again, so that a copy going on after the cancel would show up as one row.
  ASSERT_TRUE(ExecuteSql(*target, "DELETE FROM Other", false));

  // Cancel on the first pair ends the copy before the second.
  prompt_->QueueAnswer(platform::PromptAnswer::Cancel);
  EXPECT_FALSE(CopyTables(source_, *target, {{"Mixed", "Mixed"}, {"Other", "Other"}}, true));
  EXPECT_EQ(prompt_->Messages().size(), 3u);
  EXPECT_EQ(CountTableRows(*target, "Other"), 0);

  // Without create the rows are appended to a table that has every column.
  EXPECT_TRUE(CopyTable(source_, *target, "Mixed", "Mixed", false));
  // The two rows already there plus two copied ones.
  EXPECT_EQ(CountTableRows(*target, "Mixed"), 4);
  // A target lacking source columns is a pair skipped, not a failure.
  EXPECT_TRUE(CopyTable(source_, *target, "Mixed", "Keep", false));
  // Keep has only the column x, so none of the columns of Mixed finds a place and no partial row
  // is written.
  EXPECT_EQ(CountTableRows(*target, "Keep"), 0);
  EXPECT_EQ(prompt_->Messages().size(), 3u) << "skipped silently";

  // A cancelled save dialog copies nothing.
  EXPECT_FALSE(ExportTableToSqliteFile(
      source_, "Mixed", "Mixed", "", path,
      [](const SaveFileRequest&) { return std::optional<std::string>(); }, 0));
}

} // namespace
} // namespace vantrel::data
