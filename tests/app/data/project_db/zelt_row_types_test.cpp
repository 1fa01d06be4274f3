// The project's row types on SQLite (foreign keys enforced) and PostgreSQL beside two other
// projects: matched by exact name, only new ones added after the table's largest id, one row
// for two document rows of one name, names the column cannot hold left out; the stored id of
// an item's baseline row; and a type deleted with this project's values only.
#include <gtest/gtest.h>

#include "app/data/project_db/inputs/zelt_input_reads.h"
#include "app/data/project_db/rows/zelt_item_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

// Document double that hands the database code its row-type names. A test fills the two maps with
// name to row index, SetUp seeds the project from the same document, and the lookups then let a
// stored type name be tied back to a row of the document. Both maps start empty, so until a test
// fills them no name has a row.
struct TypesDocument : FakeZeltDbDocument {
  std::map<std::string, int> externalRows;
  std::map<std::string, int> calculatedRows;
  // Answers -1 for an unknown name, because 0 is a valid row index. The name is copied into a
  // std::string since this map's default comparison cannot look up a string_view.
  static int Find(const std::map<std::string, int>& rows, std::string_view name) {
    const auto found = rows.find(std::string(name));
    return found == rows.end() ? -1 : found->second;
  }
  int FindExternalRowIndex(std::string_view name) const override { return Find(externalRows, name); }
  int FindCalcRowIndex(std::string_view name) const override { return Find(calculatedRows, name); }
};

class ZeltRowTypesTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    // Returning from the base SetUp does not stop this one, so a skipped backend or a failed
    // connection has to be caught here before anything is seeded.
    if (IsSkipped() || HasFatalFailure()) return;
    SeedBesideTwoProjects(doc_);
    doc_.maxDepth = 1;
    // The types the tests write are stored under an export record of this project, so one must
    // exist before any test body runs.
    ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24288, "Exporting external types", true));
    // Project A's type 'Price' (id 7) with a value.
    Run("INSERT INTO " + Name(zelt::kExtDataTypes) +
        " (ExtDataId, ExportId, ExtDisplay, FCEquiv, Aggregable, Description) VALUES (7, 1, 1, 0, 0, "
        "'Price')");
    // The type row goes in before the value that refers to it, as enforced foreign keys require.
    Run("INSERT INTO " + Name(zelt::kExtDataVal) +
        " (ExtDataId, ExportId, ItemId, Abs_Period, ExtDataValue) VALUES (7, 1, 11, 24289, 1.0)");
  }
  // The project's external-data types: id -> name.
  std::map<int, std::string> OwnTypes() {
    // Everything outside export 1 is listed, so a type written under a wrong export other than
    // project A's would show up as an extra entry. The check is an EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    std::map<int, std::string> types;
    SqlQuery query(Db());
    EXPECT_TRUE(query.Execute("SELECT ExtDataId, Description FROM " + Name(zelt::kExtDataTypes) +
                                  " WHERE ExportId <> 1 ORDER BY ExtDataId",
                              false));
    for (std::size_t row = 0; row < query.RowCount(); ++row)
      types[query.GetInt(row, 0)] = query.GetText(row, 1);
    return types;
  }
  TypesDocument doc_;
};

TEST_P(ZeltRowTypesTest, TypesAreMatchedByExactNameAndNewOnesFollowTheLargestId) {
  // Quotes, braces and brackets have to come back unchanged, which fails if the name is pasted
  // into the SQL text unescaped.
  const std::string quoted = "It's {X} [q] \"Q\"";
  // Project A holds id 7, so numbering starts at 8: Price 8, price 9, "Price " with its trailing
  // blank 10, the second Price adds nothing, the quoted name 11. The 1000-character name takes no
  // id and does not fail the call.
  ASSERT_TRUE(ZeltDb().InputReads().ExportExternalTypes(4, {{"Price", 1, 0, 0},
                                                            {"price", 1, 0, 0},
                                                            {"Price ", 1, 0, 0},
                                                            {"Price", 1, 0, 0},
                                                            {quoted, 1, 0, 0},
                                                            {std::string(1000, 'x'), 1, 0, 0}}));
  EXPECT_EQ(OwnTypes(),
            (std::map<int, std::string>{{8, "Price"}, {9, "price"}, {10, "Price "}, {11, quoted}}))
      << "one row per exact name, ids after the largest of any project";
  // Each matching message adds 1, so the name must be reported exactly once.
  int named = 0;
  for (const auto& [item, text] : doc_.itemMessages)
    named += text.find("longer than 240") != std::string::npos;
  EXPECT_EQ(named, 1) << "the name the column cannot hold is named";

  // Known names keep their ids; a new one follows the largest id.
  ASSERT_TRUE(ZeltDb().InputReads().ExportExternalTypes(
      4, {{"Price", 1, 0, 0}, {quoted, 1, 0, 0}, {"New", 1, 0, 0}}));
  // The list written is the full set: price (9) and "Price " (10) are no longer in it and are
  // gone, while New gets 12, after 11, and does not fill the gap.
  EXPECT_EQ(OwnTypes(), (std::map<int, std::string>{{8, "Price"}, {11, quoted}, {12, "New"}}));
  EXPECT_EQ(Count(zelt::kExtDataVal, "ExtDataId = 7"), 1) << "project A's type and value stay";
}

TEST_P(ZeltRowTypesTest, TheBaselineRowsStoredIdGoesIntoANewItemRow) {
  ASSERT_TRUE(ZeltDb().InputReads().ExportExternalTypes(4, {{"Price", 1, 0, 0}}));
  Run("INSERT INTO " + Name(zelt::kCalcGlobTypes) +
          " (CalcGlobId, ExportId, ExtDisplay, FCEquiv, Aggregable, CalcScope, Description) "
          "VALUES (4, ?, 1, 0, 0, 0, 'Plan')",
      {std::int64_t{ZeltDb().ExportId()}});
  // The index comes from the document and the id from the database, joined by name: external index
  // 0 is Price, stored as 8, and calculated index 2 is Plan, stored as 4.
  doc_.externalRows = {{"Price", 0}};
  doc_.calculatedRows = {{"Plan", 2}};
  struct Case {
    int kind;
    int index;
    int id;
  };
  // Kind 3 resolves through the external types and kind 4 through the calculated ones. Index 1 of
  // kind 3 has no name in the document, and the remaining kinds have no stored type here, so they
  // give 0.
  for (const Case& c :
       {Case{3, 0, 8}, Case{4, 2, 4}, Case{3, 1, 0}, Case{13, 0, 0}, Case{2, 0, 0}, Case{8, 0, 0}})
    EXPECT_EQ(ZeltDb().ItemRows().GetRowTypeArchiveId(c.kind, c.index), c.id) << c.kind << "/" << c.index;

  ZeltItemRecord gear;
  gear.levelKeys = {"South", "Gear"};
  gear.rowTypeCode = 3;
  gear.rowTypeIndex = 0;
  doc_.items = {gear};
  doc_.itemCount = 1;
  // The new item row must carry the id 8 found for kind 3, index 0, not the document's index.
  const int itemId = ZeltDb().ItemRows().EnsureItem(0, true, true, false);
  ASSERT_GT(itemId, 0);
  EXPECT_EQ(Count(zelt::kItems, "ItemId = " + std::to_string(itemId) + " AND ExtTypeId = 8"), 1);
}

TEST_P(ZeltRowTypesTest, ADeletedTypeTakesOnlyThisProjectsValues) {
  ASSERT_TRUE(ZeltDb().InputReads().ExportExternalTypes(4, {{"Price", 1, 0, 0}, {"O'Brien", 1, 0, 0}}));
  // Code 11 writes to the explanatory variable tables, which number on their own, so Rain gets id
  // 1 although external ids have reached 9.
  ASSERT_TRUE(ZeltDb().InputReads().ExportExternalTypes(11, {{"Rain", 1, 0, 0}}));
  const std::int64_t exportId = ZeltDb().ExportId();
  for (const auto& [table, column, id] :
       {std::tuple{zelt::kExtDataVal, "ExtDataId", 8}, std::tuple{zelt::kExtDataVal, "ExtDataId", 9},
        std::tuple{zelt::kExplVarsVal, "ExplVarId", 1}}) {
    Run("INSERT INTO " + Name(table) + " (" + column + ", ExportId, ItemId, Abs_Period, " +
            (table == zelt::kExtDataVal ? "ExtDataValue" : "ExplVarValue") +
            ") VALUES (?, ?, 11, 24289, 2.0)",
        {std::int64_t{id}, exportId});
  }
  // Another project's value under this project's type 9: the type stays for it.
  Run("INSERT INTO " + Name(zelt::kExtDataVal) +
      " (ExtDataId, ExportId, ItemId, Abs_Period, ExtDataValue) VALUES (9, 2, 21, 24289, 3.0)");

  EXPECT_TRUE(ZeltDb().InputReads().DeleteExternalData("Price"));
  EXPECT_EQ(Count(zelt::kExtDataTypes, "ExtDataId = 8"), 0);
  EXPECT_EQ(Count(zelt::kExtDataVal, "ExtDataId = 8"), 0);
  // The apostrophe must survive the lookup by name. The call succeeds although the type row
  // remains, since project 2's value still refers to it.
  EXPECT_TRUE(ZeltDb().InputReads().DeleteExternalData("O'Brien"));
  EXPECT_EQ(Count(zelt::kExtDataVal, "ExtDataId = 9"), 1) << "only the other project's value is left";
  EXPECT_EQ(Count(zelt::kExtDataTypes, "ExtDataId = 9"), 1);
  EXPECT_EQ(Count(zelt::kExtDataTypes, "ExtDataId = 7"), 1) << "project A's own 'Price' stays";
  EXPECT_EQ(Count(zelt::kExtDataVal, "ExtDataId = 7"), 1);

  EXPECT_FALSE(ZeltDb().InputReads().DeleteExplanatoryVariable("rain")) << "names are exact";
  EXPECT_TRUE(ZeltDb().InputReads().DeleteExplanatoryVariable("Rain"));
  EXPECT_EQ(Count(zelt::kExplVarsTypes), 0);
  EXPECT_EQ(Count(zelt::kExplVarsVal), 0);
  EXPECT_FALSE(ZeltDb().InputReads().DeleteExternalData("Missing"));
  // Neither the successful deletions nor the ones that found no name may leave a transaction open.
  EXPECT_EQ(ZeltDb().TransactionDepth(), 0);
}

TEST_P(ZeltRowTypesTest, CalculatedRowTypesAreAddedOncePerNameAndNeverDeleted) {
  Run("INSERT INTO " + Name(zelt::kCalcGlobTypes) +
      " (CalcGlobId, ExportId, ExtDisplay, FCEquiv, Aggregable, CalcScope, Description) "
      "VALUES (3, 1, 1, 0, 0, 0, 'Plan')");
  // Project A's Plan has id 3 and is not reused, so this project's Plan becomes 4, its repeat adds
  // nothing, and Gap becomes 5.
  ASSERT_TRUE(ZeltDb().InputReads().WriteCalcGlobTypes(
      {{"Plan", 1, 0, 0, 1}, {"Plan", 1, 0, 0, 1}, {"Gap", 0, 1, 1, 0}}));
  const std::string own = "ExportId = " + std::to_string(ZeltDb().ExportId());
  EXPECT_EQ(
      Count(zelt::kCalcGlobTypes, own + " AND Description = 'Plan' AND CalcScope = 1 AND CalcGlobId = 4"), 1);
  EXPECT_EQ(
      Count(zelt::kCalcGlobTypes, own + " AND Description = 'Gap' AND CalcGlobId = 5 AND Aggregable = 1"), 1);
  // A second write without Gap keeps it, and takes Plan's new flags.
  ASSERT_TRUE(ZeltDb().InputReads().WriteCalcGlobTypes({{"Plan", 0, 0, 0, 0}}));
  // Unlike the external types, a calculated type left out of the list stays, so there are still
  // two rows; Plan is updated in place under id 4.
  EXPECT_EQ(Count(zelt::kCalcGlobTypes, own), 2);
  EXPECT_EQ(Count(zelt::kCalcGlobTypes, "CalcGlobId = 4 AND ExtDisplay = 0 AND CalcScope = 0"), 1);
  EXPECT_EQ(Count(zelt::kCalcGlobTypes, "CalcGlobId = 3 AND ExportId = 1"), 1) << "project A's type stays";
}

// Runs each test above once per backend; without it the parameterised tests would have no
// instances.
INSTANTIATE_TEST_SUITE_P(Backends, ZeltRowTypesTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
