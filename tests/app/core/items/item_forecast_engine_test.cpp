// Items forecast through the real engine library: expert selection, exponential smoothing
// and Box-Jenkins on ten years of monthly data with a known trend and season.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/core/items/model_exsm.h"
#include "app/core/series/variable.h"
#include "tests/app/core/items/item_test_support.h"

namespace vantrel {
namespace {

using testing_support::FakeDocument;
using testing_support::Period;

// y(t) = 100 + 0.5 t + 40 sin(2 pi t / 12) + e(t), e a fixed pseudo-random value in [-2, 2):
// any model that captures trend and season forecasts within a few units of the noise-free
// curve, while a forecast stored one period off misses it by about 20.
double Truth(int t) { return 100.0 + 0.5 * t + 40.0 * std::sin(2.0 * std::numbers::pi * t / 12.0); }

std::unique_ptr<CItem> MakeSeasonalItem(FakeDocument& doc, const std::string& text) {
  doc.firstHistoric = Period(2015, 1);
  doc.lastHistoric = Period(2024, 12);
  doc.lastData = doc.lastHistoric;
  auto item = std::make_unique<CItem>(&doc);
  item->nY1 = 2015;
  item->nP1 = 1;
  item->nPpy = 12;
  item->nPpc = 12;
  item->SetLineText(text, true);
  CVariable& history = *item->series[kSeriesHistory];
  history.EnsureSize(120);
  history.m_nCount = 120;
  unsigned state = 12345;
  for (int t = 0; t < 120; ++t) {
    state = state * 1103515245u + 12345u;
    const double noise = 4.0 * ((state >> 16) % 1000) / 1000.0 - 2.0;
    history.GetData()[t] = Truth(t) + noise;
  }
  item->ResizeForecastSeries(0, true);
  return item;
}

TEST(ItemForecastEngineTest, FamiliesZeroOneAndTwoThroughTheLibrary) {
  struct Row {
    const char* text;
    int family; // the model object's family afterwards; -1: any
  };
  const Row rows[] = {{"WIDGET", -1}, {"WIDGET \\EXSM", kModelExSm}, {"WIDGET \\BJ", kModelBoxJ}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    FakeDocument doc;
    auto item = MakeSeasonalItem(doc, row.text);
    EXPECT_EQ(item->Forecast(4, 0, true, nullptr, nullptr, nullptr, nullptr, nullptr, true), 0);
    for (const auto& message : doc.messages) {
      ADD_FAILURE() << message.id << " " << message.text;
    }
    ASSERT_NE(item->line.pModel, nullptr);
    if (row.family >= 0) {
      EXPECT_EQ(item->line.pModel->GetType(), row.family);
    }
    EXPECT_EQ(item->line.pModel->bUnset, row.family < 0 ? 1 : 0);
    EXPECT_FALSE(item->strModelDescription.empty());
    EXPECT_GT(item->stat.n, 0);

    const int first = item->GetFirstForecastPeriod();
    ASSERT_EQ(first, Period(2025, 1));
    for (int k = 0; k < 12; ++k) {
      const double forecast = item->GetSeriesValue(kSeriesOriginal, first + k, false);
      EXPECT_NEAR(forecast, Truth(120 + k), 8.0) << k;
      EXPECT_GE(item->GetSeriesValue(kSeriesUpperOffset, first + k, false), 0.0) << k;
      EXPECT_LE(item->GetSeriesValue(kSeriesLowerOffset, first + k, false), 0.0) << k;
    }
    // Fitted values sit on the history's curve too.
    EXPECT_NEAR(item->GetSeriesValue(kSeriesOriginal, Period(2024, 6), false), Truth(113), 8.0);
  }
}

} // namespace
} // namespace vantrel
