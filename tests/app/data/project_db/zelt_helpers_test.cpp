// Helper rows on SQLite (foreign keys enforced) and PostgreSQL, with the two-project
// fixture: found by name within the project, created, and deleted with their values.
#include <gtest/gtest.h>

#include "app/data/project_db/exports/zelt_structure_rows.h"
#include "app/data/project_db/rows/zelt_project_rows.h"
#include "tests/app/data/project_db/project_db_fixture.h"

namespace vantrel::data {
namespace {

struct HelperDocument : FakeZeltDbDocument {};

class ZeltHelperTest : public ProjectDbTest {
 protected:
  void SetUp() override {
    ProjectDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SeedBesideTwoProjects(doc_);
    // Project 2 archives a helper of the same name under id 5, with values.
    Run("INSERT INTO " + Name(zelt::kHelpers) +
        " (HelperId, ExportId, HelperName, Description, StartYear, StartPeriod, Ppy, Ppc, HelperSubtype) "
        "VALUES (5, 2, 'O''Brien promo', 'other', 2020, 1, 12, 12, 2)");
    Run("INSERT INTO " + Name(zelt::kHelperVal) +
        " (HelperId, ExportId, Abs_Period, Hist_Value) VALUES (5, 2, 24241, 1)");
    ASSERT_TRUE(ZeltDb().ProjectRows().AddExport(24288, "Exporting helpers", true));
    doc_.helpers = {{"O'Brien promo", "It's on", 2020, 1, 12, 12, 2, 0, {}},
                    {"Price", "p", 2020, 1, 12, 12, 3, 0, {}}};
  }
  void ExpectOtherProjectKept() {
    EXPECT_EQ(Count(zelt::kHelpers, "HelperId = 5"), 1);
    EXPECT_EQ(Count(zelt::kHelperVal, "HelperId = 5"), 1);
  }
  HelperDocument doc_;
};

TEST_P(ZeltHelperTest, HelpersAreFoundByNameWithinTheProject) {
  int found = 0;
  EXPECT_FALSE(ZeltDb().StructureRows().FindHelperId(0, found))
      << "project 2's helper of that name is not ours";
  EXPECT_EQ(ZeltDb().StructureRows().GetOrCreateHelperId(0, false), 0);
  EXPECT_EQ(ZeltDb().StructureRows().GetOrCreateHelperId(0, true), 6);
  EXPECT_EQ(doc_.helpers[0].archiveId, 6);
  EXPECT_EQ(QueryTextValue(Db(), "SELECT Description FROM " + Name(zelt::kHelpers) + " WHERE HelperId = 6"),
            "It's on");
  // A second row of the same name: the smaller id is found.
  ASSERT_TRUE(ZeltDb().StructureRows().InsertHelperRow(0, 9));
  doc_.helpers[0].archiveId = 0;
  ASSERT_TRUE(ZeltDb().StructureRows().FindHelperId(0, found));
  EXPECT_EQ(found, 6);
}

// A helper row the database refuses to insert gives no id: the helper keeps none of a row
// that is not there, and asks again next time.
TEST_P(ZeltHelperTest, ARefusedHelperRowGivesNoId) {
  Refuse("INSERT", zelt::kHelpers);
  EXPECT_EQ(ZeltDb().StructureRows().GetOrCreateHelperId(0, true), 0);
  EXPECT_EQ(doc_.helpers[0].archiveId, 0);
  EXPECT_FALSE(Messages().empty()) << "the refusal is shown";
  EXPECT_EQ(Count(zelt::kHelpers), 1) << "project 2's helper alone";
}

TEST_P(ZeltHelperTest, DeletesTakeValuesFirstAndStayInTheProject) {
  const int id = ZeltDb().StructureRows().GetOrCreateHelperId(0, true);
  ASSERT_EQ(ZeltDb().StructureRows().GetOrCreateHelperId(1, true), id + 1);
  Run("INSERT INTO " + Name(zelt::kHelperVal) +
          " (HelperId, ExportId, Abs_Period, Hist_Value) VALUES (?, ?, 24241, 2)",
      {std::int64_t{id}, std::int64_t{ZeltDb().ExportId()}});
  const int transactions = ZeltDb().TransactionDepth();
  EXPECT_TRUE(ZeltDb().StructureRows().DeleteSelectedHelpers({"Nothing"}));
  EXPECT_EQ(ZeltDb().TransactionDepth(), transactions);
  EXPECT_TRUE(ZeltDb().StructureRows().DeleteSelectedHelpers({"O'Brien promo"}));
  EXPECT_EQ(Count(zelt::kHelpers, "HelperId = " + std::to_string(id)), 0);
  EXPECT_EQ(Count(zelt::kHelperVal, "HelperId = " + std::to_string(id)), 0);
  ExpectOtherProjectKept();
  EXPECT_TRUE(ZeltDb().StructureRows().DeleteHelper(1));
  EXPECT_EQ(Count(zelt::kHelpers, "HelperId = " + std::to_string(id + 1)), 0);
  doc_.helpers[1].archiveId = 0;
  EXPECT_FALSE(ZeltDb().StructureRows().DeleteHelper(1)) << "no row left to delete";
  ExpectOtherProjectKept();
}

INSTANTIATE_TEST_SUITE_P(Backends, ZeltHelperTest,
                         ::testing::Values(TestBackend::SQLite, TestBackend::PostgreSql), BackendName);

} // namespace
} // namespace vantrel::data
