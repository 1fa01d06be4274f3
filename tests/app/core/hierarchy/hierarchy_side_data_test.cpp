// Baseline sources, item side data (reserved values, comments, statuses) and archived
// forecasts read once per origin or lag and summed over a group's deepest end items.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "tests/app/core/hierarchy/row_services_test_support.h"

namespace vantrel::testing_support {
namespace {

constexpr int kF = kP - 1; // last fitting period: no holdout
const CellValue kMissingCell{kMissingValue, true, true, {}};

// Archived records carry database ids rather than item indexes, so every item gets an id before a
// record is added. The tree is uneven on purpose: a, b and x lie one level deeper than c, which
// separates sums over the deepest end items from sums over all of them.
class SideDataTest : public RowServicesTest {
 protected:
  void SetUp() override {
    // An unbalanced tree: c sits above the deepest level.
    BuildWithForecasts({"_GROUP=G", "_GROUP=S", "a", "b", "x", "_END", "c", "_END"});
    // Ids run from 1 for G to 6 for c in the order of the list, so the 999 used in a test below
    // belongs to no item.
    int id = 1;
    for (const char* name : {"G", "S", "a", "b", "x", "c"}) Item(Index(name)).nDbItemId = id++;
    hierarchy.GetMaxDepth();
  }
  // The key is an origin period or a lag, depending on byLag. It goes into both the lookup key and
  // the record, so the two cannot disagree.
  void Archive(bool byLag, int key, const char* name, int code, double value, int target = kP) {
    database.archive[{byLag, key}].push_back({Item(Index(name)).nDbItemId, key, target, code, value});
  }
};

TEST_F(SideDataTest, EachOriginAndLagIsReadOnceWithItsCodes) {
  rows.previous = {Row(kRowKindPreviousForecast), Row(kRowKindPreviousForecast)};
  // Both rows name the same origin and differ only in the series, which is the case that must lead
  // to one read with both codes instead of two reads.
  rows.previous[0].OriginOffset = rows.previous[1].OriginOffset = -1;
  rows.previous[0].ArrIndex = kSeriesStatistical;
  rows.previous[1].ArrIndex = kSeriesBaseline;
  rows.leadTime = {Row(kRowKindLeadTimeForecast)};
  // The offset is left at its default, which is read as lag 0, the key under which the lag record
  // is stored below.
  rows.leadTime[0].ArrIndex = kSeriesAdjusted;
  Archive(false, kF - 1, "a", kSeriesStatistical, 10.0);
  Archive(false, kF - 1, "a", kSeriesAdjusted, 99.0); // not asked for
  Archive(true, 0, "a", kSeriesAdjusted, 7.0);
  database.archive[{false, kF - 1}].push_back({999, kF - 1, kP, kSeriesStatistical, 1.0}); // gone
  Item(Index("b")).archiveRows.Write()[0][0][1][kP] = 5.0; // emptied by the load

  hierarchy.LoadArchivedForecasts();

  // One entry for two rows: the codes 3 and 11 are gathered in a set before the origin is read.
  // The adjusted series, code 4, is missing from it although the archive holds such a record for
  // this origin.
  EXPECT_EQ(database.originReads, (std::vector<std::pair<int, std::set<int>>>{{kF - 1, {3, 11}}}));
  EXPECT_EQ(database.lagReads, (std::vector<std::pair<int, std::set<int>>>{{0, {4}}}));
  const int a = Index("a");
  EXPECT_EQ(hierarchy.GetArchivedValueByOrigin(kF - 1, kSeriesStatistical, a, kP),
            (CellValue{10.0, false, false, {}}));
  EXPECT_EQ(hierarchy.GetArchivedValueByOrigin(kF - 1, kSeriesAdjusted, a, kP), kMissingCell) << "not read";
  EXPECT_EQ(hierarchy.GetArchivedValueByLag(0, kSeriesAdjusted, a, kP).value, 7.0);
  EXPECT_EQ(hierarchy.GetArchivedValueByOrigin(1, kSeriesBaseline, Index("b"), kP), kMissingCell);
}

TEST_F(SideDataTest, ArchivedValuesConvertAndSumOverTheDeepestEndItems) {
  Archive(false, kF, "a", kSeriesStatistical, 10.0);
  Archive(false, kF, "x", kSeriesStatistical, 5.0);
  Archive(false, kF, "c", kSeriesStatistical, 1000.0); // above the deepest level
  rows.previous = {Row(kRowKindPreviousForecast)};
  rows.previous[0].ArrIndex = kSeriesStatistical;
  hierarchy.LoadArchivedForecasts();

  // Only a, b and x count for G. b has no archived value and is passed over, and c's 1000 would
  // show up at once if the sum took in end items above the deepest level.
  EXPECT_EQ(hierarchy.GetArchivedValueByOrigin(kF, kSeriesStatistical, Index("G"), kP),
            (CellValue{15.0, false, false, {}})); // 10 + missing + 5
  EXPECT_EQ(hierarchy.GetArchivedValueByOrigin(kF, kSeriesStatistical, Index("G"), kP + 1), kMissingCell);
  // An undefined group gives a plain 0 with both flags clear, neither the sum of 15 nor the
  // missing cell.
  Item(Index("G")).bDefined = false;
  EXPECT_EQ(hierarchy.GetArchivedValueByOrigin(kF, kSeriesStatistical, Index("G"), kP),
            (CellValue{0.0, false, false, {}}));

  // The archive is not loaded again after the units change, so the factor is applied when the
  // value is read: 10 x 2 = 20. A missing factor turns the whole cell into the missing cell.
  doc.unitsIndex = 1;
  UnitConversion factor;
  factor.dFactor = 2.0;
  Item(Index("a")).conversionRows.Write()[1] = factor;
  EXPECT_EQ(hierarchy.GetArchivedValueByOrigin(kF, kSeriesStatistical, Index("a"), kP).value, 20.0);
  factor.dFactor = kMissingValue;
  Item(Index("a")).conversionRows.Write()[1] = factor;
  EXPECT_EQ(hierarchy.GetArchivedValueByOrigin(kF, kSeriesStatistical, Index("a"), kP), kMissingCell);
}

TEST_F(SideDataTest, ReservedValuesCommentsAndStatuses) {
  rows.external = {Row(kRowKindExternal), Row(kRowKindExternal, 1)};
  rows.external[1].name = "KEEP";
  rows.explanatory = rows.external;
  std::map<ItemPath, InputItemRecord> reserved{{{"old"}, {}}};
  // Neither row is reserved yet, so nothing is collected, and the entry already in the map is
  // removed all the same.
  EXPECT_EQ(hierarchy.CollectReservedExternalValues(reserved), 0);
  EXPECT_TRUE(reserved.empty());

  rows.external[1].Reserved = rows.explanatory[1].Reserved = true;
  // One end item and one group get the same values, which shows that the external collection
  // passes over groups and the explanatory one does not.
  for (const char* name : {"a", "S"}) {
    Item(Index(name)).externalRows.Write()[1] = {{kP, 3.0}};
    Item(Index(name)).explanatoryRows.Write()[1] = {{kP, 4.0}};
  }
  EXPECT_EQ(hierarchy.CollectReservedExternalValues(reserved), 1);
  ASSERT_EQ(reserved.size(), 1U) << "groups and items without values are not listed";
  // An entry is found by the item's level keys followed by the name of the row, so several
  // reserved rows of one item do not collide.
  ItemPath path = Item(Index("a")).GetLevelKeys();
  path.push_back("KEEP");
  EXPECT_EQ(reserved.at(path).values, (PeriodMap{{kP, 3.0}}));
  // The result is 1 although two entries come out, so it must not be taken for the number of
  // entries.
  EXPECT_EQ(hierarchy.CollectReservedExplanatoryValues(reserved), 1);
  EXPECT_EQ(reserved.size(), 2U) << "the explanatory map lists groups too";

  Item(Index("a")).comments = {ItemComment{}};
  database.comments.reset();
  EXPECT_EQ(hierarchy.LoadItemComments(), 0);
  EXPECT_EQ(Item(Index("a")).comments.size(), 1U) << "a failed read changes nothing";
  ItemComment note;
  note.strText = "check";
  // The indexes -1 and 100 match no item and are passed over, so the 2 counts the notes of b. a is
  // not in the list and loses the comment it had: the call replaces the comments of the whole
  // hierarchy.
  EXPECT_EQ(hierarchy.SetItemComments({{-1, {note}}, {Index("b"), {note, note}}, {100, {note}}}, false), 2);
  EXPECT_TRUE(Item(Index("a")).comments.empty());

  Item(Index("a")).status.nStatus = 4;
  Item(Index("b")).status.nStatus = 4;
  // Replacing the default status by itself changes nothing, and the database is not marked either.
  // Below, two items change and the database is marked once, not once per item.
  EXPECT_EQ(hierarchy.ReplaceItemStatus(doc.defaultStatus), 0);
  EXPECT_EQ(database.statusMarks, 0);
  EXPECT_EQ(hierarchy.ReplaceItemStatus(4), 2);
  EXPECT_EQ(Item(Index("a")).status.nStatus, doc.defaultStatus);
  EXPECT_EQ(database.statusMarks, 1);
}

TEST_F(SideDataTest, BaselinesFromSourceRowsAreSummedUpTheTree) {
  doc.rowType.nKind = kRowKindExternal; // the project's selection for items without a source
  doc.rowType.nIndex = 0;
  // Takes the source row away from every end item, so the first rebuild has no period to take over
  // and must report 0.
  for (const char* name : {"a", "b", "x", "c"}) Item(Index(name)).externalRows.Write().erase(0);
  EXPECT_EQ(hierarchy.RebuildAllBaselines(), 0) << "no item takes a period from its source";

  Item(Index("a")).externalRows.Write()[0] = {{kP, 7.0}};
  Item(Index("c")).externalRows.Write()[0] = {{kP, 2.0}};
  // Counts the two end items that took a period from their source, not the groups summed from
  // them. S gets a's 7, and G gets 7 + 2 = 9.
  EXPECT_EQ(hierarchy.RebuildAllBaselines(), 2);
  EXPECT_DOUBLE_EQ(Get("S", kSeriesBaseline, kP), 7.0);
  EXPECT_DOUBLE_EQ(Get("G", kSeriesBaseline, kP), 9.0);

  std::set<int> calc;
  hierarchy.CollectCalcBaselineItems(calc);
  EXPECT_TRUE(calc.empty());
  // The project's selection applies to items without a source of their own, so changing it alone
  // brings in all four end items. Groups are not collected.
  doc.rowType.nKind = kRowKindCalculated;
  hierarchy.CollectCalcBaselineItems(calc);
  EXPECT_EQ(calc, (std::set<int>{Index("a"), Index("b"), Index("x"), Index("c")}));

  Set("a", kSeriesStatistical, kP, 11.0);
  // All four end items return to their statistical forecast. G then shows a's 11 alone, so the 2
  // that c had taken from its external row is gone from the sum.
  EXPECT_EQ(hierarchy.ResetBaselineSources(), 4);
  EXPECT_DOUBLE_EQ(Get("a", kSeriesBaseline, kP), 11.0);
  EXPECT_DOUBLE_EQ(Get("G", kSeriesBaseline, kP), 11.0);
}

// The restore that copies the baselines into the inherited overrides in one step leaves every
// series as the restore followed by the copy does: for every item, for some items at every
// period, and for some at some periods, where the restore's own writes outlast the copy.
TEST_F(SideDataTest, RestoringIntoTheInheritedOverridesLeavesWhatTheRestoreAndTheCopyLeave) {
  doc.rowType.nKind = kRowKindExternal;
  doc.rowType.nIndex = 0;
  const std::vector<const char*> names{"G", "S", "a", "b", "x", "c"};
  constexpr int kFrom = kP - 3;
  // Brings the series back to the same starting values before each run, since both ways of
  // restoring write to them. The counter starts again at 1 on each call and grows with every item
  // and period, so a value copied from the wrong place shows up. Steps of a quarter are exact in
  // binary, which lets the results be compared with EXPECT_EQ.
  const auto prepare = [&] {
    double v = 1.0;
    for (const char* name : names) {
      for (int p = kFrom; p < kP + kHorizon; ++p) {
        Set(name, kSeriesStatistical, p, v += 1.0);
        Set(name, kSeriesBaseline, p, v + 0.25);
        // Every other period holds an inherited override (a value apart from the baseline).
        Set(name, kSeriesInheritedOverrides, p, p % 2 == 0 ? v + 0.25 : v + 0.5);
        Set(name, kSeriesAdjusted, p, v + 0.75);
      }
      // The source covers only kP + 1 and kP + 2. The cases limited to some periods name kP + 1
      // but not kP + 2, so one restored period lies inside the copy and one outside it.
      Item(Index(name)).externalRows.Write()[0] = {{kP + 1, 100.0 + v}, {kP + 2, 200.0 + v}};
    }
  };
  // Item, series and period -> value.
  const auto values = [&] {
    // Periods are stored as steps from kP, so a failure message reads as a distance from the first
    // forecast period.
    std::map<std::tuple<std::string, int, int>, double> out;
    for (const char* name : names) {
      for (const int n : {kSeriesStatistical, kSeriesBaseline, kSeriesInheritedOverrides, kSeriesAdjusted}) {
        for (int p = kFrom; p < kP + kHorizon; ++p) out[{name, n, p - kP}] = Get(name, n, p);
      }
    }
    return out;
  };
  // An empty set is no restriction: no items means every item, and no periods means every period.
  // With no items given, the periods make no difference, as the second case shows.
  struct Case {
    std::set<int> items;
    std::set<int> periods;
    const char* what;
  };
  std::set<int> covering; // the horizon and the periods before it that the cases look at
  for (int p = kFrom; p < kP + kHorizon; ++p) covering.insert(p);
  std::set<int> allButOne = covering;
  allButOne.erase(kP + 5);
  const Case cases[] = {{{}, {}, "every item"},
                        {{}, {kP + 1}, "every item, whatever the periods"},
                        {{Index("a"), Index("c"), Index("S")}, {}, "some items, every period"},
                        {{Index("a"), Index("c")}, covering, "some items, every period they have"},
                        {{Index("a"), Index("c")}, allButOne, "some items, all but one period"},
                        {{Index("a"), Index("c")}, {kP + 1, kP + 4}, "some items, some periods"}};
  for (const int mode : {0, 1}) {
    Options().OverrideMode83 = mode;
    for (const Case& c : cases) {
      prepare();
      // The two-step way gives the reference. The copy has to follow the rebuild, because it takes
      // the rebuilt baselines, and the values are saved before prepare() overwrites them.
      const int restored = hierarchy.RebuildAllBaselines();
      hierarchy.CopySeriesForItems(c.items, c.periods, kSeriesBaseline, kSeriesInheritedOverrides);
      const auto twoSteps = values();
      prepare();
      EXPECT_EQ(hierarchy.RebuildBaselinesIntoInherited(c.items, c.periods), restored) << c.what;
      for (const auto& [at, value] : values()) {
        const auto& [name, series, step] = at;
        EXPECT_EQ(value, twoSteps.at(at))
            << c.what << ", override mode " << mode << ": " << name << " series " << series << " at " << step;
      }
    }
  }
}

TEST_F(SideDataTest, SourceNamesTravelByPath) {
  rows.external = {Row(kRowKindExternal)};
  rows.external[0].name = "E";
  rows.calculated = {};
  Item(Index("a")).nBaselineRowKind = kRowKindExternal;
  Item(Index("b")).nBaselineRowKind = kRowKindExternal;
  Item(Index("b")).nBaselineRowIndex = 5; // outside the set: the statistical forecast
  // The set holds no calculated rows, so this source has no name: x appears neither in the use
  // counts nor in the list of names.
  Item(Index("x")).nBaselineRowKind = kRowKindCalculated;
  std::map<std::string, int> use;
  hierarchy.CountBaselineSourceUse(use);
  EXPECT_EQ(use, (std::map<std::string, int>{{"E", 1}, {"Stat Forecast", 1}}));

  std::map<ItemPath, std::string> names;
  hierarchy.CollectBaselineSourceNames(names);
  ASSERT_EQ(names.size(), 2U);
  EXPECT_EQ(names.at(Item(Index("a")).dataPath), "E");

  // The names are matched to items through this map of paths, so it is refreshed before they are
  // applied.
  hierarchy.RefreshPathItemMap();
  names[{"NO", "SUCH", "PATH"}] = "E";
  rows.rowTypes["E"] = {kRowKindExternal, 0};
  // Clears the source of a, so the kind checked at the end can only come from applying the name.
  Item(Index("a")).nBaselineRowKind = 0;
  EXPECT_EQ(hierarchy.ApplyBaselineSourceNames(names), 1) << "b's name finds no row type; the path none";
  EXPECT_EQ(Item(Index("a")).nBaselineRowKind, kRowKindExternal);
}

} // namespace
} // namespace vantrel::testing_support
