// Override access in both storage modes.

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeEndItem;

// Checks the override functions of an item in its two storage modes. In series mode an override is
// a number in series 8; in map mode it lives in overrideCells, with its texts and state in
// overrideRecords. Tests build an OverrideFixture for one mode, change a single period and compare
// the adjusted forecast in series 4 with the baseline in series 11 or the inherited values in
// series 10.
constexpr int kOrigin = 2020 * 12 + 1;
constexpr int kP = kOrigin + 40; // inside the horizon (indexes 36 .. 47)

// A converted monthly item with 36 history values, a fit over all of them and a horizon of
// 12. Adjusted forecast 10, baseline 8, inherited overrides 8, overrides -9999 (none).
struct OverrideFixture {
  // Members are destroyed in reverse order, so the document has to stay above the item that was
  // made from it.
  FakeDocument doc;
  std::unique_ptr<CItem> item;
  explicit OverrideFixture(bool mapMode) {
    doc.options.OverrideMode83 = mapMode ? 1 : 0;
    item = MakeEndItem(doc, 36);
    item->dataPath = {"W"};
    // With units index 1 this factor applies: a stored 10 is shown as 20, and a shown 12 is stored
    // as 6.
    item->conversionRows.Write()[1].dFactor = 2.0;
    // Resizing comes before the fills, since Fill writes as many values as the series hold at that
    // moment.
    item->ResizeForecastSeries(0, true);
    Fill(4, 10.0);
    Fill(11, 8.0);
    Fill(10, 8.0);
    item->FillSeries(8, -9999.0);
  }
  void Fill(int n, double v) {
    std::fill(item->series[n]->GetData(), item->series[n]->GetData() + item->series[n]->m_nCount, v);
  }
  double At(int n, int period) const { return item->series[n]->GetData()[period - kOrigin]; }
};

TEST(ItemOverridesSeriesMode, OverrideValuesLiveInSeriesEight) {
  OverrideFixture f(false);
  EXPECT_FALSE(f.item->HasOverride(kP));
  EXPECT_EQ(f.item->GetOverrideValue(kP), 0.0);
  f.item->series[8]->GetData()[kP - kOrigin] = 12.0;
  EXPECT_TRUE(f.item->HasOverride(kP));
  EXPECT_TRUE(f.item->HasOverrideFlag(kP));
  EXPECT_EQ(f.item->GetOverrideValue(kP), 12.0);
  // Without a forecast nothing counts.
  f.item->nFitLength = 0;
  EXPECT_FALSE(f.item->HasOverride(kP));
}

TEST(ItemOverridesSeriesMode, RecomputeTakesTheOverrideInCurrentUnits) {
  OverrideFixture f(false);
  f.doc.unitsIndex = 1;
  f.item->series[8]->GetData()[kP - kOrigin] = 12.0;
  f.item->RecomputeAdjustedForecast(kP);
  EXPECT_EQ(f.At(4, kP), 6.0) << "12 in units with factor 2";
  f.item->RecomputeAdjustedForecast(kP + 1);
  EXPECT_EQ(f.At(4, kP + 1), 0.0) << "no override value: 0";
}

TEST(ItemOverridesSeriesMode, InheritedOverrides) {
  OverrideFixture f(false);
  EXPECT_FALSE(f.item->HasInheritedOverrideInHorizon());
  // An inherited override is recognised by its difference from the baseline: 8.5 against 8. The
  // equal values set by the fixture therefore count as none.
  f.item->series[10]->GetData()[kP - kOrigin] = 8.5;
  EXPECT_TRUE(f.item->HasInheritedOverride(kP));
  EXPECT_TRUE(f.item->HasInheritedOverrideInHorizon());
  f.doc.unitsIndex = 1;
  PeriodMap inherited;
  f.item->GetInheritedOverrides(inherited);
  EXPECT_EQ(inherited, (PeriodMap{{kP, 17.0}}));

  // Period index 100 is beyond the 48 periods of the series, so one of the two entries is applied.
  // The 30 is divided by the factor 2, and the resulting 15 goes into the inherited and the
  // adjusted series.
  const int applied = f.item->SetInheritedOverrides({{kP + 1, 30.0}, {kOrigin + 100, 1.0}});
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(f.At(10, kP + 1), 15.0);
  EXPECT_EQ(f.At(4, kP + 1), 15.0);
}

TEST(ItemOverridesSeriesMode, ClearOverridesKeepsTheAdjustedForecast) {
  OverrideFixture f(false);
  f.item->series[8]->GetData()[kP - kOrigin] = 12.0;
  // The flags and the row value are set by hand to show that clearing resets them along with
  // series 8.
  f.item->bHasOverrides = f.item->bHadOverrides = true;
  f.item->overrideRowValues.Write()[{4, kP}] = FormulaValue(1.0);
  f.item->ClearOverrides();
  EXPECT_EQ(f.At(8, kP), -9999.0);
  EXPECT_EQ(f.At(4, kP), 10.0);
  EXPECT_FALSE(f.item->bHasOverrides || f.item->bHadOverrides);
  EXPECT_TRUE(f.item->overrideRowValues.Read().empty());
  EXPECT_FALSE(f.item->HasAnyOverride());
}

TEST(ItemOverridesMapMode, CellsAndRecords) {
  OverrideFixture f(true);
  f.doc.unitsIndex = 1;
  EXPECT_FALSE(f.item->HasOverride(kP));
  // Without a cell the two getters differ: this one falls back to the adjusted forecast, 10 * 2,
  // while GetOverrideCellValue reports -9999. Series mode gives 0 in the same situation.
  EXPECT_EQ(f.item->GetOverrideValue(kP), 20.0) << "the adjusted forecast in units";
  EXPECT_EQ(f.item->GetOverrideCellValue(kP), -9999.0);
  OverrideCell cell;
  cell.dValue = 14.0;
  f.item->overrideCells.Write()[kP] = cell;
  EXPECT_TRUE(f.item->HasOverride(kP));
  EXPECT_TRUE(f.item->HasInheritedOverride(kP));
  EXPECT_EQ(f.item->GetOverrideValue(kP), 14.0);
  // A cell alone does not raise the flag; in this mode it comes from the record's bFlag, set
  // below.
  EXPECT_FALSE(f.item->HasOverrideFlag(kP));
  EXPECT_TRUE(f.item->HasAnyOverride());

  OverrideRecord record;
  record.strText1 = "14";
  record.bFlag = 1;
  f.item->SetOverrideRecord(kP, record);
  EXPECT_TRUE(f.item->HasOverrideFlag(kP));
  // Storing a record also notes the adjusted forecast of that moment in current units, 10 * 2.
  EXPECT_EQ(f.item->overrideRecords.at(kP).dAdjusted, 20.0);
  EXPECT_TRUE(f.item->bHasOverrides);
  EXPECT_TRUE(f.item->HasOverrideTexts());
  // Bookkeeping kinds do not count as overrides.
  record.nKind = 5;
  f.item->SetOverrideRecord(kP, record);
  EXPECT_FALSE(f.item->bHasOverrides);
}

TEST(ItemOverridesMapMode, RecomputeUsesTheCellOrTheBaseline) {
  OverrideFixture f(true);
  f.doc.unitsIndex = 1;
  OverrideCell cell;
  cell.dValue = 3.0;
  f.item->overrideCells.Write()[kP] = cell;
  f.item->RecomputeAdjustedForecast(kP);
  EXPECT_EQ(f.At(4, kP), 3.0) << "cell times factor, divided again on storing";
  f.item->overrideCells.Write()[kP].dValue = -9999.0;
  f.item->RecomputeAdjustedForecast(kP);
  EXPECT_EQ(f.At(4, kP), 8.0) << "a cell of -9999 gives the baseline";
  // This period lies outside the series, and the call has to cope with that without reading or
  // writing there.
  f.item->RecomputeAdjustedForecast(kOrigin + 100);
  // A missing factor leaves the adjusted forecast as it is.
  f.item->conversionRows.Reset();
  // Series 4 goes back to 10 so that a fallback to the baseline of 8 would show.
  f.Fill(4, 10.0);
  f.item->overrideCells.Write().erase(kP);
  f.item->RecomputeAdjustedForecast(kP);
  EXPECT_EQ(f.At(4, kP), 10.0);
}

TEST(ItemOverridesMapMode, ResetOverrideAt) {
  OverrideFixture f(true);
  f.item->overrideCells.Write()[kP] = OverrideCell{};
  OverrideRecord applied;
  applied.strText1 = "5";
  applied.strText2 = "6";
  f.item->overrideRecords[kP] = applied;
  // A record with an applied text in strText1 is kept in state 3, loses its pending text and its
  // cell, and the call returns true.
  EXPECT_TRUE(f.item->ResetOverrideAt(kP));
  EXPECT_EQ(f.item->overrideRecords.at(kP).nState, 3);
  EXPECT_TRUE(f.item->overrideRecords.at(kP).strText2.empty());
  EXPECT_FALSE(f.item->overrideCells.Read().contains(kP));

  OverrideRecord pending;
  pending.strText2 = "6";
  pending.dValue2 = 6.0;
  f.item->overrideRecords[kP + 1] = pending;
  // With just a pending text there is nothing applied to undo: the record goes to state 2, its
  // pending value is cleared and the result is false. A period without a record, as below, also
  // gives false.
  EXPECT_FALSE(f.item->ResetOverrideAt(kP + 1));
  EXPECT_EQ(f.item->overrideRecords.at(kP + 1).nState, 2);
  EXPECT_EQ(f.item->overrideRecords.at(kP + 1).dValue2, -9999.0);
  EXPECT_FALSE(f.item->ResetOverrideAt(kP + 2));
}

TEST(ItemOverridesMapMode, ClearOverridesRestoresTheBaseline) {
  OverrideFixture f(true);
  f.item->overrideRecords[kP] = OverrideRecord{};
  f.item->ClearOverrides();
  EXPECT_TRUE(f.item->overrideRecords.empty());
  // Unlike series mode, where the adjusted forecast keeps its 10, clearing here puts the baseline
  // back.
  EXPECT_EQ(f.At(4, kP), 8.0);
  EXPECT_EQ(f.At(8, kOrigin), -9999.0);
}

TEST(ItemOverridesBase, DiffersFromBaseInBothModes) {
  for (const bool mapMode : {false, true}) {
    OverrideFixture f(mapMode);
    // Adjusted 10 against base 8 (S11 in map mode, S10 otherwise).
    EXPECT_TRUE(f.item->DiffersFromBase(kP)) << mapMode;
    EXPECT_TRUE(f.item->HasAdjustedChangeInHorizon());
    f.Fill(4, 8.0);
    EXPECT_FALSE(f.item->DiffersFromBase(kP));
    EXPECT_FALSE(f.item->HasAdjustedChangeInHorizon());
    // The difference is restored first, so the false below can come from the inactive item alone.
    f.Fill(4, 10.0);
    f.doc.options.SkipDeadSKUs = 1;
    f.item->bInactive = true;
    EXPECT_FALSE(f.item->DiffersFromBase(kP));
  }
}

} // namespace
} // namespace vantrel
