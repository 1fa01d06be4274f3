/*
 * Runs the row catalogue's free functions against a real document and checks both what they return
 * and what they change in the project settings, the views and the items. SetUp puts a small set of
 * rows straight into the settings, and the tests add to it or replace parts of it. A row is
 * addressed by a pair of kind and index, so the expected pairs follow from the order in which rows
 * were added and from the renumbering after that. The database and the item list come from the
 * fixture, and a test fills them before the call that reads them.
 */
#include "app/document/document/row_catalogue.h"

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/document/document/rows/row_set_maintenance.h"
#include "app/document/document/view_registry.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "platform/text/text_case.h"
#include "tests/app/core/items/item_test_support.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

ExtType Named(int kind, const std::string& name) {
  ExtType row = MakeRowType(kind);
  row.SetName(name);
  return row;
}

class RowCatalogueTest : public DocumentTest {
 protected:
  // The order of the names is part of the tests: Weather is expected at (3, 2) and Base at (9, 1)
  // because of their places in these lists. Renumbering comes last so that it covers all the rows
  // added here; a row added later needs another call before its index can be relied on.
  void SetUp() override {
    doc_ = MakeDocument();
    ProjectSettingsRecord& settings = doc_->ProjectSettings();
    for (const char* name : {"Promo", "Price", "Weather"}) settings.Rows(kRowExternal).Add(Named(3, name));
    settings.Rows(kRowCalculated).Add(Named(4, "Margin"));
    settings.Rows(kRowBlank).Add(Named(5, "_BLANKTYPE0"));
    for (const char* name : {"Stat", "Base", "Inherited", "Time Fence", "Forecast"})
      settings.Rows(kRowOverride).Add(Named(9, name));
    RenumberRowTypes(*doc_);
  }
  // Read from the document's own fixed row, so the tests hold whatever text that row is given.
  std::string StatName() const { return doc_->ProjectSettings().FixedRow(kRowStatForecast)->name; }
  std::unique_ptr<CScriptDoc> doc_;
};

TEST_F(RowCatalogueTest, RowsAreAddressedByKindAndIndex) {
  struct Case {
    int kind, index;
    std::string copy;    // GetExtType's row ("" for the empty row of kind 0)
    std::string pointer; // GetRowTypePtr's row ("" for null)
  };
  // The external set holds indexes 0 to 2, so {3, 3} is one past its end and {8, -1} lies before
  // the start of a set. Both must give the empty answer instead of reading outside the rows.
  const Case cases[] = {
      {3, 1, "Price", "Price"},
      {5, 0, "", "_BLANKTYPE0"}, // blank rows only by pointer
      {9, 0, "", "Stat"},
      {8, -1, "", ""},
      {3, 3, "", ""},
      {15, 0, "", ""},
      {1, 7, StatName(), StatName()}, // a single row ignores the index
  };
  for (const Case& c : cases) {
    const ExtType copy = GetExtType(*doc_, c.kind, c.index);
    EXPECT_EQ(copy.name, c.copy) << c.kind << "," << c.index;
    // A miss shows as kind 0 in the copy. That holds for {5, 0} and {9, 0} too, where the pointer
    // lookup does find a row.
    EXPECT_EQ(copy.kind, c.copy.empty() ? 0 : c.kind);
    const ExtType* pointer = GetRowTypePtr(*doc_, c.kind, c.index);
    EXPECT_EQ(pointer == nullptr ? std::string() : pointer->name, c.pointer) << c.kind << "," << c.index;
  }
  // The write goes through the returned pointer and is read back from the settings, which a
  // pointer to a copy would not survive.
  GetRowTypePtr(*doc_, 4, 0)->Precision = 3;
  EXPECT_EQ(doc_->ProjectSettings().Rows(kRowCalculated).rows[0].Precision, 3) << "the catalogue's own row";
}

TEST_F(RowCatalogueTest, NameIndexLastWriterWinsAndNamesAreFoundIgnoringCase) {
  // Shares its name with the calculated row from SetUp, to force a clash in an index that can keep
  // one pair per name.
  doc_->ProjectSettings().Rows(kRowPreviousForecast).Add(Named(8, "Margin"));
  RenumberRowTypes(*doc_);
  const auto index = BuildRowNameIndex(*doc_);
  EXPECT_EQ(index.at("Margin"), (std::pair<int, int>{8, 0})) << "a previous forecast beats a calculated row";
  EXPECT_EQ(index.at("Weather"), (std::pair<int, int>{3, 2}));
  EXPECT_FALSE(index.contains(doc_->ProjectSettings().FixedRow(kRowIntegerForecast)->name))
      << "integer forecasts are off";
  EXPECT_EQ(FindRowTypeByName(*doc_, platform::ToUpperText(StatName())), (std::pair<int, int>{1, 0}));
  EXPECT_EQ(FindRowTypeByName(*doc_, "price"), (std::pair<int, int>{3, 1}));
  EXPECT_EQ(FindRowTypeByName(*doc_, "base"), (std::pair<int, int>{9, 1})) << "catalogue order: kind 9 first";
  // Kind 0 marks "not found"; the index 0 beside it means nothing, since 0 is also a valid index.
  EXPECT_EQ(FindRowTypeByName(*doc_, "none"), (std::pair<int, int>{0, 0}));
  EXPECT_EQ(GetAllRowTypes(*doc_).rows.front().name, "Stat");
}

TEST_F(RowCatalogueTest, SelectionFallsBackToTheStatisticalForecastRow) {
  SetSelectedRowType(*doc_, doc_->ProjectSettings().Rows(kRowExternal).rows[2]);
  EXPECT_EQ(doc_->Views().SelectedRowType(), (std::pair<int, int>{3, 2}));
  EXPECT_EQ(GetSelectedRowType(*doc_).name, "Weather");
  // Index 7 is stored although the set has three rows. The check is made when the selection is
  // read, so a selection that goes stale after rows are removed still yields a usable row.
  doc_->Views().SelectRowType(3, 7);
  EXPECT_EQ(GetSelectedRowType(*doc_).name, StatName()) << "the selection points past the set";
  // Here the fallback happens on writing: a row that the catalogue does not have selects (1, 0)
  // and the earlier selection (3, 2) is lost.
  SetSelectedRowType(*doc_, Named(4, "Gone"));
  EXPECT_EQ(doc_->Views().SelectedRowType(), (std::pair<int, int>{1, 0}));
  SetSelectedRowType(*doc_, Named(4, "price")) /* found, but of another kind */;
  EXPECT_EQ(doc_->Views().SelectedRowType(), (std::pair<int, int>{1, 0}));
}

TEST_F(RowCatalogueTest, CategoryAllPerViewKind) {
  // A calculated row with the fixed row's name tells two rules apart: views 8 and 9 leave the name
  // out even though this row carries it, while view 3 lists it because of this row.
  doc_->ProjectSettings().Rows(kRowCalculated).Add(Named(4, StatName()));
  const auto names = [this](int view) {
    return GetRowTypesByCategory(*doc_, view, kRowTreeAll).GetCodeList();
  };
  const auto has = [](const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };
  EXPECT_EQ(names(3).back(), "_BLANKTYPE0") << "the override view alone lists blank rows, last";
  for (int view : {1, 8, 9, 13}) EXPECT_FALSE(has(names(view), "_BLANKTYPE0")) << view;
  for (int view : {8, 9}) EXPECT_FALSE(has(names(view), StatName())) << view;
  EXPECT_TRUE(has(names(3), StatName())) << "the calculated row of that name";
  const std::string history = doc_->ProjectSettings().FixedRow(kRowForecastHistory)->name;
  EXPECT_FALSE(has(names(8), history));
  EXPECT_TRUE(has(names(1), history));
  // An unknown category gives an empty table, not a failure.
  EXPECT_TRUE(GetRowTypesByCategory(*doc_, 3, 12345).empty());
}

TEST_F(RowCatalogueTest, GeneratedLagRowsFromTheArchivedOrigins) {
  doc_->Calendar().periodsPerYear = 12;
  doc_->Calendar().lastYear = 2021;
  doc_->Calendar().lastPeriod = 12;
  // Periods are counted as year times periods per year plus period, here 24264. The origins below
  // are therefore 24254, 24261 and 24264, which lie 10, 3 and 0 periods back.
  const int current = 2021 * 12 + 12;
  database_->connected = true;
  database_->archivedOriginSet = {current - 10, current - 3, current};
  const ExtTypeTable previous = GetRowTypesByCategory(*doc_, 13, kRowTreePrevious);
  // Two lags times three series make six rows, grouped by series with the nearest lag first. The
  // origin equal to the current period has lag 0 and gives no row.
  EXPECT_EQ(previous.GetCodeList(),
            (std::vector<std::string>{"Previous Forecast 3", "Previous Forecast 10", "Previous Baseline 3",
                                      "Previous Baseline 10", "Previous Statistical 3",
                                      "Previous Statistical 10"}));
  // The offset is the negated lag: 24261 - 24264 = -3, while the name shows the plain 3.
  EXPECT_EQ(previous.rows[0].OriginOffset, -3);
  EXPECT_EQ(previous.rows[0].BracedCode, "{PREVIOUS FORECAST 3}");
  EXPECT_GT(previous.rows[0].Display, 0);
  const ExtTypeTable leadTime = GetRowTypesByCategory(*doc_, 13, kRowTreeLeadTime);
  EXPECT_EQ(leadTime.rows[0].name, "Forecast at Lead Time 3");
  EXPECT_EQ(leadTime.rows[5].name, "Statistical Forecast at Lead Time 10");

  // The archive rows of the deepest level, in origin order then 4, 3, 11.
  items_->count = 2;
  // The deepest level is what the built rows get as their HierLevel.
  items_->maxDepth = 2;
  // Unlike the listed rows above, these are grouped by origin first, and they come without a
  // display flag or a braced code.
  const ExtTypeTable built = BuildArchiveLagRows(*doc_);
  ASSERT_EQ(built.size(), 6u);
  EXPECT_EQ(built.rows[1].name, "Previous Statistical 3");
  EXPECT_EQ(built.rows[2].name, "Previous Baseline 3");
  EXPECT_EQ(built.rows[0].HierLevel, 2);
  EXPECT_EQ(built.rows[0].Display, 0);
  EXPECT_TRUE(built.rows[0].BracedCode.empty());

  // Added once; a catalogue row of the kind and name is listed with its own properties.
  EXPECT_TRUE(AddArchiveLagRow(*doc_, built.rows[0]));
  EXPECT_FALSE(AddArchiveLagRow(*doc_, built.rows[0]));
  EXPECT_FALSE(AddArchiveLagRow(*doc_, Named(3, "Not an archive row")));
  // The generated row had a Display above 0; the 0 shows that the stored row has taken its place
  // in the list.
  EXPECT_EQ(GetRowTypesByCategory(*doc_, 13, kRowTreePrevious).rows[0].Display, 0);
  // A view that names a generated row is what makes it "in use". The result 1 counts the row added
  // now, not the Previous Forecast 3 that was stored before.
  GetOrInsertViewSlot(doc_->ProjectSettings().views, 1).rowNames.insert("Previous Baseline 10");
  EXPECT_EQ(AddArchiveLagRowsInUse(*doc_), 1);
  EXPECT_EQ(doc_->ProjectSettings().Rows(kRowPreviousForecast).GetCodeList(),
            (std::vector<std::string>{"Previous Forecast 3", "Previous Baseline 10"}));

  // The two rows stored in the catalogue are still there, yet the list is empty: stored rows alone
  // do not bring it back.
  database_->connected = false;
  EXPECT_TRUE(GetRowTypesByCategory(*doc_, 13, kRowTreePrevious).empty()) << "no database: no archive";
}

TEST_F(RowCatalogueTest, OverrideRowsPerView) {
  doc_->Options().OverrideRows = 3;
  ExtTypeTable& set = doc_->ProjectSettings().Rows(kRowOverride);
  set.Clear();
  for (const char* name : {"Stat", "Base", "Inherited", "O1", "O2", "O3", "Time Fence", "Forecast"})
    set.Add(Named(9, name));
  // Inherited and Time Fence stay out until the view's own names include them, as the next step
  // shows. Stat is in none of the three lists.
  EXPECT_EQ(GetOverrideRowTypesForView(*doc_, 3).GetCodeList(),
            (std::vector<std::string>{"Base", "O1", "O2", "O3", "Forecast"}));
  GetOrInsertViewSlot(doc_->ProjectSettings().views, 3).rowNames = {"Inherited", "Time Fence"};
  EXPECT_EQ(GetOverrideRowTypesForView(*doc_, 3).GetCodeList(),
            (std::vector<std::string>{"Base", "Inherited", "O1", "O2", "O3", "Time Fence", "Forecast"}));
  // View 13 is stricter with the numbered rows: O2 appears because it is named, O1 and O3 do not,
  // while Base and Forecast need no naming.
  GetOrInsertViewSlot(doc_->ProjectSettings().views, 13).rowNames = {"O2"};
  EXPECT_EQ(GetOverrideRowTypesForView(*doc_, 13).GetCodeList(),
            (std::vector<std::string>{"Base", "O2", "Forecast"}));
}

TEST_F(RowCatalogueTest, RemoveExternalRowRenumbersTheItemsColumnsAndForgetsTheName) {
  testing_support::FakeDocument context;
  CItem item(&context);
  // The outer key is the external row's index and the inner one a period. The values 1, 2 and 3
  // mark the columns of Promo, Price and Weather, so a wrong shift shows up as a wrong number.
  item.externalRows.Write()[0][100] = 1.0;
  item.externalRows.Write()[1][100] = 2.0;
  item.externalRows.Write()[2][100] = 3.0;
  items_->count = 1;
  items_->objects[0] = &item;
  for (int kind : {1, 3, 13})
    GetOrInsertViewSlot(doc_->ProjectSettings().views, kind).rowNames = {"Price", "Promo"};
  CSeriesStyle style;
  style.type = 19;
  style.Name = "Price";
  doc_->Views().GraphComponents()[2][{19, 0}] = style;
  RemoveExternalRow(*doc_, "price"); // another letter case: no such row
  EXPECT_EQ(doc_->ProjectSettings().Rows(kRowExternal).size(), 3u);
  RemoveExternalRow(*doc_, "Price");
  EXPECT_EQ(doc_->ProjectSettings().Rows(kRowExternal).GetCodeList(),
            (std::vector<std::string>{"Promo", "Weather"}));
  // Weather's index drops from 2 to 1 together with its column in the items. If one moved without
  // the other, the row would show another row's numbers.
  EXPECT_EQ(doc_->ProjectSettings().Rows(kRowExternal).rows[1].index, 1);
  ASSERT_EQ(item.externalRows.Read().size(), 2u);
  EXPECT_DOUBLE_EQ(item.externalRows.Read().at(0).at(100), 1.0);
  EXPECT_DOUBLE_EQ(item.externalRows.Read().at(1).at(100), 3.0) << "the third column moved down";
  for (int kind : {1, 3, 13})
    EXPECT_EQ(doc_->ProjectSettings().views.at(kind).rowNames, (std::set<std::string>{"Promo"})) << kind;
  // The graph styles follow the rows: the removed row's style is gone, the others remain.
  EXPECT_FALSE(doc_->Views().GraphComponents()[2].FindByName(19, "Price"));
  // The test itself put in a style for Price alone, so finding Promo here shows that the styles
  // are brought in line with the rows.
  EXPECT_TRUE(doc_->Views().GraphComponents()[2].FindByName(19, "Promo"));
}

TEST_F(RowCatalogueTest, LevelsShownAndRemapped) {
  ExtType calc = Named(4, "Calc");
  calc.ForecastEquivalent = 1;
  doc_->HierarchyEditing().ShowLevel(3);
  calc.SetHierLevel(-1, doc_->HierarchyEditing().ShownLevel());
  EXPECT_EQ(calc.ForecastEquivalent, 1) << "a global row at every level keeps it";
  // Level 2 is not the shown level 3, so the flag is cleared; level -1 stands for every level and
  // left it alone.
  calc.SetHierLevel(2, doc_->HierarchyEditing().ShownLevel());
  EXPECT_EQ(calc.ForecastEquivalent, 0);

  ExtType external = Named(3, "Ext");
  external.shownAtThisLevel = 1;
  doc_->AssignProjectState(kStateDataRead);
  EXPECT_FALSE(IsShownAtLevel(*doc_, external)) << "no forecast yet";
  doc_->AssignProjectState(kStateForecastMade);
  EXPECT_TRUE(IsShownAtLevel(*doc_, external));

  struct Case {
    std::vector<int> oldOrder, newOrder;
    int from, to;
  };
  // A level moves to the place its old value has in the new order. With {2, 0, 1}, level 0 now
  // stands at position 1 and level 2 at position 0. An empty old order counts as 0, 1, and so on,
  // so {1, 0} sends 0 to 1.
  const Case moves[] = {
      {{0, 1, 2}, {2, 0, 1}, 0, 1}, {{0, 1, 2}, {2, 0, 1}, 2, 0}, {{0, 1, 2}, {2, 0, 1}, -1, -1},
      {{}, {1, 0}, 0, 1},           {{0, 1, 2}, {2, 0, 1}, 7, 7}, // past the depth: left alone
  };
  for (const Case& c : moves) {
    ExtTypeTable table;
    ExtType row = Named(4, "R");
    row.HierLevel = c.from;
    table.Add(row);
    // The new order is passed before the old one, the reverse of how the cases list them.
    EXPECT_TRUE(table.RemapHierLevels(3, c.newOrder, c.oldOrder));
    EXPECT_EQ(table.rows[0].HierLevel, c.to) << c.from;
  }
  // In turn: a level given twice, orders of different length, a level the old order does not have,
  // and a negative level. A refusal must leave the table exactly as it was.
  const std::vector<int> refused[][2] = {
      {{0, 1, 2}, {0, 0, 1}}, {{0, 1, 2}, {0, 1}}, {{0, 1, 2}, {0, 1, 3}}, {{-1, 0, 1}, {0, 1, -1}}};
  for (const auto& orders : refused) {
    ExtTypeTable table;
    ExtType row = Named(4, "R");
    row.HierLevel = 1;
    table.Add(row);
    const ExtTypeTable before = table;
    EXPECT_FALSE(table.RemapHierLevels(3, orders[1], orders[0]));
    EXPECT_EQ(table, before);
  }
  ExtTypeTable back;
  ExtType row = Named(4, "R");
  row.HierLevel = 2;
  row.OrigHierLevel = 0;
  back.Add(row);
  EXPECT_TRUE(back.RemapHierLevels(3, {1, 0, 2}, {1, 0, 2}));
  EXPECT_EQ(back.rows[0].HierLevel, 0) << "equal orders give the original level back";
}

} // namespace
} // namespace vantrel::testing
