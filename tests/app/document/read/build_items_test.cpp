// Building items from CSV sources: level names, the series-header limits, the level-count
// check, the calendar with the graph and Pareto defaults, and the redundant-column advisory.
#include "app/document/read/build_items.h"

#include <gtest/gtest.h>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "app/document/document/project_queries.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {
namespace {

class BuildItemsTest : public ReadDataTest {};

TEST_F(BuildItemsTest, BuildsTheHierarchyAndNamesLevelsAfterTheColumns) {
  // Only index 1 is given a name, so both outcomes appear below: the first level keeps its heading
  // ItemId0 and the second is called Market instead of ItemId1.
  AppSettings().ItemId[1] = "Market";
  auto doc = MakeRealDocument();
  const std::string path = WriteCsv("levels.csv",
                                    "ItemId0,ItemId1,DESCRIPTION,Year,Period,PPY,PPC,M1,M2\n"
                                    "East,Bolt,b,2020,1,12,12,1,2\n"
                                    "East,Nut,n,2020,1,12,12,3,4\n"
                                    "West,Bolt,w,2020,1,12,12,5,6\n");
  // The result is 0 when the items were built and 1 when the data was refused. A second argument
  // of 0 demands no particular number of levels; a positive one is compared with the number found.
  ASSERT_EQ(BuildItemsFromData(*doc, 0, HistorySources({path})), 0)
      << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(doc->ReadState().LevelNames(), (std::vector<std::string>{"ItemId0", "Market"}));
  EXPECT_EQ(doc->ReadState().AttributeColumns(), doc->ReadState().LevelNames());
  EXPECT_EQ(GetLevelCount(*doc), 2);
  EXPECT_EQ(doc->ProjectSettings().RawAttributes, 2);
  // Groups East and West, each closed by an end marker: 2 groups + 3 items + 2 ends.
  EXPECT_EQ(doc->GetMainItemCount(), 7);
  const int east = FindByName(*doc, "East");
  // A failed lookup gives a negative index, which must not reach GetItem.
  ASSERT_GE(east, 0);
  EXPECT_EQ(doc->GetItem(east)->strDescription, "ItemId0") << "a group carries its level's name";
  EXPECT_EQ(doc->Calendar().periodsPerYear, 12);
  EXPECT_EQ(doc->Calendar().firstYear, 2020);
  EXPECT_EQ(doc->Calendar().firstPeriod, 1);
  // History starts at period 1 and has two value columns, M1 and M2, so it ends at period 2.
  EXPECT_EQ(doc->Calendar().lastPeriod, 2);
  // The West group's history is the sum of its one item: 5, 6.
  const int west = FindByName(*doc, "West");
  ASSERT_GE(west, 0);
  EXPECT_EQ(doc->GetItem(west)->series[kSeriesHistory]->m_nCount, 2);
  EXPECT_DOUBLE_EQ(doc->GetItem(west)->series[kSeriesHistory]->GetData()[1], 6.0);
}

// A calendar beyond the supported range cannot come from a file (the readers refuse it), so
// the map is given directly, as another reader could give it: each case with the message
// that names the limit it breaks.
TEST_F(BuildItemsTest, SeriesHeaderLimitsOnTheSeriesMap) {
  // A null message marks a calendar that must be accepted. That case sits exactly on both maxima,
  // year 2200 and period 10000, while 2201 and 10001 are one step beyond them.
  const std::pair<std::pair<int, int>, const char*> cases[] = {
      {{2200, 10000}, nullptr},
      {{2201, 1}, "The start year 2201 of item East > Bolt exceeds the maximum."},
      {{-5, 1}, "East > Bolt: Year is -5; it must lie between 1 and 2200."},
      {{2020, 10001}, "The start period 10001 of item East > Bolt exceeds the maximum."},
      {{2020, 0}, "East > Bolt: Period is 0; it must lie between 1 and 10000."},
  };
  for (const auto& [calendar, message] : cases) {
    SCOPED_TRACE(calendar.first);
    auto doc = MakeRealDocument();
    app::InputRecordMap series;
    // The two key parts are the item's path, which the messages print as East > Bolt.
    InputItemRecord& record = series[{"East", "Bolt"}];
    std::tie(record.nYear, record.nPeriod) = calendar;
    // Set as high as the largest period tried in the accepted case, so period 10000 does not lie
    // beyond the year's length.
    record.nPpy = 10000;
    // The return value is true when a limit is broken, not when the headers are valid.
    EXPECT_EQ(ValidateSeriesHeaders(*doc, series), message != nullptr);
    // Compares the whole list, so a second message for the same broken limit would also fail the
    // case.
    EXPECT_EQ(MessageTexts(*doc),
              message != nullptr ? std::vector<std::string>{message} : std::vector<std::string>{});
  }
}

// Item A sets the project's 12 periods per year; item B's 4 is then reported against it, and the
// whole build fails instead of skipping B.
TEST_F(BuildItemsTest, DifferentPeriodsPerYearAreRefusedWithTheReference) {
  auto doc = MakeRealDocument();
  const std::string path = WriteCsv("ppy.csv",
                                    "Item,DESCRIPTION,Year,Period,PPY,PPC,V1,V2\n"
                                    "A,a,2020,1,12,12,1,2\n"
                                    "B,b,2020,1,4,4,1,2\n");
  EXPECT_EQ(BuildItemsFromData(*doc, 0, HistorySources({path})), 1);
  EXPECT_TRUE(HasMessage(*doc, "The periods per year 4 of item B do not match the project (12)."))
      << ::testing::PrintToString(MessageTexts(*doc));
}

// The file has two levels and the call requires three. Both modes return 1, but they report it
// differently: interactively a prompt appears and the run is not stopped, while in batch mode the
// text goes to the document's messages and the run is stopped.
TEST_F(BuildItemsTest, ALevelCountOtherThanTheRequiredOneFails) {
  const std::string csv = std::string(kTwoLevelHeader) + ",M1\nEast,Bolt,b,2020,1,12,12,1\n";
  {
    auto doc = MakeRealDocument();
    EXPECT_EQ(BuildItemsFromData(*doc, 3, HistorySources({WriteCsv("l.csv", csv)})), 1);
    ASSERT_EQ(prompt_->Messages().size(), 1u) << "interactively a box";
    EXPECT_NE(prompt_->Messages()[0].text.find("hierarchy of 2 levels and the project one of 3"),
              std::string::npos);
    EXPECT_FALSE(RunStopped());
  }
  RunAsBatch(true);
  auto doc = MakeRealDocument();
  EXPECT_EQ(BuildItemsFromData(*doc, 3, HistorySources({WriteCsv("l.csv", csv)})), 1);
  EXPECT_TRUE(prompt_->Messages().empty()) << "no box in batch mode";
  EXPECT_TRUE(HasMessage(*doc, "hierarchy of 2 levels"));
  EXPECT_TRUE(RunStopped());
}

// An empty source list counts as a failure with its own message, not as a successful build of no
// items.
TEST_F(BuildItemsTest, NothingReadGivesNoUsableData) {
  auto doc = MakeRealDocument();
  DataSourceList none;
  EXPECT_EQ(BuildItemsFromData(*doc, 0, none), 1);
  EXPECT_TRUE(HasMessage(*doc, platform::GetResourceString(platform::kIdsNoUsableData)));
}

// Graph defaults by hand: Y = whole years from the first to the last history period, the
// first not counted; years shown = min(Y, 5); periods shown = min(ppy x years, 2 x ppy),
// capped at 5 for yearly data.
struct GraphCase {
  const char* name;
  const char* calendar; // Year,Period,PPY,PPC of the only item
  // Number of value columns, each holding 1. Together with the start in calendar it fixes the last
  // history period.
  int values;
  int years;
  int periods;
};

TEST_F(BuildItemsTest, GraphAndParetoDefaultsFollowTheHistory) {
  // Traced for the second row: 85 months leave 84 after the first, 84 / 12 = 7 years, cut to 5.
  // The periods are then the smaller of 12 x 5 = 60 and 2 x 12 = 24, so 24. The first row gives 23
  // / 12 = 1 year and the smaller of 12 and 24, so 12.
  const GraphCase cases[] = {
      {"24 months: Y = 23 / 12 = 1", "2015,1,12,12", 24, 1, 12},
      {"Jan 2015 to Jan 2022: Y = 7", "2015,1,12,12", 85, 5, 24},
      {"yearly 2015 to 2022: Y = 7, cap 5", "2015,1,1,1", 8, 5, 5},
  };
  for (const GraphCase& c : cases) {
    auto doc = MakeRealDocument();
    // Zero stands for not set, which lets the build fill in the periods per year; the last part of
    // the test presets 6 to show the opposite.
    doc->Options().Pareto.ParetoHistoryPeriods = 0;
    std::string header = "Item,DESCRIPTION,Year,Period,PPY,PPC";
    std::string row = std::string("A,a,") + c.calendar;
    // Header and row grow together, so every value column has exactly one value.
    for (int v = 1; v <= c.values; ++v) {
      header += ",V" + std::to_string(v);
      row += ",1";
    }
    ASSERT_EQ(BuildItemsFromData(*doc, 0, HistorySources({WriteCsv("g.csv", header + "\n" + row + "\n")})), 0)
        << c.name << ::testing::PrintToString(MessageTexts(*doc));
    // The defaults must reach panes 1 to 5 alike; pane 0 is not checked.
    for (std::size_t pane = 1; pane <= 5; ++pane) {
      EXPECT_EQ(doc->Options().GraphPanes[pane].YearsToDisplay, c.years) << c.name;
      EXPECT_EQ(doc->Options().GraphPanes[pane].PeriodsToDisplay, c.periods) << c.name;
    }
    EXPECT_EQ(doc->Options().Pareto.ParetoHistoryPeriods, doc->Calendar().periodsPerYear) << c.name;
  }
  auto doc = MakeRealDocument();
  doc->Options().Pareto.ParetoHistoryPeriods = 6;
  ASSERT_EQ(BuildItemsFromData(
                *doc, 0,
                HistorySources(
                    {WriteCsv("p.csv", "Item,DESCRIPTION,Year,Period,PPY,PPC,V1\nA,a,2020,1,12,12,1\n")})),
            0);
  EXPECT_EQ(doc->Options().Pareto.ParetoHistoryPeriods, 6) << "a value already set stays";
  EXPECT_EQ(doc->Options().Pareto.ParetoForecastPeriodsMax, 12);
}

// The pairs are Area with Region and Region with Product. Area and Product also have equal counts,
// but they are not adjacent, so a third advisory would be wrong.
TEST_F(BuildItemsTest, EqualDistinctCountsOfAdjacentLevelsGiveOneAdvisoryPerPair) {
  SetDebugKeys(true);
  auto doc = MakeRealDocument();
  // Three levels with two distinct values each: two adjacent equal pairs.
  const std::string path = WriteCsv("r.csv",
                                    "Area,Region,Product,DESCRIPTION,Year,Period,PPY,PPC,V1\n"
                                    "N,East,Bolt,b,2020,1,12,12,1\n"
                                    "S,West,Nut,n,2020,1,12,12,1\n");
  ASSERT_EQ(BuildItemsFromData(*doc, 0, HistorySources({path})), 0)
      << ::testing::PrintToString(MessageTexts(*doc));
  // Counted by hand because HasMessage only tells whether a text occurs, not how often.
  int advisories = 0;
  for (const std::string& text : MessageTexts(*doc)) {
    if (text.find("Performance advisory") != std::string::npos) ++advisories;
  }
  EXPECT_EQ(advisories, 2) << ::testing::PrintToString(MessageTexts(*doc));
  // The message runs its two sentences together without a space, and the expected text has to
  // match that.
  EXPECT_TRUE(
      HasMessage(*doc, "attribute columns (Area) and (Region) are redundant.Each has 2 unique entries"));
}

// Script-form sources (AutoSortInput off): each source's items in file order, the lines one
// after another in the main items.
TEST_F(BuildItemsTest, ScriptFormSourcesAreJoinedInLineOrder) {
  auto doc = MakeRealDocument();
  doc->Options().AutoSortInput = 0;
  // Zulu is placed in the first source on purpose: sorting by name would put Alpha ahead of it and
  // the order check below would fail.
  const std::string first =
      WriteCsv("first.csv", "Item,DESCRIPTION,Year,Period,PPY,PPC,M1,M2\nZulu,z,2020,1,12,12,1,2\n");
  const std::string second =
      WriteCsv("second.csv", "Item,DESCRIPTION,Year,Period,PPY,PPC,M1,M2\nAlpha,a,2020,1,12,12,3,4\n");
  ASSERT_EQ(BuildItemsFromData(*doc, 0, HistorySources({first, second})), 0)
      << ::testing::PrintToString(MessageTexts(*doc));
  // One main item for each source row, with no group or end marker added. The check also guards
  // the two GetItem calls that follow.
  ASSERT_EQ(doc->GetMainItemCount(), 2);
  // The names are written in mixed case in the files and come out in capitals.
  EXPECT_EQ(doc->GetItem(0)->line.szName, "ZULU") << "file order, not sorted";
  EXPECT_EQ(doc->GetItem(1)->line.szName, "ALPHA");
  // The index runs on across the sources: Alpha is the first item of its own file but the second
  // line overall, so it gets 1 and not 0.
  EXPECT_EQ(doc->GetItem(1)->nLineIndex, 1) << "tagged with its source line";
  // Joining adds items, not periods: both sources cover periods 1 and 2, so the calendar still
  // ends at 2.
  EXPECT_EQ(doc->Calendar().lastPeriod, 2);
}

} // namespace
} // namespace vantrel::testing
