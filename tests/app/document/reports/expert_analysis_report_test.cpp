// The expert analysis of the forecast report, written from an expert record set by hand: the
// rule sentences, the out-of-sample contest ordered by criterion (the smoothing variants one
// row without the debug keys, an equal criterion kept by the later family), the conclusion,
// the sentences without a contest, and those of a short or constant series.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/items/item.h"
#include "app/core/items/model.h"
#include "app/core/items/model_exsm.h"
#include "app/core/items/series_numbers.h"
#include "app/core/session/session.h"
#include "app/document/document/script_doc.h"
#include "app/document/read/read_data.h"
#include "app/document/reports/expert_analysis_fill.h"
#include "tests/app/document/read_data_fixture.h"

namespace vantrel {
namespace {

// The item's expert record changed by `change`: the item keeps it packed.
template <class Change>
void EditExpert(CItem& item, Change change) {
  _expert e = item.expert.Read();
  change(e);
  item.expert.Write(e);
}

using testing::ReadDataTest;
using Lines = std::vector<std::string>;

class ExpertAnalysisReportTest : public ReadDataTest {
 protected:
  // One item, Bolt, with the monthly values from January 2020.
  CItem& Load(const std::vector<double>& values) {
    doc_ = MakeRealDocument();
    std::ostringstream csv;
    csv << "Region,Product,DESCRIPTION,Year,Period,PPY,PPC";
    for (std::size_t i = 0; i < values.size(); ++i) csv << ",V" << i + 1;
    csv << "\nEast,Bolt,desc,2020,1,12,12";
    for (const double value : values) csv << "," << value;
    csv << "\n";
    doc_->ProjectSettings().dataSources.sources = HistorySources({WriteCsv("expert.csv", csv.str())}).sources;
    doc_->Options().Horizon = 2;
    EXPECT_TRUE(ReadData(*doc_, doc_->ProjectSettings().dataSources, false));
    while (!dispatcher_->Pending().empty()) dispatcher_->RunPosted();
    doc_->Options().ShowThousands = 0;
    CItem& item = *doc_->GetItem(FindByName(*doc_, "BOLT"));
    _expert e = item.expert.Read();
    e.nLen = static_cast<int>(values.size());
    e.nPpcOrig = 12;
    e.bPositive = 1;
    item.expert.Write(e);
    return item;
  }

  Lines Section(const CItem& item, bool comparison = false) {
    sheet_ = ReportSheet(15);
    sheet_.SetRowCount(1);
    ReportSheetPen pen(*doc_, sheet_, 1);
    int row = 1;
    details::FillExpertAnalysis(pen, row, item, comparison);
    Lines lines;
    for (int r = 1; r < row; ++r) lines.push_back(RowText(r));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
  std::string RowText(int row) const {
    std::string text;
    for (int c = 1; c <= sheet_.ColumnCount(); ++c) {
      const SheetEntry* e = sheet_.Find(row, c);
      if (e == nullptr || !e->written) continue;
      std::string cell = e->text;
      if (e->number) {
        char number[64];
        std::snprintf(number, sizeof(number), "%.*f", e->look.decimals.value_or(0), *e->number);
        cell = number;
      }
      if (cell.empty()) continue;
      if (!text.empty()) text += " | ";
      text += std::to_string(c) + "=" + cell;
    }
    return text;
  }
  static std::string Join(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }
  // A contest of five families: smoothing 5, simplified seasonality 4.5, NA-CL 6, Croston
  // 4.75, discrete 4.5 (equal to simplified seasonality and entered after it); 3 holdout
  // periods, 5 forecasts per method. The item's model is automatic smoothing with seasonal
  // simplification.
  static void SetContest(CItem& item) {
    _expert e = item.expert.Read();
    e.nExSmOOSTests = 1;
    e.dExSmCrit = 5.0;
    e.nSeasSimpOOSTests = 1;
    e.dSeasSimpCrit = 4.5;
    e.bConstLevelTried = 1;
    e.dConstLevelCrit = 6.0;
    e.nCrostonOOSTests = 1;
    e.dCrostonCrit = 4.75;
    e.nDiscreteOOSTests = 1;
    e.dDiscreteCrit = 4.5;
    e.nMaximumHorizon = 3;
    e.nAttemptedForecasts = 5;
    item.expert.Write(e);
    item.line.pModel = CreateModel(kModelExSm, 0);
    item.line.pModel->eSeasSimp = kSeasSimpAutomatic;
  }

  std::unique_ptr<CScriptDoc> doc_;
  ReportSheet sheet_;
};

const std::string kTitle = "1=Expert Analysis";
const std::string kShortBoxJ = "3=Series is too short to consider Box-Jenkins.";
const std::string kShortExSm = "3=Series is too short to consider Exponential Smoothing.";
const std::string kNoSeasonality =
    "3=Series is too short to determine seasonality: it is treated as non-seasonal.";
const std::string kNarrowed =
    "3=Using rule-based logic I have narrowed down the choice of forecasting models.";
const std::string kWillTest =
    "3=I will perform an out-of-sample test to select between the remaining models.";
const std::string kContestSize =
    "3=The out-of-sample test withheld 3 periods and made 5 forecasts per method.";

// Without the debug keys the three smoothing variants are one row with their best criterion
// (4.5), which the discrete family's equal 4.5, entered later, replaces; Croston 4.75 follows.
// Eight points of a 12-period cycle are too few for Box-Jenkins (36) and for seasonality (24).
TEST_F(ExpertAnalysisReportTest, TheContestCollapsesTheSmoothingVariantsAndKeepsTheLaterOfEqualCriteria) {
  CItem& item = Load({3, 5, 4, 6, 5, 7, 6, 8});
  SetContest(item);
  const Lines lines = Section(item);
  EXPECT_EQ(lines,
            (Lines{kTitle, "", kShortBoxJ, kNoSeasonality, "", kNarrowed, kWillTest, "",
                   "2=Model Family | 6=Cumulative MAD", "3=Discrete data | 7=4.50", "3=Croston | 7=4.75", "",
                   kContestSize, "", "3=Based on the lowest MAD: I will use exponential smoothing."}))
      << Join(lines);
}

// With the debug keys each variant has its row: discrete 4.5 (replacing simplified
// seasonality's 4.5), Croston 4.75, smoothing 5, NA-CL 6; the conclusion names the seasonal
// simplification, or NA-CL for the constant-level smoothing model.
TEST_F(ExpertAnalysisReportTest, TheDebugKeysShowEverySmoothingVariantAndTheVariantChosen) {
  CItem& item = Load({3, 5, 4, 6, 5, 7, 6, 8});
  SetContest(item);
  doc_->RunSession().SetDebugKeys(true);
  Lines lines = Section(item, true);
  EXPECT_EQ(lines,
            (Lines{"1=Expert Analysis - Comparison", "", kShortBoxJ, kNoSeasonality, "", kNarrowed, kWillTest,
                   "", "2=Model Family | 6=Cumulative MAD", "3=Discrete data | 7=4.50", "3=Croston | 7=4.75",
                   "3=Exponential smoothing | 7=5.00", "3=NA-CL | 7=6.00", "", kContestSize, "",
                   "3=Based on the lowest MAD: I will use seasonal simplification."}))
      << Join(lines);
  item.line.pModel = CreateModel(kModelExSm, kExSmConstLevel);
  lines = Section(item);
  EXPECT_EQ(lines.back(), "3=Based on the lowest MAD: I will use NA-CL.") << Join(lines);
  doc_->RunSession().SetDebugKeys(false);
}

// Without a contest the model's family gives its reason and its choice, a blank row between.
TEST_F(ExpertAnalysisReportTest, WithoutAContestTheFamilyGivesItsReasonAndChoice) {
  const struct {
    int type;
    Lines tail;
  } cases[] = {
      {kModelCroston,
       {"3=The series has embedded zeros and is not seasonal.", "",
        "3=I will use Croston's intermittent demand model."}},
      {kModelDiscrete,
       {"3=The series consists of small positive integers.", "", "3=I will use a discrete data model."}},
      {kModelBoxJ,
       {"3=The low irregularity of the series suggests Box-Jenkins.", "", "3=I will use Box-Jenkins."}},
      {kModelExSm, {"3=I will use exponential smoothing."}},
  };
  for (const auto& c : cases) {
    CItem& item = Load({3, 5, 4, 6, 5, 7, 6, 8});
    EditExpert(item, [](_expert& e) { e.nCrostonOOSTests = 1; }); // one family tested is no contest
    item.line.pModel = CreateModel(c.type, 0);
    Lines expected{kTitle, "", kShortBoxJ, kNoSeasonality, ""};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    const Lines lines = Section(item);
    EXPECT_EQ(lines, expected) << c.type << "\n" << Join(lines);
  }
}

// One point has its own sentence, two varying points the count; both are too short for the
// other methods (at least 5 points).
TEST_F(ExpertAnalysisReportTest, OnePointAndSeveralPointsHaveTheirOwnSentences) {
  CItem& one = Load({4});
  Lines lines = Section(one);
  EXPECT_EQ(
      lines,
      (Lines{kTitle, "", kShortExSm, kShortBoxJ, kNoSeasonality, "", "3=The series has only one data point.",
             "",
             "3=At least 5 data points are needed for the methods other than the simple moving average."}))
      << Join(lines);
  CItem& two = Load({4, 6});
  EditExpert(two, [](_expert& e) { e.dyVar = 1.0; });
  lines = Section(two);
  EXPECT_EQ(
      lines,
      (Lines{kTitle, "", kShortExSm, kShortBoxJ, kNoSeasonality, "", "3=The series has 2 data points.", "",
             "3=At least 5 data points are needed for the methods other than the simple moving average."}))
      << Join(lines);
}

// A constant series of 3 points: its constant value with the project's 2 decimals and the
// forecast with the view's 1 decimal, and no model-selection text.
TEST_F(ExpertAnalysisReportTest, AConstantSeriesShowsItsValueAndItsForecast) {
  CItem& item = Load({7, 7, 7});
  EditExpert(item, [](_expert& e) { e.dyMean = 7.0; });
  doc_->Options().Decimals = 2;
  const Lines lines = Section(item);
  EXPECT_EQ(lines,
            (Lines{kTitle, "", kShortExSm, kShortBoxJ, kNoSeasonality, "", "3=The series has 3 data points.",
                   "", "3=The series is constant at 7.00.", "3=The forecast is set to 0.0."}))
      << Join(lines);
}

// A moving average of a long varying series: the count and the moving average's periods.
TEST_F(ExpertAnalysisReportTest, AMovingAverageNamesItsPeriods) {
  CItem& item = Load({3, 5, 4, 6, 5, 7, 6, 8});
  EditExpert(item, [](_expert& e) {
    e.dyVar = 2.0;
    e.nCrostonOOSTests = 1;
  });
  auto model = CreateModel(kModelSimple, 0);
  static_cast<CModelSimple&>(*model).nTerms = 3;
  item.line.pModel = std::move(model);
  const Lines lines = Section(item);
  EXPECT_EQ(lines, (Lines{kTitle, "", kShortBoxJ, kNoSeasonality, "", "3=The series has 8 data points.", "",
                          "3=I will use a simple moving average of 3 periods."}))
      << Join(lines);
}

// The zero-demand rule ends the section after its sentence in the label column.
TEST_F(ExpertAnalysisReportTest, TheZeroDemandRuleEndsTheSection) {
  CItem& item = Load({3, 5, 0, 0, 0});
  doc_->Options().ZeroDemandThreshold = 3;
  EditExpert(item, [](_expert& e) { e.bZeroDemand = 1; });
  item.line.pModel = CreateModel(kModelExSm, 0);
  const Lines lines = Section(item);
  EXPECT_EQ(lines, (Lines{kTitle, "", "2=Zero demand threshold (3 periods) exceeded, forecasts set to zero"}))
      << Join(lines);
}

} // namespace
} // namespace vantrel
