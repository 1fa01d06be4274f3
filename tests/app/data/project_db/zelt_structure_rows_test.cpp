// Helper values, conversion factors and filter values on SQLite (foreign keys enforced) and
// PostgreSQL, with the two-project fixture.
#include "app/data/project_db/exports/zelt_structure_rows.h"

#include <gtest/gtest.h>

#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

// Writes helper values, conversion factors and filter values through StructureRows() and counts
// the rows that result. StructureDocument returns its public fields to the writers, so each test
// sets up doc_, writes twice to show that rows are replaced and not doubled, then changes
// something and writes again. The export added in SetUp has to exist before the writers run.
// Helpers must be inserted before their values, because the value rows are filed under the
// helper's archive id.
struct StructureDocument : FakeZeltDbDocument {
  std::vector<ZeltItemAttributes> attributes;
  std::vector<std::string> filterNames;
  std::vector<ZeltKeyedFilterValues> keyed;

  // Uses at(), so an index without an entry throws; a test that sets items needs an entry in
  // attributes for each item the writers ask for.
  ZeltItemAttributes ItemAttributes(int index) const override {
    return attributes.at(static_cast<std::size_t>(index));
  }
  std::vector<std::string> FilterDescriptions() const override { return filterNames; }
  std::vector<ZeltKeyedFilterValues> KeyedFilterValues() const override { return keyed; }
};

class ZeltStructureRowsTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedBesideTwoProjects(doc_);
    doc_.maxDepth = 1;
    ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24288, "Exporting", true));
  }
  double Value(const std::string& sql) { return ZeltDb().QueryDouble(sql); }
  StructureDocument doc_;
};

TEST_P(ZeltStructureRowsTest, HelperValuesAreReplacedFromTheirFirstPeriod) {
  // The values start at 2023-1, which is 2023 * 12 + 1 = 24277, and so fill 24277 to 24280. The
  // last one, -9999, is stored as that number and not as NULL.
  doc_.helpers = {{"Promo", "p", 2023, 1, 12, 12, 2, 0, {1, 2, 3, -9999}},
                  {"Not written", "n", 2023, 1, 12, 12, 5, 0, {1}}};
  ASSERT_TRUE(ZeltDb().StructureRows().InsertHelperRows());
  EXPECT_EQ(Count(zelt::kHelpers), 1);
  const std::string id = std::to_string(doc_.helpers[0].archiveId);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(ZeltDb().StructureRows().WriteHelperValueRows());
    EXPECT_EQ(Count(zelt::kHelperVal, "HelperId = " + id), 4) << "the same rows each time";
  }
  EXPECT_DOUBLE_EQ(Value("SELECT Hist_Value FROM " + Name(zelt::kHelperVal) + " WHERE Abs_Period = 24280"),
                   -9999.0);
  // Starting two periods later: the older rows before the new first period stay.
  doc_.helpers[0].startPeriod = 3;
  doc_.helpers[0].values = {7, 8};
  ASSERT_TRUE(ZeltDb().StructureRows().WriteHelperValueRows());
  // The new values take 24279 and 24280. With 24277 and 24278 kept from before, the count is again
  // 4, so the two values checked below are what shows which rows were replaced.
  EXPECT_EQ(Count(zelt::kHelperVal, "HelperId = " + id), 4);
  EXPECT_DOUBLE_EQ(Value("SELECT Hist_Value FROM " + Name(zelt::kHelperVal) + " WHERE Abs_Period = 24277"),
                   1.0);
  EXPECT_DOUBLE_EQ(Value("SELECT Hist_Value FROM " + Name(zelt::kHelperVal) + " WHERE Abs_Period = 24280"),
                   8.0);
}

TEST_P(ZeltStructureRowsTest, ConversionAndFilterRowsArePerItem) {
  doc_.units = {"Base", "Cases", "Pallets"};
  doc_.unitsIndex = 0;
  ZeltItemRecord item;
  item.levelKeys = {"North", "Widget"};
  item.description = "d";
  doc_.items = {item, item};
  doc_.items[1].levelKeys = {"North", "Gadget"};
  // Inactive, so this item must get no rows, although it has the same attributes as the first one.
  doc_.items[1].active = false;
  doc_.itemCount = 2;
  ZeltItemAttributes attributes;
  attributes.hasAttributes = true;
  // The 5.0 for units 0 must not be stored: the base units get the factor 1 whatever the entry
  // says.
  attributes.conversionFactors = {{0, 5.0}, {1, -9999.0}};
  // Entries match filterNames by position. The first holds no value at all and gives no row; the
  // quote in the second checks that the text reaches the database unharmed.
  attributes.filters = {{-9999, -9999, ""}, {1, 2.5, "O'Neil"}};
  doc_.attributes = {attributes, attributes};
  doc_.filterNames = {"Colour", "Owner"};
  // These values belong to a key path that is not among doc_.items, and they are still written.
  doc_.keyed = {{{"South", "Bolt"}, {{-9999, 3.0, ""}}}};
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(ZeltDb().StructureRows().WriteConversionFactorRows());
    ASSERT_TRUE(ZeltDb().StructureRows().WriteFilterValueRows());
  }
  const int id = doc_.items[0].archiveItemId;
  ASSERT_GT(id, 21) << "the project's own item row, not project 1's or 2's";
  const std::string item0 = "ItemId = " + std::to_string(id);
  // Units 0 always 1, units 1 missing: no row, units 2 without entry: 1.
  EXPECT_EQ(Count(zelt::kConversions), 2);
  EXPECT_EQ(Count(zelt::kConversions, item0 + " AND ConvFactor = 1"), 2);
  EXPECT_EQ(Count(zelt::kFilterVal, item0), 1);
  EXPECT_EQ(Count(zelt::kFilterVal, item0 + " AND TextValue = 'O''Neil' AND NumericValue = 2.5"), 1);
  EXPECT_EQ(Count(zelt::kFilterVal, "NumericValue = 3"), 1) << "the keyed record";
  // One row for the first item and one for the keyed record, even after two rounds.
  EXPECT_EQ(Count(zelt::kFilterVal), 2);

  // An item's old rows that the database refuses to delete fail the writer, with the
  // message: new rows beside them would double the item's factors and values.
  Refuse("DELETE", zelt::kConversions);
  Refuse("DELETE", zelt::kFilterVal);
  // Taken before the writers run, so that the later comparison counts only the messages they add.
  const std::size_t shown = Messages().size();
  EXPECT_FALSE(ZeltDb().StructureRows().WriteConversionFactorRows());
  EXPECT_FALSE(ZeltDb().StructureRows().WriteFilterValueRows());
  EXPECT_GT(Messages().size(), shown);
  // Both tables still hold the rows from before, so a failed writer has neither lost the old rows
  // nor added new ones.
  EXPECT_EQ(Count(zelt::kConversions), 2);
  EXPECT_EQ(Count(zelt::kFilterVal), 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltStructureRowsTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
