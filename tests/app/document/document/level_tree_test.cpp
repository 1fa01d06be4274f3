// The item tree rebuilt from the end items' raw level keys on a real document read into its
// real SQLite project database: the tree of a reordered level order equals a read of the
// input in that order, every end item keeps its object, history and forecasts, the default
// order gives back the input order, saved group data are re-applied, and the level helpers.
#include "app/document/navigation/level_tree.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/project_queries.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "tests/app/document/database/sqlite_project_fixture.h"

namespace vantrel::testing {
namespace {

// Region, product: the rows out of key order.
std::string SalesByRegion(bool productFirst) {
  // North, P1 and P3 each occur twice, so both column orders give groups with more than one
  // member: by region North holds P2 and P1, by product P1 holds South and North, and P3 holds
  // East and West. North's two rows are not adjacent.
  const char* rows[][2] = {{"North", "P2"}, {"South", "P1"}, {"North", "P1"}, {"East", "P3"}, {"West", "P3"}};
  std::string text = productFirst ? "Product,Region" : "Region,Product";
  text += ",DESCRIPTION,Year,Period,PPY,PPC,M1,M2,M3\n";
  int value = 1;
  for (const auto& row : rows) {
    text += productFirst ? std::string(row[1]) + "," + row[0] : std::string(row[0]) + "," + row[1];
    text += ",d,2020,1,12,12," + std::to_string(value) + "," + std::to_string(value + 1) + "," +
            std::to_string(value + 2) + "\n";
    // The step of 10 exceeds the three months written per row, so no two histories share a value:
    // the second row has 11, 12, 13 and the fifth 41, 42, 43. A history that ended up under the
    // wrong item would therefore show in the shape.
    value += 10;
  }
  return text;
}

// Counts the steps up the nParent chain until a negative index, so an item without a parent has
// depth 0 and an end item under one group has depth 1.
int Depth(const CScriptDoc& doc, int index) {
  int depth = 0;
  for (int parent = doc.GetItem(index)->nParent; parent >= 0; parent = doc.GetItem(parent)->nParent) ++depth;
  return depth;
}

// kind, depth and name of every main item, and the history of each end item.
std::vector<std::string> Shape(const CScriptDoc& doc) {
  std::vector<std::string> shape;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem& item = *doc.GetItem(i);
    std::string line =
        std::to_string(item.line.nKind) + "/" + std::to_string(Depth(doc, i)) + "/" + item.line.szName;
    // Histories are added for end items only, so equal shapes say nothing about group totals.
    if (item.line.nKind == kLineItem) {
      const CVariable& history = *item.series[kSeriesHistory];
      for (int k = 0; k < history.m_nCount; ++k) line += " " + std::to_string(history.GetData()[k]);
    }
    shape.push_back(line);
  }
  return shape;
}

// Keys each end item by the printed form of its raw keys and holds the document's own pointers, so
// comparing two such maps checks object identity, not just equal content. Items with the same raw
// keys would overwrite one another, leaving the map smaller than the number of end items.
std::map<std::string, const CItem*> EndItemsByRawKeys(const CScriptDoc& doc) {
  std::map<std::string, const CItem*> items;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem* item = doc.GetItem(i);
    if (item->line.nKind == kLineItem) items[::testing::PrintToString(item->rawLevelKeys)] = item;
  }
  return items;
}

class LevelTreeRebuildTest : public SqliteProjectTest {
 protected:
  // Returns the first group whose name matches exactly, letter case included, or -1. The index
  // holds only for the present tree and has to be looked up again after a rebuild.
  static int FindGroup(const CScriptDoc& doc, const std::string& name) {
    for (int i = 0; i < doc.GetMainItemCount(); ++i) {
      if (doc.GetItem(i)->line.nKind == kLineGroup && doc.GetItem(i)->line.szName == name) return i;
    }
    return -1;
  }
};

TEST_F(LevelTreeRebuildTest, APermutedOrderBuildsTheTreeOfAReadInThatOrder) {
  auto doc = ReadSqliteProject(SalesByRegion(false));
  ASSERT_TRUE(doc->Database().Connection().IsConnected());
  const std::vector<std::string> inputShape = Shape(*doc);
  const auto before = EndItemsByRawKeys(*doc);
  // Five entries prove that no two rows share their raw keys, so the later comparison of the maps
  // covers every end item.
  ASSERT_EQ(before.size(), 5u);

  // Puts Product above Region. A swap is its own inverse, so {1, 0} means the same whether an
  // entry names the level taken or the level filled.
  doc->ProjectSettings().AttributeMaps = {1, 0};
  const LevelTreeRebuild rebuilt = ReplicateRawItemsMapping(*doc);
  EXPECT_TRUE(rebuilt.linked);
  EXPECT_EQ(rebuilt.endItems, 5);

  auto reordered = MakeSqliteDocument();
  reordered->ProjectSettings().dataSources.sources =
      HistorySources({WriteCsv("swapped.csv", SalesByRegion(true))}).sources;
  // Sources and state are set by hand before OnDataRead does the read. This document's
  // AttributeMaps stay untouched, so its order comes from the swapped columns alone.
  reordered->SetProjectState(kStateScriptDefined);
  OnDataRead(*reordered);
  EXPECT_EQ(Shape(*doc), Shape(*reordered));

  // The same end item objects, with their raw keys and history, under the new groups.
  EXPECT_EQ(EndItemsByRawKeys(*doc), before);

  // The map refers to the input columns, not to the present tree: {0, 1} undoes the swap, where a
  // map relative to the current order would leave Product on top.
  doc->ProjectSettings().AttributeMaps = {0, 1};
  EXPECT_TRUE(ReplicateRawItemsMapping(*doc).linked);
  EXPECT_EQ(Shape(*doc), inputShape) << "the input order of the end items comes back";
}

// Twelve key columns, the first one's keys differing only in letter case.
std::string TwelveLevels(bool reversed) {
  std::string text;
  for (int level = 0; level < 12; ++level) {
    // level is the position in the file and column the key written there: reversed, position 0
    // holds K11 and position 11 holds K0.
    const int column = reversed ? 11 - level : level;
    text += "K" + std::to_string(column) + ",";
  }
  text += "DESCRIPTION,Year,Period,PPY,PPC,M1,M2\n";
  const char* firsts[] = {"north", "North", "South"};
  for (int row = 0; row < 3; ++row) {
    for (int level = 0; level < 12; ++level) {
      const int column = reversed ? 11 - level : level;
      // Only the first and last columns vary by row. Row 1 reads North, G1 to G10, I1 in the plain
      // order and I1, G10 to G1, North in the reversed one, so the keys differing in case are top
      // groups in one tree and end items in the other.
      text += column == 0    ? std::string(firsts[row])
              : column == 11 ? "I" + std::to_string(row)
                             : "G" + std::to_string(column);
      text += ",";
    }
    text += "d,2020,1,12,12," + std::to_string(row) + "," + std::to_string(row + 1) + "\n";
  }
  return text;
}

TEST_F(LevelTreeRebuildTest, TwelveLevelsReversedAndKeysDifferingInCase) {
  auto doc = ReadSqliteProject(TwelveLevels(false));
  ASSERT_EQ(GetLevelCount(*doc), 12);
  const std::vector<std::string> inputShape = Shape(*doc);
  doc->ProjectSettings().AttributeMaps = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  ASSERT_TRUE(ReplicateRawItemsMapping(*doc).linked);
  auto reversed = MakeSqliteDocument();
  reversed->ProjectSettings().dataSources.sources =
      HistorySources({WriteCsv("reversed.csv", TwelveLevels(true))}).sources;
  reversed->SetProjectState(kStateScriptDefined);
  OnDataRead(*reversed);
  EXPECT_EQ(Shape(*doc), Shape(*reversed));
  doc->ProjectSettings().AttributeMaps = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  ASSERT_TRUE(ReplicateRawItemsMapping(*doc).linked);
  EXPECT_EQ(Shape(*doc), inputShape);
}

TEST_F(LevelTreeRebuildTest, ForecastsSurviveTheRebuild) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{}));
  doc->RunState().RequestBulkForecast();
  RunForecast(*doc);
  // Keyed by object and holding copies of the values: the pointers are used again after the
  // rebuild, which relies on it keeping the end items alive.
  std::map<const CItem*, std::vector<double>> forecasts;
  for (const auto& [keys, item] : EndItemsByRawKeys(*doc)) {
    const CVariable& series = *item->series[kSeriesStatistical];
    forecasts[item].assign(series.GetData(), series.GetData() + series.m_nCount);
    // Without this check two empty series would compare equal and the test would pass with no
    // forecast made.
    ASSERT_FALSE(forecasts[item].empty());
  }
  doc->ProjectSettings().AttributeMaps = {1, 0};
  ASSERT_TRUE(ReplicateRawItemsMapping(*doc).linked);
  for (const auto& [item, values] : forecasts) {
    const CVariable& series = *item->series[kSeriesStatistical];
    EXPECT_EQ(std::vector<double>(series.GetData(), series.GetData() + series.m_nCount), values);
  }
}

TEST_F(LevelTreeRebuildTest, HelperKindsMoveToTheHelperSeries) {
  auto doc = ReadSqliteProject(FlatAndRisingSales());
  CItem& helper = doc->MainHierarchy().AppendLine("PRICE");
  helper.line.nKind = 2;
  // Counted after the helper line was appended, so the rebuilt main items must be exactly one
  // fewer; the level order is unchanged and the groups stay the same in number.
  const int mainBefore = doc->GetMainItemCount();
  const LevelTreeRebuild rebuilt = ReplicateRawItemsMapping(*doc);
  EXPECT_TRUE(rebuilt.linked);
  EXPECT_EQ(rebuilt.helpersMoved, 1);
  EXPECT_EQ(doc->GetMainItemCount(), mainBefore - 1);
  const CItem* moved = doc->HelperHierarchy().FindItemByName("PRICE");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved, &helper) << "the same object, with its data";
  // The moved helper goes in before the end line, which must remain the last of the helper series.
  EXPECT_EQ(doc->HelperHierarchy().GetItem(doc->GetHelperItemCount() - 1)->line.nKind, kLineEnd);
}

// With a single level there is nothing to group, and B stays ahead of A: the items keep the input
// order and are not sorted by key.
TEST_F(LevelTreeRebuildTest, OneLevelKeepsItsItems) {
  auto doc = ReadSqliteProject(
      "Item,DESCRIPTION,Year,Period,PPY,PPC,M1,M2\nB,b,2020,1,12,12,1,2\nA,a,2020,1,12,12,3,4\n");
  const std::vector<std::string> shape = Shape(*doc);
  ASSERT_EQ(shape.size(), 2u);
  const LevelTreeRebuild rebuilt = ReplicateRawItemsMapping(*doc);
  EXPECT_TRUE(rebuilt.linked);
  EXPECT_EQ(rebuilt.groups, 0);
  EXPECT_EQ(Shape(*doc), shape);
}

TEST_F(LevelTreeRebuildTest, SavedGroupDataAreReappliedByKind) {
  auto doc = ReadSqliteProject(SalesByRegion(false));
  const int north = FindGroup(*doc, "NORTH");
  ASSERT_GE(north, 0) << ::testing::PrintToString(Shape(*doc));
  // A copy, because the group it comes from does not outlast the rebuilds below; the path is what
  // ties the saved data to the new group.
  const KeyPath northPath = doc->GetItem(north)->levelKeys;
  doc->Definition().ReplaceFilterTypes({"Colour", "Description"});
  AttributeFilterValue described;
  described.text = "Northern region";
  // Values match the filter types by position: Colour stays empty and Description gets the text,
  // which later comes back as the group's strDescription.
  doc->Definition().SetGroupFilterValues(northPath, {AttributeFilterValue{}, described});
  doc->GetItem(north)->definitionValues = {1.5, 2.5};
  // Has to run before the rebuild, since the new groups start without data and only what was saved
  // can be put back.
  SaveGroupData(*doc);
  // A group of a level that no longer exists: nothing receives its data.
  doc->ReadState().KeepGroupAttributes(KeyPath{"GONE", "LEVEL"},
                                       std::vector<AttributeFilterValue>{described});
  doc->ReadState().KeepGroupDefinitions(KeyPath{"GONE", "LEVEL"}, {9.0});

  doc->ProjectSettings().AttributeMaps = {1, 0};
  ASSERT_TRUE(ReplicateRawItemsMapping(*doc).linked);
  EXPECT_EQ(ReapplyGroupData(*doc, 0), 0) << "the old group paths are gone in this order";
  doc->ProjectSettings().AttributeMaps = {0, 1};
  ASSERT_TRUE(ReplicateRawItemsMapping(*doc).linked);

  const int again = FindGroup(*doc, "NORTH");
  ASSERT_GE(again, 0);
  ASSERT_EQ(doc->GetItem(again)->levelKeys, northPath);
  EXPECT_TRUE(doc->GetItem(again)->definitionValues.empty()) << "a new group starts without data";
  // The result counts the re-applied entries: kind 10 restores the definition values and kind 9
  // the attributes, one each for North. The kept GONE > LEVEL entries match no group and are not
  // counted.
  EXPECT_EQ(ReapplyGroupData(*doc, 10), 1);
  EXPECT_EQ(doc->GetItem(again)->definitionValues, (std::vector<double>{1.5, 2.5}));
  EXPECT_EQ(ReapplyGroupData(*doc, 9), 1);
  EXPECT_EQ(doc->GetItem(again)->strDescription, "Northern region");
  ASSERT_NE(doc->Definition().FindGroupFilterValues(northPath), nullptr);
  EXPECT_EQ(doc->Definition().FindGroupFilterValues(northPath)->size(), 2u);
  // Kind 0 covers both kinds, 1 + 1 = 2, and shows that re-applying does not use up the saved
  // data. A kind that is neither, such as 5, applies nothing.
  EXPECT_EQ(ReapplyGroupData(*doc, 0), 2);
  EXPECT_EQ(ReapplyGroupData(*doc, 5), 0);
}

TEST_F(LevelTreeRebuildTest, LevelNamesAndDashSeparatedLevelOrders) {
  auto owned = MakeRealDocument();
  CScriptDoc& doc = *owned;
  doc.ReadState().NameLevelsAsRead({"Region", "Product"});
  EXPECT_EQ(GetLevelColumnName(doc, 1), "Product");
  // Level indexes start at 0, and one outside the names read, on either side, falls back to ItemId
  // followed by the index.
  EXPECT_EQ(GetLevelColumnName(doc, -1), "ItemId-1");
  EXPECT_EQ(GetLevelColumnName(doc, 2), "ItemId2");
  EXPECT_EQ(ParseDashSeparatedSet("3-1-2"), ParseDashSeparatedSet("1-2-3"));
  EXPECT_NE(ParseDashSeparatedList("3-1-2"), ParseDashSeparatedList("1-2-3"))
      << "order matters for a reorder";
  // A part that is not a number becomes 0 instead of being dropped, so the parts after it keep
  // their positions.
  EXPECT_EQ(ParseDashSeparatedList("2-x-10"), (std::vector<int>{2, 0, 10}));
}

} // namespace
} // namespace vantrel::testing
