// The baseline forecast taken from a display row.

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/core/settings/inival.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeForecastItem;

// The item has the statistical values 100, 101, ... 111 from its first forecast period on. A test
// selects the source row through doc.rowType, fills that row, applies the baseline and reads it
// back by horizon step, step 0 being the period first.
class ItemBaseline : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.options.OverrideMode83 = 1; // keep what the baseline writes into the inherited overrides
    item = MakeForecastItem(doc, 36);
    first = item->GetFirstForecastPeriod();
    for (int h = 0; h < 12; ++h) item->SetSeriesValue(kSeriesStatistical, first + h, 100.0 + h, false);
  }
  double Baseline(int h) const { return item->GetSeriesValue(kSeriesBaseline, first + h, false); }

  FakeDocument doc;
  std::unique_ptr<CItem> item;
  int first = 0;
};

// Kind 3 with index 2 selects externalRows[2]. With baselineAsStatistical on, the gap at step 1
// takes the statistical 100 + 1 instead of 0.
TEST_F(ItemBaseline, ExternalRowReplacesTheBaseWhereItHasValues) {
  doc.rowType.nKind = 3;
  doc.rowType.nIndex = 2;
  item->externalRows.Write()[2] = {{first, 7.0}, {first + 1, -9999.0}};
  EXPECT_EQ(item->ApplyBaselineSource(), 1);
  EXPECT_EQ(Baseline(0), 7.0);
  EXPECT_EQ(Baseline(1), 0.0); // missing source value: the base, 0 for a non-statistical row
  EXPECT_EQ(item->GetSeriesValue(kSeriesInheritedOverrides, first, false), 7.0);
  EXPECT_EQ(item->nBaselineRowKind, 0); // the item had no baseline kind of its own
  EXPECT_EQ(doc.baselineMarks, 1);

  doc.baselineAsStatistical = true;
  item->ApplyBaselineSource();
  EXPECT_EQ(Baseline(1), 101.0);
}

// The archived row is keyed by the last historic period plus the lag, here 2. A kind and index the
// item already had come through the call unchanged.
TEST_F(ItemBaseline, OwnKindAndArchivedRows) {
  item->nBaselineRowKind = 8;
  item->nBaselineRowIndex = 1;
  doc.rowType.nRowType = 11;
  doc.rowType.nLag = 2;
  item->archiveRows.Write()[0][1][doc.lastHistoric + 2] = {{first + 3, 55.0}};
  EXPECT_EQ(item->ApplyBaselineSource(), 1);
  EXPECT_EQ(Baseline(3), 55.0);
  EXPECT_EQ(item->nBaselineRowKind, 8);
  EXPECT_EQ(item->nBaselineRowIndex, 1);
}

// The own values only decide which periods count: step 0 has none, so its 5.0 is ignored, and step
// 1 takes the calculated 6.0, not the own 1.0.
TEST_F(ItemBaseline, CalculatedRowNeedsTheRowTypesOwnValue) {
  doc.rowType.nKind = 4;
  doc.rowType.nIndex = 0;
  doc.rowType.ownValues = {{first + 1, 1.0}};
  item->calculatedRows.Write()[0] = {{first, 5.0}, {first + 1, 6.0}};
  EXPECT_EQ(item->ApplyBaselineSource(), 1);
  EXPECT_EQ(Baseline(0), 0.0);
  EXPECT_EQ(Baseline(1), 6.0);
}

TEST_F(ItemBaseline, LeftToACallerTheInheritedOverridesMakeNoArray) {
  doc.rowType.nKind = 3;
  doc.rowType.nIndex = 2;
  item->externalRows.Write()[2] = {{first, 7.0}};
  const CVariable& inherited = *item->series[kSeriesInheritedOverrides];
  // Storage must be absent at the start, or the check after the first call would prove nothing.
  ASSERT_FALSE(inherited.HasStorage());

  EXPECT_EQ(item->ApplyBaselineSource(false), 1);
  EXPECT_EQ(Baseline(0), 7.0);
  EXPECT_EQ(item->GetSeriesValue(kSeriesInheritedOverrides, first, false), 0.0);
  EXPECT_FALSE(inherited.HasStorage());

  EXPECT_EQ(item->ApplyBaselineSource(), 1);
  EXPECT_EQ(item->GetSeriesValue(kSeriesInheritedOverrides, first, false), 7.0);
  EXPECT_TRUE(inherited.HasStorage());
}

// With a fit length of 0 the call returns 0, yet it still marks the baseline and leaves the export
// pending.
TEST_F(ItemBaseline, WithoutForecastOnlyTheBookkeeping) {
  doc.rowType.nKind = 1;
  item->SetFitLength(0);
  EXPECT_EQ(item->ApplyBaselineSource(), 0);
  EXPECT_EQ(doc.baselineMarks, 1);
  EXPECT_TRUE(item->bExportPending);
}

} // namespace
} // namespace vantrel
