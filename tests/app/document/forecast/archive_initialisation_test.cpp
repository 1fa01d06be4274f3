// Filling an empty archive by replaying the past: when the command is offered, how far back
// it may go, the origins a real document archives into its real SQLite project database,
// and the end of history put back after a forecast that fails half way.
#include "app/document/forecast/archive_initialisation.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/items/item.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

class ArchiveInitialisationOffer : public DocumentTest {};

TEST_F(ArchiveInitialisationOffer, OnlyWhileTheArchiveHoldsNoOrigin) {
  struct Row {
    int state;
    int items;
    bool connected;
    int archivedOrigins;
    bool offered;
  };
  const Row table[] = {
      {kStateDataRead, 4, true, 0, true},      {kStateForecastMade, 4, true, -1, true},
      {kStateForecastMade, 4, true, 1, false}, {kStateScriptDefined, 4, true, 0, false},
      {kStateDataRead, 0, true, 0, false},     {kStateDataRead, 4, false, 0, false},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(std::to_string(row.state) + " " + std::to_string(row.archivedOrigins));
    auto doc = MakeDocument();
    items_->count = row.items;
    doc->SetProjectState(row.state);
    database_->connected = row.connected;
    database_->archivedOrigins = row.archivedOrigins;
    EXPECT_EQ(OnUpdateOperInitArch(*doc), row.offered);
  }
}

// Ten years of periods at most, and never before the first historical period.
TEST_F(ArchiveInitialisationOffer, ThePeriodsAreBoundByTenYearsAndTheHistory) {
  struct Row {
    int firstYear;
    int holdout;
    int maximum;
  };
  const Row table[] = {{2000, 0, 120}, {2020, 0, 47}, {2020, 2, 45}, {2023, 0, 11}};
  for (const Row& row : table) {
    auto doc = MakeDocument();
    doc->Calendar() = {};
    doc->Calendar().periodsPerYear = 12;
    doc->Calendar().firstYear = row.firstYear;
    doc->Calendar().firstPeriod = 1;
    doc->Calendar().lastYear = 2023;
    doc->Calendar().lastPeriod = 12;
    doc->Calendar().Holdout = row.holdout;
    EXPECT_EQ(MaxSimulatedPeriods(*doc), row.maximum) << row.firstYear;
  }
}

// A batch run has nobody to ask for the periods: the command fails and says why. A user who
// cancels the periods has nothing done, and the command is not failed.
TEST_F(ArchiveInitialisationOffer, WithoutAWindowItFailsAndACancelChangesNothing) {
  for (const bool batch : {true, false}) {
    SCOPED_TRACE(batch);
    RunAsBatch(batch);
    auto doc = MakeDocument();
    items_->count = 4;
    doc->SetProjectState(kStateForecastMade);
    database_->connected = true;
    database_->calls.clear();
    EXPECT_EQ(OnOperInitArch(*doc), !batch);
    EXPECT_TRUE(database_->calls.empty());
    const std::vector<MessageEntry> messages = doc->Messages().Entries();
    EXPECT_EQ(!messages.empty() && messages.back().text.find("archive initialisation") != std::string::npos,
              batch);
  }
}

// Before the replay the project database is opened again when it was lost, and a database
// that cannot take the items' tables stops the command before the warning and any write.
TEST_F(ArchiveInitialisationOffer, TheConnectionAndTheTablesAreCheckedBeforeTheReplay) {
  struct Row {
    const char* name;
    bool connected;
    bool opens;
    bool tables;
    bool ready;
  };
  const Row table[] = {{"connected with tables", true, true, true, true},
                       {"lost and opened again", false, true, true, true},
                       {"lost for good", false, false, true, false},
                       {"no tables", true, true, false, false}};
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    RunAsBatch(false);
    auto doc = MakeDocument();
    items_->count = 4;
    doc->SetProjectState(kStateForecastMade);
    doc->ProjectSettings().ZELTODBCConnect = "ODBC;DSN=Archive;";
    database_->connected = row.connected;
    database_->openSucceeds = row.opens;
    database_->tablesSucceed = row.tables;
    EXPECT_EQ(ArchiveReadyForInitialisation(*doc), row.ready);
    EXPECT_EQ(doc->Database().Connection().IsConnected(), row.opens);
    const std::vector<MessageEntry> messages = doc->Messages().Entries();
    EXPECT_EQ(!messages.empty() && messages.back().text.find("archive initialisation") != std::string::npos,
              !row.ready);
  }
}

class ArchiveInitialisationSqlite : public SqliteProjectTest {
 protected:
  // FlatAndRisingSales read (2020-01 .. 2021-12) with the holdout, nothing archived yet.
  std::unique_ptr<CScriptDoc> Project(int holdout) {
    auto doc = ReadSqliteProject(FlatAndRisingSales());
    doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{}));
    doc->Calendar().Holdout = holdout;
    return doc;
  }
  // The project's archived origins: how many, the first and the last.
  struct Origins {
    double count, first, last;
  };
  static Origins Archived(CScriptDoc& doc) {
    const std::string from = " FROM " + Db(doc).SqlTableName(data::zelt::kExport) + " e, " +
                             Db(doc).SqlTableName(data::zelt::kStats) + " s WHERE s.ExportId = e.ExportId";
    return {Number(doc, "SELECT COUNT(DISTINCT e.Abs_Period_Orig)" + from),
            Number(doc, "SELECT MIN(e.Abs_Period_Orig)" + from),
            Number(doc, "SELECT MAX(e.Abs_Period_Orig)" + from)};
  }
  // Replays `periods` with the holdout on a fresh project: every origin from the first to
  // the current one archived, the end of history back at the real one.
  void ExpectReplay(int holdout, int periods, int origins, int firstOrigin) {
    auto doc = Project(holdout);
    ASSERT_TRUE(OnUpdateOperInitArch(*doc));
    int initialised = 0;
    ASSERT_TRUE(InitialiseArchive(*doc, periods, RunForecast, initialised))
        << ::testing::PrintToString(MessageTexts(*doc));
    EXPECT_EQ(initialised, origins);
    const Origins archived = Archived(*doc);
    EXPECT_EQ(archived.count, origins);
    EXPECT_EQ(archived.first, firstOrigin);
    EXPECT_EQ(archived.last, kLast - holdout);
    EXPECT_EQ(doc->Calendar().LastHistoricPeriod(), kLast);
    EXPECT_FALSE(doc->RunState().IsInitialisingArchive());
    EXPECT_FALSE(doc->Database().Exports().IsPending(PendingExport::Forecasts));
    EXPECT_FALSE(OnUpdateOperInitArch(*doc)) << "the archive holds origins now";
  }
  static constexpr int kLast = 12 * 2021 + 12;
};

// Holdout 2 and 3 periods: six replayed ends of history G - 5 .. G, each archived under its
// forecast origin (two periods earlier).
TEST_F(ArchiveInitialisationSqlite, AHoldoutOfTwoAndThreePeriodsArchiveSixOrigins) {
  ExpectReplay(2, 3, 6, kLast - 7);
}

// No holdout and no periods: the current origin only.
TEST_F(ArchiveInitialisationSqlite, NoPeriodsArchiveTheCurrentOriginOnly) { ExpectReplay(0, 0, 1, kLast); }

// The third forecast fails: the command stops false with the failure named, the first two
// origins stay archived, and the end of history is the real one again.
TEST_F(ArchiveInitialisationSqlite, AFailureHalfWayRestoresTheEndOfHistory) {
  auto doc = Project(0);
  int runs = 0;
  const auto failingThird = [&runs](CScriptDoc& d) { return ++runs != 3 && RunForecast(d); };
  int initialised = 0;
  EXPECT_FALSE(InitialiseArchive(*doc, 4, failingThird, initialised));
  EXPECT_EQ(initialised, 2);
  EXPECT_EQ(doc->Calendar().lastYear, 2021);
  EXPECT_EQ(doc->Calendar().lastPeriod, 12);
  EXPECT_EQ(Archived(*doc).count, 2);
  ASSERT_FALSE(doc->Messages().Entries().empty());
  EXPECT_NE(doc->Messages().Entries().back().text.find("forecasting"), std::string::npos);
}

// A product whose history starts in 2021-06 is left out at the earlier replayed ends of
// history (no history in range) and taken up again from its first period on: of the 13
// origins 2020-12 .. 2021-12 it is archived at the 7 from 2021-06.
TEST_F(ArchiveInitialisationSqlite, AProductThatStartsLaterIsArchivedFromItsFirstPeriodOn) {
  std::string text = FlatAndRisingSales() + "North,P3,new,2021,6,12,12";
  for (int m = 6; m <= 12; ++m) text += ",5";
  auto doc = ReadSqliteProject(text + "\n");
  doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{}));
  int initialised = 0;
  ASSERT_TRUE(InitialiseArchive(*doc, 12, RunForecast, initialised))
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(initialised, 13);
  const std::string origins = "SELECT COUNT(DISTINCT e.Abs_Period_Orig), MIN(e.Abs_Period_Orig) FROM " +
                              Db(*doc).SqlTableName(data::zelt::kExport) + " e, " +
                              Db(*doc).SqlTableName(data::zelt::kStats) + " s, " +
                              Db(*doc).SqlTableName(data::zelt::kItems) +
                              " i WHERE s.ExportId = e.ExportId AND s.ItemId = i.ItemId AND i.ItemId1 = ";
  EXPECT_EQ(Number(*doc, origins + "'P3'"), 7);
  EXPECT_EQ(Number(*doc, "SELECT MIN(e.Abs_Period_Orig)" + origins.substr(origins.find(" FROM ")) + "'P3'"),
            2021 * 12 + 6);
  EXPECT_EQ(Number(*doc, origins + "'P1'"), 13);
  EXPECT_EQ(doc->GetItem(FindByName(*doc, "P3"))->nExclusion, 0) << "forecast at the real end again";
}

// A row of lead-time-1 statistical forecasts: after the replay the items hold the archive as
// it stands, the forecast of the last origin for 2022-01 (the flat 10 of P1) included, which
// the last forecast run could not load because it was archived after it.
TEST_F(ArchiveInitialisationSqlite, TheItemsHoldTheArchivedForecastsOfEveryOriginAfterwards) {
  auto doc = Project(0);
  ExtType leadOne;
  leadOne.kind = kRowLeadTimeForecast;
  leadOne.name = "Lag 1";
  leadOne.OriginOffset = -1; // the origin less the target period
  leadOne.ArrIndex = kSeriesStatistical;
  doc->ProjectSettings().Rows(kRowLeadTimeForecast).rows.push_back(leadOne);
  int initialised = 0;
  ASSERT_TRUE(InitialiseArchive(*doc, 2, RunForecast, initialised))
      << ::testing::PrintToString(MessageTexts(*doc));
  ASSERT_EQ(initialised, 3);
  const int flat = FindByName(*doc, "P1");
  for (const int target : {kLast - 1, kLast, kLast + 1}) {
    const CellValue value = doc->MainHierarchy().GetArchivedValueByLag(-1, kSeriesStatistical, flat, target);
    EXPECT_FALSE(value.bNotAvailable) << target;
    EXPECT_DOUBLE_EQ(value.value, 10.0) << target;
  }
}

} // namespace
} // namespace vantrel::testing
