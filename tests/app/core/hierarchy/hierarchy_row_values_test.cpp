// Display row values: cells and period maps by row kind, rows defined at another level (summed
// from the descendants or spread down by adjusted-forecast shares), the not-available rule and
// the parent shares of the history. Expected values are worked by hand.

#include <gtest/gtest.h>

#include "app/core/series/variable.h"
#include "tests/app/core/hierarchy/row_services_test_support.h"

namespace vantrel::testing_support {
namespace {

// Both flags go with the missing value here. The cases below also show them apart: the second
// field alone marks an error cell and the third alone a not-available one.
const CellValue kMissingCell{kMissingValue, true, true, {}};

// Each test starts from one group over two end items and two external rows, one kept at each
// level. Reading a row at the level it is not kept at forces a sum or a spread, while reading it
// at its own level returns the stored data.
class RowValuesTest : public RowServicesTest {
 protected:
  void SetUp() override {
    BuildWithForecasts({"_GROUP=G", "a", "b", "_END"});
    // External row 0 at the end-item level, row 1 at the group level.
    rows.external = {
        RowDefinition{.kind = kRowKindExternal, .name = "E", .index = 0, .HierLevel = 1, .formulas = {}},
        RowDefinition{.kind = kRowKindExternal, .name = "F", .index = 1, .HierLevel = 0, .formulas = {}}};
    // Three kinds of period are set up: kP is held by both items, kP + 1 by a alone, and kP + 2
    // holds an explicit missing value, which is not the same as having no entry.
    Item(Index("a")).externalRows.Write()[0] = {{kP, 10.0}, {kP + 1, 4.0}, {kP + 2, kMissingValue}};
    Item(Index("b")).externalRows.Write()[0] = {{kP, 5.0}};
    Item(Index("G")).externalRows.Write()[1] = {{kP, 100.0}, {kP + 1, 50.0}};
    // These weights drive the spread of row F: a takes 30 / 40 = 0.75 of the group's value and b
    // takes 10 / 40 = 0.25.
    Set("a", kSeriesAdjusted, kP, 30.0);
    Set("b", kSeriesAdjusted, kP, 10.0);
    Set("G", kSeriesAdjusted, kP, 40.0);
  }
  CellValue Cell(const char* name, const RowDefinition& row, int period) {
    return hierarchy.GetRowValue(Index(name), row, period);
  }
  // The map is returned by value, so a test may keep the result after the local buffer passed to
  // the call is gone.
  PeriodMap Map(const char* name, const RowDefinition& row) {
    PeriodMap out;
    return hierarchy.GetRowValues(Index(name), row, out);
  }
};

TEST_F(RowValuesTest, BlankAndUnknownKindsAreMissing) {
  // The history kind is in this list although it has a series index of its own (see
  // SeriesRowsAndTheirSeriesIndex): a cell read by that kind still gives the missing cell.
  for (const int kind : {int{kRowKindBlank}, int{kRowKindHistory}, 12, 99}) {
    EXPECT_EQ(Cell("a", Row(kind), kP), kMissingCell) << kind;
  }
}

TEST_F(RowValuesTest, EndItemRowReadOnTheGroupSumsTheDescendants) {
  // At kP + 2 a holds a missing value and b holds nothing, so no descendant counts. The cell then
  // reports 0 with the not-available flag, while the map drops the period. Read on a itself, the
  // map keeps the missing entry as stored.
  const RowDefinition& e = rows.external[0];
  EXPECT_EQ(Cell("G", e, kP), (CellValue{15.0, false, false, {}}));   // 10 + 5
  EXPECT_EQ(Cell("G", e, kP + 2), (CellValue{0.0, false, true, {}})); // nothing counted: NA
  EXPECT_EQ(Map("G", e), (PeriodMap{{kP, 15.0}, {kP + 1, 4.0}}));     // kP + 2 left out
  EXPECT_EQ(Map("a", e), (PeriodMap{{kP, 10.0}, {kP + 1, 4.0}, {kP + 2, kMissingValue}})); // own data
}

TEST_F(RowValuesTest, GroupRowReadOnAnEndItemNeedsDisaggregate) {
  // A reference into the row set, so switching Disaggregate on below changes the row that the
  // hierarchy's row set holds, not a copy.
  RowDefinition& f = rows.external[1];
  EXPECT_EQ(Cell("a", f, kP), (CellValue{0.0, true, false, {}})) << "ERR without Disaggregate";
  EXPECT_TRUE(Map("a", f).empty());

  f.Disaggregate = true;
  EXPECT_EQ(Cell("a", f, kP), (CellValue{75.0, false, false, {}})); // 100 x 30 / 40
  EXPECT_EQ(Cell("b", f, kP), (CellValue{25.0, false, false, {}})); // 100 x 10 / 40
  // At kP + 1 the group's adjusted forecast is 0: the share is 0.
  EXPECT_EQ(Map("a", f), (PeriodMap{{kP, 75.0}, {kP + 1, 0.0}}));
  EXPECT_DOUBLE_EQ(Cell("a", f, kP + 1).value, 0.0);
}

TEST_F(RowValuesTest, ReorderedHierarchyHidesExternalRowsUnlessAnyOrder) {
  // With the two levels swapped, the row's HierLevel no longer matches the order shown. The cell
  // turns not available until the row allows any order, and then the sum is 10 + 5 = 15 again.
  shell.order = {1, 0};
  EXPECT_TRUE(Cell("G", rows.external[0], kP).bNotAvailable);
  rows.external[0].anyOrder = true;
  EXPECT_EQ(Cell("G", rows.external[0], kP).value, 15.0);
}

TEST_F(RowValuesTest, MissingUnitFactorGivesTheFactorCellsFlags) {
  // The units index picks the conversion entry with the same number, which is why the factor is
  // stored under key 1. The row must also have Converts set for the factor to matter.
  doc.unitsIndex = 1;
  rows.external[0].Converts = true;
  UnitConversion missing;
  missing.dFactor = kMissingValue;
  Item(Index("a")).conversionRows.Write()[1] = missing;
  EXPECT_EQ(Cell("a", rows.external[0], kP), kMissingCell);
  // a's missing factor makes its periods invalid for the group, b's 5 at kP included.
  EXPECT_TRUE(Map("G", rows.external[0]).empty());
}

TEST_F(RowValuesTest, SeriesRowsAndTheirSeriesIndex) {
  // With this setting key 0 leads to the baseline, key 1 to the inherited overrides and key 5 to
  // the adjusted forecast, while key 4 has no series. The result -1 stands for a row without a
  // series, as for an external row.
  Options().OverrideRows = 2;
  const struct {
    int kind, key, series;
  } cases[] = {{kRowKindOverride, 0, kSeriesBaseline},
               {kRowKindOverride, 1, kSeriesInheritedOverrides},
               {kRowKindOverride, 5, kSeriesAdjusted},
               {kRowKindOverride, 4, -1},
               {kRowKindStatForecast, 0, kSeriesStatistical},
               {kRowKindHistory, 0, kSeriesHistory},
               {kRowKindExternal, 0, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(hierarchy.GetRowSeriesIndex(Row(c.kind, c.key)), c.series) << c.kind << " " << c.key;
  }
  Set("a", kSeriesStatistical, kP, 12.5);
  EXPECT_EQ(Cell("a", Row(kRowKindStatForecast), kP), (CellValue{12.5, false, false, {}}));
  Set("a", kSeriesBaseline, kP, 8.0);
  EXPECT_EQ(Cell("a", Row(kRowKindOverride, 0), kP).value, 8.0);
}

TEST_F(RowValuesTest, EveryKindReadsItsSource) {
  const int a = Index("a");
  const int fitting = kP - 1;
  // The first index separates archives by origin (0) from archives by lag (1), the second picks
  // the series, the third is the origin period or the lag, and the last is the target period.
  Item(a).archiveRows.Write()[0][0][fitting - 1][kP] = 10.0; // statistical, archived at origin F - 1
  Item(a).archiveRows.Write()[1][2][2][kP] = 6.0;            // adjusted, lag 2
  rows.explanatory = {Row(kRowKindExplanatory)};
  Item(a).explanatoryRows.Write()[0] = {{kP, 2.5}};
  Item(a).mappedHistory.Write()[Period(2024, 6)] = 6.0;
  RowDefinition previous = Row(kRowKindPreviousForecast);
  // For a previous forecast the offset counts from the last fitting period, so -1 reads the origin
  // stored above as fitting - 1. For the lead-time row below, the offset is the lag itself, so 2
  // reads lag 2.
  previous.OriginOffset = -1;
  previous.ArrIndex = kSeriesStatistical;
  RowDefinition lead = Row(kRowKindLeadTimeForecast);
  lead.OriginOffset = 2;
  lead.ArrIndex = kSeriesAdjusted;
  const CellValue fine{0.0, false, false, {}};
  // Takes the cell by value, so the flags of the template are kept and only the number differs.
  const auto with = [](CellValue cell, double value) {
    cell.value = value;
    return cell;
  };

  EXPECT_EQ(Cell("G", Row(kRowKindConverted), kP), with(fine, 40.0)) << "30 + 10 in base units";
  EXPECT_EQ(Cell("a", previous, kP), with(fine, 10.0));
  EXPECT_EQ(Cell("a", lead, kP), with(fine, 6.0));
  EXPECT_EQ(Cell("a", Row(kRowKindExplanatory), kP), with(fine, 2.5));
  // A period without an explanatory value is not available but no error: the value is missing and
  // only the third field is set, unlike kMissingCell.
  EXPECT_EQ(Cell("a", Row(kRowKindExplanatory), kP + 1), (CellValue{kMissingValue, false, true, {}}));
  EXPECT_EQ(Cell("a", Row(kRowKindForecastHistory), Period(2024, 6)), with(fine, 60.0)) << "54 + 6 mapped";
  EXPECT_EQ(Map("a", previous), (PeriodMap{{kP, 10.0}}));
  Item(a).nExclusion = 1;
  EXPECT_EQ(Cell("a", Row(kRowKindIntegerForecast), kP), fine) << "an excluded item shows 0";
}

TEST_F(RowValuesTest, CalculatedRowMapStartsAtTheEarliestFormula) {
  Options().OverrideHistPeriods = 3;
  // The formula that starts at kP - 1 pulls the start of the map one period before the first
  // forecast period. Of the stored values, the one at kP - 3 lies before that start, the one at kP
  // is missing and the one at kP + 12 lies past the horizon, so two remain.
  rows.calculated = {RowDefinition{.kind = kRowKindCalculated, .name = "C", .formulas = {{kP - 1, "=1"}}}};
  Item(Index("a")).calculatedRows.Write()[0] = {
      {kP - 3, 1.0}, {kP - 1, 2.0}, {kP, kMissingValue}, {kP + 11, 3.0}, {kP + 12, 4.0}};
  // From max(H + 1 - 3, min(H + 1, kP - 1)) = kP - 1 to H + horizon = kP + 11.
  EXPECT_EQ(Map("a", Row(kRowKindCalculated, 0)), (PeriodMap{{kP - 1, 2.0}, {kP + 11, 3.0}}));
}

TEST_F(RowValuesTest, ParentShares) {
  const int last = Period(2024, 6); // history values are 1 .. 54: a and b hold 54 there
  Set("G", kSeriesHistory, last, 108.0);
  EXPECT_DOUBLE_EQ(hierarchy.GetParentTotal(Index("a"), last), 108.0);
  EXPECT_DOUBLE_EQ(hierarchy.GetParentShare(Index("a"), last), 0.5);
  EXPECT_TRUE(hierarchy.HasParentShare(Index("a"), last));
  // A zero total would make the share a division by zero. The share is then 0, and HasParentShare
  // is what tells this apart from a true share of 0.
  Set("G", kSeriesHistory, last, 0.0);
  EXPECT_DOUBLE_EQ(hierarchy.GetParentShare(Index("a"), last), 0.0);
  EXPECT_FALSE(hierarchy.HasParentShare(Index("a"), last));
}

TEST_F(RowValuesTest, TopLevelShareIsOfAllTopLevelItems) {
  // Uses a hierarchy of its own, since the fixture's items have a group above them. Without a
  // parent, the total is taken over the top-level items: 30 + 10 = 40, and x has 30 / 40 = 0.75.
  CItemHierarchy flat{&doc, &shell};
  for (const char* text : {"x", "y"}) {
    CItem& item = flat.AppendLine(text);
    item.nY1 = 2024;
    item.nP1 = 1;
    item.nPpy = 12;
    item.nPpc = 12;
    CVariable& history = *item.series[kSeriesHistory];
    // The buffer is sized before it is written to, and the count is set by hand. The single value
    // belongs to the start period set above, 2024/1.
    history.EnsureSize(1);
    history.m_nCount = 1;
    history.GetData()[0] = text[0] == 'x' ? 30.0 : 10.0;
  }
  ASSERT_EQ(flat.LinkGroupParents(), 0);
  flat.RebuildChildLists();
  EXPECT_DOUBLE_EQ(flat.GetParentTotal(0, Period(2024, 1)), 40.0);
  EXPECT_DOUBLE_EQ(flat.GetParentShare(0, Period(2024, 1)), 0.75);
}

} // namespace
} // namespace vantrel::testing_support
