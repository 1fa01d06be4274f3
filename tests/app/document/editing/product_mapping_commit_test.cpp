// The product-mapping window's rules on the fixture project (North: A, B; South: C; monthly
// 2020-01 to 2021-12, every item's history 1, 2, ..., 24) over a recording project database.
#include "app/document/editing/product_mapping_commit.h"

#include <gtest/gtest.h>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "app/document/document/mapped_history.h"
#include "tests/app/document/imports/side_data/input_data_fixture.h"

namespace vantrel::testing {
namespace {

constexpr int P2020_01 = 2020 * 12 + 1;
constexpr int P2021_12 = 2021 * 12 + 12;

class ProductMappingCommitTest : public InputDataTest {
 protected:
  void SetUp() override {
    auto database = std::make_unique<FakeDatabase>();
    database->connected = true;
    db_ = database.get();
    ownItemsDatabase_ = std::move(database);
    doc_ = MakeProject();
    a_ = doc_->MainItems().FindItemByPath({"North", "A"});
    b_ = doc_->MainItems().FindItemByPath({"North", "B"});
    c_ = doc_->MainItems().FindItemByPath({"South", "C"});
    south_ = doc_->MainItems().FindItemByPath({"South", "NULL"});
  }
  static double Value(const PeriodMap& values, int period) {
    const auto found = values.find(period);
    return found == values.end() ? kMissingValue : found->second;
  }
  double Mapped(int item, int period) const {
    return Value(doc_->GetItem(item)->mappedHistory.Read(), period);
  }
  // C takes A's first two periods (1, 2) as its mapped history.
  void MapTwoPeriodsOfAToC() {
    MappingChoice choice;
    choice.sources = {a_};
    choice.fullHistory = false;
    choice.range = {P2020_01, P2020_01 + 1};
    ASSERT_TRUE(CommitProductMapping(*doc_, BuildProductMapping(*doc_, c_, choice), false));
  }

  FakeDatabase* db_ = nullptr;
  std::unique_ptr<CScriptDoc> doc_;
  int a_ = -1, b_ = -1, c_ = -1, south_ = -1;
};

TEST_F(ProductMappingCommitTest, WideningCoversTheSourcesAndAnEmptySelectionGivesTheLastPeriod) {
  const MappingSpan shown{P2021_12 - 3, P2021_12 - 1};
  EXPECT_EQ(WidenRangeToSources(*doc_, shown, {}), (MappingSpan{P2021_12, P2021_12}));
  // A's history spans the whole project: the range only grows, to the project's end.
  EXPECT_EQ(WidenRangeToSources(*doc_, shown, {a_}), (MappingSpan{P2020_01, P2021_12}));
  const MappingSpan wide{P2020_01 - 5, P2021_12};
  EXPECT_EQ(WidenRangeToSources(*doc_, wide, {a_, b_}), wide);
}

TEST_F(ProductMappingCommitTest, TheRecordTakesTheShareAndTheRangeRaisedToTheProjectStart) {
  MappingChoice choice;
  choice.sources = {a_, b_, c_};
  choice.allocationPercent = 250;
  choice.fullHistory = false;
  choice.range = {P2020_01 - 12, P2020_01 - 2};
  choice.setToZero = true;
  const ProductMapping mapping = BuildProductMapping(*doc_, c_, choice);
  EXPECT_EQ(mapping.nTarget, c_);
  EXPECT_EQ(mapping.bIncrement, 0);
  EXPECT_EQ(mapping.bSetFhToZero, 1);
  ASSERT_EQ(mapping.sources.size(), 2u); // never the target itself
  const ProductMappingSource& a = mapping.sources.at(a_);
  EXPECT_DOUBLE_EQ(a.dAlloc, 2.5);
  EXPECT_EQ(a.nBegin, P2020_01);
  EXPECT_EQ(a.nEnd, P2020_01);
  EXPECT_EQ(a.path, (std::vector<std::string>{"North", "A"}));
  choice.fullHistory = true;
  const ProductMapping whole = BuildProductMapping(*doc_, c_, choice);
  EXPECT_EQ(whole.sources.at(b_).nBegin, P2020_01);
  EXPECT_EQ(whole.sources.at(b_).nEnd, P2021_12);
}

// C's history 1 .. 24 plus A's share: period 1 is 1 + 1 x share, period 3 is 3 + 3 x share;
// with "Increment" C's mapped history of 1 and 2 in periods 1 and 2 comes on top.
TEST_F(ProductMappingCommitTest, TheProposalIsTheHistoryPlusTheSharesAndWithIncrementTheMappedHistory) {
  MapTwoPeriodsOfAToC();
  struct Case {
    int percent;
    bool increment;
    double first;
    double third;
  };
  for (const Case& c : {Case{100, false, 2.0, 6.0}, Case{0, false, 1.0, 3.0}, Case{1000, false, 11.0, 33.0},
                        Case{50, true, 2.5, 4.5}, Case{100, true, 3.0, 6.0}}) {
    MappingChoice choice;
    choice.sources = {a_};
    choice.allocationPercent = c.percent;
    choice.increment = c.increment;
    const PeriodMap proposal = ProposedForecastHistory(*doc_, c_, choice);
    EXPECT_DOUBLE_EQ(Value(proposal, P2020_01), c.first) << c.percent << " " << c.increment;
    EXPECT_DOUBLE_EQ(Value(proposal, P2020_01 + 2), c.third) << c.percent << " " << c.increment;
  }
  // Without sources the proposal is the history alone.
  MappingChoice none;
  none.increment = true;
  EXPECT_DOUBLE_EQ(Value(ProposedForecastHistory(*doc_, c_, none), P2020_01), 1.0);
}

TEST_F(ProductMappingCommitTest, ACommitTheDatabaseRefusesLeavesTheItemsAsTheyWere) {
  MapTwoPeriodsOfAToC();
  const PeriodMap groupBefore = doc_->GetItem(south_)->mappedHistory.Read();
  db_->supersessionsSucceed = false;
  MappingChoice choice;
  choice.sources = {b_};
  choice.setToZero = true;
  choice.topDown = true;
  EXPECT_FALSE(CommitProductMapping(*doc_, BuildProductMapping(*doc_, c_, choice), false));
  EXPECT_DOUBLE_EQ(Mapped(c_, P2020_01), 1.0);
  EXPECT_DOUBLE_EQ(Mapped(c_, P2020_01 + 1), 2.0);
  EXPECT_EQ(Mapped(c_, P2020_01 + 2), kMissingValue);
  EXPECT_FALSE(doc_->GetItem(b_)->IsMappedAway());
  EXPECT_EQ(doc_->GetItem(b_)->GetModifierText(false).find("SET_FH_TO_ZERO"), std::string::npos);
  EXPECT_FALSE(db_->Exports().IsPending(PendingExport::Modifiers));
  EXPECT_EQ(doc_->GetItem(south_)->mappedHistory.Read(), groupBefore);
  // Taken, the same mapping replaces C's mapped history and maps B away.
  db_->supersessionsSucceed = true;
  EXPECT_TRUE(CommitProductMapping(*doc_, BuildProductMapping(*doc_, c_, choice), false));
  EXPECT_DOUBLE_EQ(Mapped(c_, P2020_01 + 2), 3.0);
  EXPECT_TRUE(doc_->GetItem(b_)->IsMappedAway());
}

// With the groups keeping their own mapped history the apply leaves the start periods alone:
// the commit rebuilds them, so C (history from 2020-07) fits from 2020-01 once A's whole
// history is mapped onto it.
TEST_F(ProductMappingCommitTest, TheTargetsFirstUsablePeriodCountsTheNewMappedHistory) {
  doc_->Options().ProdMappingMode = 1;
  CItem& c = *doc_->GetItem(c_);
  c.nP1 = 7;
  c.series[kSeriesHistory]->m_nCount = 18;
  CItemHierarchy& tree = doc_->MainHierarchy();
  tree.CacheStartPeriods();
  ASSERT_EQ(tree.GetStartPeriod(c_), P2020_01 + 6);
  MappingChoice choice;
  choice.sources = {a_};
  ASSERT_TRUE(CommitProductMapping(*doc_, BuildProductMapping(*doc_, c_, choice), false));
  EXPECT_EQ(tree.GetStartPeriod(c_), P2020_01);
}

} // namespace
} // namespace vantrel::testing
