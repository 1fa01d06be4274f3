// A forecast run over a small collection with no injected forecaster: every item goes
// through its own driver and the real engine library. Histories whose forecasts are known
// by hand (a straight line, a constant) show that each item got its own forecast.

#include <gtest/gtest.h>

#include "app/core/hierarchy/hierarchy_forecast_run.h"
#include "app/core/series/variable.h"
#include "tests/app/core/hierarchy/hierarchy_test_support.h"

namespace vantrel::testing_support {
namespace {

class ForecastEngineRunTest : public HierarchyTest {};

// Script: G(0) A(1) B(2) _END(3). Build gives each item the history 1, 2, ..., 54 (2020/1 to
// 2024/6); B's is replaced by the constant 50. Exponential smoothing fits both all but
// exactly, so the forecast from 2024/7 continues the line (55, 56, ...) and the constant
// (50); a slightly damped trend stays within 0.1 over the year, while a forecast that is
// missing, taken from another item or stored one period off misses by 1 or more.
TEST_F(ForecastEngineRunTest, EveryItemIsForecastThroughTheEngine) {
  Build({"_GROUP=G \\EXSM", "A \\EXSM", "B \\EXSM", "_END"});
  CVariable& constant = *Item(2).series[kSeriesHistory];
  for (int i = 0; i < constant.m_nCount; ++i) constant.GetData()[i] = 50.0;
  for (const int i : {0, 1, 2}) Item(i).bForecastPending = true;
  hierarchy.PrepareForecastSeries(3);

  const ForecastRunRequest request{3, true, true, 1};
  EXPECT_FALSE(hierarchy.ForecastItems(request));
  EXPECT_EQ(hierarchy.GetProgressCount(), 3);
  for (const auto& message : doc.messages) ADD_FAILURE() << message.id << " " << message.text;
  for (const auto& [text, index] : shell.messages) ADD_FAILURE() << index << " " << text;

  struct Expected {
    int index;
    double first; // forecast of 2024/7
    double step;  // change per period
  };
  const Expected rows[] = {{0, 55.0, 1.0}, {1, 55.0, 1.0}, {2, 50.0, 0.0}};
  for (const Expected& row : rows) {
    SCOPED_TRACE(row.index);
    CItem& item = Item(row.index);
    ASSERT_NE(item.line.pModel, nullptr);
    EXPECT_EQ(item.line.pModel->GetType(), kModelExSm);
    ASSERT_EQ(item.GetFirstForecastPeriod(), Period(2024, 7));
    for (int k = 0; k < 12; ++k) {
      EXPECT_NEAR(item.GetSeriesValue(kSeriesOriginal, Period(2024, 7) + k, false), row.first + row.step * k,
                  0.1)
          << k;
    }
  }
}

} // namespace
} // namespace vantrel::testing_support
