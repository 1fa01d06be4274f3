// The outlier report window's grid in its sections form (the outlier report not listed as a
// table): the document's sheet of the title, the detection settings and every item's outliers,
// without the frozen header row of the list reports; in its table form the list report's.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/core/items/item.h"
#include "app/core/settings/report_options.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/forecast/forecast_pipeline.h"
#include "app/document/read/read_data.h"
#include "app/ui/grid/grid_model.h"
#include "app/ui/grid/vt_grid_view.h"
#include "tests/app/document/read_data_fixture.h"
#include "tests/app/ui/grid/recording_report_window.h"

namespace vantrel::ui {
namespace {

using testing::ReadDataTest;

class OutlierReportViewTest : public ReadDataTest {
 protected:
  // Bolt under East, monthly from January 2020, 24 values 100, 101, ...; forecast, then its
  // fourth month flagged as an outlier corrected to 90.
  void SetUp() override {
    ReadDataTest::SetUp();
    doc_ = MakeRealDocument();
    std::ostringstream csv;
    csv << "Region,Product,DESCRIPTION,Year,Period,PPY,PPC";
    for (int i = 1; i <= 24; ++i) csv << ",V" << i;
    csv << "\nEast,Bolt,desc,2020,1,12,12";
    for (int i = 0; i < 24; ++i) csv << "," << 100 + i;
    csv << "\n";
    doc_->ProjectSettings().dataSources.sources =
        HistorySources({WriteCsv("outliers.csv", csv.str())}).sources;
    doc_->Options().Horizon = 6;
    ASSERT_TRUE(ReadData(*doc_, doc_->ProjectSettings().dataSources, false));
    while (!dispatcher_->Pending().empty()) dispatcher_->RunPosted();
    ASSERT_TRUE(RunForecast(*doc_));
    while (!dispatcher_->Pending().empty()) dispatcher_->RunPosted();
    doc_->Options().Outliers.Logic = 2;
    OutlierOptions effective = doc_->SideTables().EffectiveOutliers();
    effective.Logic = 2;
    doc_->SideTables().RecordEffectiveOutliers(effective);
    doc_->Options().Outliers.SigmaThreshold = 0.25;
    doc_->Options().Outliers.MaxIterations = 3;
    doc_->Options().ShowThousands = 0;
    CItem& bolt = *doc_->GetItem(FindByName(*doc_, "Bolt"));
    bolt.outlierValues.Write()[bolt.GetBasePeriod() + 3] = 90.0;
    CViewSlot& slot = GetOrInsertViewSlot(doc_->ProjectSettings().views, kViewKindOutlierReport);
    slot.open = slot.frameExists = slot.frameVisible = true;
    slot.decimals = 1;
    slot.contentVariant = 2;
  }
  int FindRow(int column, const std::string& text, int from = 1) const {
    for (int row = from; row <= grid_.RowCount(); ++row)
      if (grid_.ValueText(row, column) == text) return row;
    return 0;
  }

  std::unique_ptr<CScriptDoc> doc_;
  GridModel grid_;
  RecordingReportWindow window_;
};

// The settings block (threshold 0.25 as "0.250"), East's aggregated section, then Bolt's with
// its April 2020: 103 corrected to 90, the difference 13.
TEST_F(OutlierReportViewTest, TheSectionsFormShowsTheSettingsAndEachItemsOutliersUnfrozen) {
  doc_->Options().ReportSettings.InclOutliersTabular = 0;
  CVTGridView view(*doc_, kViewKindOutlierReport, grid_, window_);
  view.OnInitialUpdate();
  view.RefillReport();
  EXPECT_EQ(grid_.FrozenRows(), 0);
  EXPECT_EQ(grid_.ValueText(1, 1), "Outlier Report");
  EXPECT_EQ(grid_.ValueText(3, 2), "Settings");
  EXPECT_EQ(grid_.ValueText(5, 3), "Detection Threshold");
  EXPECT_EQ(grid_.DisplayText(5, 7), "0.250");
  EXPECT_EQ(grid_.DisplayText(6, 7), "3");
  const int path = FindRow(2, "EAST > BOLT");
  ASSERT_GT(path, 0);
  EXPECT_EQ(grid_.ValueText(path, 3), "Status");
  EXPECT_EQ(grid_.ValueText(path, 5), "Corrected");
  const int april = FindRow(3, "2020-Apr", path);
  ASSERT_GT(april, path);
  EXPECT_EQ(grid_.DisplayText(april, 5), "103.0");
  EXPECT_EQ(grid_.DisplayText(april, 7), "90.0");
  EXPECT_EQ(grid_.DisplayText(april, 9), "13.0");
  EXPECT_EQ(grid_.ColumnCount(), 17);
}

TEST_F(OutlierReportViewTest, TheTableFormKeepsTheListReportsFrozenHeader) {
  doc_->Options().ReportSettings.InclOutliersTabular = 1;
  CVTGridView view(*doc_, kViewKindOutlierReport, grid_, window_);
  view.OnInitialUpdate();
  view.RefillReport();
  EXPECT_EQ(grid_.FrozenRows(), 1);
  EXPECT_EQ(FindRow(1, "Outlier Report"), 0);
}

} // namespace
} // namespace vantrel::ui
