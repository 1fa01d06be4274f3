// Forecast windows: series sizes, fit window, capped last periods, exclusion codes, fixed
// forecasts, activity and the input-record exchange.

#include <gtest/gtest.h>

#include <vector>

#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "tests/app/core/items/item_test_support.h"
#include "vantrel/forecast_api.h"
#include "vantrel/status_codes.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::MakeEndItem;
using testing_support::Period;

// Numbered as year x 12 + month. History index i of a test item is period kOrigin + i, so kOrigin
// + 35 is December 2022 and forecasts start at kOrigin + 36.
constexpr int kOrigin = 2020 * 12 + 1;

TEST(ItemWindows, ResizeWithoutHoldout) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 36);
  item->ResizeForecastSeries(0, true);
  // Starts at 2 because series 0 and 1 hold history and stay at 36 values; the others get 36 + 12
  // = 48.
  for (int n = 2; n < kSeriesCount; ++n) EXPECT_EQ(item->series[n]->m_nCount, 48) << n;
  EXPECT_EQ(item->nFitOffset, 0);
  EXPECT_EQ(item->nFitLength, 36);
  EXPECT_EQ(item->GetFirstForecastPeriod(), kOrigin + 36);
  EXPECT_EQ(item->GetLastPeriod(true), kOrigin + 47);
  EXPECT_EQ(item->GetLastPeriod(false), kOrigin + 35);
  // Corrected history is a copy of the history.
  EXPECT_EQ(item->series[1]->m_nCount, 36);
  EXPECT_EQ(item->series[1]->GetData()[35], 36.0);
  EXPECT_EQ(item->smState.ppc, 12);
}

// The smoothing state carries event slots for the forecast length only when the line has
// an event schedule; the engine grows the arrays itself when a fit needs them.
TEST(ItemWindows, SmoothingStateHasEventSlotsOnlyWithEvents) {
  struct Case {
    const char* line;
    int wantEventSlots;
  };
  // The second line names an event schedule, so its state gets one slot for each of the 36 + 12
  // periods.
  for (const Case& c : {Case{"WIDGET", 0}, Case{"WIDGET \\EVENT=PROMO", 48}}) {
    FakeDocument doc;
    auto item = MakeEndItem(doc, 36, c.line);
    item->ResizeForecastSeries(0, true);
    EXPECT_EQ(item->smState.nEvents, c.wantEventSlots) << c.line;
    EXPECT_EQ(item->smState.ppc, 12);
    ASSERT_NE(item->smState.fEvents, nullptr); // index 0 always exists
    // The index equals the number of slots, so the array holds one element more than nEvents; even
    // a state without slots can be read at 0.
    EXPECT_EQ(item->smState.fEvents[c.wantEventSlots], 0.0);
  }
}

// What the small state must not change: the engine, handed a state without event slots,
// gives the same forecasts and leaves the same smoothing state as with slots for the whole
// forecast length - monthly, and weekly where seasonal simplification fills the state's
// bucket series.
TEST(ItemWindows, EngineResultsDoNotDependOnTheEventSlots) {
  struct Result {
    int status, family, nEvents, bSSEvents;
    std::vector<double> point;
    double level, trend;
    std::vector<double> buckets;
  };
  // Builds the same input and calls the engine once, with or without event slots. The buffers are
  // locals that the series structure points into, so they must keep their size until the call
  // returns, and the results are copied out before they go.
  const auto run = [](int perYear, int family, int seasSimp, bool withSlots) {
    const int length = 3 * perYear;
    const int horizon = perYear / 2;
    std::vector<double> y;
    // A trend of 0.5, a half-year swing of 15 up or down and a repeating pattern of 0, 2, 4, 1, 3.
    // No random numbers are used, so both runs see identical data. For monthly data t = 6 gives
    // 100 + 3 - 15 + 2 = 90.
    for (int t = 0; t < length; ++t)
      y.push_back(100.0 + 0.5 * t + (t % perYear < perYear / 2 ? 15.0 : -15.0) + (t * 7) % 5);
    // Points and limits cover history and horizon, 36 + 6 = 42 values in the monthly case, while
    // the stock covers the horizon alone.
    std::vector<double> point(static_cast<std::size_t>(length + horizon));
    std::vector<double> upper(point.size());
    std::vector<double> lower(point.size());
    std::vector<double> stock(static_cast<std::size_t>(horizon));
    tseries series{};
    series.nLen = length;
    series.nHorizon = horizon;
    series.nPpc = perYear;
    series.nPpy = perYear;
    series.nY1 = 2020;
    series.nP1 = 1;
    series.pfY = y.data();
    series.pfPoint = point.data();
    series.pfUpper = upper.data();
    series.pfLower = lower.data();
    series.pfStock = stock.data();
    settingsex settings{};
    settings.dUpperPercentile = 97.5;
    settings.dLowerPercentile = 2.5;
    settings.szExsm[0] = settings.szExsm[1] = '*';
    settings.iModelFamily = family;
    settings.eSeasSimp = seasSimp;
    stdstat stats;
    smstate state;
    state.Alloc(perYear, withSlots ? length + horizon : 0);
    Result r{};
    r.status = DlkForecast7(&series, &stats, &settings, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr, &state, nullptr);
    // Read after the call, because the engine receives the settings by pointer and a family it
    // writes back must be the same in both runs.
    r.family = settings.iModelFamily;
    r.nEvents = state.nEvents;
    r.bSSEvents = state.bSSEvents;
    r.point = point;
    r.level = state.level;
    r.trend = state.trend;
    // The event array is copied just when the state reports seasonal simplification; otherwise its
    // length depends on the slots asked for and would differ between the two runs.
    if (state.bSSEvents != 0) r.buckets.assign(state.fEvents, state.fEvents + state.nEvents);
    return r;
  };
  // Counts the cases that filled the bucket series. Without the check at the end, the comparison
  // of buckets could pass on empty vectors alone.
  int withBuckets = 0;
  for (const int perYear : {12, 52}) {
    for (const int family : {0, 1}) {
      for (const int seasSimp : {0, 9}) {
        SCOPED_TRACE(::testing::Message()
                     << perYear << " per year, family " << family << ", simplification " << seasSimp);
        const Result full = run(perYear, family, seasSimp, true);
        const Result small = run(perYear, family, seasSimp, false);
        // Stops the test if the full run fails, since two runs failing alike would otherwise
        // compare as equal.
        ASSERT_EQ(full.status, VNT_OK);
        EXPECT_EQ(small.status, full.status);
        EXPECT_EQ(small.family, full.family);
        // Compared exactly, without a tolerance: the slots may not change even the last bit of a
        // forecast.
        EXPECT_EQ(small.point, full.point);
        EXPECT_EQ(small.level, full.level);
        EXPECT_EQ(small.trend, full.trend);
        EXPECT_EQ(small.bSSEvents, full.bSSEvents);
        EXPECT_EQ(small.buckets, full.buckets);
        if (full.bSSEvents != 0) ++withBuckets;
      }
    }
  }
  EXPECT_GT(withBuckets, 0) << "no case used seasonal simplification";
}

TEST(ItemWindows, ResizeSizesByTheLargerOfHoldoutAndRest) {
  struct Case {
    int holdout, horizon, historyCount, wantSize;
  };
  // span 36: n = 36 + max(h, H - h), at least H.
  const Case cases[] = {{8, 12, 36, 44}, {4, 12, 36, 44}, {6, 12, 36, 42}, {6, 12, 2, 12}};
  for (const Case& c : cases) {
    FakeDocument doc;
    doc.options.Horizon = c.horizon;
    auto item = MakeEndItem(doc, c.historyCount);
    item->ResizeForecastSeries(c.holdout, false);
    EXPECT_EQ(item->series[4]->m_nCount, c.wantSize) << "holdout " << c.holdout;
    // With a history of 2 and a holdout of 6 the fit length stops at 0 and does not turn negative.
    EXPECT_EQ(item->nFitLength, c.historyCount - c.holdout > 0 ? c.historyCount - c.holdout : 0);
  }
}

TEST(ItemWindows, FitEndUsesTheItemsOwnHistoryEnd) {
  FakeDocument doc; // project ends 2022/12
  // History 2020/1 .. 2021/12 ends a year before the project; a holdout of 6 counts from the
  // project's end, so the item keeps its whole history in the fit.
  auto early = MakeEndItem(doc, 24);
  early->ResizeForecastSeries(6, true);
  // The project's end less 6 is June 2022, already past this item's last value in December 2021,
  // so nothing is taken off.
  EXPECT_EQ(early->nFitLength, 24);
  // An item that runs to the project's end loses the holdout.
  auto full = MakeEndItem(doc, 36);
  full->ResizeForecastSeries(6, true);
  EXPECT_EQ(full->nFitLength, 30);
  // Starting before the project: the fit starts at the project's first period.
  doc.firstHistoric = Period(2020, 7);
  full->ResizeForecastSeries(0, true);
  EXPECT_EQ(full->nFitOffset, 6);
  EXPECT_EQ(full->nFitLength, 30);
}

TEST(ItemWindows, CappedLastForecastPeriod) {
  FakeDocument doc;
  doc.holdout = 3;
  auto item = MakeEndItem(doc, 36, "WIDGET \\DISCONT");
  item->ResizeForecastSeries(0, true);
  EXPECT_EQ(item->GetLastForecastPeriod(false), kOrigin + 47);
  // A discontinued line is capped at the last historic period less the holdout of 3, which is
  // kOrigin + 32. The uncapped call still reports the end of the horizon.
  EXPECT_EQ(item->GetLastForecastPeriod(true), doc.lastHistoric - 3);

  auto after = MakeEndItem(doc, 36);
  after->ResizeForecastSeries(0, true);
  after->line.options.nDiscontAfter = kOrigin + 36 + 5;
  EXPECT_EQ(after->GetLastForecastPeriod(true), kOrigin + 41);
  // A discontinuation beyond the horizon cannot extend it; the earlier of the two periods counts.
  after->line.options.nDiscontAfter = kOrigin + 60;
  EXPECT_EQ(after->GetLastForecastPeriod(true), kOrigin + 47);

  // Zero demand at the end of a defined end item.
  doc.options.ZeroDemandDiscontinue = 1;
  // Clears October to December 2022, the last three history periods. With the option on, the item
  // then counts as discontinued and is inactive even at kOrigin + 10, well inside its history.
  for (int i = 33; i < 36; ++i) after->series[0]->GetData()[i] = 0.0;
  EXPECT_EQ(after->GetLastForecastPeriod(true), doc.lastHistoric - 3);
  EXPECT_FALSE(after->IsActiveAt(kOrigin + 10));
}

// One line item with the header fields set directly and the exclusion code expected for it.
struct ExclusionCase {
  const char* name;
  int year, period, perYear, perCycle, history;
  const char* text;
  int newProducts;
  int code; // 0: none
};

// Apart from the empty row and the two structural lines, the rows mainly change one field of the
// usable row, so the code can be traced to that field. The empty row also has no history and a
// year of 0 but must give 65, so that check comes before those for 53 and 54.
const ExclusionCase kExclusionCases[] = {
    {"empty", 0, 0, 0, 0, 0, "X", 0, 65},
    {"no name", 2020, 1, 12, 12, 5, "", 0, 55},
    {"year zero", 0, 1, 12, 12, 5, "X", 0, 53},
    {"cycle -9999", 2020, 1, 12, -9999, 5, "X", 0, 53},
    {"period beyond year", 2020, 13, 12, 12, 5, "X", 0, 30},
    {"cycle too large", 2020, 1, 12, 10001, 5, "X", 0, 28},
    {"year too large", 2201, 1, 12, 12, 5, "X", 0, 29},
    {"negative year", -5, 1, 12, 12, 5, "X", 0, 64},
    {"periods per year too large", 2000, 1, 10001, 12, 5, "X", 0, 27},
    {"no history", 2020, 1, 12, 12, 0, "X", 0, 54},
    {"no history, new products on", 2020, 1, 12, 12, 0, "X", 1, 0},
    {"usable", 2020, 1, 12, 12, 5, "X", 0, 0},
    {"group never checked", 0, 0, 0, 0, 0, "_GROUP=G", 0, 0},
    {"end never checked", 0, 0, 0, 0, 0, "_END", 0, 0},
};

class ExclusionTable : public ::testing::TestWithParam<ExclusionCase> {};

TEST_P(ExclusionTable, Code) {
  const ExclusionCase& c = GetParam();
  FakeDocument doc;
  doc.options.NewProductsForecasting = c.newProducts;
  auto item = MakeEndItem(doc, c.history, c.text);
  // Set after the item is made, so the case's values replace those the helper filled in.
  // UpdateExclusion then returns whether a code applies and leaves the code itself in nExclusion.
  item->nY1 = c.year;
  item->nP1 = c.period;
  item->nPpy = c.perYear;
  item->nPpc = c.perCycle;
  EXPECT_EQ(item->UpdateExclusion(), c.code != 0);
  EXPECT_EQ(item->nExclusion, c.code);
}

INSTANTIATE_TEST_SUITE_P(Item, ExclusionTable, ::testing::ValuesIn(kExclusionCases),
                         [](const auto& testInfo) {
                           std::string name = testInfo.param.name;
                           // Test names may hold just letters, digits and underscores, so "cycle
                           // -9999" becomes cycle__9999. The names must stay distinct after this
                           // change. The cast matters because isalnum is undefined for negative
                           // char values.
                           for (char& ch : name) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST(ItemFixedForecast, FlatZeroFillsAllForecastSeries) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 36);
  item->ResizeForecastSeries(0, true);
  // Filled with 9 so that a forecast period the call fails to write stands out from the expected
  // zeros.
  for (int n = 2; n <= 6; ++n) std::fill(item->series[n]->GetData(), item->series[n]->GetData() + 48, 9.0);
  item->SetFixedForecast(-1, 0.0, 0.0);
  for (int i = 36; i < 48; ++i) {
    EXPECT_EQ(item->series[2]->GetData()[i], 0.0);
    EXPECT_EQ(item->series[5]->GetData()[i], 0.0);
    EXPECT_EQ(item->series[6]->GetData()[i], 0.0);
  }
  // These series must equal series 2 over their whole length, history part included, not just over
  // the horizon.
  for (const int n : {3, 4, 11}) {
    ASSERT_EQ(item->series[n]->m_nCount, 48);
    for (int i = 0; i < 48; ++i) EXPECT_EQ(item->series[n]->GetData()[i], item->series[2]->GetData()[i]);
  }
  EXPECT_FALSE(item->bForecastPending);
}

TEST(ItemFixedForecast, StepFixedAfterUnitsAndModelValue) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 36);
  item->ResizeForecastSeries(0, true);
  item->line.options.nFixedAfter = kOrigin + 38;
  item->line.options.dFixedValue = 50.0;
  // The step is added before the first value is written: 10 + 1 = 11 at index 36 and 13 at index
  // 38. Index 38 is the fixed-after period itself and still follows the step; 50 starts at index
  // 39.
  item->SetFixedForecast(-1, 10.0, 1.0);
  // v grows by the step from the start, then holds the fixed-after value.
  EXPECT_EQ(item->series[2]->GetData()[36], 11.0);
  EXPECT_EQ(item->series[2]->GetData()[38], 13.0);
  EXPECT_EQ(item->series[2]->GetData()[39], 50.0);

  // A converted item stores the value in base units.
  auto converted = MakeEndItem(doc, 36);
  converted->dataPath = {"W"};
  converted->conversionRows.Write()[1].dFactor = 4.0;
  doc.unitsIndex = 1;
  converted->ResizeForecastSeries(0, true);
  // The start of 8 is meant in the displayed units, so with a factor of 4 the series holds 8 / 4 =
  // 2.
  converted->SetFixedForecast(-1, 8.0, 0.0);
  EXPECT_EQ(converted->series[2]->GetData()[40], 2.0);

  // A bare number on the line wins over the start given.
  auto fixed = MakeEndItem(doc, 36);
  auto model = std::make_unique<CModelVerySimple>();
  model->bFixed = 1;
  model->dValue = 7.0;
  fixed->line.pModel = std::move(model);
  fixed->ResizeForecastSeries(0, true);
  // The display units are still 1 here, yet the 7 is stored unchanged, since this item is given no
  // data path and so is not converted.
  fixed->SetFixedForecast(-1, 0.0, 0.0);
  EXPECT_EQ(fixed->series[2]->GetData()[40], 7.0);
}

TEST(ItemFixedForecast, DiscontinuedAndWindowLimitedItems) {
  FakeDocument doc;
  doc.hierarchy.discontinued[5] = kOrigin + 40;
  auto item = MakeEndItem(doc, 36);
  item->ResizeForecastSeries(0, true);
  std::fill(item->series[2]->GetData(), item->series[2]->GetData() + 48, 9.0);
  // The index 5 selects the discontinued entry set above; the other calls pass -1. The start value
  // of 3 is not written anywhere, as index 39 still shows the 9.
  item->SetFixedForecast(5, 3.0, 0.0);
  // Discontinued from kOrigin + 40: zeros from there on, earlier forecasts untouched.
  EXPECT_EQ(item->series[2]->GetData()[39], 9.0);
  EXPECT_EQ(item->series[2]->GetData()[40], 0.0);
  EXPECT_EQ(item->series[2]->GetData()[47], 0.0);

  doc.options.SkipDeadSKUs = 1;
  auto dead = MakeEndItem(doc, 36);
  dead->ResizeForecastSeries(0, true);
  // The inactive flag together with SkipDeadSKUs makes the call leave the item alone, so the 9s
  // remain and the start value of 1 is not used.
  dead->bInactive = true;
  std::fill(dead->series[2]->GetData(), dead->series[2]->GetData() + 48, 9.0);
  dead->SetFixedForecast(-1, 1.0, 0.0);
  for (int i = 0; i < 48; ++i) EXPECT_EQ(dead->series[2]->GetData()[i], 9.0);
}

TEST(ItemFixedForecast, ApplyFixedAfter) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 36);
  item->dataPath = {"W"};
  item->conversionRows.Write()[1].dFactor = 4.0;
  doc.unitsIndex = 1;
  item->ResizeForecastSeries(0, true);
  for (int n = 2; n <= 7; ++n) std::fill(item->series[n]->GetData(), item->series[n]->GetData() + 48, 9.0);
  // The given period itself keeps its forecast, so just indexes 46 and 47 change. Unlike
  // SetFixedForecast, the value 6 is stored without dividing it by the factor of 4.
  item->ApplyFixedAfter(-1, kOrigin + 45, 6.0);
  for (int i = 36; i < 48; ++i) {
    const bool after = i > 45;
    EXPECT_EQ(item->series[2]->GetData()[i], after ? 6.0 : 9.0) << i; // no unit conversion
    EXPECT_EQ(item->series[5]->GetData()[i], after ? 0.0 : 9.0);
    EXPECT_EQ(item->series[6]->GetData()[i], after ? 0.0 : 9.0);
    // Series 7 is indexed from the first forecast period, not from the start of history, hence the
    // shift by 36.
    EXPECT_EQ(item->series[7]->GetData()[i - 36], after ? 0.0 : 9.0);
  }
  // A period beyond the horizon changes nothing.
  item->ApplyFixedAfter(-1, kOrigin + 60, 1.0);
  EXPECT_EQ(item->series[2]->GetData()[47], 6.0);
  EXPECT_EQ(item->series[2]->GetData()[40], 9.0);
}

TEST(ItemActivity, ExcludedInactiveAndDiscontinuedAfter) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 24); // ends 2021/12, project ends 2022/12
  EXPECT_TRUE(item->IsActiveAt(kOrigin + 30));
  item->bInactive = true;
  // The flag takes effect after the item's own history, which ends at kOrigin + 23; the history
  // itself stays active.
  EXPECT_TRUE(item->IsActiveAt(kOrigin + 23));
  EXPECT_FALSE(item->IsActiveAt(kOrigin + 24));
  item->bInactive = false;
  item->line.options.nDiscontAfter = kOrigin + 10;
  // The period named is the last active one, and the next is the first inactive one.
  EXPECT_TRUE(item->IsActiveAt(kOrigin + 10));
  EXPECT_FALSE(item->IsActiveAt(kOrigin + 11));
  // An exclusion code outweighs the dates: even the first history period is inactive.
  item->nExclusion = 54;
  EXPECT_FALSE(item->IsActiveAt(kOrigin));
}

TEST(ItemCollection, IndexByNodeOrPaddedPath) {
  FakeDocument doc;
  CItem item(&doc);
  item.levelKeys = {"ALL", "EAST"};
  // The item has two level keys but the hierarchy has three levels, so the path is filled up with
  // NULL before the lookup.
  doc.hierarchy.paths[{"ALL", "EAST", "NULL"}] = 4;
  EXPECT_EQ(item.GetCollectionIndex(), 4);
  // In this state the path no longer leads to a result, and the item is found by its navigator
  // handle alone.
  doc.state = 1;
  EXPECT_EQ(item.GetCollectionIndex(), -1);
  // The handle uses the highest and the lowest of 64 bits, so a copy cut to 32 bits would become 1
  // and miss the entry.
  item.hNavigatorItem = 0x8000'0000'0000'0001ULL;
  doc.hierarchy.nodes[item.hNavigatorItem] = 6;
  EXPECT_EQ(item.GetCollectionIndex(), 6);
}

TEST(ItemInputRecord, RoundTripWithGapsAndUnits) {
  FakeDocument doc;
  auto item = MakeEndItem(doc, 0);
  item->dataPath = {"W"};
  item->conversionRows.Write()[1].dFactor = 2.0;
  item->definitionValues = {-9999.0, 3.5};
  item->attributeValues = {AttributeValue{1, 1.0, "red"}};
  item->nDbItemId = 12;
  doc.unitsIndex = 1;
  InputItemRecord in;
  in.strDescription = "d";
  in.nYear = 2020;
  in.nPeriod = 1;
  in.nPpy = 12;
  in.nPpc = 12;
  // The middle period is left out on purpose. The record is in displayed units, so 4 and 8 are
  // stored as 2 and 4, and the gap becomes a 0 between them.
  in.values = {{kOrigin, 4.0}, {kOrigin + 2, 8.0}};
  item->SetFromSeriesData(in);
  ASSERT_EQ(item->series[0]->m_nCount, 3);
  EXPECT_EQ(item->series[0]->GetData()[0], 2.0);
  EXPECT_EQ(item->series[0]->GetData()[1], 0.0);
  EXPECT_EQ(item->series[0]->GetData()[2], 4.0);

  InputItemRecord out;
  item->GetSeriesData(out, true, true);
  // The values come back in base units and are not multiplied by 2 again, and the filled gap now
  // has an entry of its own.
  EXPECT_EQ(out.values, (std::map<int, double>{{kOrigin, 2.0}, {kOrigin + 1, 0.0}, {kOrigin + 2, 4.0}}));
  EXPECT_EQ(out.nId, 12);
  EXPECT_EQ(out.unitFactors, (std::map<std::string, double>{{"Units1", 2.0}}));
  // The first definition holds -9999 and is left out of the record instead of being exported as a
  // number.
  EXPECT_EQ(out.definitions, (std::map<std::string, double>{{"PRICE", 3.5}}));
  EXPECT_EQ(out.attributes.at("Colour").strValue, "red");

  // A missing factor gives a missing value instead of a division by -9999.
  item->conversionRows.Reset();
  item->SetFromSeriesData(in);
  EXPECT_EQ(item->series[0]->GetData()[0], -9999.0);
  // An empty record clears the history that the item had before.
  in.values.clear();
  item->SetFromSeriesData(in);
  EXPECT_EQ(item->series[0]->m_nCount, 0);
}

} // namespace
} // namespace vantrel
