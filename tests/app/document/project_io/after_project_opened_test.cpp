// What follows the opening of a project, on a small project read from a CSV and forecast
// (one region, P1 holding 10 every month of 2020 and 2021, horizon 6).
#include "app/document/project_io/after_project_opened.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/series_numbers.h"
#include "app/document/document/hierarchy_forecast_steps.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/read/read_data.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel::testing {
namespace {

constexpr int kFirstHistory = 2020 * 12 + 1;
constexpr int kLastHistory = 2021 * 12 + 12;

class AfterProjectOpenedTest : public ReadDataTest {
 protected:
  // The project as a load leaves it: read and forecast, its sent commands recorded.
  std::unique_ptr<CScriptDoc> OpenedProject() {
    DocumentServices services = OwnRunServices();
    dispatcher_ = std::make_shared<QueuedCommandDispatcher>(
        [this](const CommandMessage& message) { sent_.push_back(message.id); });
    prompt_ = std::make_shared<platform::RecordingUserPrompt>();
    auto database = std::make_unique<FakeDatabase>();
    database_ = database.get();
    services.dispatcher = dispatcher_;
    services.session = NewSession(prompt_);
    AttachRecordingWindow(services);
    services.database = std::move(database);
    auto doc = std::make_unique<CScriptDoc>(std::move(services));
    doc->Options().Horizon = 6;
    std::string text = std::string(kTwoLevelHeader);
    for (int m = 1; m <= 24; ++m) text += ",M" + std::to_string(m);
    text += "\nNorth,P1,flat,2020,1,12,12";
    for (int m = 1; m <= 24; ++m) text += ",10";
    doc->ProjectSettings().dataSources.sources = HistorySources({WriteCsv("sales.csv", text + "\n")}).sources;
    doc->SetProjectState(kStateScriptDefined);
    OnDataRead(*doc);
    doc->Pipeline().UseForecastSteps(MakeHierarchyForecastSteps(doc->MainHierarchy(), ItemForecaster{}));
    doc->RunState().RequestBulkForecast();
    EXPECT_TRUE(RunForecast(*doc));
    sent_.clear();
    return doc;
  }
  // The history of P1 becomes 20 in every month, as the converted database now says.
  static void DoubleTheHistory(CScriptDoc& doc) {
    CItem* item = doc.GetItem(FindByName(doc, "P1"));
    for (int period = kFirstHistory; period <= kLastHistory; ++period) {
      item->SetSeriesValue(kSeriesHistory, period, 20.0, false);
      item->SetSeriesValue(kSeriesCorrected, period, 20.0, false);
    }
  }
  static double ForecastAt(CScriptDoc& doc, int period) {
    return doc.GetItem(FindByName(doc, "P1"))->GetSeriesValue(kSeriesStatistical, period, false);
  }
  // The commands posted from the position on.
  std::vector<CommandMessage> PostedSince(std::size_t first) const {
    return {dispatcher_->Pending().begin() + static_cast<std::ptrdiff_t>(first),
            dispatcher_->Pending().end()};
  }
  static int Count(const std::vector<int>& ids, int id) {
    return static_cast<int>(std::count(ids.begin(), ids.end(), id));
  }

  std::vector<int> sent_;
};

TEST_F(AfterProjectOpenedTest, AConvertedProjectIsForecastAgainAndRecalculatedOnce) {
  auto doc = OpenedProject();
  ASSERT_NEAR(ForecastAt(*doc, kLastHistory + 1), 10.0, 1e-9);
  DoubleTheHistory(*doc);
  doc->RunState().RequireReforecast(); // the load converted the project from another locale
  AfterProjectOpened(*doc);
  EXPECT_FALSE(doc->RunState().IsReforecastRequired());
  EXPECT_EQ(doc->GetProjectState(), kStateForecastMade);
  EXPECT_NEAR(ForecastAt(*doc, kLastHistory + 1), 20.0, 1e-9) << "a flat 20 is forecast as 20";
  EXPECT_EQ(Count(sent_, ID_DATA_RECALCULATE), 1);
  // Opened a second time the project is not forecast again.
  DoubleTheHistory(*doc);
  AfterProjectOpened(*doc);
  EXPECT_EQ(Count(sent_, ID_DATA_RECALCULATE), 1);
}

TEST_F(AfterProjectOpenedTest, AProjectOpenedAsSavedKeepsItsForecast) {
  auto doc = OpenedProject();
  DoubleTheHistory(*doc);
  AfterProjectOpened(*doc);
  EXPECT_NEAR(ForecastAt(*doc, kLastHistory + 1), 10.0, 1e-9);
  EXPECT_TRUE(sent_.empty());
}

// The places a project saved win: the windows are tiled only when it restored no saved
// views and its AutoArrange option is on; the navigator's refresh (1, -1) follows always.
TEST_F(AfterProjectOpenedTest, TheWindowsAreTiledOnlyWithoutSavedViewsAndWithAutoArrange) {
  struct Case {
    std::set<int> savedViews;
    int autoArrange;
    bool mainWindow;
    bool tiled;
  };
  for (const Case& c : {Case{{}, 1, true, true}, Case{{0}, 1, true, false}, Case{{0, 1, 3}, 1, true, false},
                        Case{{}, 0, true, false}, Case{{}, 1, false, false}}) {
    SCOPED_TRACE(::testing::PrintToString(c.savedViews) + " AutoArrange " + std::to_string(c.autoArrange));
    auto doc = OpenedProject();
    doc->Views().SetSavedViews(c.savedViews);
    doc->Options().AutoArrange = c.autoArrange;
    frame_->mainWindow = c.mainWindow;
    const std::size_t before = dispatcher_->Pending().size();
    AfterProjectOpened(*doc);
    const std::vector<CommandMessage> posted = PostedSince(before);
    ASSERT_EQ(posted.size(), c.tiled ? 2U : 1U);
    if (c.tiled) {
      EXPECT_EQ(posted.front().id, ID_WINDOW_TILE_HORZ);
    }
    EXPECT_EQ(posted.back().id, kMsgSelectItem);
    EXPECT_EQ(posted.back().wParam, 1);
    EXPECT_EQ(posted.back().lParam, -1);
  }
}

TEST_F(AfterProjectOpenedTest, AProjectWithoutDataKeepsItsRequestForAForecast) {
  auto doc = MakeRealDocument();
  doc->RunState().RequireReforecast();
  AfterProjectOpened(*doc);
  EXPECT_TRUE(doc->RunState().IsReforecastRequired()) << "no data to forecast yet";
}

} // namespace
} // namespace vantrel::testing
