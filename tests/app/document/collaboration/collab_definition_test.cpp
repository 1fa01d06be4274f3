// The collaboration definition record: its reset, its history of what happened to the
// workbook and its description; the choice of items by attribute values. The documents are
// the real one over a SQLite project database (North > P1, North > P2).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/utilities/date_helpers.h"
#include "app/document/document/collaboration_sets.h"
#include "app/document/document/items/attribute_selection.h"
#include "app/document/output/collaboration_membership.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/database/sqlite_project_fixture.h"
#include "tests/platform/temp_dir.h"

namespace vantrel::testing {
namespace {

using platform::GetResourceString;

// Reset divides the fields: the four times, Hierarchy, Units and ExtTypes survive, and the rest,
// RowLabel included, return to their constructed values. Comparing with a new CollabSet in which
// just the survivors are filled checks both halves at once, so a field added to Reset's kept group
// must be added to the expected set too.
TEST(CollabDefinitionRecord, ResetKeepsTheTimesTheOrderTheUnitsAndTheRowNames) {
  CollabSet set;
  EXPECT_EQ(set.HierLevel, -1);
  EXPECT_EQ(set.OverrideRow, -1);
  EXPECT_EQ(set.ItemsType, 2);
  set.HierLevel = 2;
  set.OverrideRow = 3;
  set.OffsetBegin = -6;
  set.OffsetEnd = 12;
  set.ItemsType = 9;
  set.Items = 40;
  set.IsInDefaultUnits = false;
  set.FilterName = "Region";
  set.FilterValues = {"East"};
  set.FilterValuesMult = {"West"};
  set.HotList = "list.xlsx";
  set.path = "/plans/east.xlsx";
  set.templatePath = "/plans/In Place.xlsx";
  set.RowLabel = "Sales";
  set.Created = 100;
  set.TimeStamp = 200;
  set.ApplTimeStamp = 300;
  set.TemplTimeStamp = 50;
  set.Hierarchy = "2-1";
  set.Units = "Cases";
  set.ExtTypes = {"Budget"};
  set.Reset();
  CollabSet expected;
  expected.Created = 100;
  expected.TimeStamp = 200;
  expected.ApplTimeStamp = 300;
  expected.TemplTimeStamp = 50;
  expected.Hierarchy = "2-1";
  expected.Units = "Cases";
  expected.ExtTypes = {"Budget"};
  EXPECT_EQ(set, expected);
}

TEST(CollabDefinitionRecord, HistoryNamesTheLatestAction) {
  platform::TempDir dir;
  const std::filesystem::path workbook = dir.path() / "east.xlsx";
  std::ofstream(workbook) << "changed in the spreadsheet";
  const std::int64_t written = app::GetFileWriteTime(workbook);
  // Guarantees that t, 500 below the write time, stays positive; a time of 0 in the cases below
  // stands for an action that did not happen.
  ASSERT_GT(written, 1000);
  struct Case {
    std::int64_t created, updated, imported;
    bool withFile;
    int lastText;
    std::int64_t lastTime;
    std::size_t entries;
  };
  const std::int64_t t = written - 500;
  // An action counts when its time is later than the one before it. With t, t + 10 and an import
  // at t + 5 the import drops out and two entries remain. The workbook was written at t + 500, so
  // after an update at t + 10 it adds a third entry, but after an update at written + 10 it adds
  // none.
  const Case cases[] = {
      {t, t, t, false, platform::kIdsCollabCreated, t, 1},                 // same times: one entry
      {t, t + 10, 0, false, platform::kIdsCollabUpdated, t + 10, 2},       // exported again
      {t, t + 10, t + 20, false, platform::kIdsCollabImported, t + 20, 3}, // imported after it
      {t, t + 10, t + 5, false, platform::kIdsCollabUpdated, t + 10, 2},   // an older import is no action
      {t, t + 10, 0, true, platform::kIdsCollabChangedOutside, written, 3},
      {t, written + 10, 0, true, platform::kIdsCollabUpdated, written + 10, 2}, // the file is older
  };
  for (const Case& c : cases) {
    CollabSet set;
    set.Created = c.created;
    set.TimeStamp = c.updated;
    set.ApplTimeStamp = c.imported;
    // A path without a file takes the outside change out of play, so those cases depend on the
    // three stamps alone.
    set.path = c.withFile ? workbook.string() : (dir.path() / "missing.xlsx").string();
    EXPECT_EQ(set.GetActionHistory().size(), c.entries) << c.lastText;
    EXPECT_EQ(set.GetLastActionText(), GetResourceString(c.lastText));
    EXPECT_EQ(set.GetLastActionTime(), c.lastTime);
  }
}

// Attribute texts sit in two places, on the items P1 and P2 and in the record of their group
// North. The values differ between the places (green and East are on the group only), so a test
// can tell from a result which place was read.
class CollabDefinitionDocument : public SqliteProjectTest {
 protected:
  void SetUp() override {
    SqliteProjectTest::SetUp();
    // A skip in the base SetUp returns from that function only. Without this check the code below
    // would go on without a project to read.
    if (IsSkipped()) return;
    doc_ = ReadSqliteProject(FlatAndRisingSales());
    ASSERT_EQ(doc_->ReadState().LevelNames().size(), 2U);
    p1_ = FindByName(*doc_, "P1");
    p2_ = FindByName(*doc_, "P2");
    north_ = doc_->GetItem(p1_)->nParent;
    ASSERT_GE(north_, 0);
    // Two attributes: a colour per item, a region for the group North only.
    doc_->Definition().ReplaceFilterTypes({"Colour", "Region"});
    // The values are parallel to the attribute names set above: index 0 is Colour, index 1 is
    // Region.
    doc_->GetItem(p1_)->attributeValues = {Text("red"), Text("north-east")};
    doc_->GetItem(p2_)->attributeValues = {Text("red"), Number(7.5)};
    // Group values are stored under the group's level keys, not under its item index.
    doc_->Definition().SetGroupFilterValues(doc_->GetItem(north_)->levelKeys,
                                            {{-9999, -9999.0, "green"}, {-9999, -9999.0, "East"}});
  }
  static AttributeValue Text(const std::string& text) { return {-9999, -9999.0, text}; }
  // The text stays empty; the tests below expect such a value to be listed and matched by its
  // printed form, 7.5 as "7.5".
  static AttributeValue Number(double value) { return {-9999, value, {}}; }

  std::unique_ptr<CScriptDoc> doc_;
  int p1_ = -1, p2_ = -1, north_ = -1;
};

TEST_F(CollabDefinitionDocument, DescriptionNamesTheChoiceAndWhatIsNotTheDefault) {
  struct Case {
    int itemsType;
    std::string filter;
    std::set<std::string> values;
    std::string units, hierarchy, hotList, expected;
  };
  const std::string hotList = GetResourceString(platform::kIdsWordHotList);
  const std::string all = GetResourceString(platform::kIdsRowCategoryAllRows);
  // The parts are joined by " - " and defaults drop out: units named Default, in capitals or not,
  // and the natural level order "1-2". The values sit in a sorted set, so West and East read
  // "East, West". Type 11 shows the list's file name without its folder.
  const Case cases[] = {
      {12, "Region", {"East"}, "Default", "1-2", "", "Region - East"},
      {12, "Region", {}, "", "", "", "Region"},
      {9, "Region", {"West", "East"}, "Cases", "2-1", "", "Region - East, West - Cases - 2-1"},
      {1, "", {}, "DEFAULT", "1-2", "", hotList},
      {2, "", {}, "", "2-1", "", all + " - 2-1"},
      {11, "", {}, "", "", "/plans/lists/key accounts.xlsx", "key accounts.xlsx"},
      {5, "", {}, "Cases", "", "", " - Cases"},
  };
  for (const Case& c : cases) {
    CollabSet set;
    // Type 12 reads its filter from the Mult fields and the other types from the plain ones, so
    // the case's filter goes into the pair its type uses.
    set.ItemsType = c.itemsType;
    (c.itemsType == 12 ? set.FilterNameMult : set.FilterName) = c.filter;
    (c.itemsType == 12 ? set.FilterValuesMult : set.FilterValues) = c.values;
    set.Units = c.units;
    set.Hierarchy = c.hierarchy;
    set.HotList = c.hotList;
    EXPECT_EQ(set.GetDescription(*doc_), c.expected);
  }
}

TEST_F(CollabDefinitionDocument, AttributeValuesListEachTextOnceOverItemsAndGroups) {
  // The map is both input and output: Region arrives with an entry, Colour has no key yet.
  std::map<std::string, std::set<std::string>> values{{"Region", {"kept"}}};
  GetAttributeValues(*doc_, values);
  // Both items are red, yet the text is listed once; green comes from North's record.
  EXPECT_EQ(values.at("Colour"), (std::set<std::string>{"green", "red"}));
  EXPECT_EQ(values.at("Region"), (std::set<std::string>{"kept"})) << "a listed attribute is not filled again";
  // With the key gone the next call has to fill Region, from P1, P2 and North, one text each.
  values.erase("Region");
  GetAttributeValues(*doc_, values);
  EXPECT_EQ(values.at("Region"), (std::set<std::string>{"7.5", "East", "north-east"}));
}

TEST_F(CollabDefinitionDocument, FilteredItemsComeFromTheLevelAndTheGroupRecords) {
  // The 42 is a marker that no search here returns; it shows whether a call touched the list.
  std::vector<int> items{42};
  CollectFilteredItems(*doc_, 2, "Size", {"red"}, items, false);
  EXPECT_EQ(items, std::vector<int>{42}) << "an unknown attribute leaves the list alone";
  // A known attribute replaces the list instead of adding to it, so the same vector can serve all
  // the calls that follow.
  CollectFilteredItems(*doc_, 2, "Colour", {"red"}, items, false);
  // The result is in item index order, and the test does not assume which of the two products was
  // read first.
  EXPECT_EQ(items, (std::vector<int>{std::min(p1_, p2_), std::max(p1_, p2_)}));
  CollectFilteredItems(*doc_, 2, "Region", {"7.5"}, items, false);
  EXPECT_EQ(items, std::vector<int>{p2_}) << "a number matches by its text";
  CollectFilteredItems(*doc_, 1, "Region", {"East"}, items, false);
  EXPECT_EQ(items, std::vector<int>{north_}) << "the group's own record selects it";
  CollectFilteredItems(*doc_, 1, "Colour", {"red"}, items, false);
  EXPECT_TRUE(items.empty()) << "items of another level are not groups of this one";
}

TEST_F(CollabDefinitionDocument, DiscontinuedItemsAreCutAtTheForecastOrigin) {
  // P2 ends at the last fitted period, which is the origin: it is left out of the workbooks.
  doc_->GetItem(p2_)->line.options.bDiscont = 1;
  // The discontinue periods are held in a cache of the hierarchy, so it is rebuilt after the flag
  // changes and before items are collected.
  doc_->MainHierarchy().CacheDiscontinuePeriods();
  CollabSet set;
  set.HierLevel = 2;
  set.ItemsType = 2;
  EXPECT_EQ(CollectCollaborationItems(*doc_, set), std::vector<int>{p1_});
  // Choosing by attribute must apply the same cut as choosing all items: both products are red,
  // but only P1 may come back.
  set.ItemsType = 9;
  set.FilterName = "Colour";
  set.FilterValues = {"red"};
  EXPECT_EQ(CollectCollaborationItems(*doc_, set), std::vector<int>{p1_});
  std::vector<int> items;
  CollectFilteredItems(*doc_, 2, "Colour", {"red"}, items, true);
  EXPECT_EQ(items.size(), 2U) << "asked for, the discontinued item stays";
}

} // namespace
} // namespace vantrel::testing
