// The document's row map of the override editor: which row type each row of the override
// grid and the catalogue row grid shows, the labels it gives and the unit-name list.
#include "app/document/document/override_row_map.h"

#include <gtest/gtest.h>

#include "app/document/database/document_zelt_view.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/view_registry.h"
#include "tests/app/document/document_fixture.h"

namespace vantrel::testing {
namespace {

// The tests address a row as a pair of grid and row number, with rows counted from 1. Grid 2 is
// the override grid and grid 3 the catalogue row grid, so position i of the override table shows
// at (2, i + 1).
class OverrideRowMapTest : public DocumentTest {
 protected:
  // Three numbered override rows, a calculated row and a blank row the override view shows,
  // and an external row it does not.
  std::unique_ptr<CScriptDoc> MakeProject() {
    auto doc = MakeDocument();
    doc->Options().OverrideRows = 3;
    BuildOverrideRowTypes(doc->ProjectSettings().Rows(kRowOverride), doc->Options());
    AddRow(*doc, kRowCalculated, "Margin", 2);
    AddRow(*doc, kRowBlank, "_BLANKTYPE", 1);
    AddRow(*doc, kRowExternal, "Weather", 3);
    // Slot 3 lists the names that reach grid 3. Weather is in the catalogue as well, but it is
    // missing from this list, and that keeps it off the grid.
    GetOrInsertViewSlot(doc->ProjectSettings().views, 3).rowNames = {"Margin", "_BLANKTYPE"};
    return doc;
  }
  // The order argument decides the place in the grid, not the sequence of calls: Margin is added
  // first with 2 and still lands below the blank row, which has 1.
  static void AddRow(CScriptDoc& doc, int kind, const std::string& name, int order) {
    ExtType row = MakeRowType(kind);
    row.SetName(name);
    row.Order = order;
    doc.ProjectSettings().Rows(kind).Add(row);
  }
};

TEST_F(OverrideRowMapTest, OverrideRowsGoToTheOverrideGridAndTheOthersToTheCatalogueGridInDisplayOrder) {
  auto doc = MakeProject();
  RefreshRowTypes(*doc);
  // With three numbered rows the override table holds 3 + 3 + 2 = 8 rows, so Final Forecast is at
  // (2, 8). Row (2, 5), Override 2, is not in this list.
  const std::vector<std::pair<std::pair<int, int>, std::string>> expected = {
      {{2, 1}, "Statistical Forecast"}, {{2, 2}, "Baseline"},   {{2, 3}, "Inherited Overrides"},
      {{2, 4}, "Override 1"},           {{2, 6}, "Override 3"}, {{2, 7}, "Time Fence"},
      {{2, 8}, "Final Forecast"},       {{3, 1}, "_BLANKTYPE"}, {{3, 2}, "Margin"},
  };
  for (const auto& [at, name] : expected) {
    const ExtType* type = FindRowType(*doc, at.first, at.second);
    // The assertion ends the test on a null pointer, because the next line reads through it.
    ASSERT_NE(type, nullptr) << at.first << "," << at.second;
    EXPECT_EQ(type->name, name);
  }
  EXPECT_EQ(FindRowType(*doc, 2, 9), nullptr) << "the blank separator row";
  EXPECT_EQ(FindRowType(*doc, 3, 3), nullptr) << "the external row is not shown in the override view";
  EXPECT_TRUE(IsCalculatedRow(*doc, 3, 2));
  EXPECT_FALSE(IsCalculatedRow(*doc, 2, 2));
  EXPECT_FALSE(IsConvertedRow(*doc, 2));
  EXPECT_EQ(GetRowDisplayLabel(*doc, 3, 1), "") << "a blank row has no label";
  EXPECT_EQ(GetRowLabel(*doc, 3, 2), "Margin");
  EXPECT_EQ(GetRowDisplayLabel(*doc, 3, 7), "");
}

TEST_F(OverrideRowMapTest, AnOverrideEditorRowLandingOnTheSeparatorGoesOneFurther) {
  auto doc = MakeProject();
  ExtTypeTable& set = doc->ProjectSettings().Rows(kRowOverride);
  // This is a copy by value, so it stays valid when Add makes the row vector grow.
  ExtType extra = set.rows.back();
  extra.SetName("Consensus");
  // The index is taken before Add and so equals the position the new row will get. Position 8
  // would give grid row 9, which is the separator, and the row therefore shows at 10.
  extra.index = static_cast<int>(set.size());
  set.Add(extra);
  RefreshRowTypes(*doc);
  EXPECT_EQ(FindRowType(*doc, 2, 9), nullptr);
  ASSERT_NE(FindRowType(*doc, 2, 10), nullptr);
  EXPECT_EQ(FindRowType(*doc, 2, 10)->name, "Consensus");
}

TEST_F(OverrideRowMapTest, StoredDisplaySettingsAndTheRowStoreRowsWhiteBackground) {
  auto doc = MakeDocument();
  doc->Options().OverrideMode83 = 1;
  BuildOverrideRowTypes(doc->ProjectSettings().Rows(kRowOverride), doc->Options());
  // Row-store mode has five override rows, so position 4 is Final Forecast and shows at grid row
  // 5. Its colour and ColorType are replaced in the row map, while the Precision stored for
  // Baseline is carried over.
  doc->ProjectSettings().Rows(kRowOverride).rows[4].backgroundColour = 0x102030;
  doc->ProjectSettings().Rows(kRowOverride).rows[4].ColorType = 2;
  doc->ProjectSettings().Rows(kRowOverride).rows[1].Precision = 4;
  RefreshRowTypes(*doc);
  ASSERT_NE(FindRowType(*doc, 2, 5), nullptr);
  EXPECT_EQ(FindRowType(*doc, 2, 5)->name, "Final Forecast");
  EXPECT_EQ(FindRowType(*doc, 2, 5)->backgroundColour, kRowWhite);
  EXPECT_EQ(FindRowType(*doc, 2, 5)->ColorType, 1);
  EXPECT_EQ(FindRowType(*doc, 2, 2)->Precision, 4);
  EXPECT_EQ(doc->ProjectSettings().Rows(kRowOverride).rows[4].backgroundColour, 0x102030u)
      << "the catalogue keeps its own colour";
}

TEST_F(OverrideRowMapTest, CustomNamesLabelTheirRowsAndTheDatabaseReaderFindsThemIgnoringCase) {
  auto doc = MakeProject();
  RefreshRowTypes(*doc);
  EXPECT_FALSE(HasCustomOverrideLabels(*doc));
  // Position 4 of the table is grid row 5. The new name counts as a custom label only after the
  // refresh that follows.
  doc->ProjectSettings().Rows(kRowOverride).rows[4].SetName("Promo Lift"); // override row 2
  RefreshRowTypes(*doc);
  EXPECT_TRUE(HasCustomOverrideLabels(*doc));
  EXPECT_TRUE(IsCustomOverrideLabel(*doc, 5));
  EXPECT_FALSE(IsCustomOverrideLabel(*doc, 4));
  // This call takes the number of the override row and not the grid row: number 2 is grid row 2 +
  // 3 = 5.
  EXPECT_EQ(GetOverrideRowLabel(*doc, 2), "Promo Lift");
  EXPECT_EQ(GetRowLabel(*doc, 2, 5), "Override 2") << "the default label stays";
  // The keys are in upper case, and a renamed row has two of them, its default label and its own
  // name, both leading to grid row 5.
  const auto labels = BuildOverrideRowLabelMap(*doc);
  EXPECT_EQ(labels.at("PROMO LIFT"), 5);
  EXPECT_EQ(labels.at("OVERRIDE 2"), 5);
  const DocumentZeltView view(*doc);
  EXPECT_EQ(view.Overrides().OverrideRowNames(5), (std::vector<std::string>{"OVERRIDE 2", "PROMO LIFT"}));
  EXPECT_EQ(view.Overrides().OverrideRowNames(7), (std::vector<std::string>{"TIME FENCE"}));
  // No refresh follows, so the answer depends on the option as it is at the call, even though the
  // renamed row is still in the table.
  doc->Options().OverrideRows = 0;
  EXPECT_FALSE(HasCustomOverrideLabels(*doc)) << "no numbered rows";
}

TEST_F(OverrideRowMapTest, UnitNamesStartWithTheCurrentUnits) {
  auto doc = MakeDocument();
  for (const char* name : {"Cases", "Pallets", "Kilograms"}) AddRow(*doc, kRowUnits, name, -1);
  struct Case {
    int unitsIndex;
    std::string caption;
    std::vector<std::pair<std::string, int>> names;
  };
  // The current units come first and are not repeated further down: index 1 moves Pallets ahead of
  // Cases. An index without a unit row takes the project's caption, as 7 does with Each, and index
  // -1 without a caption shows Default.
  const std::vector<Case> cases = {
      {1, "", {{"Pallets", 1}, {"Cases", 0}, {"Kilograms", 2}}},
      {7, "Each", {{"Each", 7}, {"Cases", 0}, {"Pallets", 1}, {"Kilograms", 2}}},
      {-1, "", {{"Default", -1}, {"Cases", 0}, {"Pallets", 1}, {"Kilograms", 2}}},
  };
  for (const Case& c : cases) {
    doc->ProjectSettings().UnitsIndex = c.unitsIndex;
    doc->ProjectSettings().information.ProjectTermDefault = c.caption;
    EXPECT_EQ(RefreshUnitNames(*doc), c.names) << c.unitsIndex;
    // The list is returned and also kept in the document's row map, so both have to match.
    EXPECT_EQ(doc->OverrideEditing().RowMap().unitNames, c.names);
  }
}

} // namespace
} // namespace vantrel::testing
