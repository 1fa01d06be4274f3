// The override view's rows changed on a project whose database is the real one: numbered
// override rows inserted and deleted with their stored in-place rows and formula references
// renumbered, names checked, rows renamed, calculated and blank rows added.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/project_db/overrides/zelt_in_place_overrides.h"
#include "app/data/project_db/zelt_tables.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/editing/override_rows.h"
#include "platform/strings/override_row_string_ids.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/database/both_engines_project_fixture.h"

namespace vantrel::testing {
namespace {

// Runs the edits of override rows against a real project database and compares what is stored with
// what the document holds in memory. The database tests start from ProjectWithStoredRows, which
// builds and refreshes the row types before it stores formulas for P1. Numbered rows are then
// edited by grid row, which here is the override number plus 3. StoredRows, OverrideRowNames and
// FindRowType read the outcome from the SQL table, the override row table and the row map. The two
// plain tests at the end need only an options object.
data::OverrideEntry OverrideRowEntry(int row, const std::string& formula) {
  data::OverrideEntry entry;
  entry.nPeriod = kJanuary2022;
  entry.nRow = row;
  entry.strText1 = formula;
  entry.dValue = data::kMissingOverrideValue;
  entry.created = platform::OleDate(2024, 1, 5, 10, 30, 0);
  return entry;
}

class OverrideRowsDatabaseTest : public BothEnginesProjectTest {
 protected:
  // The project with override rows 1 to 3 of P1 stored: "=5", "=OVR1+OVR3", "=7".
  std::unique_ptr<CScriptDoc> ProjectWithStoredRows() {
    auto doc = ReadForecastAndExport();
    BuildOverrideRowTypes(doc->ProjectSettings().Rows(kRowOverride), doc->Options());
    RefreshRowTypes(*doc);
    const int p1 = FindByName(*doc, "P1");
    // The middle formula refers to both neighbours, so a single edit shows whether a reference is
    // kept, shifted or lost.
    for (const auto& [row, formula] :
         std::vector<std::pair<int, std::string>>{{1, "=5"}, {2, "=OVR1+OVR3"}, {3, "=7"}})
      EXPECT_TRUE(
          Db(*doc).InPlaceOverrides().InsertIPOverride(p1, OverrideRowEntry(row, formula), false, true));
    return doc;
  }
  // The stored rows as "row formula", by row.
  static std::vector<std::string> StoredRows(CScriptDoc& doc) {
    data::SqlQuery query(Connection(doc));
    // No filter on item or period is needed while only P1 has rows, all in one month. A second
    // item or month would repeat row numbers.
    EXPECT_TRUE(query.Execute("SELECT Override_Row, Override_Formula FROM " +
                                  Db(doc).SqlTableName(data::zelt::kIPOverrides) + " ORDER BY Override_Row",
                              true));
    std::vector<std::string> rows;
    for (std::size_t n = 0; n < query.RowCount(); ++n)
      rows.push_back(query.GetText(n, 0) + " " + query.GetText(n, 1));
    return rows;
  }
  // Keeps the table's own order instead of sorting, so a row with the right number in the wrong
  // place also fails the comparison.
  static std::vector<std::string> OverrideRowNames(const CScriptDoc& doc) {
    std::vector<std::string> names;
    for (const ExtType& row : doc.ProjectSettings().Rows(kRowOverride).rows) {
      if (row.IsNumberedOverride()) names.push_back(std::to_string(row.OverrideRow) + " " + row.name);
    }
    return names;
  }
};

TEST_P(OverrideRowsDatabaseTest, DeletingRowOneOfThreeRenumbersTheStoredRowsAndTheirReferences) {
  auto doc = ProjectWithStoredRows();
  EXPECT_EQ(CountOverrideRowRecords(*doc, 4), 1);
  ASSERT_TRUE(DeleteOverrideRow(*doc, 4)) << ::testing::PrintToString(MessageTexts(*doc));
  // Old row 1 is gone, so OVR1 becomes ERR, while OVR3 becomes OVR2 because old row 3 is now row
  // 2. The names below travel with their rows and keep their old numbers.
  EXPECT_EQ(StoredRows(*doc), (std::vector<std::string>{"1 =ERR+OVR2", "2 =7"}));
  EXPECT_EQ(doc->Options().OverrideRows, 2);
  EXPECT_EQ(OverrideRowNames(*doc), (std::vector<std::string>{"1 Override 2", "2 Override 3"}));
  ASSERT_NE(FindRowType(*doc, kOverrideGrid, 4), nullptr) << "the row map follows";
  EXPECT_EQ(FindRowType(*doc, kOverrideGrid, 4)->name, "Override 2");
}

TEST_P(OverrideRowsDatabaseTest, InsertingARowMovesTheStoredRowsFromItsNumberDown) {
  auto doc = ProjectWithStoredRows();
  // Add Row on override row 1 (grid row 4) puts the new row below it, as row 2.
  const int position = OverrideRowInsertPosition(doc->Options(), 4);
  ASSERT_EQ(position, 5);
  const std::string name = NextOverrideRowName(doc->Options(), {"Override 1", "Override 2", "Override 3"});
  EXPECT_EQ(name, "Override 4");
  ASSERT_TRUE(InsertOverrideRow(*doc, position, name)) << ::testing::PrintToString(MessageTexts(*doc));
  // Grid row 5 is override row 2. Old rows 2 and 3 become 3 and 4, OVR3 follows as OVR4 and OVR1
  // stays. Row 2 is absent because the new row has no stored formula yet.
  EXPECT_EQ(StoredRows(*doc), (std::vector<std::string>{"1 =5", "3 =OVR1+OVR4", "4 =7"}));
  EXPECT_EQ(doc->Options().OverrideRows, 4);
  EXPECT_EQ(OverrideRowNames(*doc),
            (std::vector<std::string>{"1 Override 1", "2 Override 4", "3 Override 2", "4 Override 3"}));
  ASSERT_NE(FindRowType(*doc, kOverrideGrid, 5), nullptr);
  EXPECT_EQ(FindRowType(*doc, kOverrideGrid, 5)->name, "Override 4");
}

TEST_P(OverrideRowsDatabaseTest, TheOnlyOwnedRowAndTheFixedRowsAreNotDeleted) {
  auto doc = ProjectWithStoredRows();
  EXPECT_FALSE(DeleteOverrideRow(*doc, 3)) << "the inherited overrides";
  EXPECT_FALSE(DeleteOverrideRow(*doc, 7)) << "the time fence";
  // The same grid row is deleted twice because the rows below move up after the first deletion.
  // The formula =7 goes from row 3 to 2 to 1.
  ASSERT_TRUE(DeleteOverrideRow(*doc, 4));
  ASSERT_TRUE(DeleteOverrideRow(*doc, 4));
  EXPECT_FALSE(DeleteOverrideRow(*doc, 4)) << "the last owned row stays";
  EXPECT_EQ(StoredRows(*doc), (std::vector<std::string>{"1 =7"})) << "row 1 went twice";
}

TEST_P(OverrideRowsDatabaseTest, CustomLabelsShiftWithTheirRows) {
  auto doc = ProjectWithStoredRows();
  // The keys count from 0, so A belongs to override row 1 and C to row 3. Inserting at grid row 5,
  // key 1, moves C from 2 to 3. Deleting grid row 4, key 0, drops A and brings C back to 2.
  doc->Options().OverrideLabels = {{0, "A"}, {2, "C"}};
  ASSERT_TRUE(InsertOverrideRow(*doc, 5, "Override 4"));
  EXPECT_EQ(doc->Options().OverrideLabels, (std::map<int, std::string>{{0, "A"}, {3, "C"}}));
  ASSERT_TRUE(DeleteOverrideRow(*doc, 4));
  EXPECT_EQ(doc->Options().OverrideLabels, (std::map<int, std::string>{{2, "C"}}));
}

TEST_P(OverrideRowsDatabaseTest, ARefusedNameRenamesNothing) {
  auto doc = ProjectWithStoredRows();
  const std::string unique = platform::GetResourceString(platform::kIdsEnterUniqueName);
  const std::string characters = platform::GetResourceString(platform::kIdsRowNameBadCharacters);
  struct Refused {
    std::string name;
    std::string message;
  };
  // The first five names are empty or taken, and a taken name matches in any case. The next four
  // hold a brace, semicolon or double quote. For the 500-character name the loop asks only for
  // some message, not a given text.
  for (const Refused& refused : std::vector<Refused>{{"", unique},
                                                     {"Forecast", unique},
                                                     {"fOrEcAsT", unique},
                                                     {"Override 2", unique},
                                                     {"excel collaboration", unique},
                                                     {"{A}", characters},
                                                     {"A}", characters},
                                                     {"a;b", characters},
                                                     {"say \"x\"", characters},
                                                     {std::string(500, 'n'), ""}}) {
    // Declared inside the loop so that a text left by the previous name cannot satisfy the check
    // that a message was given.
    std::string message;
    EXPECT_FALSE(RenameOverrideViewRow(*doc, kOverrideGrid, 4, refused.name, message)) << refused.name;
    if (!refused.message.empty()) {
      EXPECT_EQ(message, refused.message) << refused.name;
    }
    EXPECT_FALSE(message.empty()) << refused.name;
  }
  EXPECT_EQ(FindRowType(*doc, kOverrideGrid, 4)->name, "Override 1");
  EXPECT_EQ(OverrideRowNames(*doc),
            (std::vector<std::string>{"1 Override 1", "2 Override 2", "3 Override 3"}));
  std::string message;
  // The blanks around the name are trimmed before it is stored, so PROMO then counts as a
  // duplicate when row 5 asks for it.
  ASSERT_TRUE(RenameOverrideViewRow(*doc, kOverrideGrid, 4, "  Promo ", message)) << message;
  EXPECT_EQ(FindRowType(*doc, kOverrideGrid, 4)->name, "Promo");
  EXPECT_FALSE(RenameOverrideViewRow(*doc, kOverrideGrid, 5, "PROMO", message)) << "taken in another case";
  EXPECT_FALSE(RenameOverrideViewRow(*doc, kOverrideGrid, 8, "Other", message)) << "the forecast row";
}

TEST_P(OverrideRowsDatabaseTest, CalculatedAndBlankRowsJoinTheCatalogueGrid) {
  auto doc = ProjectWithStoredRows();
  EXPECT_EQ(DefaultCalculatedRowName(*doc), "Calculated Row 1");
  std::string message;
  ASSERT_TRUE(AddCalculatedRow(*doc, "Margin", false, 1, message)) << message;
  // A name of blanks only is accepted, but it adds a row with a generated name to the blank table,
  // not a calculated row.
  ASSERT_TRUE(AddCalculatedRow(*doc, "  ", false, 1, message)) << message;
  EXPECT_FALSE(AddCalculatedRow(*doc, "margin", true, 1, message));
  EXPECT_EQ(message, platform::GetResourceString(platform::kIdsExternalNamesNotUnique));
  const ExtType* margin = doc->ProjectSettings().Rows(kRowCalculated).FindByNameNoCase("Margin");
  ASSERT_NE(margin, nullptr);
  EXPECT_EQ(margin->HierLevel, 1);
  ASSERT_EQ(doc->ProjectSettings().Rows(kRowBlank).size(), 1u);
  EXPECT_EQ(doc->ProjectSettings().Rows(kRowBlank).rows[0].name, "_BLANKTYPE0");
  bool shown = false;
  for (int row = 1; row < 20; ++row) {
    if (const ExtType* type = FindRowType(*doc, kCatalogueRowGrid, row);
        type != nullptr && type->name == "Margin")
      shown = true;
  }
  EXPECT_TRUE(shown) << "the new row is on the catalogue row grid";
  EXPECT_EQ(DefaultCalculatedRowName(*doc), "Calculated Row 2");
}

TEST(OverrideRowPlaces, InsertPositionsFollowTheCurrentRow) {
  _inivalex options;
  options.OverrideRows = 3;
  // Rows: 1 statistical, 2 baseline, 3 inherited, 4-6 override rows, 7 time fence, 8 forecast.
  const std::vector<std::pair<int, int>> cases = {{1, 0}, {2, 4}, {3, 4}, {4, 5},
                                                  {5, 6}, {6, 6}, {7, 7}, {8, 0}};
  // A result of 0 means no insertion. Rows 2 and 3 lie above the block and give its first place,
  // 4; rows 4 and 5 give the place below themselves. Row 6 gives its own place, and the time fence
  // gives 7, just after the last override row.
  for (const auto& [row, position] : cases)
    EXPECT_EQ(OverrideRowInsertPosition(options, row), position) << row;
  options.OverrideMode83 = 1;
  EXPECT_EQ(OverrideRowInsertPosition(options, 5), 0) << "row-store mode adds no numbered rows";
}

TEST(OverrideRowPlaces, NewRowNamesFollowTheHighestNumberedLabel) {
  _inivalex options;
  // The label with 3 counts in spite of its case and blanks, and Promo is ignored. The highest
  // number plus one gives 4; the unused 2 is not filled in.
  EXPECT_EQ(NextOverrideRowName(options, {"Override 1", " override 3 ", "Promo"}), "Override 4");
  EXPECT_EQ(NextOverrideRowName(options, {"Promo"}), "Override 1");
  EXPECT_EQ(NextOverrideRowName(options, {}), "Override 1");
}

INSTANTIATE_TEST_SUITE_P(Engines, OverrideRowsDatabaseTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
