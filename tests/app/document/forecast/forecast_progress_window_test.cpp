// The forecast run of an interactive document shows the progress window and pumps it while
// items are forecast; Cancel there stops the run, which leaves the project's items and data
// in place for the next run.
#include <gtest/gtest.h>

#include <string>

#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/read/read_data.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {
namespace {

class ForecastProgressWindowTest : public ReadDataTest {
 protected:
  // Two regions of six products, three years of monthly values.
  std::unique_ptr<CScriptDoc> ReadProject() {
    std::string text = kTwoLevelHeader;
    for (int m = 1; m <= 36; ++m) text += ",M" + std::to_string(m);
    text += "\n";
    for (int r = 0; r < 2; ++r) {
      for (int p = 0; p < 6; ++p) {
        // Product numbers run on across the regions, P0 to P5 in R0 and P6 to P11 in R1, so the
        // twelve end items have different names.
        text += "R" + std::to_string(r) + ",P" + std::to_string(r * 6 + p) + ",d,2019,1,12,12";
        // The values follow from the indexes alone, so each run reads the same history. Region 1,
        // product 2, month 4 gives 100 + 20 + 31 % 23 = 128.
        for (int m = 0; m < 36; ++m) text += "," + std::to_string(100 + 10 * p + (m * 7 + r * 3) % 23);
        text += "\n";
      }
    }
    auto doc = MakeRealDocument();
    doc->ProjectSettings().dataSources.sources = HistorySources({WriteCsv("demand.csv", text)}).sources;
    doc->SetProjectState(kStateScriptDefined);
    EXPECT_TRUE(ReadData(*doc, doc->ProjectSettings().dataSources, true));
    // Keeps the forecast on the calling thread, so the items and the pumping of the window take
    // turns in a fixed order.
    doc->Options().UseMultiThread = 0;
    // The request is made here once; a cancelled run leaves it standing, and the second run of the
    // cancel test relies on that.
    doc->RunState().RequestBulkForecast();
    return doc;
  }
};

TEST_F(ForecastProgressWindowTest, TheRunShowsThePumpedWindowAndClosesItAtTheEnd) {
  auto doc = ReadProject();
  ASSERT_TRUE(RunForecast(*doc));
  ASSERT_EQ(dialogs_->progressWindowsShown.size(), 1u);
  EXPECT_EQ(dialogs_->progressWindowsShown[0].first, "Forecasting items");
  // Two regions of six products make 12 end items; the total may be higher when groups are counted
  // too.
  EXPECT_GE(dialogs_->progressWindowsShown[0].second, 12) << "every end item is counted";
  EXPECT_FALSE(dialogs_->progressPositions.empty()) << "the window was pumped during the run";
  EXPECT_FALSE(doc->HasProgressDlg()) << "closed when the run ended";
}

TEST_F(ForecastProgressWindowTest, CancelInTheWindowStopsTheRunAndKeepsTheProject) {
  auto doc = ReadProject();
  const int items = doc->GetMainItemCount();
  // The cancel arrives at the first pump, so exactly one position is recorded if the run stops at
  // once.
  dialogs_->cancelAtPump = 1;
  EXPECT_FALSE(RunForecast(*doc));
  EXPECT_EQ(dialogs_->progressPositions.size(), 1u) << "the run stopped at the pump that saw the cancel";
  EXPECT_FALSE(doc->HasProgressDlg());
  EXPECT_EQ(doc->GetMainItemCount(), items) << "nothing of the project is lost";
  EXPECT_EQ(doc->GetProjectState(), kStateDataRead) << "ready for the next run";
  // Without this the next run would be cancelled at its first pump as well.
  dialogs_->cancelAtPump = 0;
  EXPECT_TRUE(RunForecast(*doc)) << "the next run forecasts again";
}

TEST_F(ForecastProgressWindowTest, ABatchRunShowsNoWindow) {
  RunAsBatch();
  auto doc = ReadProject();
  ASSERT_TRUE(RunForecast(*doc));
  EXPECT_TRUE(dialogs_->progressWindowsShown.empty());
}

} // namespace
} // namespace vantrel::testing
