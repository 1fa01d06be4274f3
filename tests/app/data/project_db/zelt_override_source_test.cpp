// Override rows from sources outside the project's own tables: which connection a
// data-source table is read on, a hostile table name, and another project's database read
// at the forecast origin.
#include "app/data/project_db/overrides/zelt_override_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/strings/string_ids.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

// Equals 2010 * 12 on the year * 12 + period scale that the table test expects, so kOrigin + 2 is
// period 2 of 2010.
constexpr int kOrigin = 24120; // the fixture's export origin

// A connect string as the program stores it: with the "ODBC;" prefix.
std::string Stored(const std::string& connect) {
  // Searching backwards from position 0 can match only at the very start, so a string that already
  // has the prefix is returned as it is and never gets a second one.
  return connect.rfind("ODBC;", 0) == 0 ? connect : "ODBC;" + connect;
}

TEST(ConnectStringsNameSameDatabaseTest, BareStringsNameTheProjectAndOthersCompareWithoutSecrets) {
  struct Case {
    const char* project;
    const char* source;
    bool same;
  };
  // The pairs cover an empty source, with and without the prefix, then differences that must not
  // count (letter case, a trailing semicolon, the PWD value), and last a different database path,
  // which must count.
  const Case cases[] = {
      {"ODBC;Driver=SQLite3;Database=/p/a.db", "ODBC;", true},
      {"ODBC;Driver=SQLite3;Database=/p/a.db", "", true},
      {"ODBC;Driver=SQLite3;Database=/p/a.db", "odbc;driver=sqlite3;database=/P/A.DB;", true},
      {"ODBC;Driver=PG;Database=plan;PWD=one", "ODBC;Driver=PG;Database=plan;PWD=two", true},
      {"ODBC;Driver=SQLite3;Database=/p/a.db", "ODBC;Driver=SQLite3;Database=/p/b.db", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.project) + " | " + c.source);
    EXPECT_EQ(ConnectStringsNameSameDatabase(c.project, c.source), c.same);
  }
}

// Stands in for the open document: it supplies the calendar, the override row names and the item
// lookup from plain data that the tests fill in.
struct SourceDocument : FakeZeltDbDocument {
  int PeriodsPerYear() const override { return 12; }
  std::vector<std::string> OverrideRowNames(int kind) const override {
    return kind == 4 ? std::vector<std::string>{"Override 1"} : std::vector<std::string>{};
  }
  // Compares the whole key list, so {"North"} finds the one-key item and not {"North", "Widget"}.
  // Keys with no item give -1.
  int FindItemByPath(const std::vector<std::string>& keys) const override {
    for (std::size_t index = 0; index < items.size(); ++index) {
      if (items[index].levelKeys == keys) return static_cast<int>(index);
    }
    return -1;
  }
};

class ZeltOverrideSourceTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // checked here before going on.
    if (IsSkipped() || HasFatalFailure()) return;
    doc_.maxDepth = 1;
    // Item 0 has one key and item 1 has two, the second matching the ItemId0 and ItemId1 values of
    // the rows in plan_ovr. itemCount below must be kept equal to the number of items pushed here.
    for (const auto& keys : std::vector<std::vector<std::string>>{{"North"}, {"North", "Widget"}}) {
      ZeltItemRecord item;
      item.kind = keys.size() == 1 ? 3 : 1;
      item.levelKeys = keys;
      doc_.items.push_back(item);
    }
    doc_.itemCount = 2;
  }
  // Called by the tests that need it and not by SetUp, so the other-project tests start without
  // this table. The two rows differ in period, row number and value, which makes a mixed-up column
  // or order show.
  void SourceTable() {
    Run("CREATE TABLE plan_ovr (ItemId0 VARCHAR(40), ItemId1 VARCHAR(40), FC_Year INTEGER, FC_Period "
        "INTEGER, "
        "Override_Row INTEGER, Override_Value DOUBLE PRECISION)");
    Run("INSERT INTO plan_ovr VALUES ('North', 'Widget', 2010, 3, 1, 125.5)");
    Run("INSERT INTO plan_ovr VALUES ('North', 'Widget', 2010, 4, 2, 80)");
  }
  int TableRows() { return QueryIntValue(Db(), "SELECT COUNT(*) FROM plan_ovr"); }

  SourceDocument doc_;
};

TEST_P(ZeltOverrideSourceTest, TableIsReadOnTheProjectConnectionOrOnItsOwn) {
  SourceTable();
  struct Case {
    const char* name;
    // Null means there is no open project connection to use, so the reader has to connect through
    // sourceConnect.
    platform::OdbcConnection* project;
    std::string projectConnect;
    std::string sourceConnect;
  };
  const Case cases[] = {
      {"the project's connection", &Db(), connectString_, "ODBC;"},
      {"a connection of its own", nullptr, "", Stored(connectString_)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OverrideEntryMap rows;
    std::string name;
    ASSERT_TRUE(
        ReadOverrideTableSource(doc_, c.project, c.projectConnect, c.sourceConnect, "plan_ovr", rows, name));
    const std::vector<OverrideEntry>& widget = rows.at({"North", "Widget"});
    ASSERT_EQ(widget.size(), 2U);
    // 2010 * 12 + 3 = 24123: year and period columns are folded into one absolute period number.
    EXPECT_EQ(widget[0].nPeriod, 2010 * 12 + 3);
    EXPECT_EQ(widget[0].nRow, 1);
    EXPECT_DOUBLE_EQ(widget[0].dValue, 125.5);
    EXPECT_EQ(widget[1].nPeriod, 2010 * 12 + 4);
    EXPECT_EQ(widget[1].nRow, 2);
    EXPECT_DOUBLE_EQ(widget[1].dValue, 80.0);
    if (IsSQLite()) {
      EXPECT_EQ(name, "test.db");
    }
    EXPECT_TRUE(Db().IsOpen()) << "the project's connection stays open";
  }
}

TEST_P(ZeltOverrideSourceTest, HostileOrUnknownTableNamesAndUnreachableSourcesReadNothing) {
  SourceTable();
  // The first three begin with the real table's name, so text pasted into a statement could reach
  // it. The WHERE 1=0 form would then read zero rows without an error, which is why the false
  // result is checked as well as the empty map.
  for (const char* table : {"plan_ovr; DROP TABLE plan_ovr", "plan_ovr\" ; DELETE FROM plan_ovr; --",
                            "plan_ovr WHERE 1=0 --", "no_such_table"}) {
    SCOPED_TRACE(table);
    // doc_ outlives each pass and collects messages, so without this the count of one below would
    // fail from the second name on.
    doc_.itemMessages.clear();
    OverrideEntryMap rows;
    std::string name;
    EXPECT_FALSE(ReadOverrideTableSource(doc_, &Db(), connectString_, "ODBC;", table, rows, name));
    EXPECT_TRUE(rows.empty());
    ASSERT_EQ(doc_.itemMessages.size(), 1U) << "the refusal is reported";
    EXPECT_EQ(doc_.itemMessages[0].second, Message(platform::kIdsOverrideTableLayout, {table}));
    EXPECT_EQ(TableRows(), 2) << "the table is untouched";
  }
  OverrideEntryMap rows;
  std::string name;
  EXPECT_FALSE(ReadOverrideTableSource(doc_, nullptr, "", "ODBC;Driver=NoSuchDriver;Database=x", "plan_ovr",
                                       rows, name));
  // A bare "ODBC;" names the project's database, which cannot be reached here because the
  // connection pointer is null.
  EXPECT_FALSE(ReadOverrideTableSource(doc_, nullptr, "", "ODBC;", "plan_ovr", rows, name))
      << "no project connection and no database of its own";
  EXPECT_TRUE(rows.empty());
}

TEST_P(ZeltOverrideSourceTest, OtherProjectIsReadAtTheOriginOnlyWithItsProjectTables) {
  OtherProjectOverrideQuery query;
  query.rows = OtherProjectOverrideQuery::Rows::Origin;
  query.origin = kOrigin;
  OverrideEntryMap rows;
  // Has to run before SeedTwoProjects, while the database still lacks the project tables.
  EXPECT_FALSE(ReadOtherProjectOverrides(doc_, Stored(connectString_), query, rows))
      << "a database without the project tables";
  EXPECT_FALSE(ReadOtherProjectOverrides(doc_, "ODBC;", query, rows));

  db_ = std::make_unique<CZeltDb>(&doc_, &Db());
  db_->ReadDbmsInfo();
  SeedTwoProjects();
  doc_.projectDocId = 7;
  doc_.units = {"Base"};
  doc_.unitsIndex = 0;
  // Ties step 5 to export 1. The override inserted next carries the same Step_Id, and that link is
  // how a read at an origin finds it.
  Run("INSERT INTO " + Name(zelt::kRoadmap) + " (ExportId, Step_Id, Step_Type) VALUES (1, 5, 1)");
  Run("INSERT INTO " + Name(zelt::kOverrides) +
          " (ItemId, Step_Id, Override_Status, Abs_Period, Override_Row, Override_Value, Override_Formula, "
          "Override_User) VALUES (11, 5, 1, ?, 1, 42.5, '=42.5', 'u')",
      {std::int64_t{kOrigin + 2}});
  ASSERT_TRUE(ReadOtherProjectOverrides(doc_, Stored(connectString_), query, rows));
  const std::vector<OverrideEntry>& widget = rows.at({"North", "Widget"});
  ASSERT_EQ(widget.size(), 1U);
  EXPECT_EQ(widget[0].nPeriod, kOrigin + 2);
  EXPECT_DOUBLE_EQ(widget[0].dValue, 42.5);

  // One period later, 24121, matches no step. The read still returns true, so an empty result is
  // told apart from a source that could not be read. A fresh map keeps the earlier row out of the
  // check.
  query.origin = kOrigin + 1;
  OverrideEntryMap other;
  EXPECT_TRUE(ReadOtherProjectOverrides(doc_, Stored(connectString_), query, other));
  EXPECT_TRUE(other.empty()) << "no step at that origin";
}

// A project saved before snapshot version 107 wrote its committed rows two numbers high:
// they are renumbered once before the read, and never a second time.
TEST_P(ZeltOverrideSourceTest, OldProjectsRowsAreRenumberedOnceBeforeTheRead) {
  // Same seeding as the origin test, except that the override is stored with row number 3, two
  // above the 1 expected after renumbering.
  db_ = std::make_unique<CZeltDb>(&doc_, &Db());
  db_->ReadDbmsInfo();
  SeedTwoProjects();
  doc_.projectDocId = 7;
  doc_.units = {"Base"};
  doc_.unitsIndex = 0;
  Run("INSERT INTO " + Name(zelt::kRoadmap) + " (ExportId, Step_Id, Step_Type) VALUES (1, 5, 1)");
  Run("INSERT INTO " + Name(zelt::kOverrides) +
          " (ItemId, Step_Id, Override_Status, Abs_Period, Override_Row, Override_Value, Override_Formula, "
          "Override_User) VALUES (11, 5, 1, ?, 3, 42.5, '=42.5', 'u')",
      {std::int64_t{kOrigin + 2}});
  OtherProjectOverrideQuery query;
  query.rows = OtherProjectOverrideQuery::Rows::Origin;
  query.origin = kOrigin;
  // The cases share one database and depend on their order: 107 must come first, while the stored
  // row is still 3. Renumbering twice would take 3 to 1 and then to -1, which the last case would
  // catch.
  struct Case {
    int version;
    int row;
  };
  // 107 reads the row as stored; 106 moves it from 3 to 1; a second old read leaves it at 1.
  for (const Case c : {Case{107, 3}, Case{106, 1}, Case{106, 1}}) {
    SCOPED_TRACE(c.version);
    query.snapshotVersion = c.version;
    // A new map for each pass, so the single entry checked below comes from this read alone.
    OverrideEntryMap rows;
    ASSERT_TRUE(ReadOtherProjectOverrides(doc_, Stored(connectString_), query, rows));
    ASSERT_EQ(rows.at({"North", "Widget"}).size(), 1U);
    EXPECT_EQ(rows.at({"North", "Widget"})[0].nRow, c.row);
  }
}

// Runs every TEST_P above once on each backend, so expectations that hold for one only need a
// guard such as IsSQLite().
INSTANTIATE_TEST_SUITE_P(Backends, ZeltOverrideSourceTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
