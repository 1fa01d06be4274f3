// The hierarchy shown in another level order and back, on a real document read into its
// real project database (SQLite, and the private PostgreSQL server for the roadmap): the
// level-order text, the refusals, the round trip that leaves every end item as it was, the
// cancelled warning and the closed product-mapping window, and the roadmap steps.
#include "app/document/editing/hierarchy_change.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/core/items/exclusion_codes.h"
#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/report_helpers.h"
#include "app/document/editing/item_clipboard.h"
#include "app/document/editing/item_modifiers.h"
#include "app/document/editing/level_order.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/imports/overrides/apply_overrides.h"
#include "app/document/project_file/project_definition_writer.h"
#include "app/document/project_file/project_element_reader.h"
#include "app/document/project_io/project_open.h"
#include "app/document/project_io/save_project.h"
#include "tests/app/document/database/both_engines_project_fixture.h"
#include "tests/app/document/editing/editing_fixture.h"
#include "tests/app/document/editing/level_counts.h"

namespace vantrel::testing {
namespace {

// Region, customer, product; two years of monthly history.
std::string ThreeLevelSales() {
  // Each product and customer C1 occur in more than one branch, so another level order really
  // regroups the items. By region this gives 2 regions, 4 customers and 5 products.
  const char* rows[][3] = {{"North", "C1", "P1"},
                           {"North", "C2", "P1"},
                           {"North", "C2", "P2"},
                           {"South", "C1", "P2"},
                           {"South", "C3", "P1"}};
  std::string text = "Region,Customer,Product,DESCRIPTION,Year,Period,PPY,PPC";
  for (int m = 1; m <= 24; ++m) text += ",M" + std::to_string(m);
  text += "\n";
  // The first row runs 11 to 21, then 10 in the twelfth month, and repeats in the second year.
  // Steps of 7 keep the rows apart: their first values are 11, 18, 25, 32 and 39.
  int base = 10;
  for (const auto& row : rows) {
    text += std::string(row[0]) + "," + row[1] + "," + row[2] + ",d,2020,1,12,12";
    for (int m = 1; m <= 24; ++m) text += "," + std::to_string(base + (m % 12));
    text += "\n";
    base += 7;
  }
  return text;
}

// The same items in the file's own order: North and C1 come back further down, so a read in
// file order opens their groups again (4 regions, 4 customers, 5 products).
std::string InterleavedThreeLevelSales() {
  std::string text = "Region,Customer,Product,DESCRIPTION,Year,Period,PPY,PPC";
  for (int m = 1; m <= 24; ++m) text += ",M" + std::to_string(m);
  text += "\n";
  int base = 10;
  // The base follows the place in this list, so an item's values differ from those in
  // ThreeLevelSales: South/C1/P2 starts from 17 here and from 31 there.
  for (const char* row : {"North,C1,P1", "South,C1,P2", "North,C2,P1", "North,C2,P2", "South,C3,P1"}) {
    text += std::string(row) + ",d,2020,1,12,12";
    for (int m = 1; m <= 24; ++m) text += "," + std::to_string(base + (m % 12));
    text += "\n";
    base += 7;
  }
  return text;
}

// Copies the series' m_nCount values, so the result stays valid after the tree is rebuilt. The
// item must have the series, since its pointer is followed unchecked.
std::vector<double> Values(const CItem& item, int series) {
  const CVariable& v = *item.series[static_cast<std::size_t>(series)];
  // Pointers can't convert to double, so these braces choose the range constructor and not a list
  // of two values. A count of 0 gives an empty vector.
  return {v.GetData(), v.GetData() + v.m_nCount};
}

// What must come back unchanged for every end item, by its raw keys.
struct EndItemState {
  std::string modifiers;
  // These are compared with ==, without a tolerance: a round trip has to give back the same
  // doubles, not close ones.
  std::vector<double> history, statistical, adjusted, inherited;
  // The end item's own options; a discontinuation that stands only on its group leaves them at 0.
  unsigned char discont = 0;
  int discontAfter = 0;
  bool operator==(const EndItemState&) const = default;
};

// The raw keys stay in the input's level order whatever the tree shows, so a key such as {North,
// C1, P1} finds the same end item before and after a change. Two end items with equal raw keys
// would share one entry.
std::map<std::vector<std::string>, EndItemState> EndItems(const CScriptDoc& doc) {
  std::map<std::vector<std::string>, EndItemState> items;
  for (int i = 0; i < doc.GetMainItemCount(); ++i) {
    const CItem& item = *doc.GetItem(i);
    // Groups are left out: a change builds them anew from the levels, and the tests look at them
    // separately.
    if (item.line.nKind != kLineItem) continue;
    items[item.rawLevelKeys] = {const_cast<CItem&>(item).GetModifierText(false),
                                Values(item, kSeriesHistory),
                                Values(item, kSeriesStatistical),
                                Values(item, kSeriesAdjusted),
                                Values(item, kSeriesInheritedOverrides),
                                item.line.options.bDiscont,
                                item.line.options.nDiscontAfter};
  }
  return items;
}

// Group names take the project's letter case: compared regardless of it.
int FindGroup(const CScriptDoc& doc, const std::string& name) {
  // Returns the first match in tree order, or -1. A customer name such as C1 stands under several
  // regions, so only names with one group, or whose first group is meant, are good arguments.
  for (int i = 0; i < doc.GetMainItemCount(); ++i)
    if (doc.GetItem(i)->line.nKind == kLineGroup && EqualsNoCase(doc.GetItem(i)->line.szName, name)) return i;
  return -1;
}

// A product-mapping window that holds unsaved work: asked to close, it closes and the
// command stops. Nothing else of the frame is open.
class OpenMappingWindowUi final : public HeadlessDataSourcesUi {
 public:
  // False tells the caller that the command must not go on, even though the window has closed.
  bool CloseProductMappingDialog() override { return false; }
};

// Runs each test on the engine given by the parameter. ForecastThreeLevels leaves a forecast
// project whose items are archived and whose default state is roadmap step 1, the state that a
// return to "1-2-3" goes back to. SaveAndOpen gives a second document that knows only what was
// stored.
class HierarchyReorderTest : public EditingTest<BothEnginesProjectTest> {
 protected:
  // `setUp` changes the read project before its forecast.
  std::unique_ptr<CScriptDoc> ForecastThreeLevels(const std::function<void(CScriptDoc&)>& setUp = {},
                                                  const std::string& csvText = ThreeLevelSales()) {
    auto doc = ReadSqliteProject(csvText);
    if (setUp) setUp(*doc);
    // The steps are made for this document's hierarchy and have to be in place before RunForecast
    // uses them.
    doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{}));
    doc->RunState().RequestBulkForecast();
    RunForecast(*doc);
    bool changed = false;
    // EXPECT and not ASSERT: the function returns a value, and googletest's ASSERT macros work
    // only in functions that return void.
    EXPECT_TRUE(ExportItemsToArchive(*doc, true, changed)) << ::testing::PrintToString(MessageTexts(*doc));
    // The default state's own step, as the forecast's archive write makes it.
    EXPECT_TRUE(doc->Database().Exports().AddExport(GetOriginPeriodIndex(*doc), "Forecast"));
    // Step 1 comes last, once the items and the export entry it belongs with are written.
    EXPECT_TRUE(doc->Database().Roadmap().AddRoadmapStep(1));
    return doc;
  }

  // Saved as the planner saves it (definition, snapshot, database) and opened again.
  std::unique_ptr<CScriptDoc> SaveAndOpen(CScriptDoc& doc) {
    const std::string path = (projects_ / "Plan.VTProj").string();
    EXPECT_TRUE(OnSaveDocument(doc, path)) << ::testing::PrintToString(MessageTexts(doc));
    // A new document shares no memory with the saved one, so whatever the tests find in it came
    // from the files and the database.
    auto opened = MakeSqliteDocument();
    EXPECT_TRUE(OnOpenDocument(*opened, path)) << ::testing::PrintToString(MessageTexts(*opened));
    // The forecast steps of the first document were made for its own hierarchy, so the opened one
    // gets steps for its own tree.
    opened->Pipeline().UseForecastSteps(
        MakeHierarchyForecastSteps(opened->MainHierarchy(), ItemForecaster{}));
    return opened;
  }
};

// An order names every level from 1 to the level count exactly once, split by single dashes. The
// text counts from 1 and the parsed order from 0.
TEST(HierarchyReorderText, OnlyAPermutationOfTheLevelsIsAnOrder) {
  struct Case {
    const char* text;
    int levels;
    std::vector<int> order; // empty: refused
  };
  // Builds "1000-999-...-1" without a dash at the end, which would itself make the text invalid.
  const std::string thousand = [] {
    std::string text;
    for (int level = 1000; level >= 1; --level) text += std::to_string(level) + (level > 1 ? "-" : "");
    return text;
  }();
  // "2-1-3" becomes {1, 0, 2}. The refused texts repeat a level, start at 0, name too few levels,
  // use another separator, or hold a blank or a sign that a lenient number parser would accept.
  const Case cases[] = {{"2-1-3", 3, {1, 0, 2}},
                        {"1-2-3", 3, {0, 1, 2}},
                        {"1-1-2", 3, {}},
                        {"0-1", 2, {}},
                        {"3-2", 3, {}},
                        {"-", 3, {}},
                        {"", 3, {}},
                        {"1;2", 2, {}},
                        {" 1-2", 2, {}},
                        {"1-+2", 2, {}},
                        {"2-1", 2, {1, 0}}};
  for (const Case& c : cases) {
    // Starts with a value that no case expects, so a refusal that left the caller's vector
    // untouched would show.
    std::vector<int> order{7};
    std::string error;
    EXPECT_EQ(ParseLevelOrderText(c.text, c.levels, order, error), !c.order.empty()) << c.text;
    EXPECT_EQ(order, c.order) << c.text;
    // The error text is filled exactly when the order is refused.
    EXPECT_EQ(error.empty(), !c.order.empty()) << c.text;
  }
  std::vector<int> order;
  std::string error;
  ASSERT_TRUE(ParseLevelOrderText(thousand, 1000, order, error)) << "no length limit: " << error;
  // The first number, 1000, is index 999, and the last, 1, is index 0.
  EXPECT_EQ(order.front(), 999);
  EXPECT_EQ(order.back(), 0);
}

// Goes from region, customer, product to product, region, customer and back. On the way out the
// groups' settings must reach the end items; on the way back they must return to the groups and
// leave the end items as they were.
TEST_P(HierarchyReorderTest, ReorderAndBackGivesEveryEndItemBackAndUnlocks) {
  auto doc = ForecastThreeLevels();
  ASSERT_EQ(doc->GetProjectState(), kStateForecastMade);
  // North discontinued in the input: its end items carry it only through the group.
  CItem& north = *doc->GetItem(FindGroup(*doc, "North"));
  north.line.options.bDiscont = 1;
  north.line.Normalize();
  north.SetLineText(north.line.szText, true);
  ItemComment note;
  note.strUser = "planner";
  note.strText = "North closes in spring";
  north.comments = {note};
  // The comment goes into the database as well as the item, because the North group of the input's
  // order is rebuilt on return and reads its comments from there.
  ASSERT_TRUE(doc->Database().Comments().ReplaceItemComments({{FindGroup(*doc, "North"), {note}}}));
  // Taken after North is discontinued and before the first change, so it shows end items whose own
  // flag is still 0.
  const auto before = EndItems(*doc);
  const std::vector<std::string> namesBefore = ItemNames(*doc);
  ASSERT_EQ(before.size(), 5u);

  ASSERT_TRUE(SetHierarchyOrder(*doc, "3-1-2")) << ::testing::PrintToString(MessageTexts(*doc));
  // Each entry is the input level shown at that place: product (2), then region (0), then customer
  // (1).
  EXPECT_EQ(doc->ProjectSettings().AttributeMaps, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(doc->HierarchyEditing().ForecastsLockedFlag(), 1);
  EXPECT_EQ(doc->HierarchyEditing().ReorderedFlag(), 1);
  EXPECT_EQ(GetHierarchyOrderText(*doc, true), "3-1-2");
  EXPECT_EQ(doc->GetItem(0)->line.szName, "P1") << "the product is the top level now";
  // Leaving the default state added step 2 to the roadmap; the return has to remove it again.
  EXPECT_EQ(RoadmapSteps(*doc, 2), 1);
  const auto reordered = EndItems(*doc);
  for (const auto& [keys, state] : before) {
    // Looked up by raw keys since the positions have changed; at() throws if an end item was lost,
    // so a dropped item can't pass unnoticed.
    const EndItemState& now = reordered.at(keys);
    EXPECT_EQ(now.history, state.history);
    EXPECT_EQ(now.statistical, state.statistical);
    EXPECT_EQ(now.inherited, state.adjusted) << "the adjusted forecast became the inherited overrides";
    // A region group now lies below a product and no longer stands for the whole region, so the
    // flag moves to the end items. keys[0] is still the region, as raw keys keep the input's
    // order.
    EXPECT_EQ(now.discont, keys[0] == "North" ? 1 : 0) << "inherited from the North group";
  }
  ASSERT_NE(FindGroup(*doc, "P1"), -1);
  const CItem& p1 = *doc->GetItem(FindGroup(*doc, "P1"));
  // A rebuilt group is described by the name of the level it stands on now.
  EXPECT_EQ(p1.strDescription, "Product");
  EXPECT_EQ(doc->GetItem(FindGroup(*doc, "North"))->strDescription, "Region");
  // The group's history is its children's sum: P1 holds North/C1, North/C2 and South/C3.
  const double sum = before.at({"North", "C1", "P1"}).history[0] +
                     before.at({"North", "C2", "P1"}).history[0] +
                     before.at({"South", "C3", "P1"}).history[0];
  // With the first month's values this is 11 + 18 + 39 = 68.
  EXPECT_DOUBLE_EQ(Values(p1, kSeriesHistory)[0], sum);

  ASSERT_TRUE(SetHierarchyOrder(*doc, "1-2-3")) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_FALSE(doc->HierarchyEditing().ForecastsLocked());
  EXPECT_EQ(doc->HierarchyEditing().ReorderedFlag(), 0);
  EXPECT_EQ(ItemNames(*doc), namesBefore);
  const auto back = EndItems(*doc);
  for (const auto& [keys, state] : before) {
    const EndItemState& now = back.at(keys);
    // The flag and inherited values that the end items took on for the other order must leave no
    // trace in their modifiers.
    EXPECT_EQ(now.modifiers, state.modifiers) << keys[2];
    EXPECT_EQ(now.history, state.history);
    EXPECT_EQ(now.statistical, state.statistical);
    EXPECT_EQ(now.adjusted, state.adjusted);
    EXPECT_EQ(now.discont, 0) << "the discontinuation is the group's again";
  }
  EXPECT_EQ(doc->GetItem(FindGroup(*doc, "North"))->line.options.bDiscont, 1);
  const std::vector<ItemComment>& comments = doc->GetItem(FindGroup(*doc, "North"))->comments;
  // ASSERT, because front() on an empty vector would be undefined.
  ASSERT_EQ(comments.size(), 1u) << "the rebuilt group has its stored comment again";
  EXPECT_EQ(comments.front().strText, "North closes in spring");
  EXPECT_EQ(RoadmapSteps(*doc, 2), 0) << "the default state's step was restored, the later one deleted";
}

// Statuses belong to groups that don't exist in the other order, so they can come back only from
// the rows stored before the change.
TEST_P(HierarchyReorderTest, BackInTheInputsOrderTheRebuiltGroupsHaveTheirStoredStatuses) {
  auto doc = ForecastThreeLevels();
  const platform::OleDate when(2024, 3, 1, 9, 30, 0);
  doc->GetItem(FindGroup(*doc, "North"))->status.SetStatus(3, false, when, "ann");
  doc->GetItem(FindGroup(*doc, "South"))->status.SetStatus(2, false, when, "bob");
  // The statuses were set on the items directly; marking them pending makes the export below write
  // them.
  doc->Database().Exports().SetPending(PendingExport::ItemStatuses);
  bool changed = false;
  ASSERT_TRUE(ExportItemsToArchive(*doc, true, changed)) << ::testing::PrintToString(MessageTexts(*doc));
  // Checked before the change: without two stored rows the later comparison would say nothing
  // about restoring them.
  ASSERT_EQ(Number(*doc, "SELECT COUNT(*) FROM ZELT_Items_Status"), 2.0) << "both statuses stored";

  ASSERT_TRUE(SetHierarchyOrder(*doc, "3-1-2")) << ::testing::PrintToString(MessageTexts(*doc));
  ASSERT_NE(FindGroup(*doc, "P1"), -1);
  EXPECT_EQ(doc->GetItem(FindGroup(*doc, "P1"))->status.nStatus, 1) << "a group of the new order is new";
  ASSERT_TRUE(SetHierarchyOrder(*doc, "1-2-3")) << ::testing::PrintToString(MessageTexts(*doc));

  // Found again by name, since the group in this place was rebuilt by the two changes.
  const ItemStatusRecord& north = doc->GetItem(FindGroup(*doc, "North"))->status;
  EXPECT_EQ(north.nStatus, 3);
  EXPECT_EQ(north.changedBy, "ann");
  EXPECT_EQ(doc->GetItem(FindGroup(*doc, "South"))->status.nStatus, 2);
  EXPECT_EQ(doc->GetItem(FindGroup(*doc, "South"))->status.changedBy, "bob");
}

// Plays a save and reopen within one document: the definition is written while reordered, the
// remembered state is emptied, and the definition is read back. The return then depends on what
// the file carried.
TEST_P(HierarchyReorderTest, SavedAndOpenedReorderedTheInputsDiscontinuationComesBack) {
  auto doc = ForecastThreeLevels();
  CItem& north = *doc->GetItem(FindGroup(*doc, "North"));
  north.line.options.bDiscont = 1;
  north.line.Normalize();
  north.SetLineText(north.line.szText, true);
  ASSERT_TRUE(SetHierarchyOrder(*doc, "3-1-2")) << ::testing::PrintToString(MessageTexts(*doc));
  const std::string definition = (input_ / "Sales.VTProj").string();
  ASSERT_TRUE(WriteProjectDefinition(*doc, definition, false));
  // What the opened project holds of the change is what its definition file gives it.
  doc->HierarchyEditing().RememberLevelOrder({});
  // This is what tells the return which groups were discontinued; emptied here, it can come only
  // from the file.
  doc->HierarchyEditing().KeepDefaultStateDiscontinuation({});
  int depth = 0;
  ASSERT_TRUE(ReadProjectElement(*doc, definition, {}, doc->Options(), doc->ProjectSettings(), depth));
  EXPECT_EQ(doc->ProjectSettings().AttributeMaps, (std::vector<int>{2, 0, 1}));
  // An empty order and {0, 1, 2} both mean the input's order, so either is accepted.
  EXPECT_TRUE(doc->HierarchyEditing().PreviousLevelOrder().empty() ||
              doc->HierarchyEditing().PreviousLevelOrder() == (std::vector<int>{0, 1, 2}));

  ASSERT_TRUE(SetHierarchyOrder(*doc, "1-2-3")) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(doc->GetItem(FindGroup(*doc, "North"))->line.options.bDiscont, 1)
      << "the group carries the input's discontinuation again";
  // South was never discontinued, so giving North its flag back must not spread to the other
  // region.
  EXPECT_EQ(doc->GetItem(FindGroup(*doc, "South"))->line.options.bDiscont, 0);
}

TEST_P(HierarchyReorderTest, WithNewProductsForecastingAnItemWithoutHistoryStartsAtTheFirstForecastPeriod) {
  // Each setting gets its own project, since the first pass changes the item and the order.
  for (const int newProducts : {1, 0}) {
    auto doc = ForecastThreeLevels();
    doc->Options().NewProductsForecasting = newProducts;
    const int index = FindByName(*doc, "P2");
    ASSERT_GE(index, 0);
    CItem& fresh = *doc->GetItem(index);
    // P2 stands under North/C2 and South/C1; this makes sure the lookup gave the North one.
    ASSERT_EQ(fresh.rawLevelKeys, (std::vector<std::string>{"North", "C2", "P2"}));
    // An empty history and the matching exclusion code are set together, as they would stand on a
    // new product.
    fresh.series[kSeriesHistory]->m_nCount = 0;
    fresh.nExclusion = kExclusionNoHistory;

    ASSERT_TRUE(SetHierarchyOrder(*doc, "3-1-2")) << ::testing::PrintToString(MessageTexts(*doc));
    const CItem* moved = nullptr;
    for (int i = 0; i < doc->GetMainItemCount(); ++i)
      if (doc->GetItem(i)->rawLevelKeys == fresh.rawLevelKeys && doc->GetItem(i)->line.nKind == kLineItem)
        moved = doc->GetItem(i);
    ASSERT_NE(moved, nullptr);
    if (newProducts == 0) {
      EXPECT_EQ(moved->nExclusion, kExclusionNoHistory) << "judged again only with new products on";
      continue;
    }
    EXPECT_EQ(moved->nExclusion, 0);
    // Two years of history from January 2020: the first forecast period is January 2022.
    EXPECT_EQ(moved->nY1, 2022);
    EXPECT_EQ(moved->nP1, 1);
  }
}

// The last `count` values of the item's series: its forecast periods.
std::vector<double> Tail(const CItem& item, int series, std::size_t count) {
  // The count is capped at the series length, so a short series is returned whole and the start
  // never falls before begin(). With 36 values and a count of 12 the copy starts at index 24.
  const std::vector<double> all = Values(item, series);
  return {all.end() - static_cast<std::ptrdiff_t>(std::min(count, all.size())), all.end()};
}

TEST_P(HierarchyReorderTest, BackInTheInputsOrderAGroupHasItsStoredModifiersAndItsOwnForecastAgain) {
  // North has a random walk of its own; its limits are its own model's, not its children's.
  auto doc = ForecastThreeLevels([](CScriptDoc& read) {
    // The result counts the changed items, so 1 shows that the modifier reached North alone. It is
    // set before the forecast, which then uses North's own model.
    EXPECT_EQ(SetItemModifier(read, "\\RW", {FindGroup(read, "North")}, true), 1);
  });
  // Looks North up on every call, so the same lambda serves before the change and for the rebuilt
  // group afterwards.
  const auto forecastSide = [&] {
    const CItem& north = *doc->GetItem(FindGroup(*doc, "North"));
    return std::vector<std::vector<double>>{Tail(north, kSeriesStatistical, 12),
                                            Tail(north, kSeriesUpperOffset, 12),
                                            Tail(north, kSeriesLowerOffset, 12)};
  };
  const auto before = forecastSide();

  ASSERT_TRUE(SetHierarchyOrder(*doc, "3-1-2")) << ::testing::PrintToString(MessageTexts(*doc));
  for (int i = 0; i < doc->GetMainItemCount(); ++i)
    EXPECT_EQ(const_cast<CItem*>(doc->GetItem(i))->GetModifierText(false).find("RW"), std::string::npos)
        << doc->GetItem(i)->line.szName << ": no group of the new order has North's model";
  ASSERT_TRUE(SetHierarchyOrder(*doc, "1-2-3")) << ::testing::PrintToString(MessageTexts(*doc));

  CItem& north = *doc->GetItem(FindGroup(*doc, "North"));
  // The modifiers must be back before the group is forecast; otherwise it would be summed from its
  // children and the comparison below would differ.
  EXPECT_NE(north.GetModifierText(false).find("RW"), std::string::npos)
      << "the rebuilt group has its stored modifiers again: " << north.GetModifierText(false);
  EXPECT_EQ(forecastSide(), before) << "forecast from its own model, not summed";
  // before[0] is the statistical tail, so the baseline must end in the same twelve values as the
  // forecast.
  EXPECT_EQ(Tail(north, kSeriesBaseline, 12), before[0]);
  EXPECT_EQ(doc->HierarchyEditing().ModifiersValidFlag(), 1) << "the database confirmed the modifiers";
  EXPECT_TRUE(OnUpdateHierLevelReorder(*doc)) << "nothing is left forecast-pending";
}

TEST_P(HierarchyReorderTest, RowTypesAndTheGroupsOwnRowValuesStayWithTheirInputLevel) {
  auto doc = ForecastThreeLevels();
  RowList& external = doc->ProjectSettings().Rows(kRowExternal);
  // Levels count from 0 in the input's order: 0 is the region, 2 the product, and -1 belongs to no
  // single level.
  for (const auto& [name, level] : std::vector<std::pair<std::string, int>>{
           {"Region budget", 0}, {"Product price", 2}, {"Every level", -1}}) {
    ExtType row = MakeRowType(kRowExternal);
    row.SetName(name);
    row.HierLevel = level;
    // Set to 1 on every row so that a change that treated the move as an edit and reset it would
    // be seen.
    row.ForecastEquivalent = 1;
    external.rows.push_back(row);
  }
  // Periods are year * 12 + month, so these are January and February 2022. They go to row 0, the
  // region budget.
  const PeriodMap budget{{2022 * 12 + 1, 500.0}, {2022 * 12 + 2, 650.0}};
  doc->GetItem(FindGroup(*doc, "North"))->SetExternalRowData(0, budget, false);
  // Reads the rows from the document each time, so it shows the levels as they stand after each
  // change.
  const auto levels = [&] {
    std::vector<int> shown;
    for (const ExtType& row : doc->ProjectSettings().Rows(kRowExternal).rows) shown.push_back(row.HierLevel);
    return shown;
  };

  // Product, region, customer: the region is shown second, the product first.
  ASSERT_TRUE(SetHierarchyOrder(*doc, "3-1-2")) << ::testing::PrintToString(MessageTexts(*doc));
  // The order is {2, 0, 1}: the region (0) is at place 1 and the product (2) at place 0, while -1
  // stays as it is.
  EXPECT_EQ(levels(), (std::vector<int>{1, 0, -1}));
  // Customer, product, region.
  ASSERT_TRUE(SetHierarchyOrder(*doc, "2-3-1")) << ::testing::PrintToString(MessageTexts(*doc));
  // Going from one changed order to another, the order is {1, 2, 0}: the region is now at place 2
  // and the product at place 1. The input's level has to be the starting point, not the place
  // shown last.
  EXPECT_EQ(levels(), (std::vector<int>{2, 1, -1}));
  ASSERT_TRUE(SetHierarchyOrder(*doc, "1-2-3")) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(levels(), (std::vector<int>{0, 2, -1}));
  for (const ExtType& row : doc->ProjectSettings().Rows(kRowExternal).rows)
    EXPECT_EQ(row.ForecastEquivalent, 1) << row.name << ": a move is no edit of the row";
  EXPECT_EQ(doc->GetItem(FindGroup(*doc, "North"))->externalRows.Read().at(0), budget)
      << "the input's group has its own values again";
  // Values given back to their groups are no longer kept, so a later change can't apply them a
  // second time.
  EXPECT_TRUE(!doc->HierarchyEditing().HoldsGroupRowValues());
}

// Group row values have no place in another order and are kept aside meanwhile. This test sends
// the kept values through the definition file and expects them back on their groups.
TEST_P(HierarchyReorderTest, SavedAndOpenedReorderedTheGroupsOwnRowValuesComeBack) {
  auto doc = ForecastThreeLevels();
  ExtType row = MakeRowType(kRowExternal);
  row.SetName("Region budget");
  row.HierLevel = 0;
  doc->ProjectSettings().Rows(kRowExternal).rows.push_back(row);
  // A third and a tenth have no short decimal form: the file carries them exactly.
  const PeriodMap budget{{2022 * 12 + 1, 500.25}, {2022 * 12 + 2, 1.0 / 3.0}, {2022 * 12 + 3, 0.1}};
  doc->GetItem(FindGroup(*doc, "North"))->SetExternalRowData(0, budget, false);
  const PeriodMap drivers{{2022 * 12 + 1, -7.5}};
  // A second group and the other kind of row, at position 4, show that the file keeps group, kind
  // and position apart.
  doc->GetItem(FindGroup(*doc, "South"))->SetExplanatoryRowData(4, drivers, false);
  const std::string definition = (input_ / "Sales.VTProj").string();
  // Opens the file anew on each call, so it always shows the latest write.
  const auto written = [&] {
    std::ifstream file(definition);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  ASSERT_TRUE(WriteProjectDefinition(*doc, definition, false));
  EXPECT_EQ(written().find("KeptGroupRowValues"), std::string::npos) << "nothing kept in the input's order";

  ASSERT_TRUE(SetHierarchyOrder(*doc, "3-1-2")) << ::testing::PrintToString(MessageTexts(*doc));
  // One entry for North and one for South; the groups without values of their own add none.
  ASSERT_EQ(doc->HierarchyEditing().KeptGroupRowValues().size(), 2u);
  ASSERT_TRUE(WriteProjectDefinition(*doc, definition, false));
  // The project opened again holds what its definition file gives it.
  doc->HierarchyEditing().KeepGroupRowValues({});
  int depth = 0;
  ASSERT_TRUE(ReadProjectElement(*doc, definition, {}, doc->Options(), doc->ProjectSettings(), depth));
  ASSERT_EQ(doc->HierarchyEditing().KeptGroupRowValues().size(), 2u);

  ASSERT_TRUE(SetHierarchyOrder(*doc, "1-2-3")) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(doc->GetItem(FindGroup(*doc, "North"))->externalRows.Read().at(0), budget)
      << "exactly, to the last bit";
  EXPECT_EQ(doc->GetItem(FindGroup(*doc, "South"))->explanatoryRows.Read().at(4), drivers);
  EXPECT_TRUE(!doc->HierarchyEditing().HoldsGroupRowValues());
  ASSERT_TRUE(WriteProjectDefinition(*doc, definition, false));
  EXPECT_EQ(written().find("KeptGroupRowValues"), std::string::npos) << "given back: no longer written";
}

// A change must not lose edits that still wait to be stored, so it saves them first and notes the
// save as an export with a fixed comment text.
TEST_P(HierarchyReorderTest, EveryChangeSavesPendingItemsAndModifiersFirst) {
  auto doc = ForecastThreeLevels();
  ASSERT_TRUE(SetHierarchyOrder(*doc, "3-1-2")) << ::testing::PrintToString(MessageTexts(*doc));
  // Counts the export entries with exactly this comment; each intermediate save adds one.
  const auto saves = [&](const std::string& text) {
    return Number(*doc, "SELECT COUNT(*) FROM " + Db(*doc).SqlTableName(data::zelt::kExport) +
                            " WHERE ExportComment = '" + text + "'");
  };
  // The first change had nothing pending and so made no such save; later counts start from 0.
  ASSERT_EQ(saves("Intermediate save of new modifiers"), 0.0);
  // Only the modifiers are marked pending, so the save for new items must stay away below.
  doc->Database().Exports().SetPending(PendingExport::Modifiers);
  // From one reordered tree to another: no save before leaving the default state runs.
  ASSERT_TRUE(SetHierarchyOrder(*doc, "2-3-1")) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(saves("Intermediate save of new modifiers"), 1.0);
  // The mark has to go once the save is done, or the next change would store the same modifiers
  // again.
  EXPECT_FALSE(doc->Database().Exports().IsPending(PendingExport::Modifiers));
  EXPECT_EQ(saves("Intermediate save of new items"), 0.0) << "no items were pending";
}

// Without per-period records the override series comes from the in-process rows: after a
// reorder and back the default state's committed rows are in-process again and fill it.
TEST_P(HierarchyReorderTest, BackInTheInputsOrderTheCommittedInProcessOverridesFillTheSeriesAgain) {
  auto doc = ForecastThreeLevels();
  // Per-period records would fill the series in another way, so the test depends on this mode
  // being 0.
  ASSERT_EQ(doc->Options().OverrideMode83, 0);
  const int p2 = FindByName(*doc, "P2");
  ASSERT_EQ(doc->GetItem(p2)->rawLevelKeys, (std::vector<std::string>{"North", "C2", "P2"}));
  data::OverrideEntry row;
  row.nPeriod = kJanuary2022;
  row.nRow = 0;
  // The value comes from the text: "=20" sets the period to 20, while dValue stays at the code for
  // no value.
  row.strText1 = "=20";
  row.dValue = data::kMissingOverrideValue;
  row.created = platform::OleDate(2024, 1, 5, 10, 30, 0);
  // Insert, commit and restore in this order: the commit puts the row into the roadmap step, and
  // the restore brings it back in-process, so the step and the table both hold it before the
  // change.
  ASSERT_TRUE(Db(*doc).InPlaceOverrides().InsertIPOverride(p2, row, false, true));
  ASSERT_TRUE(doc->Database().Roadmap().CommitIPOverrides());
  const int restored = Db(*doc).InPlaceOverrides().RestoreIPOverrides();
  ASSERT_EQ(restored, 1) << "the step holds the row";
  // The rows reach the items' override series only when they are applied; the check for 20 below
  // needs this.
  ApplyOverridesToAllItems(*doc, false);
  // Finds the item by its raw keys, as its index differs from one order to the next. -1 means the
  // item wasn't found and matches none of the expected values.
  const auto overrideOfP2 = [&] {
    for (int i = 0; i < doc->GetMainItemCount(); ++i) {
      const CItem& item = *doc->GetItem(i);
      if (item.line.nKind == kLineItem && item.rawLevelKeys == std::vector<std::string>{"North", "C2", "P2"})
        return item.GetSeriesValue(kSeriesOverrides, kJanuary2022, false);
    }
    return -1.0;
  };
  ASSERT_DOUBLE_EQ(overrideOfP2(), 20.0);
  // Taken while the override counts, so the final comparison shows that North again sums its
  // children with the 20 in it.
  const double adjustedNorth =
      doc->GetItem(FindGroup(*doc, "North"))->GetSeriesValue(kSeriesAdjusted, kJanuary2022, true);

  ASSERT_TRUE(SetHierarchyOrder(*doc, "3-1-2")) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(overrideOfP2(), kMissingValue) << "the override became the inherited override";
  ASSERT_TRUE(SetHierarchyOrder(*doc, "1-2-3")) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_DOUBLE_EQ(overrideOfP2(), 20.0);
  EXPECT_DOUBLE_EQ(
      doc->GetItem(FindGroup(*doc, "North"))->GetSeriesValue(kSeriesAdjusted, kJanuary2022, true),
      adjustedNorth)
      << "the group sums its member's override again";
  const std::string table = Db(*doc).SqlTableName(data::zelt::kIPOverrides);
  // Exactly one row: a return that lost it would give 0, and one that restored it twice would give
  // 2.
  EXPECT_EQ(Number(*doc, "SELECT COUNT(*) FROM " + table), 1.0) << "the step's row is in-process again";
}

// Two ways to stop a change before it starts: Cancel at the warning, and a mapping window that
// reports unsaved work. After either, names, order and roadmap must be as before.
TEST_P(HierarchyReorderTest, CancelOrAnOpenMappingWindowKeepsThePreviousOrder) {
  auto doc = ForecastThreeLevels();
  const std::vector<std::string> names = ItemNames(*doc);
  // The answer is queued before the call, which takes it when the warning appears.
  prompt_->QueueAnswer(platform::PromptAnswer::Cancel);
  EXPECT_FALSE(SetHierarchyOrder(*doc, "2-1-3"));
  EXPECT_TRUE(doc->ProjectSettings().AttributeMaps.empty() ||
              doc->ProjectSettings().AttributeMaps == (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ItemNames(*doc), names);
  EXPECT_FALSE(doc->HierarchyEditing().ForecastsLocked());

  // From here on the window's answer stops the command, so this call tests that path and not the
  // warning.
  UseDataSourcesUi(*doc, std::make_shared<OpenMappingWindowUi>());
  EXPECT_FALSE(SetHierarchyOrder(*doc, "2-1-3"));
  EXPECT_EQ(ItemNames(*doc), names);
  // No step 2 may be left by a change that was given up.
  EXPECT_EQ(RoadmapSteps(*doc, 2), 0);
}

// Every refused text must leave the tree alone and tell the planner why.
TEST_P(HierarchyReorderTest, RefusalsSayWhyAndChangeNothing) {
  auto doc = ForecastThreeLevels();
  const std::vector<std::string> names = ItemNames(*doc);
  for (const char* text : {"1-1-2", "0-1", "3-2", "-", "", "1;2"}) {
    EXPECT_FALSE(SetHierarchyOrder(*doc, text)) << text;
    EXPECT_EQ(ItemNames(*doc), names) << text;
  }
  // One message for each of the six texts, so no refusal was silent and none gave two.
  EXPECT_EQ(MessageTexts(*doc).size(), 6u);
  // Restoring needs a changed order, while reordering stays available after the refusals.
  EXPECT_FALSE(OnUpdateHierRestore(*doc)) << "already the input's order";
  EXPECT_TRUE(OnUpdateHierLevelReorder(*doc));
}

// Customer, product, region (hand-counted): C1 holds P1 and P2, C2 P1 and P2, C3 P1.
const std::vector<LevelCount> kByCustomer = {{3, 0}, {5, 0}, {0, 5}};

TEST_P(HierarchyReorderTest, AFileOrderReadReordersIntoGroupsAndBackAlsoSavedAndOpened) {
  // Has to be set before the project is read, since it decides the order in which the items enter
  // the tree.
  AppSettings().Options.AutoSortInput = 0; // the project reads its source in file order
  auto doc = ForecastThreeLevels({}, InterleavedThreeLevelSales());
  // Read in file order the regions run North, South, North, South, so each opens twice: 4 regions,
  // 4 customers, 5 products.
  const std::vector<LevelCount> inFileOrder = {{4, 0}, {4, 0}, {0, 5}};
  ASSERT_EQ(CountsPerLevel(*doc), inFileOrder);
  const std::vector<std::string> names = ItemNames(*doc);

  ASSERT_TRUE(SetHierarchyOrder(*doc, "2-3-1")) << ::testing::PrintToString(MessageTexts(*doc));
  // The change gathers equal names into one group, so the split input gives the same counts as a
  // sorted one would.
  EXPECT_EQ(CountsPerLevel(*doc), kByCustomer);
  ASSERT_TRUE(SetHierarchyOrder(*doc, "1-2-3")) << ::testing::PrintToString(MessageTexts(*doc));
  EXPECT_EQ(CountsPerLevel(*doc), inFileOrder);
  EXPECT_EQ(ItemNames(*doc), names) << "the file's own order again";

  // Saved in the input's order, the opened project must still know the file's order, or its own
  // way back would end in a sorted tree.
  auto opened = SaveAndOpen(*doc);
  ASSERT_EQ(CountsPerLevel(*opened), inFileOrder);
  ASSERT_TRUE(SetHierarchyOrder(*opened, "2-3-1")) << ::testing::PrintToString(MessageTexts(*opened));
  EXPECT_EQ(CountsPerLevel(*opened), kByCustomer);
  ASSERT_TRUE(SetHierarchyOrder(*opened, "1-2-3")) << ::testing::PrintToString(MessageTexts(*opened));
  EXPECT_EQ(CountsPerLevel(*opened), inFileOrder);
  EXPECT_EQ(ItemNames(*opened), names);
}

// Here the project is saved while reordered, so the opened document has never seen the input's
// order and must find its way back from what was stored.
TEST_P(HierarchyReorderTest, SavedReorderedAndOpenedTheTreeGoesBackToTheInputs) {
  auto doc = ForecastThreeLevels();
  // Two regions, four customers under them and five products; the sorted read doesn't split any
  // group.
  const std::vector<LevelCount> byRegion = {{2, 0}, {4, 0}, {0, 5}};
  ASSERT_EQ(CountsPerLevel(*doc), byRegion);
  const std::vector<std::string> names = ItemNames(*doc);
  ASSERT_TRUE(SetHierarchyOrder(*doc, "2-3-1")) << ::testing::PrintToString(MessageTexts(*doc));
  const std::vector<std::string> reordered = ItemNames(*doc);

  auto opened = SaveAndOpen(*doc);
  // "2-3-1" in zero-based levels: customer (1), product (2), region (0).
  ASSERT_EQ(opened->ProjectSettings().AttributeMaps, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(CountsPerLevel(*opened), kByCustomer);
  EXPECT_EQ(ItemNames(*opened), reordered);
  ASSERT_TRUE(SetHierarchyOrder(*opened, "1-2-3")) << ::testing::PrintToString(MessageTexts(*opened));
  EXPECT_EQ(CountsPerLevel(*opened), byRegion);
  EXPECT_EQ(ItemNames(*opened), names);
  // The lock came with the changed order and has to go with it, even though another document set
  // it.
  EXPECT_FALSE(opened->HierarchyEditing().ForecastsLocked());
}

// The tree may differ from the input after edits by the planner. A change and return must rebuild
// the edited tree, not the input's.
TEST_P(HierarchyReorderTest, RenamedAndPastedItemsKeepTheirPlacesThroughAReorderAndBack) {
  auto doc = ForecastThreeLevels();
  ASSERT_TRUE(RenameItem(*doc, FindGroup(*doc, "North"), "East")) << Told(*doc);
  // North/C2/P2, now East/C2/P2, pasted into South/C3 beside its P1.
  int p2 = -1;
  // P2 also stands under South/C1, so the parent's name has to match as well to find the one in
  // C2.
  for (int i = 0; i < doc->GetMainItemCount(); ++i)
    if (doc->GetItem(i)->line.nKind == kLineItem && EqualsNoCase(doc->GetItem(i)->line.szName, "P2") &&
        EqualsNoCase(doc->GetItem(doc->GetItem(i)->nParent)->line.szName, "C2"))
      p2 = i;
  ASSERT_GE(p2, 0);
  // The copy is remembered by its level keys, and the paste goes to the active item; C3 exists
  // only under South, so its name is enough.
  doc->HierarchyEditing().CopyItem(doc->GetItem(p2)->levelKeys);
  doc->AssignActiveIndex(FindGroup(*doc, "C3"));
  ASSERT_TRUE(OnPasteItem(*doc)) << Told(*doc);
  // The paste adds one end item, 5 + 1 = 6, and opens no new group.
  ASSERT_EQ(CountsPerLevel(*doc), (std::vector<LevelCount>{{2, 0}, {4, 0}, {0, 6}}));
  const std::vector<std::string> names = ItemNames(*doc);
  doc->SetModified(false);

  // Customer, product, region: C3 holds P1 and the pasted P2 now, under South.
  ASSERT_TRUE(SetHierarchyOrder(*doc, "2-3-1")) << Told(*doc);
  // Each of the three customers now holds P1 and P2: 3 * 2 = 6 product groups with one end item
  // each.
  EXPECT_EQ(CountsPerLevel(*doc), (std::vector<LevelCount>{{3, 0}, {6, 0}, {0, 6}}));
  // The region is still East here: the regrouping uses the new name, not the one read from the
  // input.
  EXPECT_EQ(FindGroup(*doc, "North"), -1);
  ASSERT_TRUE(SetHierarchyOrder(*doc, "1-2-3")) << Told(*doc);
  EXPECT_EQ(ItemNames(*doc), names) << "renamed and pasted as the planner left them";
}

// With a single level there is no other order, so the command is disabled, and running it anyway
// is refused with a reason.
TEST_P(HierarchyReorderTest, OneLevelCannotBeReordered) {
  auto doc = ReadSqliteProject("Product,DESCRIPTION,Year,Period,PPY,PPC,M1,M2\nP1,d,2020,1,12,12,1,2\n");
  EXPECT_FALSE(OnUpdateHierLevelReorder(*doc));
  EXPECT_FALSE(OnHierLevelReorder(*doc));
  EXPECT_NE(Told(*doc).find("only one level"), std::string::npos) << Told(*doc);
}

// Runs every TEST_P above once on each engine, with the engine's name in the test name; the plain
// parsing test needs no database and runs once.
INSTANTIATE_TEST_SUITE_P(ZeltHierarchyRoadmap, HierarchyReorderTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
