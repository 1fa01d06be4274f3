// The control panel's grid over the real document and its SQLite project database: a
// project read from CSV, a second project's rows put beside it, counts of the database and
// of the project, the purge spinners and the comments date.
#include "app/commands/archive/archive_control_panel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/core/utilities/path_helpers.h"
#include "app/document/database/archive_commands.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/seams/override_report_source.h"
#include "tests/app/commands/archive/archive_panel_fixture.h"

namespace vantrel::testing {
namespace {

using ArchiveControlPanelTest = ArchivePanelTest;

TEST_F(ArchiveControlPanelTest, TheGridCountsTheDatabaseOrTheProjectAndMarksNothingModified) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_GE(doc->GetProjectState(), kStateDataRead);
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  ASSERT_TRUE(OnAddToArchive(*doc));
  // The project as archived: its own items and history rows, counted before the other project arrives.
  const long long ownItems = Count(*doc, "ZELT_Items");
  const long long ownHistory = Count(*doc, "ZELT_History");
  ASSERT_GT(ownItems, 0);
  AddForeignProject(*doc);
  doc->SetModified(false);

  CZELTControlPanelDlg panel(*doc, platform::OleDate(2024, 7, 31));
  ASSERT_TRUE(panel.OnInitDialog());
  auto rows = ByTable(panel);
  EXPECT_EQ(rows.at("ZELT_Items").count, std::to_string(ownItems + 3));
  EXPECT_EQ(rows.at("ZELT_History").count, std::to_string(ownHistory + 6));
  // The other project's first history period (23990 = 1999 x 12 + 2) is the database's first.
  EXPECT_EQ(rows.at("ZELT_History").first, GetPeriodLabel(*doc, 23990));
  EXPECT_FALSE(rows.at("ZELT_Items").lastUpdate.empty());

  panel.SetCurrentProjectOnly(true);
  rows = ByTable(panel);
  EXPECT_EQ(rows.at("ZELT_Items").count, std::to_string(ownItems));
  EXPECT_EQ(rows.at("ZELT_History").count, std::to_string(ownHistory));
  // P1 and P2 start in January 2020: 2020 x 12 + 1.
  EXPECT_EQ(rows.at("ZELT_History").first, GetPeriodLabel(*doc, 2020 * 12 + 1));
  EXPECT_EQ(rows.at("ZELT_Stats").count, "0");
  EXPECT_TRUE(rows.at("ZELT_Stats").blank);
  EXPECT_FALSE(doc->IsModified()) << "filling the grid changes nothing";
  EXPECT_TRUE(panel.CompactEnabled()) << "an SQLite archive";
  // The contents group names the database file, without its folder.
  const std::string file =
      app::GetPathFileName(doc->Database().Overrides().OverrideReports()->DatabaseFileName());
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.find('/'), std::string::npos);
  EXPECT_EQ(panel.GroupCaption(), "Contents of " + file);
}

TEST_F(ArchiveControlPanelTest, WithoutAConnectedArchiveTheGroupNamesNoDatabase) {
  auto doc = MakeSqliteDocument();
  CZELTControlPanelDlg panel(*doc, platform::OleDate(2024, 7, 31));
  EXPECT_FALSE(panel.OnInitDialog());
  EXPECT_EQ(panel.GroupCaption(), "");
  EXPECT_TRUE(panel.Grid().empty());
}

// Origin: last history December 2021 (24264), no holdout; 12 periods a year, horizon 6.
TEST_F(ArchiveControlPanelTest, PurgeSpinnersStartAYearBeforeTheOriginWithinHistoryToTwoHorizons) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_EQ(doc->Calendar().LastHistoricPeriod(), 2021 * 12 + 12);
  CZELTControlPanelDlg panel(*doc, platform::OleDate(2024, 7, 31));
  panel.OnInitDialog();
  const int origin = 2021 * 12 + 12;
  for (const PurgeOriginControl* control :
       {&panel.ForecastPurgeOrigin(), &panel.OverridePurgeOrigin(), &panel.MappedHistoryPurgeOrigin()}) {
    EXPECT_EQ(control->value, origin - 12 + 1); // January 2021
    EXPECT_EQ(control->minimum, 2020 * 12 + 1);
    EXPECT_EQ(control->maximum, origin + 12);
    EXPECT_EQ(control->label, GetPeriodLabel(*doc, origin - 11));
  }
  panel.SetForecastPurgeOrigin(1);
  EXPECT_EQ(panel.ForecastPurgeOrigin().value, 2020 * 12 + 1) << "kept within the range";
  // 2024-07-31 less 30 days is 2024-07-01.
  EXPECT_EQ(panel.CommentDate(), platform::OleDate(2024, 7, 1));
}

TEST_F(ArchiveControlPanelTest, WithoutDataReadTheSpinnersShowNA) {
  auto doc = MakeSqliteDocument();
  ASSERT_EQ(doc->Database().Connection().OpenAndUpgrade(connect_), data::ArchiveCheck::Ready);
  CZELTControlPanelDlg panel(*doc, platform::OleDate(2024, 7, 31));
  EXPECT_TRUE(panel.OnInitDialog());
  EXPECT_EQ(panel.ForecastPurgeOrigin().value, -1);
  EXPECT_EQ(panel.OverridePurgeOrigin().label, "NA");
  for (const ControlPanelRow& row : panel.Grid()) {
    if (row.count == "0") {
      EXPECT_TRUE(row.blank && row.lastUpdate.empty() && row.first.empty()) << row.table;
    }
  }
}

// A project that has read no data labels the grid's periods with the archive's calendar,
// when every archived item has the same one: 23990 at 4 periods a year is quarter 2 of 5997
// (23989 = 5997 x 4 + 1). Items of mixed calendars give no labels rather than wrong ones.
TEST_F(ArchiveControlPanelTest, WithoutDataReadTheGridLabelsPeriodsWithTheArchivesCalendar) {
  // The archive written by a project that read its data, then opened by one that has not.
  auto filled = ReadSqliteProject(FlatAndRisingSales());
  ASSERT_TRUE(OnAddToArchive(*filled));
  AddForeignProject(*filled);
  auto doc = MakeSqliteDocument();
  ASSERT_EQ(doc->Database().Connection().OpenAndUpgrade(connect_), data::ArchiveCheck::Ready);
  struct Case {
    const char* calendars;
    const char* first;
  };
  for (const Case& test : {Case{"UPDATE ZELT_Items SET Ppy = 4", "5997-Q2"},
                           Case{"UPDATE ZELT_Items SET Ppy = 12 WHERE ItemId = 99000", ""}}) {
    ASSERT_TRUE(data::ExecuteSql(Connection(*doc), test.calendars, false));
    CZELTControlPanelDlg panel(*doc, platform::OleDate(2024, 7, 31));
    ASSERT_TRUE(panel.OnInitDialog());
    const auto rows = ByTable(panel);
    EXPECT_EQ(rows.at("ZELT_History").first, test.first) << test.calendars;
    EXPECT_EQ(panel.ForecastPurgeOrigin().label, "NA") << "the spinners still need the project's data";
  }
}

} // namespace
} // namespace vantrel::testing
