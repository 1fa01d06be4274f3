// Forecasts and statistics on SQLite (foreign keys enforced) and PostgreSQL, with the
// two-project fixture: changed-only against full mode, forecast ids and forecast rows.
#include <gtest/gtest.h>

#include <map>

#include "app/data/project_db/archive/zelt_archive_stats.h"
#include "app/data/project_db/exports/zelt_forecast_export.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "app/data/project_db/schema/zelt_forecast_counts.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

struct ForecastDocument : FakeZeltDbDocument {
  std::vector<int> endItems;
  mutable std::vector<ZeltItemValues> values;
  int horizon = 12;
  int batchSize = 4000;
  unsigned threads = 1;

  std::vector<int> EndItems() const override { return endItems; }
  unsigned WorkerThreads() const override { return threads; }
  ZeltItemValues ItemValues(int index) const override { return values.at(static_cast<std::size_t>(index)); }
  int ForecastHorizon() const override { return horizon; }
  int MaxBatchTransItems() const override { return batchSize; }
  int PeriodsPerYear() const override { return 12; }
  int ForecastOrigin() const override { return 24288; }
};

class ZeltForecastTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedBesideTwoProjects(doc_);
    doc_.maxDepth = 1;
    // Project 2 holds statistics and forecasts at the same origin under the largest id.
    Run("UPDATE " + Name(zelt::kExport) + " SET Abs_Period_Orig = 24288");
    Run("INSERT INTO " + Name(zelt::kStats) +
        " (ItemId, ExportId, ForecastId, FC_Model) VALUES (21, 2, 120, 'X')");
    Run("INSERT INTO " + Name(zelt::kForecasts) + " (ForecastId, Abs_Period) VALUES (120, 24289)");
  }
  // Monthly end items North / F<n> whose fit window (history 2020/1 .. 2023/12) ends at the
  // origin 24288; without forecast series unless asked.
  void AddItems(int count) {
    for (int n = 0; n < count; ++n) {
      ZeltItemRecord item;
      item.levelKeys = {"North", "F" + std::to_string(n)};
      item.startYear = 2020;
      item.startPeriod = 1;
      item.periodsPerYear = 12;
      item.periodsPerCycle = 12;
      doc_.endItems.push_back(static_cast<int>(doc_.items.size()));
      doc_.items.push_back(item);
      ZeltItemValues values;
      values.fitLength = 48;
      values.modelDescription = "Simple";
      doc_.values.push_back(values);
    }
    doc_.itemCount = static_cast<int>(doc_.items.size());
  }
  // Marks the first items changed, their forecast count changed with them (an item marked
  // but written as it is stored keeps its rows).
  void MarkChanged(int count) {
    ++marks_;
    for (int n = 0; n < count; ++n) {
      ZeltItemValues& values = doc_.values[static_cast<std::size_t>(n)];
      values.forecastChanged = true;
      values.fcN = 100 + marks_;
    }
  }
  bool Export() {
    ZeltDb().Pending().Set(PendingArea::Forecasts);
    return ZeltDb().ProjectRows().AddExport(24288, "Exporting forecasts", true) &&
           ZeltDb().ForecastExport().ExportForecasts(2023, 12);
  }
  // The project's statistics rows at the origin, and those under the current export record.
  int OwnStats() {
    return Count(zelt::kStats, "ExportId IN (SELECT ExportId FROM " + Name(zelt::kExport) +
                                   " WHERE ProjectId = 3 AND Abs_Period_Orig = 24288)");
  }
  int CurrentStats() { return Count(zelt::kStats, "ExportId = " + std::to_string(ZeltDb().ExportId())); }
  void ExpectOtherProjectKept() {
    EXPECT_EQ(Count(zelt::kStats, "ForecastId = 120"), 1);
    EXPECT_EQ(Count(zelt::kForecasts, "ForecastId = 120"), 1);
  }

  ForecastDocument doc_;
  int marks_ = 0;
};

TEST_P(ZeltForecastTest, FewChangedItemsAreReplacedAloneManyMeanAFullExport) {
  AddItems(1000);
  ASSERT_TRUE(Export()) << "a new origin: full mode";
  ASSERT_EQ(OwnStats(), 1000);
  EXPECT_EQ(
      QueryIntValue(Db(), "SELECT MIN(ForecastId) FROM " + Name(zelt::kStats) + " WHERE ForecastId <> 120"),
      121);
  EXPECT_FALSE(ZeltDb().Pending().Get(PendingArea::Forecasts));
  // Nothing changed: nothing written and the flag stays.
  const int exports = Count(zelt::kExport);
  ZeltDb().Pending().Set(PendingArea::Forecasts);
  ASSERT_TRUE(ZeltDb().ForecastExport().ExportForecasts(2023, 12));
  EXPECT_TRUE(ZeltDb().Pending().Get(PendingArea::Forecasts));
  EXPECT_EQ(Count(zelt::kStats), 1001);
  EXPECT_EQ(Count(zelt::kExport), exports);
  // 499 changed: only they are replaced; 500: every item.
  for (const auto& [changed, written] : std::vector<std::pair<int, int>>{{499, 499}, {500, 1000}}) {
    MarkChanged(changed);
    ASSERT_TRUE(Export());
    EXPECT_EQ(OwnStats(), 1000) << changed;
    EXPECT_EQ(CurrentStats(), written) << changed;
    ExpectOtherProjectKept();
  }
}

TEST_P(ZeltForecastTest, AFailingBatchFailsTheExportThoughALaterOneWouldSucceed) {
  AddItems(4);
  doc_.batchSize = 2;
  // The first batch's two statistics rows break a unique index the test adds.
  Run("CREATE UNIQUE INDEX Test_Unique_Model ON " + Name(zelt::kStats) + " (FC_Model, ExportId)");
  for (std::size_t n = 0; n < 4; ++n)
    doc_.values[n].modelDescription = n < 2 ? "same" : "m" + std::to_string(n);
  EXPECT_FALSE(Export());
  EXPECT_EQ(ZeltDb().TakeFailedExportTables(), std::vector<std::string>{Name(zelt::kStats)});
  EXPECT_EQ(OwnStats(), 0) << "nothing after the failed batch";
  EXPECT_TRUE(ZeltDb().Pending().Get(PendingArea::Forecasts));
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
  EXPECT_TRUE(ForecastCountsKept(ZeltDb())) << "the failed batch's rollback leaves every count trigger";
  ExpectOtherProjectKept();
}

TEST_P(ZeltForecastTest, IdsContinueFromTheLargestAndRowsCoverTheHorizon) {
  AddItems(3);
  auto& first = doc_.values[0];
  first.modelDescription = "Holt's (trend)";
  first.fcN = 48;
  first.fitStatistics[1] = 12.5; // FC_Mean
  first.adjusted.assign(60, 7.0);
  first.statistical.assign(60, 6.0);
  first.safetyStock = {2.5, 3.5};
  doc_.values[1].forecastDerived = true;
  doc_.values[1].adjusted.assign(60, 1.0);
  doc_.values[2].notForecast = true;
  doc_.values[2].adjusted.assign(60, 1.0);
  ASSERT_TRUE(Export());
  for (const int id : {121, 122, 123})
    EXPECT_EQ(Count(zelt::kStats, "ForecastId = " + std::to_string(id)), 1);
  EXPECT_EQ(QueryTextValue(Db(), "SELECT FC_Model FROM " + Name(zelt::kStats) + " WHERE ForecastId = 121"),
            "Holt's (trend)");
  EXPECT_EQ(QueryTextValue(Db(), "SELECT FC_Model FROM " + Name(zelt::kStats) + " WHERE ForecastId = 122"),
            "ADJUSTED");
  EXPECT_DOUBLE_EQ(
      ZeltDb().QueryDouble("SELECT FC_Mean FROM " + Name(zelt::kStats) + " WHERE ForecastId = 121"), 12.5);
  EXPECT_EQ(Count(zelt::kForecasts, "ForecastId = 121"), 12);
  EXPECT_EQ(Count(zelt::kForecasts, "ForecastId = 121 AND Abs_Period BETWEEN 24289 AND 24300"), 12);
  EXPECT_DOUBLE_EQ(ZeltDb().QueryDouble("SELECT FC_CumConfLimit FROM " + Name(zelt::kForecasts) +
                                        " WHERE ForecastId = 121 AND Abs_Period = 24289"),
                   2.5);
  EXPECT_DOUBLE_EQ(ZeltDb().QueryDouble("SELECT FC_CumConfLimit FROM " + Name(zelt::kForecasts) +
                                        " WHERE ForecastId = 121 AND Abs_Period = 24291"),
                   0.0);
  EXPECT_EQ(Count(zelt::kForecasts, "ForecastId = 123"), 0) << "not forecast: statistics only";
  const std::map<int, int> counts = {{121, 12}, {122, 12}};
  EXPECT_EQ(StoredForecastCounts(), counts) << "each row's values counted as written, none without";
  // Every item changed: a full export (fewer than 500 though) first deletes the project's
  // rows of the origin, so the ids start again after the other project's 120.
  MarkChanged(3);
  ASSERT_TRUE(Export());
  EXPECT_EQ(OwnStats(), 3);
  EXPECT_EQ(CurrentStats(), 3);
  EXPECT_EQ(QueryIntValue(Db(), "SELECT MAX(ForecastId) FROM " + Name(zelt::kStats)), 123);
  EXPECT_EQ(Count(zelt::kForecasts, "ForecastId <> 120"), 24) << "no forecast row left behind";
  EXPECT_EQ(StoredForecastCounts(), counts) << "the rows written again are counted again";
  EXPECT_EQ(ZeltDb().ArchiveStats().CountForecastValues(false), 25);
  ExpectOtherProjectKept();
  EXPECT_EQ(ZeltDb().ForecastExport().ListArchivedOrigins(), 1);
  EXPECT_EQ(ZeltDb().ForecastExport().ArchivedOrigins(), std::vector<int>{24288}) << "listed once";
  EXPECT_TRUE(ZeltDb().ForecastExport().ReadForecastPeriodRange());
  EXPECT_EQ(ZeltDb().ForecastExport().LastArchivedForecastPeriod(), 24300);
  // The writes leave every trigger in place: a value another writer adds forgets its row's count.
  EXPECT_TRUE(ForecastCountsKept(ZeltDb()));
  Run("INSERT INTO " + Name(zelt::kForecasts) + " (ForecastId, Abs_Period) VALUES (121, 24301)");
  EXPECT_EQ(StoredForecastCounts(), (std::map<int, int>{{122, 12}}));
}

// Items marked changed whose rows are stored as they would be written keep them, with the
// export record that wrote them; an item whose forecast or statistics moved is replaced.
TEST_P(ZeltForecastTest, MarkedItemsStoredAsTheyAreKeepTheirRows) {
  AddItems(3);
  for (std::size_t n = 0; n < 3; ++n) {
    ZeltItemValues& values = doc_.values[n];
    values.adjusted.assign(60, 10.0 + static_cast<double>(n) / 3.0);
    values.statistical.assign(60, 9.0);
    values.fitStatistics[1] = 1.0 / 7.0;
    values.safetyStock = {0.1, 0.2};
  }
  ASSERT_TRUE(Export());
  const int firstExport = ZeltDb().ExportId();
  ASSERT_EQ(CurrentStats(), 3);
  const int rows = Count(zelt::kForecasts);

  for (auto& values : doc_.values) values.forecastChanged = true;
  ASSERT_TRUE(Export());
  EXPECT_EQ(CurrentStats(), 0) << "nothing changed: nothing written";
  EXPECT_EQ(Count(zelt::kStats, "ExportId = " + std::to_string(firstExport)), 3);
  EXPECT_EQ(Count(zelt::kForecasts), rows);

  // One forecast period of item 1 and the statistics of item 2 move.
  const struct {
    const char* what;
    std::size_t item;
    void (*change)(ZeltItemValues&);
  } changes[] = {
      {"a forecast value", 1, [](ZeltItemValues& values) { values.adjusted[50] += 1e-3; }},
      {"a statistic", 2, [](ZeltItemValues& values) { values.fitStatistics[1] = 0.25; }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    change.change(doc_.values[change.item]);
    for (auto& values : doc_.values) values.forecastChanged = true;
    ASSERT_TRUE(Export());
    EXPECT_EQ(CurrentStats(), 1);
    EXPECT_EQ(Count(zelt::kStats, "ExportId = " + std::to_string(ZeltDb().ExportId()) + " AND ItemId = " +
                                      std::to_string(doc_.items[change.item].archiveItemId)),
              1);
    EXPECT_EQ(OwnStats(), 3);
    EXPECT_EQ(Count(zelt::kForecasts), rows) << "the replaced item's rows went with it";
    ExpectOtherProjectKept();
  }
  EXPECT_EQ(Count(zelt::kStats, "ExportId = " + std::to_string(firstExport)), 1);
}

TEST_P(ZeltForecastTest, AFailedBatchKeepsTheFlag) {
  AddItems(2);
  doc_.batchSize = 0;                // counts as 1
  doc_.items[1].archiveItemId = 999; // names no item row
  doc_.statusTexts.clear();
  EXPECT_FALSE(Export());
  EXPECT_TRUE(ZeltDb().Pending().Get(PendingArea::Forecasts));
  EXPECT_EQ(OwnStats(), 1) << "the first batch stays";
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

// On PostgreSQL, with several worker threads and several batches, the batches go over
// connections of their own and commit in order: the ids, rows and counts, the batches kept
// when one fails and the messages are those one thread leaves. A trigger records which
// server process wrote each statistics statement.
TEST_P(ZeltForecastTest, BatchesOverSeveralConnectionsLeaveWhatOneConnectionLeaves) {
  AddItems(9);
  for (std::size_t n = 0; n < 9; ++n) {
    doc_.values[n].adjusted.assign(60, 3.0 + static_cast<double>(n));
    doc_.values[n].statistical.assign(60, 1.0 / 3.0);
  }
  doc_.values[4].notForecast = true;
  doc_.batchSize = 2; // five batches
  ASSERT_TRUE(Export()) << "the items' rows are made";
  const int item5 = doc_.items[5].archiveItemId;
  // The server process of the project's connection.
  const int project = IsSQLite() ? 0 : RecordWriters(zelt::kStats);
  const auto texts = [&](const std::string& sql, std::size_t columns) {
    SqlQuery query(Db());
    EXPECT_TRUE(query.Execute(sql, true));
    std::vector<std::string> held;
    for (std::size_t row = 0; row < query.RowCount(); ++row) {
      std::string text;
      for (std::size_t column = 0; column < columns; ++column) text += query.GetText(row, column) + " ";
      held.push_back(text);
    }
    return held;
  };
  struct Result {
    bool written = false;
    std::vector<std::string> stats;
    std::vector<std::string> forecasts;
    std::map<int, int> counts;
    std::vector<std::string> messages;
  };
  // A full export on the threads after one that rewrote every item; item 5's archive id
  // names no item row when `failing`, so its batch (the third) is refused.
  const auto exportOn = [&](unsigned threads, bool failing) {
    doc_.threads = 1;
    doc_.items[5].archiveItemId = item5;
    MarkChanged(9);
    EXPECT_TRUE(Export());
    if (!IsSQLite()) Run("DELETE FROM writers");
    doc_.threads = threads;
    if (failing) doc_.items[5].archiveItemId = 999;
    MarkChanged(9);
    const std::size_t before = Messages().size();
    Result result;
    result.written = Export();
    // Not FC_N: it tells the exports apart (MarkChanged).
    result.stats =
        texts("SELECT s.ForecastId, s.ItemId, s.FC_Model, s.ExportId = (SELECT MAX(ExportId) FROM " +
                  Name(zelt::kExport) + ") FROM " + Name(zelt::kStats) + " s ORDER BY s.ForecastId",
              4);
    result.forecasts = texts("SELECT ForecastId, Abs_Period, FC_Adjusted, FC_Statistical FROM " +
                                 Name(zelt::kForecasts) + " ORDER BY ForecastId, Abs_Period",
                             4);
    result.counts = StoredForecastCounts();
    result.messages = MessagesAfter(before);
    return result;
  };
  for (const bool failing : {false, true}) {
    SCOPED_TRACE(failing ? "a batch fails" : "every batch is written");
    const Result one = exportOn(1, failing);
    const Result four = exportOn(4, failing);
    EXPECT_EQ(four.written, !failing);
    EXPECT_EQ(four.written, one.written);
    EXPECT_EQ(four.stats, one.stats);
    EXPECT_EQ(four.forecasts, one.forecasts);
    EXPECT_EQ(four.counts, one.counts);
    EXPECT_EQ(four.messages, one.messages);
    EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
    if (!IsSQLite()) {
      EXPECT_EQ(QueryIntValue(Db(), "SELECT COUNT(*) FROM writers WHERE pid = ?", {std::int64_t{project}}), 0)
          << "no batch went over the project's connection";
      EXPECT_GE(QueryIntValue(Db(), "SELECT COUNT(*) FROM writers", {}), failing ? 2 : 5);
    }
    if (!failing) {
      EXPECT_EQ(one.counts.size(), 8U) << "every forecast item's values counted, item 4 has none";
      EXPECT_EQ(one.forecasts.size(), 1 + 8 * 12U);
    } else {
      EXPECT_EQ(one.stats.size(), 1 + 4U) << "the first two batches, and the other project's row";
      EXPECT_EQ(one.messages.size(), 2U);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltForecastTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
