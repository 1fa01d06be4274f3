// Building a collection from input records: the bracketed script, data checks and their
// capped messages, gap rules, padding, inactive items, group spans, unique names and the
// history dates.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/core/hierarchy/hierarchy_input_build.h"
#include "app/core/items/exclusion_codes.h"
#include "app/core/series/variable.h"
#include "platform/strings/string_table.h"
#include "tests/app/core/hierarchy/hierarchy_test_support.h"

namespace vantrel::testing_support {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A NaN compares unequal even to itself, so the marker has to be recognised with std::isnan, as
// Monthly does. It is dropped there and does not enter a record.
constexpr double kGap = std::numeric_limits<double>::quiet_NaN();

// A monthly record from (year, period); NaN values are periods the record lacks.
InputItemRecord Monthly(int year, int period, const std::vector<double>& values) {
  InputItemRecord record;
  record.nYear = year;
  record.nPeriod = period;
  record.nPpy = 12;
  record.nPpc = 12;
  for (std::size_t k = 0; k < values.size(); ++k) {
    // The period advances over a gap, so {1, kGap, 3} from 2021/1 stores values at 2021/1 and
    // 2021/3 and no key for 2021/2. The build sees the gap as a missing key.
    if (!std::isnan(values[k])) record.values[Period(year, period) + static_cast<int>(k)] = values[k];
  }
  return record;
}

// Tests fill records and helpers, change options if they need to, then call BuildRecords and read
// the items back through the hierarchy. Options must be set before the build, because the data
// rules run inside it.
class BuilderTest : public HierarchyTest {
 protected:
  // Rule 1 interpolates gaps, so a test that doesn't care about gaps still gets a full history.
  // GapRuleTest replaces it per case.
  BuilderTest() { doc.options.Missing = 1; }

  // Returns the number of items that failed the data checks, 0 when none did. The records are
  // moved into the build, so a second build in the same test needs them filled again.
  int BuildRecords(InputBuildSettings settings = {}) {
    return hierarchy.BuildFromInputRecords(std::move(records), helpers, settings, &facts);
  }

  // Gives the script text in index order, group and _END lines included, so a position in this
  // list is the index to pass to Item. The text keeps the case of the input, while the parsed
  // szName is upper-cased.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < hierarchy.Count(); ++i) lines.push_back(hierarchy.GetItem(i)->line.szText);
    return lines;
  }

  // Copies the first m_nCount values. The item must have a history series, as the pointer is
  // dereferenced without a check.
  std::vector<double> History(int index) {
    const CVariable& history = *Item(index).series[kSeriesHistory];
    return {history.GetData(), history.GetData() + history.m_nCount};
  }

  // The map orders records by path, and items are built in that order, not in the order a test
  // inserts them: "bad" comes before "good" under the same group.
  std::map<ItemPath, InputItemRecord> records;
  std::map<std::string, InputItemRecord> helpers;
  InputBuildFacts facts;
};

// Indexes run over the whole script: A is 0 with x and y at 1 and 2, B is 4 with z at 5, and the
// added _Helpers group is 7 with price at 8.
TEST_F(BuilderTest, RecordsBecomeABracketedScriptWithCalendarsAndGroupSeries) {
  records[{"A", "x"}] = Monthly(2021, 1, {1, 2, 3});
  records[{"A", "y"}] = Monthly(2020, 11, {4, 5});
  records[{"B", "z"}] = Monthly(2021, 2, {6});
  helpers["price"] = Monthly(2020, 1, {9, 9});
  helpers["price"].nKind = 2;
  // The counter carries on from earlier use, so the test takes a number first and checks the
  // build's numbers relative to it.
  const int before = CItem::TakeEndItemNumber();
  // The first setting is the batch flag, the second the level names, of which the first becomes
  // the description of group A.
  EXPECT_EQ(BuildRecords({false, {"Region"}}), 0);
  EXPECT_THAT(Lines(), ElementsAre("_GROUP=A", "x", "y", "_END", "_GROUP=B", "z", "_END", "_GROUP=_Helpers",
                                   "price", "_END"));
  EXPECT_THAT(Item(0).childIndexes, ElementsAre(1, 2));
  EXPECT_EQ(Item(5).nParent, 4);
  EXPECT_EQ(Item(8).line.nKind, 2);
  // Group A spans its members: from 2020/11 (y) to 2021/3 (x), five periods of zeros.
  EXPECT_EQ(Item(0).nY1, 2020);
  EXPECT_EQ(Item(0).nP1, 11);
  EXPECT_EQ(Item(0).nPpy, 12);
  EXPECT_THAT(History(0), ElementsAre(0, 0, 0, 0, 0));
  EXPECT_EQ(Item(0).strDescription, "Region");
  EXPECT_EQ(facts.periodsPerCycle, 12);
  // The helper starts earlier, at 2020/1, yet the first date is that of y: helpers don't count
  // towards the history dates. The fields are year, period, periods per year and periods per
  // cycle.
  EXPECT_EQ(facts.firstHistory, (HistoryDate{2020, 11, 12, 12}));
  EXPECT_EQ(facts.lastHistory, (HistoryDate{2021, 3, 12, 12}));
  // End items are numbered in index order after the numbers taken before.
  EXPECT_EQ(Item(1).nEndItemNumber, before + 1);
  EXPECT_EQ(Item(2).nEndItemNumber, before + 2);
  EXPECT_EQ(Item(5).nEndItemNumber, before + 3);
}

// The build uses the records up as it makes their items: each item keeps its history (the
// period its record lacked is a gap, filled by the project's missing-value rule), path and
// input place, the groups take the first record's calendar, and no record is left behind.
TEST_F(BuilderTest, TheRecordsAreUsedUpAndTheirItemsKeepWhatTheyHeld) {
  records[{"A", "x"}] = Monthly(2021, 1, {1, kGap, 3});
  records[{"A", "y"}] = Monthly(2021, 2, {4, 5});
  records[{"B", "z"}] = Monthly(2021, 1, {6, 7, 8});
  EXPECT_EQ(BuildRecords(), 0);
  EXPECT_TRUE(records.empty());
  EXPECT_THAT(Lines(), ElementsAre("_GROUP=A", "x", "y", "_END", "_GROUP=B", "z", "_END"));
  // The gap between 1 and 3 is interpolated to 2 under rule 1.
  EXPECT_THAT(History(1), ElementsAre(1, 2, 3));
  EXPECT_THAT(History(2), ElementsAre(4, 5));
  EXPECT_THAT(History(5), ElementsAre(6, 7, 8));
  EXPECT_THAT(Item(1).rawLevelKeys, ElementsAre("A", "x"));
  EXPECT_THAT(Item(5).rawLevelKeys, ElementsAre("B", "z"));
  // The input position counts records from 0 in map order, so y is 1 and z is 2, although z has
  // index 5 in the script.
  EXPECT_EQ(Item(2).inputPosition, 1);
  EXPECT_EQ(Item(5).inputPosition, 2);
  EXPECT_EQ(Item(4).nPpy, 12);
  EXPECT_EQ(Item(4).nPpc, 12);
  EXPECT_EQ(facts.periodsPerCycle, 12);
}

// An end item's path, canonical path and input keys are the same keys after a build: the
// three hold one list. A group's path is its own.
TEST_F(BuilderTest, AnEndItemsThreePathsHoldOneListOfKeys) {
  // Upper-case keys are left as they are by the parse, so the item's name and the key read are the
  // same text.
  records[{"A", "X"}] = Monthly(2021, 1, {1, 2});
  records[{"B", "Z"}] = Monthly(2021, 1, {3, 4});
  EXPECT_EQ(BuildRecords(), 0);
  ASSERT_THAT(Lines(), ElementsAre("_GROUP=A", "X", "_END", "_GROUP=B", "Z", "_END"));
  for (const int end : {1, 4}) {
    const CItem& item = Item(end);
    EXPECT_TRUE(item.levelKeys.SharesKeysWith(item.rawLevelKeys)) << end;
    EXPECT_TRUE(item.dataPath.SharesKeysWith(item.levelKeys)) << end;
  }
  EXPECT_THAT(Item(1).levelKeys, ElementsAre("A", "X"));
  EXPECT_THAT(Item(4).dataPath, ElementsAre("B", "Z"));
  EXPECT_THAT(Item(0).levelKeys, ElementsAre("A"));
  // A group is made from the keys of its members and has no input record, hence no raw keys.
  EXPECT_TRUE(Item(0).rawLevelKeys.empty());
  EXPECT_FALSE(Item(0).levelKeys.SharesKeysWith(Item(1).levelKeys));

  // A renamed item gets a path of its own; its other paths keep the keys read.
  Item(1).line.szName = "W";
  // The rebuild derives levelKeys from the current name. It must put a new list in place and not
  // write into the shared one, or the raw keys and the data path would change to W as well.
  hierarchy.RebuildItemPaths(false);
  EXPECT_THAT(Item(1).levelKeys, ElementsAre("A", "W"));
  EXPECT_THAT(Item(1).rawLevelKeys, ElementsAre("A", "X"));
  EXPECT_THAT(Item(1).dataPath, ElementsAre("A", "X"));
  EXPECT_FALSE(Item(1).levelKeys.SharesKeysWith(Item(1).rawLevelKeys));
  // Z was not renamed, so the rebuild leaves its shared list in place.
  EXPECT_TRUE(Item(4).levelKeys.SharesKeysWith(Item(4).rawLevelKeys));
}

struct CheckCase {
  // GoogleTest finds this by argument-dependent lookup and prints the case name; without it a
  // failure would show the bytes of the struct.
  friend void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  InputItemRecord record;
  int exclusion;
  const char* message; // expected text part; empty: no message
};

// Only the calendar fields are replaced. The two values stay at 2021/1 and 2021/2, so the record
// has data and can't fail as one without history.
InputItemRecord WithCalendar(int year, int period, int ppy, int ppc) {
  InputItemRecord record = Monthly(2021, 1, {1, 2});
  record.nYear = year;
  record.nPeriod = period;
  record.nPpy = ppy;
  record.nPpc = ppc;
  return record;
}

class DataCheckTest : public BuilderTest, public ::testing::WithParamInterface<CheckCase> {};

// The good record shows that only the faulty one is counted. "bad" sorts first and therefore has
// index 1, which is also the index attached to the message.
TEST_P(DataCheckTest, FailedItemsAreReportedWithTheirPath) {
  const CheckCase& c = GetParam();
  records[{"A", "good"}] = Monthly(2021, 1, {1});
  records[{"A", "bad"}] = c.record;
  EXPECT_EQ(BuildRecords(), 1);
  EXPECT_EQ(Item(1).nExclusion, c.exclusion);
  ASSERT_EQ(shell.messages.size(), 1U);
  EXPECT_THAT(shell.messages[0].first, HasSubstr(c.message));
  EXPECT_THAT(shell.messages[0].first, HasSubstr("A > BAD"));
  EXPECT_EQ(shell.messages[0].second, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, DataCheckTest,
    ::testing::Values(CheckCase{"PeriodsPerYear", WithCalendar(2021, 1, 10001, 12), 27, "periods per year"},
                      CheckCase{"PeriodsPerCycle", WithCalendar(2021, 1, 12, 10001), 28, "periods per cycle"},
                      CheckCase{"YearTooLarge", WithCalendar(2201, 1, 12, 12), 29, "start year is above"},
                      CheckCase{"PeriodBeyondYear", WithCalendar(2021, 13, 12, 12), 30, "start period"},
                      CheckCase{"NoHistory", Monthly(2021, 1, {}), 54, "no data found"}),
    [](const auto& param) { return std::string(param.param.name); });

// Batch mode still counts the failure in the return value; only the message is held back.
TEST_F(BuilderTest, BatchModeChecksWithoutMessages) {
  records[{"A", "bad"}] = WithCalendar(2201, 1, 12, 12);
  EXPECT_EQ(BuildRecords({true, {}}), 1);
  EXPECT_TRUE(shell.messages.empty());
}

TEST(DataErrorMessages, CapIsPerRead) {
  // The count outlives a single test, so it is cleared before the slots are counted.
  ResetDataErrorMessageCount();
  // With a limit of L, the first L - 1 calls are granted, call L brings the limit message and
  // later calls are dropped.
  for (int i = 1; i < kDataErrorMessageLimit; ++i)
    ASSERT_EQ(TakeDataErrorMessageSlot(), DataErrorSlot::kAdd) << i;
  EXPECT_EQ(TakeDataErrorMessageSlot(), DataErrorSlot::kLimitReached);
  EXPECT_EQ(TakeDataErrorMessageSlot(), DataErrorSlot::kDrop);
  // The one the limit message replaced and the one dropped.
  EXPECT_EQ(TakeDataErrorsLeftOutMessage(), "2 further messages like these were left out.");
  // Taking the message clears the number left out, so a second call has nothing to report.
  EXPECT_EQ(TakeDataErrorsLeftOutMessage(), std::nullopt);
  ResetDataErrorMessageCount();
  EXPECT_EQ(TakeDataErrorMessageSlot(), DataErrorSlot::kAdd);
  EXPECT_EQ(TakeDataErrorsLeftOutMessage(), std::nullopt);
}

// The data check that reaches the cap ends with the message that counts what it left out.
TEST_F(BuilderTest, ChecksPastTheCapEndWithTheirCount) {
  for (const char* name : {"a", "b", "c"}) records[{"A", name}] = WithCalendar(2201, 1, 12, 12);
  BuildRecords();
  ASSERT_EQ(shell.messages.size(), 3U);
  shell.messages.clear();
  ResetDataErrorMessageCount();
  // This takes L - 2 of L slots. Item a then gets the last free one, b meets the limit and c is
  // dropped, which makes two left out.
  for (int i = 2; i < kDataErrorMessageLimit; ++i) TakeDataErrorMessageSlot();
  // The check is called directly because a build starts a new count and would undo the slots just
  // taken.
  EXPECT_TRUE(hierarchy.ValidateItemLines(true));
  ASSERT_EQ(shell.messages.size(), 3U);
  EXPECT_THAT(shell.messages[0].first, HasSubstr("A > A"));
  EXPECT_EQ(shell.messages[1].first, platform::GetResourceString(kMsgDataErrorLimit));
  // The index -1 marks a message that belongs to no item.
  EXPECT_EQ(shell.messages[2],
            std::make_pair(std::string("2 further messages like these were left out."), -1));
}

TEST_F(BuilderTest, ANewReadReportsAgainAfterAnEarlierReadHitTheCap) {
  // This goes well past the cap; if the build did not start the count again, the message for the
  // bad record would be dropped.
  for (int i = 0; i < kDataErrorMessageLimit + 5; ++i) TakeDataErrorMessageSlot();
  records[{"A", "bad"}] = WithCalendar(2201, 1, 12, 12);
  BuildRecords();
  ASSERT_EQ(shell.messages.size(), 1U);
  EXPECT_THAT(shell.messages[0].first, HasSubstr("A > BAD"));
}

// The literals hold one backslash each. EXSM is a keyword, so the name ends before the backslash;
// foo is not, so only the backslash goes, giving YFOO, and the change is reported for item 2.
TEST_F(BuilderTest, BackslashesLeaveNamesUnlessAModelKeywordFollows) {
  records[{"A", "x\\EXSM"}] = Monthly(2021, 1, {1, 2});
  records[{"A", "y\\foo"}] = Monthly(2021, 1, {1, 2});
  BuildRecords();
  // Names are not case-sensitive in this project: the parse upper-cases them.
  EXPECT_EQ(Item(1).line.szName, "X");
  EXPECT_EQ(Item(2).line.szName, "YFOO");
  ASSERT_EQ(shell.messages.size(), 1U);
  EXPECT_THAT(shell.messages[0].first, HasSubstr("yfoo"));
  EXPECT_EQ(shell.messages[0].second, 2);
  EXPECT_TRUE(IsModelKeyword("exsm"));
  EXPECT_FALSE(IsModelKeyword("FOO"));
  EXPECT_EQ(TextBeforeEquals("EVENT=promo"), "EVENT");
  // Text without an equals sign comes back whole.
  EXPECT_EQ(TextBeforeEquals("HOLT"), "HOLT");
}

struct GapCase {
  friend void PrintTo(const GapCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  int missingRule;
  int leadingZeroMissing;
  std::vector<double> values;
  // The expected start period within 2021, which moves when a rule drops values at the front.
  int startPeriod;
  std::vector<double> history;
  bool truncatedMessage;
};

class GapRuleTest : public BuilderTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(GapRuleTest, HistoryAfterTheRules) {
  const GapCase& c = GetParam();
  doc.options.Missing = c.missingRule;
  doc.options.LeadingZeroMissing = c.leadingZeroMissing;
  records[{"A", "x"}] = Monthly(2021, 1, c.values);
  BuildRecords();
  EXPECT_EQ(History(1), c.history);
  EXPECT_EQ(Item(1).nP1, c.startPeriod);
  EXPECT_EQ(shell.messages.size(), c.truncatedMessage ? 1U : 0U);
}

// Hand-worked: interpolation of 1, _, _, 7 gives 3 and 5; zero fills; the truncating rule
// keeps what follows the last gap and moves the start there.
INSTANTIATE_TEST_SUITE_P(
    Rules, GapRuleTest,
    ::testing::Values(GapCase{"Impute", 1, 0, {1, kGap, kGap, 7}, 1, {1, 3, 5, 7}, false},
                      GapCase{"Zero", 2, 0, {1, kGap, 3}, 1, {1, 0, 3}, false},
                      GapCase{"Truncate", 0, 0, {1, kGap, 3, 4}, 3, {3, 4}, true},
                      GapCase{"LeadingZerosMissing", 1, 1, {0, 0, 5, 6}, 3, {5, 6}, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(BuilderTest, DeadItemsArePaddedWithZerosToTheLatestEnd) {
  doc.options.PadOutDeadSKUs = 1;
  doc.debugMode = true;
  records[{"A", "x"}] = Monthly(2021, 1, {1, 2, 3, 4});
  records[{"A", "y"}] = Monthly(2021, 1, {5, 6});
  BuildRecords();
  EXPECT_THAT(History(2), ElementsAre(5, 6, 0, 0));
  EXPECT_THAT(shell.messages.back().first, HasSubstr("padded out 2 periods"));
}

TEST_F(HierarchyTest, InactiveItemsFlagTheirAncestors) {
  doc.options.SkipDeadSKUs = 1;
  Build({"_GROUP=R", "_GROUP=G", "X", "Y", "_END", "_END"}, 54); // to 2024/6, the last historic period
  Item(IndexOf("Y")).series[kSeriesHistory]->m_nCount = 52;      // ends two periods early
  EXPECT_EQ(hierarchy.UpdateInactiveItems(), 1);
  EXPECT_TRUE(Item(IndexOf("Y")).bInactive);
  EXPECT_FALSE(Item(IndexOf("X")).bInactive);
  EXPECT_TRUE(Item(IndexOf("G")).bHasInactiveDescendant);
  EXPECT_TRUE(Item(IndexOf("R")).bHasInactiveDescendant);
}

TEST_F(HierarchyTest, OneLevelProjectKeepsEarlyEndingItemsAlive) {
  doc.options.SkipDeadSKUs = 0;
  Build({"X", "Y"}, 54);
  Item(1).series[kSeriesHistory]->m_nCount = 52;
  EXPECT_TRUE(hierarchy.KeepsInactiveItems());
  EXPECT_EQ(hierarchy.UpdateInactiveItems(), 0);
  EXPECT_FALSE(Item(1).bInactive);
}

TEST_F(HierarchyTest, ItemWithoutHistoryDependsOnNewProductForecasting) {
  Build({"X", "Y"}, 54);
  Item(1).series[kSeriesHistory]->m_nCount = 0;
  hierarchy.UpdateInactiveItems();
  EXPECT_EQ(Item(1).nExclusion, kExclusionNoHistory);
  EXPECT_FALSE(Item(1).bForecastPending);
  Item(1).nExclusion = 0;
  doc.options.NewProductsForecasting = 1;
  hierarchy.UpdateInactiveItems();
  EXPECT_EQ(Item(1).nExclusion, 0);
}

TEST_F(HierarchyTest, ExclusionClimbsThroughGroupsWhoseMembersAreAllExcluded) {
  Build({"_GROUP=R", "_GROUP=G", "X", "Y", "_END", "_GROUP=H", "Z", "_END", "_END"});
  for (const char* name : {"X", "Y"}) Item(IndexOf(name)).nExclusion = kExclusionNoHistory;
  EXPECT_EQ(hierarchy.ExcludeGroupsWithoutValidChildren(), 1);
  EXPECT_EQ(Item(IndexOf("G")).nExclusion, kExclusionNoHistory);
  EXPECT_EQ(Item(IndexOf("R")).nExclusion, 0) << "H still has a valid member";
  Item(IndexOf("Z")).nExclusion = kExclusionNoHistory;
  EXPECT_EQ(hierarchy.ExcludeGroupsWithoutValidChildren(), 2);
  EXPECT_EQ(Item(IndexOf("R")).nExclusion, kExclusionNoHistory);
}

TEST_F(HierarchyTest, GroupSpanCoversItsMembers) {
  Build({"_GROUP=G", "X", "Y", "_END"}, 10);
  Item(2).nY1 = 2019; // Y: 2019/12 .. 2020/9
  Item(2).nP1 = 12;
  HistoryDate span;
  int length = 0;
  ASSERT_TRUE(hierarchy.GetGroupSpan(Period(2021, 1), Item(0).childIndexes, span, length));
  EXPECT_EQ(span, (HistoryDate{2019, 12, 12, 12}));
  EXPECT_EQ(length, 11); // 2019/12 .. 2020/10 (X ends there)
  // A member without history under new-product forecasting stretches the span to the end.
  doc.options.NewProductsForecasting = 1;
  Item(1).series[kSeriesHistory]->m_nCount = 0;
  ASSERT_TRUE(hierarchy.GetGroupSpan(Period(2021, 1), Item(0).childIndexes, span, length));
  EXPECT_EQ(length, Period(2021, 1) - Period(2019, 12) + 1);
  Item(2).series[kSeriesHistory]->m_nCount = 0;
  EXPECT_FALSE(hierarchy.GetGroupSpan(Period(2021, 1), Item(0).childIndexes, span, length));
}

TEST_F(HierarchyTest, DuplicateNamesTakeFreeSuffixes) {
  Build({"_GROUP=A", "x", "x_1", "x", "x", "_END", "_GROUP=B", "x", "_END"});
  EXPECT_EQ(hierarchy.MakeItemNamesUnique(true), 2);
  EXPECT_EQ(Item(3).line.szName, "X_2") << "X_1 is taken already";
  EXPECT_EQ(Item(4).line.szName, "X_3");
  EXPECT_EQ(Item(7).line.szName, "X") << "the same name under another group stays";
  ASSERT_EQ(shell.messages.size(), 2U);
  EXPECT_THAT(shell.messages[0].first, HasSubstr("X_2"));
  EXPECT_EQ(shell.messages[0].second, 3);
  EXPECT_EQ(hierarchy.MakeItemNamesUnique(false), 0);
}

TEST_F(HierarchyTest, HistoryDatesOfTheCollection) {
  Build({"X", "Y"}, 6);
  Item(1).nY1 = 2019; // Y: 2019/10 .. 2020/3
  Item(1).nP1 = 10;
  HistoryDate date;
  hierarchy.GetFirstHistoryDate(date);
  EXPECT_EQ(date, (HistoryDate{2019, 10, 12, 12}));
  hierarchy.GetLastHistoryDate(date);
  EXPECT_EQ(date, (HistoryDate{2020, 6, 12, 12})); // X: 2020/1 + 6 - 1
  Item(0).series[kSeriesHistory]->m_nCount = 12;   // X to 2020/12
  hierarchy.GetLastHistoryDate(date);
  EXPECT_EQ(date, (HistoryDate{2020, 12, 12, 12}));
}

} // namespace
} // namespace vantrel::testing_support
