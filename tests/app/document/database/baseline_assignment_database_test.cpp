// The baseline assignment over the document's real project database (SQLite): the flat and
// rising project read, forecast and exported (P1 forecast at 10 a month), an external-data row
// "Promo" with a value for January 2022 only. The item rows are read back from the database:
// the assigned source is stored with the row's stored type, the default source clears it, and
// a source row that is gone assigns nothing and says so.
#include <gtest/gtest.h>

#include <string>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/forecast/baseline_sources.h"
#include "tests/app/document/database/both_engines_project_fixture.h"

namespace vantrel::testing {
namespace {

constexpr int kFebruary2022 = kJanuary2022 + 1;

class BaselineAssignmentDatabaseTest : public BothEnginesProjectTest {
 protected:
  void SetUp() override {
    BothEnginesProjectTest::SetUp();
    if (IsSkipped()) return;
    doc_ = ReadForecastAndExport();
    ASSERT_TRUE(doc_->Database().Connection().IsConnected());
    promo_.SetKind(kRowExternal);
    promo_.SetName("Promo");
    promo_.ForecastEquivalent = 1;
    doc_->ProjectSettings().Rows(kRowExternal).rows.push_back(promo_);
    p1_ = FindByName(*doc_, "P1");
    ASSERT_GE(p1_, 0);
    P1().externalRows.Write()[0] = {{kJanuary2022, 30.0}};
  }
  CItem& P1() { return *doc_->GetItem(p1_); }
  // The stored baseline kind and the stored type id of P1's item row.
  double StoredKind() {
    return Number(*doc_, "SELECT ExtType FROM ZELT_Items WHERE ItemId = " + std::to_string(P1().nDbItemId));
  }
  double Baseline(int period) { return P1().GetSeriesValue(kSeriesBaseline, period, false); }

  std::unique_ptr<CScriptDoc> doc_;
  ExtType promo_;
  int p1_ = -1;
};

TEST_P(BaselineAssignmentDatabaseTest, TheAssignedSourceIsStoredAndTheDefaultClearsIt) {
  ASSERT_EQ(doc_->Database().Archive().CountBaselineAssignments(), 0);
  EXPECT_EQ(AssignBaseline(*doc_, promo_, {p1_}, false), BaselineAssignment::Assigned);
  EXPECT_EQ(P1().nBaselineRowKind, kRowExternal);
  EXPECT_EQ(StoredKind(), 3.0);
  EXPECT_EQ(doc_->Database().Archive().CountBaselineAssignments(), 1) << "stored with the row's type";
  EXPECT_DOUBLE_EQ(Baseline(kJanuary2022), 30.0) << "the row's value";
  EXPECT_DOUBLE_EQ(Baseline(kFebruary2022), 0.0) << "missing values are zeros by default";

  ExtType standard;
  EXPECT_EQ(AssignBaseline(*doc_, standard, {p1_}, false), BaselineAssignment::Assigned);
  EXPECT_EQ(StoredKind(), 0.0);
  EXPECT_EQ(doc_->Database().Archive().CountBaselineAssignments(), 0);
  EXPECT_DOUBLE_EQ(Baseline(kFebruary2022), 10.0) << "the statistical forecast again";
}

TEST_P(BaselineAssignmentDatabaseTest, TheStatisticalRuleFillsWhatTheRowLeavesEmpty) {
  doc_->ProjectSettings().MissingBaselineStat = 1;
  EXPECT_EQ(AssignBaseline(*doc_, promo_, {p1_}, false), BaselineAssignment::Assigned);
  EXPECT_DOUBLE_EQ(Baseline(kJanuary2022), 30.0);
  EXPECT_DOUBLE_EQ(Baseline(kFebruary2022), 10.0) << "P1's statistical forecast";
}

TEST_P(BaselineAssignmentDatabaseTest, ASourceRowThatIsGoneAssignsNothingAndSaysSo) {
  doc_->ProjectSettings().Rows(kRowExternal).rows.clear();
  EXPECT_EQ(AssignBaseline(*doc_, promo_, {p1_}, true), BaselineAssignment::RowMissing);
  EXPECT_EQ(P1().nBaselineRowKind, 0);
  EXPECT_EQ(StoredKind(), 0.0);
  bool told = false;
  for (const std::string& text : MessageTexts(*doc_))
    told = told || text.find("\"Promo\"") != std::string::npos;
  EXPECT_TRUE(told) << ::testing::PrintToString(MessageTexts(*doc_));
}

INSTANTIATE_TEST_SUITE_P(Engines, BaselineAssignmentDatabaseTest,
                         ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         BothEnginesProjectTest::EngineName);

} // namespace
} // namespace vantrel::testing
