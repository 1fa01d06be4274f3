// Display-row values of an item, the trend-cycle decomposition and the item side of the
// component model, with a scripted forecast service.

#include <gtest/gtest.h>

#include "app/core/items/item.h"
#include "app/core/items/item_component_model.h"
#include "app/core/items/item_context.h"
#include "app/core/items/item_decomposition.h"
#include "app/core/items/item_forecast_service.h"
#include "app/core/items/model_definitions.h"
#include "app/core/series/variable.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::FakeHierarchy;
using testing_support::MakeEndItem;
using testing_support::MakeForecastItem;
using testing_support::Period;

// The tests' items have 36 months of history from 2020/1, so the forecast starts here. Periods are
// consecutive numbers: adding 11 gives 2023/12.
const int kFirstForecast = Period(2023, 1);

// A forecast that the tests can compute by hand: level 50 and trend 2 at the end of the
// history, fitted and forecast values level + k x trend, offsets -10 / +10, stock 5; the
// components are level 100, trend 1 per period, seasonal 1.25, event 2.
class ScriptedForecast : public ItemForecastService {
 public:
  // Writes the series straight into the item it is given, so a caller that must keep its item has
  // to pass a copy. The values are written and the call is counted even when status reports a
  // failure.
  int Forecast(CItem& item, int, int, bool) const override {
    ++calls;
    item.smState.level = 50.0;
    item.smState.trend = 2.0;
    const int first = item.GetFirstForecastPeriod();
    // The fitted periods lie on the same line as the forecast: the last historic period gets 50 +
    // 0 x 2 = 50, the first forecast period 52 and the twelfth 74.
    for (int p = item.GetOrigin() + item.nFitOffset; p <= item.GetLastPeriod(true); ++p) {
      item.SetSeriesValue(kSeriesOriginal, p, 50.0 + (p - first + 1) * 2.0, false);
      item.SetSeriesValue(kSeriesAdjusted, p, 50.0 + (p - first + 1) * 2.0, false);
      item.SetSeriesValue(kSeriesLowerOffset, p, -10.0, false);
      item.SetSeriesValue(kSeriesUpperOffset, p, 10.0, false);
      item.SetSeriesValue(kSeriesSafetyStock, p, 5.0, false);
    }
    return status;
  }
  // The caller sizes the arrays, and the length of level sets how many entries are written, so the
  // other three must be at least as long. The item stays untouched, and the call is not added to
  // calls.
  int ForecastWithComponents(CItem&, int, int, bool, DecompositionArrays& out) const override {
    for (std::size_t i = 0; i < out.level.size(); ++i) {
      out.level[i] = 100.0;
      out.trend[i] = 1.0;
      out.seasonal[i] = 1.25;
      out.event[i] = 2.0;
    }
    return status;
  }
  // The result of both forecast methods; 0 is success, and a test sets another value to play a
  // failed forecast.
  int status = 0;
  // Mutable because the service's methods are const; only Forecast raises it.
  mutable int calls = 0;
};

// A hierarchy whose answers the tests script by filling the sets. Both are keyed by the item's
// index, which is 0 for the fixture's item. The outlier logic is on throughout, so an empty
// outlier row has another cause.
class RowHierarchy : public FakeHierarchy {
 public:
  bool IsForecastDerived(int index) const override { return derived.contains(index); }
  bool HasOutlierAt(int index, int period) const override { return outliers.contains({index, period}); }
  bool HasOutlierLogic() const override { return true; }
  std::set<int> derived;
  std::set<std::pair<int, int>> outliers;
};

// A document that offers the scripted service and counts its hierarchy as built from the start.
// The service is a member, so the pointer handed out is valid only as long as the document lives.
class ServiceDocument : public FakeDocument {
 public:
  ServiceDocument() { hierarchyBuilt = true; }
  const ItemForecastService* GetForecastService() const override { return &service; }
  bool IsCompareBarVisible() const override { return compareVisible; }
  // A code missing from eventNames gives no name at all rather than an empty one, which lets the
  // row text fall back to the number of the code.
  std::optional<std::string> GetEventCodeName(double code) const override {
    const auto found = eventNames.find(code);
    if (found == eventNames.end()) return std::nullopt;
    return found->second;
  }
  ScriptedForecast service;
  bool compareVisible = false;
  std::map<double, std::string> eventNames;
};

class ItemRows : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three significant digits in the row texts: 3 is shown as 3.00, 1.5 as 1.50 and 0.8 as 0.800.
    doc.options.ModelPrecision = 3;
    item = MakeForecastItem(doc, 36);
    // The adjusted forecast runs from 200 in 2023/1 to 211 in 2023/12, well apart from the history
    // values 1 to 36, so a test can tell which of the two a row took.
    for (int k = 0; k < 12; ++k) item->SetSeriesValue(kSeriesAdjusted, kFirstForecast + k, 200.0 + k, false);
  }
  // Fills a new row for the item at hierarchy index 0 and returns it. Whether the item took the
  // row on is kept in handled, which each call overwrites, so it must be read before the next
  // Fill.
  RowDef Fill(int kind, int index = 0) {
    RowDef row;
    row.nKind = kind;
    row.nIndex = index;
    row.label = "Error";
    handled = item->FillRowValues(0, hierarchy, row);
    return row;
  }

  // Declared before the item, and so destroyed after it, because the item is built on this
  // document.
  ServiceDocument doc;
  RowHierarchy hierarchy;
  std::unique_ptr<CItem> item;
  bool handled = false;
};

TEST_F(ItemRows, CorrelogramRowsHoldTheirLagCounts) {
  // The array is indexed by lag, so slot 36 holds the last of the 36 lags, and the row is keyed by
  // the same number.
  item->stat.eacf[36] = 0.25;
  EXPECT_EQ(Fill(37).values.size(), 36u);
  EXPECT_EQ(Fill(37).values.at(36), 0.25);
  const RowDef acf = Fill(38);
  EXPECT_EQ(acf.values.size(), 48u);
  EXPECT_TRUE(acf.bShowLabels);
  EXPECT_EQ(Fill(39).values.size(), 48u);
  EXPECT_TRUE(Fill(42).values.empty());
}

TEST_F(ItemRows, CorrelogramsTakeTheDiagnosticsPreviewWhileItIsOn) {
  const double own = item->GetPower();
  // -1.0 is also the power in two of the previews below. If the item's own power were equal to it,
  // those cases could not show whose transform was used.
  ASSERT_NE(own, -1.0);
  struct Case {
    DiagnosticsPreview preview;
    int d, seasonalD;
    double power;
  };
  const Case cases[] = {
      {{}, 2, 1, own},                         // off: the differencing given, the item's transform
      {{0, 1, false, false, -1.0}, 0, 1, own}, // a transform left to the fit stays the item's
      {{1, 0, true, true, -1.0}, 1, 0, -1.0},  // a fixed transform is the preview's
      {{3, 3, false, true, 0.0}, 3, 3, 0.0},
  };
  for (const Case& c : cases) {
    item->diagnosticsPreview.Set(c.preview);
    // The 2 and 1 are the differencing to use while the preview is off; only the first case
    // returns them.
    const CorrelogramInputs inputs = CorrelogramInputsOf(*item, 2, 1);
    EXPECT_EQ(inputs.d, c.d) << c.preview.nDiff;
    EXPECT_EQ(inputs.seasonalD, c.seasonalD) << c.preview.nDiff;
    EXPECT_EQ(inputs.power, c.power) << c.preview.nDiff;
  }
}

TEST_F(ItemRows, FirstAndLastPeriodsByKind) {
  struct Case {
    int kind;
    int first;
    int last;
  };
  const Case cases[] = {
      {0, Period(2020, 1), Period(2022, 12)},  // the data read
      {1, Period(2020, 1), Period(2022, 12)},  // first fitted .. end of the fit window
      {4, kFirstForecast, Period(2023, 12)},   // the forecast
      {26, Period(2020, 1), Period(2023, 12)}, // history, then the forecast
      {47, Period(2020, 1), Period(2022, 12)},
  };
  item->stat.n = 1;
  // Stored values cover the whole history, so a gap in them can't be what decides where a row
  // starts or ends.
  for (int p = Period(2020, 1); p <= Period(2022, 12); ++p) item->storedPeriodValues.Write()[p] = 1.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const RowDef row = Fill(c.kind);
    EXPECT_TRUE(handled);
    // An assertion that stops the test, because reading the first and last entries of an empty map
    // is undefined.
    ASSERT_FALSE(row.values.empty());
    EXPECT_EQ(row.values.begin()->first, c.first);
    EXPECT_EQ(row.values.rbegin()->first, c.last);
  }

  // A discontinued item's forecast rows stop at the discontinue period.
  hierarchy.discontinued[0] = Period(2023, 6);
  EXPECT_EQ(Fill(4).values.rbegin()->first, Period(2023, 6));
  // Kind 33 is a running total over the forecast: the second period holds the first two values,
  // 200 + 201 = 401.
  EXPECT_EQ(Fill(33).values.at(Period(2023, 2)), 200.0 + 201.0);
}

TEST_F(ItemRows, FittedRowOfADerivedItemStartsAtTheDataSpan) {
  doc.dynRegrDefs["D"] = {};
  // Replaces the fixture's item, so the adjusted values 200 to 211 from SetUp are gone here. The
  // line refers to the definition D registered just above.
  item = MakeForecastItem(doc, 36, "WIDGET \\DR=D");
  auto& model = *item->GetDynRegrModel();
  model.nBeta = 1;
  model.bEndo[0] = 1;
  // A lag of 2 leaves 2020/1 and 2020/2 without the earlier values they need, so the fitted row
  // starts at 2020/3. Once the forecast is derived, these start-up periods no longer shorten the
  // row.
  model.iEndoLag[0] = 2; // two start-up periods
  for (int p = Period(2020, 1); p <= Period(2022, 12); ++p) item->storedPeriodValues.Write()[p] = 1.0;
  EXPECT_EQ(Fill(1).values.begin()->first, Period(2020, 3));
  hierarchy.derived.insert(0);
  EXPECT_EQ(Fill(1).values.begin()->first, Period(2020, 1));
}

TEST_F(ItemRows, ComparisonRowsShowOnlyWhileTheBarIsVisible) {
  // Map 0 feeds the row of kind 14 and map 2 that of kind 16. The row index 1 selects the
  // comparison; with index 0 the same kinds show the item's own events and outliers.
  item->compareMaps.Write()[0][Period(2021, 5)] = 17.0;
  item->compareMaps.Write()[2][Period(2021, 6)] = 3.0;
  EXPECT_TRUE(Fill(14, 1).values.empty());
  EXPECT_TRUE(Fill(16, 1).values.empty());
  doc.compareVisible = true;
  EXPECT_EQ(Fill(14, 1).values.at(Period(2021, 5)), 17.0);
  const RowDef outliers = Fill(16, 1);
  EXPECT_EQ(outliers.values.at(Period(2021, 6)), 3.0);
  EXPECT_EQ(outliers.texts.at(Period(2021, 6)), "Outlier - Comparison 3.00");
}

TEST_F(ItemRows, EventTextsNameTheCodeAndTheModelIndex) {
  auto schedule = MakeEndItem(doc, 48, "PROMO");
  // A new item's history counts up from 1, so without this every period of the schedule would
  // carry an event code.
  for (int t = 0; t < 48; ++t) schedule->series[kSeriesHistory]->GetData()[t] = 0.0;
  schedule->series[kSeriesHistory]->GetData()[3] = 3.0;  // 2020/4: a code without a name
  schedule->series[kSeriesHistory]->GetData()[4] = 4.0;  // 2020/5: a named code
  schedule->series[kSeriesHistory]->GetData()[5] = 9.0;  // 2020/6: no model index
  schedule->series[kSeriesHistory]->GetData()[37] = 4.0; // 2023/2: in the forecast
  // The document gets a plain pointer, so schedule has to stay alive until the row is filled.
  doc.helpers["PROMO"] = schedule.get();
  doc.eventNames[4.0] = "Summer sale";
  item->line.options.bEvents = 1;
  item->line.options.szEvents = "PROMO";
  // The arrays must be allocated before they are written. Codes and indices pair up by slot,
  // counted from 1: code 3 has the index 1.50 and code 4 the index 0.800.
  item->smState.Alloc(12, 2);
  item->smState.nEvents = 2;
  item->smState.pfEventCodes[1] = 3.0;
  item->smState.xseas[1] = 1.5;
  item->smState.pfEventCodes[2] = 4.0;
  item->smState.xseas[2] = 0.8;

  const RowDef row = Fill(14);
  EXPECT_EQ(row.values.at(Period(2020, 4)), 4.0); // the history value there
  EXPECT_EQ(row.texts.at(Period(2020, 4)), "Event code 3 1.50");
  EXPECT_EQ(row.texts.at(Period(2020, 5)), "Summer sale 0.800");
  EXPECT_EQ(row.values.at(Period(2020, 6)), 6.0);
  // Code 9 has no slot in the model, so the period keeps its value but gets no text. A period with
  // code 0, such as 2020/7, gets no entry at all.
  EXPECT_FALSE(row.texts.contains(Period(2020, 6)));
  EXPECT_EQ(row.values.at(Period(2023, 2)), 201.0); // the adjusted forecast
  EXPECT_FALSE(row.values.contains(Period(2020, 7)));
}

TEST_F(ItemRows, NonForecastItemsAndHierarchyRows) {
  item->line.nKind = 12;
  item->nFitLength = 0;
  // The order within the condition matters: Fill runs first and sets the handled that is read
  // after it.
  EXPECT_FALSE(!Fill(4).values.empty() && handled);
  EXPECT_FALSE(handled);
  // The same kind runs on to 2023/12 for a forecast item; here it ends with the history.
  const RowDef row = Fill(26);
  EXPECT_TRUE(handled);
  EXPECT_EQ(row.values.rbegin()->first, Period(2022, 12));
  Fill(19);
  EXPECT_TRUE(handled); // external data of a row item shows nothing
  // An ordinary item leaves the external row to others, so handled is false, whereas the row item
  // above takes it on and leaves it empty.
  item->line.nKind = 1;
  Fill(19);
  EXPECT_FALSE(handled);
}

TEST_F(ItemRows, ForecastErrorRowTextAndOutliersAfterForecasting) {
  // Sets the fitted part of the adjusted series to 1, so the error in each historic period is the
  // history less 1.
  for (int p = Period(2020, 1); p <= Period(2022, 12); ++p)
    item->SetSeriesValue(kSeriesAdjusted, p, 1.0, false);
  RowDef error;
  error.nKind = 36;
  error.label = "Error";
  item->FillRowValues(0, hierarchy, error);
  // History 2 at 2020/2 less the forecast 1; precision from AdvDiagsPrecision (0 here).
  EXPECT_EQ(error.values.at(Period(2020, 2)), 1.0);
  EXPECT_EQ(error.texts.at(Period(2020, 2)), "Actual 2\r\nError 1");

  hierarchy.outliers.insert({0, Period(2021, 1)});
  EXPECT_TRUE(Fill(16).values.empty()); // not forecast yet
  // The outlier was already known to the hierarchy; only the document's state kept it hidden. The
  // row then shows the history there, 13 in the thirteenth month.
  doc.state = 3;
  EXPECT_EQ(Fill(16).values.at(Period(2021, 1)), 13.0);
}

TEST_F(ItemRows, DecompositionDividesHistoryByItsComponents) {
  // The decomposition is given a copy of the item, so the fixture's item keeps its own series.
  CItem copy(*item, true);
  PeriodMap levelTrend;
  PeriodMap seasonal;
  PeriodMap irregular;
  PeriodMap event;
  ASSERT_TRUE(ForecastExSmReference(copy, -1, 0, levelTrend, seasonal, irregular, event, true));
  // F = 100 + 1, D = 1.25, E = 2; history 13 at 2021/1: 13 / (101 x 1.25 x 2).
  EXPECT_EQ(levelTrend.at(Period(2021, 1)), 101.0);
  EXPECT_NEAR(irregular.at(Period(2021, 1)), 13.0 / 252.5, 1e-15);
  EXPECT_FALSE(irregular.contains(Period(2023, 1))); // no history there
  EXPECT_EQ(seasonal.at(Period(2023, 12)), 1.25);    // the forecast part
  // A failed forecast must return false and leave the output maps empty, not partly filled.
  doc.service.status = 7;
  PeriodMap none[4];
  EXPECT_FALSE(ForecastExSmReference(copy, -1, 0, none[0], none[1], none[2], none[3], true));
  EXPECT_TRUE(none[0].empty() && none[2].empty());
}

TEST_F(ItemRows, ComponentModelTakesLevelAndTrendFromTheBaseFit) {
  CompModelDef def;
  // With both kinds of indices at 0 the expected forecast is the plain line of level and trend,
  // which can be summed by hand.
  def.SeasIndices = 0;
  def.EventIndices = 0;
  stdstat stats;
  exsm smoothing;
  smstate state;
  ComponentModelOutputs out;
  ComponentRun run;
  ASSERT_TRUE(ForecastComponentModel(*item, run, def, stats, smoothing, state, out));
  // Level 50 and trend 2 of the base fit: 52, 54, ..., 74 over the horizon.
  EXPECT_EQ(def.StartingPointValue, 50.0);
  EXPECT_EQ(def.TrendValue, 2.0);
  EXPECT_EQ(out.forecast.at(kFirstForecast), 52.0);
  EXPECT_EQ(out.forecast.at(kFirstForecast + 11), 74.0);
  // The twelve values from 52 to 74 average 63, and 12 x 63 = 756.
  EXPECT_EQ(def.TrendTotalForecast, 756.0);
  // The upper output holds the distance from the forecast, not the limit itself, which would be
  // 62.
  EXPECT_EQ(out.upper.at(kFirstForecast), 10.0);
  EXPECT_EQ(out.safety.at(kFirstForecast), 5.0);
  EXPECT_EQ(doc.service.calls, 1);
  // The item itself is untouched: the fit ran on a copy.
  EXPECT_EQ(item->GetSeriesValue(kSeriesAdjusted, kFirstForecast, false), 200.0);
}

TEST_F(ItemRows, ComponentModelHandsTheSafetyDataToTheEngineRecordInCollaboration) {
  doc.collaborationType = 1;
  PeriodOutputRecord& data = item->distributionA.Write();
  // The count is the last step, inclusive. The entry at step 2 below therefore lies outside it and
  // must be ignored, although it holds values.
  data.nCount = 1; // steps 0 and 1
  data.dFactor = 0.5;
  data.nAux = 1;
  data.values[kFirstForecast] = {1.0, 2.0, 3.0, kMissingValue};
  data.values[kFirstForecast + 2] = {7.0, 8.0, 9.0, kMissingValue};
  sigmavalues safety;
  safety.Alloc(12);
  // Markers that tell a written zero from an untouched slot: step 1 has no entry and is set to 0,
  // while step 2 keeps its -1.
  safety.pfValue[1] = safety.pfValue[2] = -1.0;
  CompModelDef def;
  stdstat stats;
  exsm smoothing;
  smstate state;
  ComponentModelOutputs out;
  ComponentRun run;
  // The run holds only a pointer, and the results are written through it, so safety must outlive
  // the call.
  run.safety = &safety;
  ASSERT_TRUE(ForecastComponentModel(*item, run, def, stats, smoothing, state, out));
  EXPECT_EQ(safety.dPow, 0.5);
  EXPECT_EQ(safety.bDeclined, 1);
  // The first of the four values of a period goes to pfValue and the third to pfOriginal.
  EXPECT_EQ(safety.pfValue[0], 1.0);
  EXPECT_EQ(safety.pfOriginal[0], 3.0);
  EXPECT_EQ(safety.pfValue[1], 0.0);  // no entry for the second step
  EXPECT_EQ(safety.pfValue[2], -1.0); // beyond the data's count
}

} // namespace
} // namespace vantrel
