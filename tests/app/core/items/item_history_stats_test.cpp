// The item's formula-cell test by row type and its history mean and deviation, which a group
// whose members correct outliers takes from its corrected history.

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeEndItem;
using testing_support::Period;

TEST(ItemRowCells, PerItemCellsOrTheRowTypesOwnMap) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 12);
  item->calcRowCells.Write()[3][Period(2021, 1)].strFormula = "={A}*2";
  item->calcRowCells.Write()[7][Period(2021, 1)].strFormula = "={B}";
  doc.rowTypeOwnCells[{4, 7}] = {Period(2021, 2)}; // row type 7 keeps one map for all items
  struct Case {
    int kind, index, period;
    bool want;
  };
  const Case cases[] = {
      {4, 3, Period(2021, 1), true},  // the item's own cell
      {4, 3, Period(2021, 2), false}, // no cell of the item there
      {4, 5, Period(2021, 1), false}, // the item has no cells of that row
      {4, 7, Period(2021, 2), true},  // the row type's own map holds the period
      {4, 7, Period(2021, 1), false}, // the item's cell under that index does not count
  };
  for (const Case& c : cases) {
    EXPECT_EQ(item->HasRowCell(c.kind, c.index, c.period), c.want) << c.index << " " << c.period;
  }
}

constexpr int kGroupIndex = 5;

// An active group with history 1, 2, 3, 4 in 2020/1 .. 2020/4 (nothing later) and fit
// statistics mean 7.25, deviation 0.5.
std::unique_ptr<CItem> MakeGroup(FakeDocument& doc) {
  auto group = MakeEndItem(doc, 4, "_GROUP=G");
  group->stat.ymean = 7.25;
  group->stat.ysdev = 0.5;
  return group;
}

// Expected values worked by hand: sample deviation with divisor n - 1.
TEST(ItemHistoryStats, CorrectingGroupUsesItsCorrectedHistory) {
  struct Case {
    const char* name;
    std::map<int, double> corrected; // period -> corrected history the hierarchy gives
    double mean, stdDev;
  };
  const Case cases[] = {
      // 1, 2, 3, 4: mean 10/4; squares 2.25 + 0.25 + 0.25 + 2.25 = 5, 5/3.
      {"nothing corrected", {}, 2.5, 1.2909944487358056},
      // 1, 10, 3, 4: mean 18/4; squares 12.25 + 30.25 + 2.25 + 0.25 = 45, sqrt(45/3).
      {"second period corrected", {{Period(2020, 2), 10.0}}, 4.5, 3.872983346207417},
      // A correction the hierarchy cannot give is left out: 1, 2, 4: mean 7/3; squares
      // 16/9 + 1/9 + 25/9 = 42/9, sqrt(42/18).
      {"missing correction left out", {{Period(2020, 3), -9999.0}}, 7.0 / 3.0, 1.5275252316519468},
  };
  for (const Case& c : cases) {
    FakeDocument doc;
    auto group = MakeGroup(doc);
    ASSERT_EQ(group->line.nKind, kLineGroup);
    ASSERT_TRUE(group->bDefined);
    doc.hierarchy.correcting = {kGroupIndex};
    for (const auto& [period, value] : c.corrected)
      doc.hierarchy.correctedHistory[{kGroupIndex, period}] = value;
    EXPECT_NEAR(group->GetHistoryMean(kGroupIndex), c.mean, 1e-12) << c.name;
    EXPECT_NEAR(group->GetHistoryStdDev(kGroupIndex), c.stdDev, 1e-12) << c.name;
  }
}

TEST(ItemHistoryStats, OtherItemsGiveTheirFitStatistics) {
  struct Case {
    const char* name;
    int index;
    bool endItem, inactive, correcting, hierarchyBuilt;
  };
  const Case cases[] = {
      {"negative index", -1, false, false, true, true},
      {"group without correcting members", kGroupIndex, false, false, false, true},
      {"inactive group", kGroupIndex, false, true, true, true},
      {"end item", kGroupIndex, true, false, true, true},
      {"no hierarchy yet", kGroupIndex, false, false, true, false},
  };
  for (const Case& c : cases) {
    FakeDocument doc;
    auto item = c.endItem ? MakeEndItem(doc, 4) : MakeGroup(doc);
    item->stat.ymean = 7.25;
    item->stat.ysdev = 0.5;
    if (c.inactive) item->bDefined = false;
    if (c.correcting) doc.hierarchy.correcting = {kGroupIndex, -1};
    doc.hierarchy.correctedHistory[{kGroupIndex, Period(2020, 2)}] = 10.0;
    doc.hierarchyBuilt = c.hierarchyBuilt;
    EXPECT_EQ(item->GetHistoryMean(c.index), 7.25) << c.name;
    EXPECT_EQ(item->GetHistoryStdDev(c.index), 0.5) << c.name;
  }
}

} // namespace
} // namespace vantrel
