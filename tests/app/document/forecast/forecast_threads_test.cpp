// The forecast run over a real document on worker threads against the same run on the
// calling thread only: expert selection with machine learning trains a booster per item,
// and the items must come out the same whichever thread trained them. Run under
// ThreadSanitizer as well (scripts/run-tests.sh --tsan).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/series/variable.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/read/read_data.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {
namespace {

// What a forecast leaves on an item that a second run must reproduce exactly.
struct ItemOutcome {
  std::string name;
  std::string model;
  bool trained = false;
  std::vector<double> forecast;
  bool operator==(const ItemOutcome&) const = default;
};

void PrintTo(const ItemOutcome& outcome, std::ostream* out) { *out << outcome.name << " " << outcome.model; }

class HierarchyForecastStepsThreads : public ReadDataTest {
 protected:
  // Three regions of six products, five years of monthly values: level, trend, a seasonal
  // swing and noise from a fixed generator, so the series differ from one another.
  std::string WriteProject() {
    std::string text = kTwoLevelHeader;
    for (int m = 1; m <= 60; ++m) text += ",M" + std::to_string(m);
    text += "\n";
    std::uint64_t state = 12345;
    const auto next = [&state] {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    for (int r = 0; r < 3; ++r) {
      for (int p = 0; p < 6; ++p) {
        text += "R" + std::to_string(r) + ",P" + std::to_string(r * 6 + p) + ",d,2019,1,12,12";
        const double level = 50 + 400 * next();
        const double trend = (next() - 0.4) * 0.02 * level;
        const double swing = 0.4 * next();
        for (int m = 0; m < 60; ++m) {
          const double seasonal = 1 + swing * ((m % 12) < 6 ? 1 : -1) * (m % 3) / 2.0;
          const double value = (level + trend * m) * seasonal * (0.85 + 0.3 * next());
          text += "," + std::to_string(static_cast<long>(value));
        }
        text += "\n";
      }
    }
    return WriteCsv("demand.csv", text);
  }

  std::vector<ItemOutcome> Forecast(bool multiThread) {
    auto doc = MakeRealDocument();
    doc->ProjectSettings().dataSources.sources = HistorySources({WriteProject()}).sources;
    doc->SetProjectState(kStateScriptDefined);
    EXPECT_TRUE(ReadData(*doc, doc->ProjectSettings().dataSources, true));
    doc->Options().UseMultiThread = multiThread ? 1 : 0;
    doc->Options().ExpTryMachLearn = 1;
    doc->RunState().RequestBulkForecast();
    EXPECT_TRUE(RunForecast(*doc));
    std::vector<ItemOutcome> outcomes;
    for (int i = 0; i < doc->GetMainItemCount(); ++i) {
      const CItem& item = *doc->GetItem(i);
      if (item.line.nKind != kLineItem && item.line.nKind != kLineGroup) continue; // block ends
      ItemOutcome outcome{item.line.szName,
                          item.strModelDescription,
                          item.mlSet != nullptr && !item.mlSet->sModelDump.empty(),
                          {}};
      const CVariable& forecast = *item.series[kSeriesStatistical];
      outcome.forecast.assign(forecast.GetData(), forecast.GetData() + forecast.m_nCount);
      outcomes.push_back(std::move(outcome));
    }
    return outcomes;
  }
};

TEST_F(HierarchyForecastStepsThreads, MachineLearningItemsForecastTheSameOnWorkersAsOnTheCallingThread) {
  const std::vector<ItemOutcome> serial = Forecast(false);
  const std::vector<ItemOutcome> threaded = Forecast(true);
  ASSERT_EQ(serial.size(), 21U) << "18 end items and 3 regions";
  ASSERT_EQ(threaded.size(), serial.size());
  int trained = 0;
  for (const ItemOutcome& outcome : serial) {
    EXPECT_FALSE(outcome.forecast.empty()) << outcome.name;
    if (outcome.trained) ++trained;
  }
  EXPECT_GT(trained, 0) << "some items train a booster in expert selection";
  for (std::size_t i = 0; i < serial.size(); ++i) {
    EXPECT_EQ(threaded[i], serial[i]) << serial[i].name;
  }
}

} // namespace
} // namespace vantrel::testing
