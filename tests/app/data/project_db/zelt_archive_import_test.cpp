// Archived forecasts imported from another project database, the time fence read back, end
// items missing from the archive and override formulas turned into values; on SQLite and
// PostgreSQL beside two other projects whose items share the keys.
#include "app/data/project_db/archive/zelt_archive_import.h"

#include <gtest/gtest.h>

#include "app/data/imports/zelt_archive_source.h"
#include "app/data/project_db/archive/zelt_archive.h"
#include "app/data/project_db/exports/zelt_forecast_export.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_schema.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

// Runs forecast import, time fence reading, missing-item reports and formula conversion against
// real databases and compares the rows and counts they leave. The fake document here supplies
// items, fences and origin to the project database; the fixture fills it with North/A, North/B and
// North/C. Import tests first call OpenSource, which builds a second database, then pull its
// forecasts across by item path. The other database tests write their own archive rows through
// AddExport and EnsureItem. Expected numbers depend on the seeded ids, origins and values, so a
// changed seed row changes the assertions too.
struct ImportDocument : FakeZeltDbDocument {
  // Indexes into items, filled by SetUp.
  std::vector<int> endItems;
  // Item index to fence length in periods; an index without an entry reads as 0, which means no
  // fence.
  std::map<int, int> fences;
  int origin = 200;
  std::vector<int> EndItems() const override { return endItems; }
  int MaxBatchTransItems() const override { return 1; } // every record its own batch
  int ForecastOrigin() const override { return origin; }
  int ForecastHorizon() const override { return 6; }
  ZeltArchiveSettings ArchiveSettings() const override {
    ZeltArchiveSettings settings;
    settings.overrideRows = 3;
    return settings;
  }
  int ItemTimeFence(int index) const override { return fences.contains(index) ? fences.at(index) : 0; }
  // Compares the whole key vector, so a path of another depth or letter case does not match. The
  // first match wins and -1 means none.
  int FindItemByPath(const std::vector<std::string>& keys) const override {
    for (std::size_t n = 0; n < items.size(); ++n) {
      if (items[n].levelKeys == keys) return static_cast<int>(n);
    }
    return -1;
  }
  ZeltItemValues ItemValues(int) const override {
    ZeltItemValues values;
    // Gives 176: year 2, period 1 is absolute period 25, and 25 to 200 inclusive is 176 periods.
    // The 200 is a literal and does not follow a changed origin.
    values.fitLength = 200 - 2 * 12 - 1 + 1; // history from year 2, period 1 to the origin 200
    return values;
  }
};

class ZeltArchiveImportTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // tested here before the database is used.
    if (IsSkipped() || HasFatalFailure()) return;
    SeedBesideTwoProjects(doc_);
    doc_.maxDepth = 1;
    for (const char* name : {"A", "B", "C"}) {
      ZeltItemRecord item;
      item.levelKeys = {"North", name};
      item.startYear = 2;
      item.startPeriod = 1;
      item.periodsPerYear = 12;
      item.periodsPerCycle = 12;
      // Taken before the push_back below, so the size is the index the new item is about to get.
      doc_.endItems.push_back(static_cast<int>(doc_.items.size()));
      doc_.items.push_back(item);
    }
    // Set by hand: a name added to the list above has to be counted here too.
    doc_.itemCount = 3;
  }

  // A second project database: North/A and North/B shared with the project, South/X not.
  void OpenSource() {
    sourceConnection_ = std::make_unique<platform::OdbcConnection>();
    // A reference to the member, so the finished string is still there for the test that opens the
    // archive by connect string.
    std::string& connect = sourceConnect_;
    // SQLite gets a second file in the fixture's folder, PostgreSQL a new database on the shared
    // server; either way the source is separate from the project database.
    if (IsSQLite()) {
      connect = BuildSqliteConnectString((folder_.path() / "source.db").string(), "", 0) + SqliteOptions();
    } else {
      auto* server = platform::PrivatePostgresServer::Shared();
      connect = server->ConnectString(server->CreateDatabase());
    }
    OpenDatabaseConnection(*sourceConnection_, connect);
    ASSERT_TRUE(sourceConnection_->IsOpen());
    source_ = std::make_unique<CZeltDb>(&sourceDoc_, sourceConnection_.get());
    source_->ReadDbmsInfo();
    ASSERT_TRUE(source_->Schema().CreateAllTables(kLevels));
    // ASSERT_TRUE needs a function returning void, so the lambda returns nothing; a failing
    // statement is printed with its SQL.
    const auto run = [&](const std::string& sql, const std::vector<platform::OdbcParam>& params = {}) {
      ASSERT_TRUE(ExecuteSql(*sourceConnection_, sql, false, params)) << sql;
    };
    const auto name = [&](int table) { return source_->SqlTableName(table); };
    run("INSERT INTO " + name(zelt::kHierarchy) + " (HierarchyId, BaseColId0, BaseColId1) VALUES (1, 0, 1)");
    run("INSERT INTO " + name(zelt::kUnits) + " (UnitsId, Description) VALUES (1, 'Base')");
    run("INSERT INTO " + name(zelt::kProjects) +
        " (ProjectId, ProjectDocId, Consolidated, Project_Title) "
        "VALUES (1, 3, 0, 'Source')");
    // Exports 1 and 2 share origin 100 and export 3 has 101, so a choice between exports of one
    // origin can be tested.
    for (const auto& [id, origin] : std::vector<std::pair<int, int>>{{1, 100}, {2, 100}, {3, 101}}) {
      run("INSERT INTO " + name(zelt::kExport) +
              " (ExportId, ExportComment, HierarchyId, UnitsId, ProjectId, Abs_Period_Orig) "
              "VALUES (?, 'F', 1, 1, 1, ?)",
          {std::int64_t{id}, std::int64_t{origin}});
    }
    // The item rows all hang on export 1, while the statistics below point to exports 1 to 3.
    for (const auto& [id, keys] : std::vector<std::pair<int, std::pair<std::string, std::string>>>{
             {11, {"North", "A"}}, {12, {"North", "B"}}, {13, {"South", "X"}}}) {
      run("INSERT INTO " + name(zelt::kItems) +
              " (ItemId, ExportId, ItemId0, ItemId1, ItemType, Active) VALUES (?, 1, ?, ?, 0, 'Y')",
          {std::int64_t{id}, keys.first, keys.second});
    }
    // Item A has two exports at origin 100: the newer one is imported.
    for (const auto& [forecastId, item, exportId, n] : std::vector<std::tuple<int, int, int, int>>{
             {1, 11, 1, 5}, {2, 11, 2, 6}, {3, 12, 2, 7}, {4, 13, 2, 8}, {5, 12, 3, 9}}) {
      // FC_N and FC_Complexity differ by forecast (n = 6 gives 6 and 6.75) and so show which row
      // was imported; the other statistics are the same throughout.
      run("INSERT INTO " + name(zelt::kStats) +
              " (ItemId, ExportId, ForecastId, FC_Model, FC_N, FC_Complexity, FC_LBDF, FC_RMSE, FC_FStat) "
              "VALUES (?, ?, ?, 'Simple', ?, ?, 3, 1.5, 9.25)",
          {std::int64_t{item}, std::int64_t{exportId}, std::int64_t{forecastId}, std::int64_t{n}, n + 0.75});
      // One value per forecast, ten times its id: forecast 2, the newer one of A, gives 20.
      run("INSERT INTO " + name(zelt::kForecasts) +
              " (ForecastId, Abs_Period, FC_Adjusted, FC_CumConfLimit) "
              "VALUES (?, 102, ?, 4.5)",
          {std::int64_t{forecastId}, forecastId * 10.0});
    }
  }

  // Counts in the project database, not in the source.
  int Count(const std::string& sql, const std::vector<platform::OdbcParam>& params = {}) {
    return QueryIntValue(Db(), sql, params);
  }
  // The project's statistics rows of the item at the origin.
  int OwnStats(int itemId, int origin) {
    // A statistics row names neither project nor origin; both come from its export, hence the
    // join.
    return Count(
        "SELECT COUNT(*) FROM " + Name(zelt::kStats) + " s, " + Name(zelt::kExport) +
            " e WHERE s.ExportId = e.ExportId AND e.ProjectId = ? AND s.ItemId = ? AND "
            "e.Abs_Period_Orig = ?",
        {std::int64_t{ZeltDb().ProjectRows().GetProjectId()}, std::int64_t{itemId}, std::int64_t{origin}});
  }

  ImportDocument doc_;
  FakeZeltDbDocument sourceDoc_;
  std::string sourceConnect_;
  // Declared before source_, which holds its raw pointer: members are destroyed in reverse order,
  // so the CZeltDb goes before its connection and document.
  std::unique_ptr<platform::OdbcConnection> sourceConnection_;
  std::unique_ptr<CZeltDb> source_;
};

// Puts an old statistics row for A in the way, imports origins 100 to 101, then checks
// replacement, copied values, export records and the other projects' rows. The second import shows
// that repeating it leaves one statistics row per item and origin.
TEST_P(ZeltArchiveImportTest, ImportsTheSharedItemsAndReplacesTheirStatistics) {
  OpenSource();
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(100, "Forecasts", true));
  const int idA = ZeltDb().ItemRows().EnsureItem(0, true, true, false);
  Run("INSERT INTO " + Name(zelt::kStats) +
          " (ItemId, ExportId, ForecastId, FC_Model) VALUES (?, ?, 700, 'Old')",
      {std::int64_t{idA}, std::int64_t{ZeltDb().ExportId()}});
  // Gives the old row a forecast value too, so the import has to remove both; the count for id 700
  // checks this.
  Run("INSERT INTO " + Name(zelt::kForecasts) + " (ForecastId, Abs_Period) VALUES (700, 101)");
  const auto others = ProjectRows();

  // Starts at a value no count can have, so a result that was never written shows up.
  int matched = -1;
  int unmatched = -1;
  ASSERT_TRUE(ZeltDb().Archive().ImportArchivedForecastsFrom(*source_, 100, 101, matched, unmatched));
  // Both counts are of the project's items: A and B are found and C is not. South/X, present only
  // in the source, is not counted.
  EXPECT_EQ(matched, 2);
  EXPECT_EQ(unmatched, 1);
  // The test makes no item row for B itself, so its id is read from the document after the import.
  const int idB = doc_.items[1].archiveItemId;
  EXPECT_EQ(OwnStats(idA, 100), 1) << "the earlier row replaced";
  EXPECT_EQ(OwnStats(idB, 100), 1);
  // B has a forecast at each origin, number 3 at 100 and number 5 at 101, so it keeps a row under
  // both.
  EXPECT_EQ(OwnStats(idB, 101), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM " + Name(zelt::kForecasts) + " WHERE ForecastId = 700"), 0);
  // The newest source export of A, every statistic as read (FC_Complexity a double).
  SqlQuery stats(Db());
  ASSERT_TRUE(stats.Execute("SELECT FC_N, FC_Complexity, FC_LBDF, FC_RMSE, FC_FStat, ForecastId FROM " +
                                Name(zelt::kStats) + " WHERE ItemId = ?",
                            true, {std::int64_t{idA}}));
  ASSERT_EQ(stats.RowCount(), 1u);
  // Export 2 gives 6; the older export 1 of the same origin would give 5.
  EXPECT_EQ(stats.GetInt(0, 0), 6);
  EXPECT_DOUBLE_EQ(stats.GetDouble(0, 1), 6.75);
  EXPECT_EQ(stats.GetInt(0, 2), 3);
  EXPECT_DOUBLE_EQ(stats.GetDouble(0, 3), 1.5);
  EXPECT_DOUBLE_EQ(stats.GetDouble(0, 4), 9.25);
  // Looks the value up by the forecast id found in the imported row, not by the source's id.
  // Export 1 would give 10 here.
  EXPECT_DOUBLE_EQ(ZeltDb().QueryDouble("SELECT FC_Adjusted FROM " + Name(zelt::kForecasts) +
                                        " WHERE ForecastId = " + std::to_string(stats.GetInt(0, 5))),
                   20.0);
  // One export record per origin; the other projects untouched; the origin count redone.
  const std::string imports = "SELECT COUNT(*) FROM " + Name(zelt::kExport) +
                              " WHERE ExportComment LIKE 'Import archived forecasts from%'";
  // Origins 100 and 101 make two records. The export added at the start has another comment and is
  // not counted.
  EXPECT_EQ(Count(imports), 2);
  EXPECT_EQ(ProjectRows(), others);
  EXPECT_EQ(ZeltDb().ForecastExport().ArchivedOriginCount(), 2);

  // A second run replaces again and adds its own export records.
  ASSERT_TRUE(ZeltDb().Archive().ImportArchivedForecastsFrom(*source_, 100, 101, matched, unmatched));
  EXPECT_EQ(OwnStats(idA, 100), 1);
  EXPECT_EQ(OwnStats(idB, 101), 1);
  // Export records add up, 2 + 2, while the statistics stay at one row per item and origin.
  EXPECT_EQ(Count(imports), 4);
}

TEST_P(ZeltArchiveImportTest, NothingSharedWritesNothing) {
  OpenSource();
  // Changes the first key only: East/A no longer equals North/A, so no path matches.
  for (auto& item : doc_.items) item.levelKeys[0] = "East";
  const int exports = Count("SELECT COUNT(*) FROM " + Name(zelt::kExport));
  int matched = -1;
  int unmatched = -1;
  // Finding no shared item still returns true; the counts tell the caller that nothing came
  // across.
  EXPECT_TRUE(ZeltDb().Archive().ImportArchivedForecastsFrom(*source_, 100, 101, matched, unmatched));
  EXPECT_EQ(matched, 0);
  EXPECT_EQ(unmatched, 3);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM " + Name(zelt::kExport)), exports);
}

TEST_P(ZeltArchiveImportTest, TimeFenceTakesTheLatestOriginInsideEachItemsFence) {
  doc_.fences = {{0, 3}, {1, 0}};
  for (const int origin : {199, 200}) {
    ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(origin, "Forecasts", true));
    for (const int index : {0, 1}) {
      const int itemId = ZeltDb().ItemRows().EnsureItem(index, true, true, false);
      // Unique per origin and item: 1990, 1991, 2000 and 2001.
      const int forecastId = origin * 10 + index;
      Run("INSERT INTO " + Name(zelt::kStats) +
              " (ItemId, ExportId, ForecastId, FC_Model) VALUES (?, ?, ?, 'M')",
          {std::int64_t{itemId}, std::int64_t{ZeltDb().ExportId()}, std::int64_t{forecastId}});
      for (int period = origin; period <= origin + 5; ++period) {
        // The value carries its origin and period: period 201 is 199.201 from origin 199 and
        // 200.201 from origin 200.
        Run("INSERT INTO " + Name(zelt::kForecasts) +
                " (ForecastId, Abs_Period, FC_Adjusted) VALUES (?, ?, ?)",
            {std::int64_t{forecastId}, std::int64_t{period}, origin + period / 1000.0});
      }
    }
  }
  // Origin 199 and 200 each give periods 201 .. 203 of item 0 (fence 3); item 1 none.
  EXPECT_EQ(ZeltDb().Archive().ReadTimeFence(), 6);
  // Keyed by item index and period. Six values are read but three remain, because origin 200
  // replaces 199 for the same periods; 204 and 205 lie beyond the fence of 3.
  const std::map<std::pair<int, int>, double> expected = {
      {{0, 201}, 200.201}, {{0, 202}, 200.202}, {{0, 203}, 200.203}};
  EXPECT_EQ(doc_.fenceValues, expected);
}

TEST_P(ZeltArchiveImportTest, ItemsMissingFromTheArchiveAreReported) {
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(100, "Items", true));
  // Only A gets an item row. B and C both lack one, so the exclusion of C is what keeps it out of
  // the report.
  ZeltDb().ItemRows().EnsureItem(0, true, true, false);
  doc_.items[2].excluded = true;
  ZeltDb().Archive().ReportItemsMissingFromArchive();
  ASSERT_EQ(doc_.itemMessages.size(), 1u) << "B only: A is archived, C excluded";
  EXPECT_EQ(doc_.itemMessages[0].first, 1);
  EXPECT_EQ(doc_.itemMessages[0].second, Message(34159, {"North > B"}));
}

TEST_P(ZeltArchiveImportTest, FormulasBecomeValuesInsideTheTimeFenceOnly) {
  // With origin 200 a fence of 3 covers periods 201 to 203.
  doc_.fences = {{0, 3}};
  ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(200, "Items", true));
  const std::int64_t idA = ZeltDb().ItemRows().EnsureItem(0, true, true, false);
  const std::int64_t project = ZeltDb().ProjectRows().GetProjectId();
  const std::string insert =
      "INSERT INTO " + Name(zelt::kIPOverrides) +
      " (ItemId, ProjectId, Abs_Period, Override_Row, Override_Value, Override_Formula) "
      "VALUES (?, ?, ?, 1, ?, ?)";
  // The stored 11 does not have to follow from the formula: the conversion writes the stored
  // value, giving "=11".
  Run(insert, {idA, project, std::int64_t{201}, 11.0, std::string("=A+1")}); // inside: converted
  Run(insert, {idA, project, std::int64_t{202}, 5.0, std::string("=5")});    // a plain number: kept
  Run(insert, {idA, project, std::int64_t{205}, 8.0, std::string("=B*2")});  // after the fence: kept
  // Same item id and a period inside the fence, so only the project id keeps this row from being
  // converted.
  Run(insert, {idA, std::int64_t{kProjectA}, std::int64_t{201}, 3.0, std::string("=C")}); // other project

  std::set<int> changed;
  EXPECT_EQ(ZeltDb().InPlaceOverrides().ConvertOverrideFormulasToValues(changed), 1);
  // Holds item indexes, not archive item ids.
  EXPECT_EQ(changed, (std::set<int>{0}));
  SqlQuery rows(Db());
  // The descending project id puts the project's own rows first, by period, and the other
  // project's row last.
  ASSERT_TRUE(rows.Execute(
      "SELECT Override_Formula FROM " + Name(zelt::kIPOverrides) + " ORDER BY ProjectId DESC, Abs_Period",
      true));
  std::vector<std::string> formulas;
  for (std::size_t row = 0; row < rows.RowCount(); ++row) formulas.push_back(rows.GetText(row, 0));
  EXPECT_EQ(formulas, (std::vector<std::string>{"=11", "=5", "=B*2", "=C"}));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

// A constant is a number alone, with or without "=", a space or a sign. "=12.5*2" starts with a
// number but has more after it, and an empty text is no constant.
TEST(OverrideFormulaTest, ConstantFormulasAndValues) {
  const std::vector<std::pair<std::string, bool>> cases = {{"=12.5", true},  {"= -3", true},     {"7", true},
                                                           {"=A1+2", false}, {"=12.5*2", false}, {"", false}};
  for (const auto& [formula, constant] : cases) {
    OverrideEntry entry;
    entry.strText1 = formula;
    EXPECT_EQ(HasConstantFormula(entry), constant) << formula;
  }
  OverrideEntry entry;
  entry.dValue = 25.5;
  SetFormulaToValue(entry);
  EXPECT_EQ(entry.strText1, "=25.5");
  // The same entry again: the new text replaces "=25.5", and a whole number is written without
  // decimals.
  entry.dValue = -4;
  SetFormulaToValue(entry);
  EXPECT_EQ(entry.strText1, "=-4");
}

TEST_P(ZeltArchiveImportTest, AnArchiveOpenedByItsConnectStringGivesItsOriginsAndImportsThem) {
  OpenSource();
  EXPECT_EQ(app::ZeltArchiveSource::Open(ZeltDb(), ""), nullptr);
  if (IsSQLite()) {
    const std::string empty = BuildSqliteConnectString((folder_.path() / "empty.db").string(), "", 0);
    EXPECT_EQ(app::ZeltArchiveSource::Open(ZeltDb(), empty), nullptr) << "no archive tables";
  }
  // Opens the database by its string alone, while the connection made by OpenSource is still open.
  auto archive = app::ZeltArchiveSource::Open(ZeltDb(), sourceConnect_);
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(archive->FirstOrigin(), 100);
  EXPECT_EQ(archive->LastOrigin(), 101);
  int matched = 0;
  int unmatched = 0;
  ASSERT_TRUE(archive->ImportForecasts(100, 101, matched, unmatched));
  EXPECT_EQ(matched, 2) << "North > A and North > B";
  EXPECT_EQ(unmatched, 1) << "North > C is not in the archive";
  // No statistics rows were added for the project beforehand, so this counts what the import
  // wrote.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM " + Name(zelt::kStats) + " s, " + Name(zelt::kExport) +
                      " e WHERE s.ExportId = e.ExportId AND e.ProjectId = ?",
                  {std::int64_t{ZeltDb().ProjectRows().GetProjectId()}}),
            3)
      << "A and B at origin 100, B at 101";
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

// Runs each TEST_P above once per backend; the plain formula test needs no database and runs once.
INSTANTIATE_TEST_SUITE_P(Backends, ZeltArchiveImportTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
