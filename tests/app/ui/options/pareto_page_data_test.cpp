// The Pareto page over a read project: the series of the deepest level weighed by their last
// history period, the group preview in the tooltips, and the counts kept within the series.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/document/document/script_doc.h"
#include "app/document/read/read_data.h"
#include "app/ui/options/pareto_page.h"
#include "tests/app/document/read_data_fixture.h"
#include "tests/app/ui/dialogs/fake_dialog_controls.h"
#include "tests/app/ui/options/option_page_doubles.h"

namespace vantrel::ui {
namespace {

using vantrel::testing::ReadDataTest;

// Five products whose last history period holds 40, 30, 20, 6 and 4.
std::string FiveProducts() {
  std::ostringstream out;
  out << vantrel::testing::kTwoLevelHeader;
  // Names V1 to V24, one column for each value of a row: the 23 ones and the final value written
  // below.
  for (int i = 1; i <= 24; ++i) out << ",V" << i;
  out << "\n";
  // Neither this order nor the order of the names gives rising last values, so the ascending
  // volumes expected by the tests cannot simply be the order of reading.
  const std::pair<const char*, int> products[] = {
      {"P6", 6}, {"P40", 40}, {"P4", 4}, {"P30", 30}, {"P20", 20}};
  for (const auto& [name, last] : products) {
    out << "East," << name << ",desc,2020,1,12,12";
    for (int i = 1; i < 24; ++i) out << ",1";
    out << "," << last << "\n";
  }
  return out.str();
}

class ParetoPageDataTest : public ReadDataTest {
 protected:
  // Everything the page starts from is set before Init: the data is read, the Pareto block filled
  // and the fake controls registered. The tests then see the page as Init leaves it.
  void SetUp() override {
    doc_ = MakeRealDocument();
    doc_->ProjectSettings().dataSources.sources =
        HistorySources({WriteCsv("pareto.csv", FiveProducts())}).sources;
    doc_->Options().Horizon = 6;
    ASSERT_TRUE(ReadData(*doc_, doc_->ProjectSettings().dataSources, false));
    ParetoOptions& p = doc_->Options().Pareto;
    // Starts from a default block, so the list counts and other fields not set below do not depend
    // on what the document held.
    p = ParetoOptions{};
    p.ParetoUseHistory = 1;
    p.ParetoHistoryPeriods = 1;
    p.ParetoForecastPeriodsMin = 1;
    p.ParetoForecastPeriodsMax = 6;
    // A ends at 80 % of the volume and B at 80 + 15 = 95 %, which leaves 5 % for C.
    p.ParetoAListVolumePerc = 80;
    p.ParetoBListVolumePerc = 15;
    p.ParetoAListPercent = 20;
    p.ParetoBListPercent = 50;
    p.ParetoInclDList = 1;
    // No level is chosen here; the page is expected to settle on the deepest one.
    doc_->Options().ParetoLevel = -1;
    for (const int id : {kIdParetoUseHistory,  kIdParetoHistoryPeriods, kIdParetoHistoryPeriodsSpin,
                         kIdParetoUseForecast, kIdParetoFirstForecast,  kIdParetoLastForecast,
                         kIdParetoLevel,       kIdParetoUnits,          kIdParetoSeriesCount,
                         kIdParetoZeroGroup,   kIdParetoByVolume,       kIdParetoByNumber,
                         kIdParetoByPercent,   kIdParetoAVolume,        kIdParetoBVolume,
                         kIdParetoCVolume,     kIdParetoACount,         kIdParetoBCount,
                         kIdParetoCCount,      kIdParetoAPercent,       kIdParetoBPercent,
                         kIdParetoCPercent,    kIdSetAsDefault})
      controls_.Add(id);
    host_ = std::make_unique<OptionPageHost>(*doc_, kParetoPageId, controls_);
    // The page takes a reference to its host, so the host must exist first, and Init runs only
    // once the host holds the page.
    host_->logic = std::make_unique<CTabPareto>(*host_, combos_, tips_);
    host_->logic->Init();
  }
  // Setting the text of a fake control tells nobody; the call to the host is what makes the page
  // take in the edit.
  void Type(int id, const std::string& text) {
    controls_.At(id).text = text;
    host_->SetModifiedIfReady();
  }
  // Changes just the one control. When a radio button is clicked, the test itself must uncheck the
  // button that was on before.
  void Click(int id, bool checked) {
    controls_.At(id).checked = checked;
    host_->SetModifiedIfReady();
  }

  // Members are destroyed in reverse order, so host_ and the page it owns go before the document,
  // controls, combos and tips they were built on.
  std::unique_ptr<CScriptDoc> doc_;
  FakeDialogControls controls_;
  OptionFakeCombos combos_;
  OptionFakeTips tips_;
  std::unique_ptr<OptionPageHost> host_;
  CTabPareto& Page() const { return static_cast<CTabPareto&>(*host_->logic); }
};

TEST_F(ParetoPageDataTest, TheDeepestLevelIsWeighedAndItsGroupsShownInTheTooltips) {
  const CTabPareto& page = Page();
  const ParetoMeasure& measure = page.Measure();
  EXPECT_EQ(measure.level, doc_->MainItems().GetMaxDepth());
  EXPECT_EQ(combos_.SelectedData(kIdParetoLevel), measure.level);
  EXPECT_EQ(measure.volumes, (std::vector<double>{4, 6, 20, 30, 40}));
  // With a total of 100 each volume is also its percentage, which keeps the shares below easy to
  // check.
  EXPECT_DOUBLE_EQ(measure.total, 100.0);
  EXPECT_EQ(measure.zeroCount, 0);
  EXPECT_EQ(controls_.At(kIdParetoSeriesCount).text, "5");
  // The A and B counts are still 0, so C holds all five series.
  EXPECT_EQ(controls_.At(kIdParetoCCount).text, "5");
  // 40 and 30 make A (0.7), 20 makes B (0.9), 6 and 4 are C.
  EXPECT_EQ(tips_.tips[kIdParetoAVolume], "2 of 5 items, 40.0 % of the items");
  EXPECT_EQ(tips_.tips[kIdParetoBVolume], "1 of 5 items, 20.0 % of the items");
  EXPECT_EQ(tips_.tips[kIdParetoCVolume], "2 of 5 items, 40.0 % of the items");
  // The volume basis is active, so the count fields are disabled and carry no preview.
  EXPECT_EQ(tips_.tips[kIdParetoACount], "");
  EXPECT_EQ(tips_.tips[kIdParetoZeroGroup], "0 series (0.0%) have a zero weighting basis");
  EXPECT_TRUE(controls_.At(kIdParetoAVolume).enabled);
  EXPECT_FALSE(controls_.At(kIdParetoACount).enabled);
  EXPECT_TRUE(controls_.At(kIdParetoHistoryPeriods).enabled);
  EXPECT_FALSE(controls_.At(kIdParetoUseForecast).enabled); // not forecast yet
}

TEST_F(ParetoPageDataTest, TheCountsStayWithinTheSeriesAndAWiderBasisWeighsAgain) {
  const CTabPareto& page = Page();
  // Unchecked without telling the host, so the following click reports both buttons in their final
  // state.
  controls_.At(kIdParetoByVolume).checked = false;
  Click(kIdParetoByNumber, true);
  Type(kIdParetoACount, "4");
  Type(kIdParetoBCount, "2"); // 4 + 2 of 5 series leave C negative: undone with the beep
  // A stays at 4 and B falls back to its former 0, so C is 5 - 4 - 0 = 1.
  EXPECT_EQ(page.Block().ParetoBListCount, 0);
  EXPECT_EQ(controls_.At(kIdParetoBCount).text, "0");
  EXPECT_EQ(controls_.At(kIdParetoCCount).text, "1");
  // The four largest series hold 40 + 30 + 20 + 6 = 96 of 100.
  EXPECT_EQ(tips_.tips[kIdParetoACount], "96.0 % of the volume, 80.0 % of the items");
  // The last two periods: 1 more for each series.
  Type(kIdParetoHistoryPeriods, "2");
  // V23 is 1 in every row, so 4 becomes 5 and 40 becomes 41, and the total grows by five.
  EXPECT_EQ(page.Measure().volumes, (std::vector<double>{5, 7, 21, 31, 41}));
  EXPECT_DOUBLE_EQ(page.Measure().total, 105.0);
  // Without data the group checks would refuse; with data the page passes.
  EXPECT_FALSE(page.RefusedInput().has_value());
  Page().ApplyToDocument();
  EXPECT_EQ(doc_->Options().Pareto.ParetoRankBasis, 1);
  EXPECT_EQ(doc_->Options().Pareto.ParetoAListCount, 4);
  EXPECT_EQ(doc_->Options().Pareto.ParetoHistoryPeriods, 2);
  // The -1 from SetUp has been replaced by the level the page settled on.
  EXPECT_EQ(doc_->Options().ParetoLevel, doc_->MainItems().GetMaxDepth());
}

} // namespace
} // namespace vantrel::ui
