// The model details and within-sample statistics of the forecast report, from items of a
// read document whose engine records are filled directly (no forecast runs): each family's
// table as a golden dump of the section's rows, the warnings, the zero-demand rule, and
// damaged records. The expected numbers are worked by hand from the records as the test
// sets them (a few significances are the engine's own tested cumf/cumchisq, noted there).
#include "app/document/reports/model_details_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <thread>

#include "app/core/hierarchy/item_hierarchy.h"
#include "app/core/items/item.h"
#include "app/core/items/item_analysis.h"
#include "app/core/items/item_component_estimates.h"
#include "app/core/items/item_records.h"
#include "app/core/items/model.h"
#include "app/core/items/model_definitions.h"
#include "app/core/items/model_exsm.h"
#include "app/core/items/quiet_messages.h"
#include "app/core/items/series_numbers.h"
#include "app/core/settings/report_options.h"
#include "app/document/document/items/helper_index.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/read/read_data.h"
#include "app/document/reports/forecast_report_sheet.h"
#include "app/document/reports/model_detail_fills.h"
#include "app/ui/grid/vt_grid_view.h"
#include "platform/strings/string_table.h"
#include "tests/app/document/compare_bar_shown.h"
#include "tests/app/document/read_data_fixture.h"
#include "tests/app/ui/grid/recording_report_window.h"
#include "vantrel/ml_records.h"
#include "vantrel/statistics_api.h"

namespace vantrel::ui {
namespace {

using testing::ReadDataTest;
using Lines = std::vector<std::string>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Monthly items from January 2020, 30 values each: 100, 101, ... or the given values.
std::string Csv(const std::vector<std::pair<std::string, std::vector<double>>>& items) {
  std::ostringstream out;
  out << "Region,Product,DESCRIPTION,Year,Period,PPY,PPC";
  for (int i = 1; i <= 30; ++i) out << ",V" << i;
  out << "\n";
  for (const auto& [name, values] : items) {
    out << "East," << name << ",desc,"
        << "2020,1,12,12";
    for (int i = 0; i < 30; ++i)
      out << "," << (values.empty() ? 100.0 + i : values[static_cast<std::size_t>(i)]);
    out << "\n";
  }
  return out.str();
}

class ModelDetailsFillTest : public ReadDataTest {
 protected:
  void Read(const std::vector<std::pair<std::string, std::vector<double>>>& items) {
    doc_ = MakeRealDocument();
    doc_->ProjectSettings().dataSources.sources =
        HistorySources({WriteCsv("details.csv", Csv(items))}).sources;
    doc_->Options().Horizon = 12;
    doc_->Options().ReportSettings = ReportOptionsDefaults(ReportKind::ForecastReport);
    ASSERT_TRUE(ReadData(*doc_, doc_->ProjectSettings().dataSources, false));
    while (!dispatcher_->Pending().empty()) dispatcher_->RunPosted();
    doc_->Options().ReportSettings.Style = 3;
    doc_->Options().ModelPrecision = 4;
    doc_->Options().ShowThousands = 0;
    doc_->Options().ZeroDemandThreshold = -13;
    CViewSlot& slot = GetOrInsertViewSlot(doc_->ProjectSettings().views, 0);
    slot.open = slot.frameExists = slot.frameVisible = true;
    slot.decimals = 2;
    slot.percentPrecision = 2;
  }

  // The item as the forecast left it: fitted over its whole history, with the model.
  CItem& Fitted(const std::string& name, std::unique_ptr<CModel> model) {
    const int index = FindByName(*doc_, name);
    EXPECT_GE(index, 0) << name;
    CItem& item = *doc_->GetItem(index);
    item.nFitOffset = 0;
    item.nFitLength = item.GetHistoryCount(false);
    item.bForecastPending = false;
    item.line.pModel = std::move(model);
    doc_->AssignActiveIndex(index);
    return item;
  }

  // "Bolt" smoothed, with the statistics Style 2 shows and their decimals set.
  CItem& BoltWithStatistics() {
    Read({{"Bolt", {}}});
    CItem& item = Fitted("Bolt", std::make_unique<CModelExSm>());
    ReportOptions& r = doc_->Options().ReportSettings;
    r.PrecisionMean = 2;
    r.PrecisionStdDev = 2;
    r.PrecisionAdjRSqr = 3;
    r.PrecisionMAPE = 4;
    r.PrecisionMAD = 2;
    r.PrecisionLB = 3;
    item.stat.ymean = 100.25;
    item.stat.ysdev = 5.5;
    item.stat.adjrsq = 0.8123; // 3 decimals: 0.812
    item.stat.mape = 0.0523;
    item.stat.mad = 4.75;
    return item;
  }

  void Refill() {
    view_ = std::make_unique<CVTGridView>(*doc_, 0, grid_, window_);
    view_->OnInitialUpdate();
    view_->RefillReport();
  }

  static std::string Text(int id) { return platform::GetResourceString(id); }

  int FindRow(int column, const std::string& text) const {
    for (int row = 1; row <= grid_.RowCount(); ++row) {
      if (grid_.ValueText(row, column) == text) return row;
    }
    return 0;
  }

  // One line per row: the non-empty cells as "<column>=<text>", joined by " | ".
  std::string RowText(int row) const {
    std::string text;
    for (int column = 1; column <= grid_.ColumnCount(); ++column) {
      const std::string cell = grid_.DisplayText(row, column);
      if (cell.empty()) continue;
      if (!text.empty()) text += " | ";
      text += std::to_string(column) + "=" + cell;
    }
    return text;
  }

  // The rows of the section whose title is in column 1, up to the next title.
  Lines Section(const std::string& title) const {
    Lines lines;
    const int first = FindRow(1, title);
    if (first == 0) return lines;
    lines.push_back(RowText(first));
    for (int row = first + 1; row <= grid_.RowCount() && grid_.ValueText(row, 1).empty(); ++row)
      lines.push_back(RowText(row));
    return lines;
  }
  Lines Details() const { return Section("Model Details"); }

  static std::string Join(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }

  std::unique_ptr<CScriptDoc> doc_;
  GridModel grid_;
  RecordingReportWindow window_;
  std::unique_ptr<CVTGridView> view_;
};

// The report records where its model details begin; the Model Details command's layout change
// makes the basic and the custom style show them, and the view scrolls to that row.
TEST_F(ModelDetailsFillTest, TheViewRecordsTheModelDetailsRowAndScrollsToIt) {
  BoltWithStatistics();
  ReportOptions& r = doc_->Options().ReportSettings;
  r.Style = 1;
  Refill();
  EXPECT_EQ(view_->ModelDetailsRow(), 0) << "the basic style shows no model details";
  view_->ScrollToModelDetails();
  EXPECT_EQ(window_.scrolledTo, (std::pair{1, 1})) << "without them the report's top";

  IncludeModelDetails(r);
  EXPECT_EQ(r.Style, 2);
  view_->RefillReport();
  const int title = FindRow(1, "Model Details");
  ASSERT_GT(title, 1);
  EXPECT_EQ(view_->ModelDetailsRow(), title);
  view_->SetSkipNextRefill();
  view_->ScrollToModelDetails();
  EXPECT_EQ(window_.scrolledTo, (std::pair{title, 1}));
  view_->RefillReport();
  EXPECT_EQ(view_->ModelDetailsRow(), title) << "the skip flag was cleared: the refill ran";

  // The custom style includes the model details only where it left them out; 2 to 4 show them.
  struct Case {
    int style, details, wantStyle, wantDetails;
  };
  for (const Case c : {Case{3, 0, 3, 0}, Case{4, 0, 4, 0}, Case{5, 0, 5, 2}, Case{5, 4, 5, 4}}) {
    r.Style = c.style;
    r.InclModelDetails = c.details;
    IncludeModelDetails(r);
    EXPECT_EQ(std::pair(r.Style, r.InclModelDetails), std::pair(c.wantStyle, c.wantDetails)) << c.style;
  }
  r.Style = 5;
  r.InclModelDetails = 0;
  view_->RefillReport();
  EXPECT_EQ(view_->ModelDetailsRow(), 0) << "the custom style without them";
  IncludeModelDetails(r);
  view_->RefillReport();
  EXPECT_EQ(view_->ModelDetailsRow(), FindRow(1, "Model Details"));
  EXPECT_GT(view_->ModelDetailsRow(), 1);
}

TEST_F(ModelDetailsFillTest, SeasonalSmoothingWithEventsShowsItsWeightsIndexesAndEventIndexes) {
  Read({{"Widget", {}}});
  auto model = std::make_unique<CModelExSm>();
  model->a = 0.2;
  model->c = 0.1;
  model->cx = 0.3;
  model->trend = 0;
  model->seasonal = 2;
  model->xseasonal = 2;
  model->iVariance = 1;
  const std::string spec = model->GetSpecText(); // the model's own text, tested with the model
  CItem& item = Fitted("Widget", std::move(model));
  item.line.options.bEvents = 1;
  item.line.options.szEvents = "PROMOS"; // no helper series of that name
  item.smState.Alloc(12, 2);
  item.smState.level = 123.4567; // 4 significant digits: 123.5
  for (int i = 0; i < 12; ++i) item.smState.seas[i] = 0.9 + 0.02 * i;
  item.smState.nXsi = 3;
  item.smState.pfEventCodes[1] = 1.0;
  item.smState.pfEventCodes[2] = 7.0; // not in the event map
  item.smState.xseas[1] = 1.25;
  item.smState.xseas[2] = 0.8;
  doc_->ProjectSettings().eventCodes[1.0] = "Promo";
  Refill();

  // The forecast runs July 2022 to June 2023: one index per month, January's the first.
  Lines expected = {"1=Model Details", "", "3=Expert selection", "3=Exponential smoothing"};
  if (!spec.empty()) expected.push_back("3=" + spec);
  for (const std::string& line : Lines{
           "3=Multiplicative adjustment for events in PROMOS (Not found)",
           "3=Confidence limits proportional to the seasonal indexes",
           "",
           "2=Component | 4=Smoothing Weights | 8=Final Value",
           "3=Level | 5=0.2000 | 9=123.5",
           "3=Seasonal | 5=0.1000",
           "3=Events | 5=0.3000",
           "2=Seasonal Indices",
           "3=Jan - Mar | 5=0.9000 | 7=0.9200 | 9=0.9400",
           "3=Apr - Jun | 5=0.9600 | 7=0.9800 | 9=1.000",
           "3=Jul - Sep | 5=1.020 | 7=1.040 | 9=1.060",
           "3=Oct - Dec | 5=1.080 | 7=1.100 | 9=1.120",
           "",
           "2=Event code | 6=Index",
           "3=Promo | 7=1.250",
           "3=Event code 7 | 7=0.8000",
           "",
       })
    expected.push_back(line);
  EXPECT_EQ(Join(Details()), Join(expected));

  // At level 2 only the event and limit lines follow the summary.
  doc_->Options().ReportSettings.Style = 2;
  Refill();
  const Lines level2 = Details();
  ASSERT_GE(level2.size(), 3u);
  EXPECT_EQ(level2[level2.size() - 3], "3=Multiplicative adjustment for events in PROMOS (Not found)");
  EXPECT_EQ(level2[level2.size() - 2], "3=Confidence limits proportional to the seasonal indexes");
  EXPECT_EQ(level2.back(), "") << "one blank row, then the next section";
}

TEST_F(ModelDetailsFillTest, ArimaMarksInsignificantTermsAndLabelsSeasonalLagsByTheCycle) {
  Read({{"Gear", {}}});
  auto model = std::make_unique<CModelBoxJ>();
  model->p = 1;
  model->a[0] = 0.5;
  model->ea[0] = 0.1; // t = 5
  model->sp = 2;
  model->sa[0] = 0.3;
  model->esa[0] = 0.0; // no standard error: the coefficient alone
  model->sa[1] = 0.2;
  model->esa[1] = 0.05; // t = 4
  model->bConst = 1;
  model->constant = 2.0;
  model->econstant = 10.0; // t = 0.2: not significant
  model->nDataLength = 30;
  model->nSeasonLength = 12;
  Fitted("Gear", std::move(model));
  Refill();

  const Lines details = Details();
  const int heading = FindRow(2, "Term");
  ASSERT_NE(heading, 0) << Join(details);
  EXPECT_EQ(RowText(heading), "2=Term | 4=Coefficient | 6=Std Error | 8=t Statistic | 10=Significance");
  // Degrees of freedom: 30 observations less 4 coefficients (AR, two seasonal AR, constant).
  const auto probability = [](double t) {
    const double squared = t * t;
    return cumf(&squared, 1, 26);
  };
  EXPECT_EQ(grid_.ValueText(heading + 1, 3), "AR(1)");
  EXPECT_EQ(grid_.DisplayText(heading + 1, 5), "0.5000");
  EXPECT_EQ(grid_.DisplayText(heading + 1, 7), "0.1000");
  EXPECT_EQ(grid_.DisplayText(heading + 1, 9), "5.000");
  EXPECT_NEAR(grid_.Number(heading + 1, 11), probability(5.0), 1e-3);
  EXPECT_EQ(grid_.ValueText(heading + 1, 13), "") << "significant";
  EXPECT_EQ(RowText(heading + 2), "3=Seasonal AR(12) | 5=0.3000") << "zero standard error, no marker";
  EXPECT_EQ(grid_.ValueText(heading + 3, 3), "Seasonal AR(24)");
  EXPECT_EQ(grid_.DisplayText(heading + 3, 7), "0.05000");
  EXPECT_EQ(grid_.DisplayText(heading + 3, 9), "4.000");
  EXPECT_EQ(grid_.ValueText(heading + 4, 3), "_CONST");
  EXPECT_EQ(grid_.DisplayText(heading + 4, 5), "2.000");
  EXPECT_EQ(grid_.DisplayText(heading + 4, 9), "0.2000");
  EXPECT_LT(probability(0.2), 0.95);
  EXPECT_EQ(grid_.ValueText(heading + 4, 13), " <-");
  EXPECT_EQ(RowText(heading + 5), "3=The constant term is not significant");
  EXPECT_EQ(RowText(heading + 6), "") << "one blank row closes the section";
  EXPECT_NE(FindRow(3, "Box-Jenkins"), 0) << "the family line";
}

TEST_F(ModelDetailsFillTest, IntermittentDiscreteCurveBassAndAnalogyTables) {
  Read({{"A", {}}, {"B", {}}, {"C", {}}, {"D", {}}, {"E", {}}});
  struct Case {
    std::string item;
    std::function<std::unique_ptr<CModel>()> make;
    Lines tail; // the rows after the specification line
  };
  const std::vector<Case> cases = {
      {"A",
       [] {
         auto m = std::make_unique<CModelCroston>();
         m->dAlphaSize = 0.1;
         m->dAlphaInterval = 0.2;
         m->dMeanX = 12.5;
         m->dMeanT = 3.25;
         return m;
       },
       {"", "2=Term | 6=Coefficient", "2=Order size smoothing weight | 7=0.1000",
        "2=Order interval smoothing weight | 7=0.2000", "2=Average order size | 7=12.50",
        "2=Average order interval | 7=3.250", ""}},
      {"B",
       [] {
         auto m = std::make_unique<CModelDiscrete>();
         m->dVarToMean = 2.0;
         m->exsmModel.a = 0.15;
         m->dist = 0;
         m->dLastValue = 4.0;
         m->dNegBinSize = 1.0; // shape 1: success probability 1 / (1 + 1), first failure 4 x 1
         return m;
       },
       {"3=The parameter was estimated by simple exponential smoothing", "", "2=Term | 6=Coefficient",
        "2=Variance/Mean | 7=2.000", "2=Smoothing weight | 7=0.1500", "2=Probability of success | 7=0.5000",
        "2=First failure | 7=4.000", ""}},
      {"C",
       [] {
         auto m = std::make_unique<CModelBassDiffusion>();
         m->bFitted = 0;
         m->dP = 0.03;
         return m;
       },
       {"3=Coefficient of innovation p | 7=NA", "3=Coefficient of imitation q | 7=NA",
        "3=Potential market m | 7=NA", ""}},
      {"D",
       [] {
         auto m = std::make_unique<CModelByAnalogy>();
         m->szAnalog = "NO SUCH SERIES";
         return m;
       },
       {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    std::unique_ptr<CModel> model = c.make();
    const std::string spec = model->GetSpecText();
    Fitted(c.item, std::move(model));
    Refill();
    const Lines details = Details();
    ASSERT_GE(details.size(), c.tail.size());
    const Lines tail(details.end() - static_cast<std::ptrdiff_t>(c.tail.size()), details.end());
    EXPECT_EQ(Join(tail), Join(c.tail)) << Join(details);
    if (!spec.empty()) {
      EXPECT_EQ(details[details.size() - c.tail.size() - 1], "3=" + spec) << Join(details);
    }
  }

  auto curve = std::make_unique<CModelCurveFit>();
  curve->iCurve = 1;
  curve->nParms = 2;
  curve->dTheta[0] = 10.0;
  curve->dSigma[0] = 1.0; // t = 10
  curve->dTheta[1] = 2.0;
  curve->dSigma[1] = 0.5; // t = 4
  curve->nDataLength = 30;
  Fitted("E", std::move(curve));
  Refill();
  const int line = FindRow(3, "Straight line y = a + bt");
  ASSERT_NE(line, 0) << Join(Details());
  EXPECT_EQ(RowText(line + 2), "2=Term | 4=Coefficient | 6=Std Error | 8=t Statistic | 10=Significance");
  EXPECT_TRUE(RowText(line + 3).starts_with("3=a | 5=10.00 | 7=1.000 | 9=10.00 | 11=")) << RowText(line + 3);
  EXPECT_TRUE(RowText(line + 4).starts_with("3=b | 5=2.000 | 7=0.5000 | 9=4.000 | 11=")) << RowText(line + 4);
  EXPECT_EQ(grid_.ValueText(line + 4, 13), "") << "no marker in a curve table";
}

TEST_F(ModelDetailsFillTest, DynamicRegressionTableWithLaggedErrorsAndALeftOutTerm) {
  Read({{"Bolt", {}}});
  DynRegrModelDef def;
  def.name = "DR1";
  def.Optimize = 0;
  const auto term = [](const std::string& name, int lag, bool noData) {
    DynRegrTermSpec t;
    t.szName = name;
    t.nLag = lag;
    t.bNoData = noData ? 1 : 0;
    return t;
  };
  def.terms = {term("_CONST", 0, false), term("PRICE", 0, false), term("GONE", 0, true),
               term("_AUTO", 1, false), term("_AUTO", 12, false)};
  doc_->ProjectSettings().dynRegrModels["DR1"] = def;
  auto model = std::make_unique<CModelDynRegr>();
  model->szDefinition = "DR1";
  model->nBeta = 2;
  model->termPositions[0] = 1;
  model->termPositions[1] = 2;
  model->dBeta[0] = 10.0;
  model->dSigBeta[0] = 2.0; // t = 5
  model->dBeta[1] = 0.5;
  model->dSigBeta[1] = 0.1; // t = 5
  model->nRho = 2;
  model->iLagRho[0] = 1;
  model->iLagRho[1] = 12;
  model->dRho[0] = 0.3;
  model->dSigRho[0] = 0.1; // t = 3
  model->dRho[1] = 0.1;
  model->dSigRho[1] = 0.2; // t = 0.5: not significant
  model->t1 = 0;
  model->t2 = 30; // 30 - 2 - 2 = 26 degrees of freedom
  Fitted("Bolt", std::move(model));
  ReportOptions& r = doc_->Options().ReportSettings;
  r.InclRegrPStat = 1;
  r.RegrPStatPrec = 3;
  r.RegrTStatPrec = 4;
  Refill();

  const int summary = FindRow(3, "Regression(2 regressors, 2 lagged errors)");
  ASSERT_NE(summary, 0) << Join(Details());
  EXPECT_EQ(RowText(summary + 2), "2=Term | 6=Coefficient | 8=Std Error | 10=t-Statistic | 12=Percentile");
  // The probabilities are min(1, P(F(1, 26) <= t^2)), the engine's cumf.
  const auto probability = [](double t) {
    const double squared = t * t;
    return std::min(1.0, cumf(&squared, 1, 26));
  };
  EXPECT_TRUE(RowText(summary + 3).starts_with("3=_CONST | 7=10.00 | 9=2.000 | 11=5.0000 | 13="))
      << RowText(summary + 3);
  EXPECT_NEAR(grid_.Number(summary + 3, 13), probability(5.0), 1e-6);
  EXPECT_EQ(RowText(summary + 4), "3=PRICE | 7=NA | 9=NA | 11=NA | 13=NA") << "its helper series is gone";
  EXPECT_EQ(RowText(summary + 5), "3=GONE | 7=0 | 9=NA | 11=NA | 13=NA") << "the left-out term";
  EXPECT_EQ(grid_.Style(summary + 5, 3).textColour, MakeColour(255, 0, 0));
  EXPECT_EQ(grid_.ValueText(summary + 6, 3), "_AUTO[- 1]") << "the lag right-aligned in two characters";
  EXPECT_NEAR(grid_.Number(summary + 6, 13), probability(3.0), 1e-6);
  EXPECT_NE(grid_.Style(summary + 6, 3).textColour, MakeColour(255, 0, 0));
  EXPECT_EQ(grid_.ValueText(summary + 7, 3), "_AUTO[-12]");
  EXPECT_LT(probability(0.5), 0.95);
  EXPECT_EQ(grid_.Style(summary + 7, 3).textColour, MakeColour(255, 0, 0));
  EXPECT_EQ(RowText(summary + 8), "");
  EXPECT_EQ(RowText(summary + 9), "3=Marked regressors are insignificant.");
  EXPECT_EQ(RowText(summary + 10),
            "3=The helper series PRICE of this regressor is missing: its values are not available.");
  // The coefficient rows remember the model's terms for the grid's menu; the left-out term's
  // row and the lagged errors' rows do not.
  SheetTermSuggestion constant;
  constant.name = "_CONST";
  SheetTermSuggestion price;
  price.name = "PRICE";
  EXPECT_EQ(view_->RowModelTerms(),
            (std::map<int, SheetTermSuggestion>{{summary + 3, constant}, {summary + 4, price}}));

  // Too few degrees of freedom: every significance "NA", the rows still red by their t.
  static_cast<CModelDynRegr&>(*doc_->GetItem(doc_->GetActiveIndex())->line.pModel).t2 = 5;
  Refill();
  const int again = FindRow(3, "Regression(2 regressors, 2 lagged errors)");
  for (int row = again + 3; row <= again + 7; ++row) EXPECT_EQ(grid_.DisplayText(row, 13), "NA") << row;
}

TEST_F(ModelDetailsFillTest, TestBatteriesRunOnAWorkingCopyAndFollowTheAutomaticDynamicsSwitch) {
  Read({{"Bolt", {}}});
  DynRegrModelDef def;
  def.name = "DR1";
  def.Optimize = 0;
  DynRegrTermSpec constant;
  constant.szName = "_CONST";
  def.terms = {constant};
  doc_->ProjectSettings().dynRegrModels["DR1"] = def;
  const int index = FindByName(*doc_, "Bolt");
  CItem& item = *doc_->GetItem(index);
  item.SetLineText(item.line.szText + " \\DR=DR1", true);
  ASSERT_NE(item.GetDynRegrModel(), nullptr) << item.line.szText;
  CModelDynRegr& model = *item.GetDynRegrModel();
  model.nBeta = 1;
  model.termPositions[0] = 1;
  model.dBeta[0] = 115.0;
  model.dSigBeta[0] = 1.0;
  model.t2 = 30;
  item.nFitLength = item.GetHistoryCount(false);
  item.bForecastPending = false;
  doc_->AssignActiveIndex(index);
  const CModel* before = item.line.pModel.get();
  const double history = item.GetSeriesValue(kSeriesHistory, item.GetOrigin() + 3, false);
  doc_->AddMessage("a message of the planner's own run", index);
  const std::size_t messages = doc_->Messages().Size();
  Refill();
  EXPECT_EQ(doc_->Messages().Size(), messages)
      << "the diagnostic forecast leaves no messages, keeps the others";
  EXPECT_NE(FindRow(1, "Variable Specification Test Battery"), 0);
  const int dynamics = FindRow(1, "Dynamics Test Battery");
  ASSERT_NE(dynamics, 0);
  EXPECT_EQ(RowText(dynamics + 2), "2=Term | 6=Test Value | 8=Percentile");
  // The diagnostic forecast ran on a copy: the item keeps its model object and records.
  EXPECT_EQ(item.line.pModel.get(), before);
  EXPECT_EQ(model.dBeta[0], 115.0);
  EXPECT_EQ(model.nBeta, 1);
  EXPECT_EQ(item.GetSeriesValue(kSeriesHistory, item.GetOrigin() + 3, false), history);
  EXPECT_FALSE(item.bForecastPending);

  // With automatic dynamics the dynamics battery is left out; the variable battery stays.
  doc_->ProjectSettings().dynRegrModels["DR1"].Optimize = 1;
  Refill();
  EXPECT_NE(FindRow(1, "Variable Specification Test Battery"), 0);
  EXPECT_EQ(FindRow(1, "Dynamics Test Battery"), 0);
  EXPECT_NE(FindRow(3, "Automatic Dynamics"), 0);
}

TEST_F(ModelDetailsFillTest, ComponentModelShowsItsDefinitionByModeWithoutAFitForUserParts) {
  Read({{"Bolt", {}}, {"Nut", {}}});
  CompModelDef user;
  user.name = "USERCM";
  user.StartingPointType = 0;
  user.StartingPointValue = 50.0;
  user.TrendType = 2;
  user.TrendValue = 1.5;
  user.CustomTrendType = 3;
  user.TrendTotalForecast = 1234.5;
  user.SeasIndices = 2;
  for (int month = 1; month <= 12; ++month) user.seasonalIndices[month] = month == 5 ? 1.5 : 1.0;
  user.seasonalIndices.erase(12); // no index for December: "NA"
  user.EventName = "";
  doc_->ProjectSettings().compModels["USERCM"] = user;
  auto model = std::make_unique<CModelComponent>();
  model->szDefinition = "USERCM";
  CItem& bolt = Fitted("Bolt", std::move(model));
  Refill();
  const int heading = FindRow(2, "Component model - USERCM");
  ASSERT_NE(heading, 0) << Join(Details());
  const Lines expected = {
      "2=Starting point | 5=User-defined | 7=50.00", "2=Trend | 5=Linear (user-defined) | 7=1.500",
      "2=Seasonal Indices | 5=User-defined",         "3=Jan - Mar | 5=1.000 | 7=1.000 | 9=1.000",
      "3=Apr - Jun | 5=1.000 | 7=1.500 | 9=1.000",   "3=Jul - Sep | 5=1.000 | 7=1.000 | 9=1.000",
      "3=Oct - Dec | 5=1.000 | 7=1.000 | 9=NA",      "2=Sum of forecasts | 5=1234.50"};
  Lines shown;
  for (int row = heading + 2; row < heading + 2 + static_cast<int>(expected.size()); ++row)
    shown.push_back(RowText(row));
  EXPECT_EQ(Join(shown), Join(expected));
  EXPECT_EQ(bolt.line.pModel->GetType(), kModelComponent) << "the item keeps its model";

  // A curved automatic trend alone runs no estimate: no trend value, no percent or factor rows.
  CompModelDef curved;
  curved.name = "CURVED";
  curved.StartingPointType = 3;
  curved.TrendType = 3;
  curved.SeasIndices = 0;
  doc_->ProjectSettings().compModels["CURVED"] = curved;
  auto other = std::make_unique<CModelComponent>();
  other->szDefinition = "CURVED";
  Fitted("Nut", std::move(other));
  Refill();
  const int second = FindRow(2, "Component model - CURVED");
  ASSERT_NE(second, 0) << Join(Details());
  EXPECT_EQ(RowText(second + 2), "2=Starting point | 5=Level");
  EXPECT_EQ(RowText(second + 3), "2=Trend | 5=Curved (automatic)");
  EXPECT_EQ(RowText(second + 4), "2=Seasonal Indices | 5=None");
  EXPECT_EQ(RowText(second + 5), "");

  // A model naming a definition the document does not hold writes no table.
  static_cast<CModelComponent&>(*doc_->GetItem(doc_->GetActiveIndex())->line.pModel).szDefinition = "MISSING";
  Refill();
  EXPECT_EQ(FindRow(2, "Component model - MISSING"), 0);
  EXPECT_EQ(FindRow(2, "Starting point"), 0);
}

TEST_F(ModelDetailsFillTest, MachineLearningListsFeaturesByGainWithoutTheUnusedOnes) {
  Read({{"Nut", {}}});
  CItem& item = Fitted("Nut", std::make_unique<CModelMachLearn>());
  item.mlSet = std::make_unique<MACHLEARNSET>();
  item.mlSet->nDepthUsed = 2;
  item.mlSet->nRoundsUsed = 35;
  const auto feature = [&](int column, const std::string& name, float gain, float cover, float split,
                           float raw) {
    MLFEATURE& f = item.mlSpace.mapFeatures[column];
    f.sDisplay = name;
    f.fGainShare = gain;
    f.fCoverShare = cover;
    f.fSplitShare = split;
    f.fGain = raw;
  };
  feature(0, "Lag 1", 0.25F, 0.5F, 0.4F, 10.0F);
  feature(1, "Unused", 0.0F, 0.0F, 0.0F, 0.0F);
  feature(2, "", 0.5F, 0.2F, 0.1F, 5.0F);
  item.mlSpace.mapFeatures[2].fEventCode = 3.0F; // no event of that code: the code's label
  feature(3, "Trend", 0.25F, 0.1F, 0.6F, 1.0F);
  item.mlSpace.mapFeatures[3].szName[0] = 'X';
  Refill();
  const Lines details = Details();
  const Lines tail = {"3=Tree Depth Used | 7=2",
                      "3=Number of Trees | 7=35",
                      "",
                      "2=Feature Importance | 6=Gain | 8=Coverage | 10=Frequency",
                      "3=Event code 3 | 7=0.50 | 9=0.20 | 11=0.10",
                      "3=Lag 1 | 7=0.25 | 9=0.50 | 11=0.40",
                      "3=Trend | 7=0.25 | 9=0.10 | 11=0.60",
                      ""};
  ASSERT_GE(details.size(), tail.size());
  EXPECT_EQ(Join(Lines(details.end() - static_cast<std::ptrdiff_t>(tail.size()), details.end())), Join(tail));
  EXPECT_NE(FindRow(3, "Machine learning (automatic)"), 0) << Join(details);
}

TEST_F(ModelDetailsFillTest, StatisticsByStyleInPairsAndTheZeroDemandRule) {
  CItem& item = BoltWithStatistics();
  ReportOptions& r = doc_->Options().ReportSettings;
  item.stat.n = 30;
  item.stat.lbox = 25.0;
  item.stat.lbdf = 10;
  r.Style = 2;
  Refill();
  EXPECT_EQ(Join(Section("Statistical indicators")),
            Join({"1=Statistical indicators", "3=Mean | 5=100.25 | 7=Std Dev | 9=5.50",
                  "3=Adjusted R-square | 5=0.812 | 7=MAPE | 9=0.0523", "3=MAD | 5=4.75", ""}));

  // Custom style: only the statistics whose column key is 0 or more.
  r.Style = 5;
  r.InclWithinSampleStats = 1;
  r.InclModelDetails = 0;
  for (std::int32_t ReportOptions::*cols :
       {&ReportOptions::ColsN, &ReportOptions::ColsNumParms, &ReportOptions::ColsMean,
        &ReportOptions::ColsStdDev, &ReportOptions::ColsRSqr, &ReportOptions::ColsAdjRSqr,
        &ReportOptions::ColsDW, &ReportOptions::ColsLB, &ReportOptions::ColsFCError, &ReportOptions::ColsBIC,
        &ReportOptions::ColsMAPE, &ReportOptions::ColsSMAPE, &ReportOptions::ColsRMSE,
        &ReportOptions::ColsMAD, &ReportOptions::ColsMMR})
    r.*cols = -1;
  Refill();
  EXPECT_EQ(Join(Section("Statistical indicators")), Join({"1=Statistical indicators", ""}))
      << "every column key negative: the title alone";
  r.ColsN = 0;
  r.ColsLB = 0;
  Refill();
  const int stats = FindRow(1, "Statistical indicators");
  ASSERT_NE(stats, 0);
  EXPECT_EQ(grid_.DisplayText(stats + 1, 3), "Sample size");
  EXPECT_EQ(grid_.DisplayText(stats + 1, 5), "30");
  EXPECT_EQ(grid_.ValueText(stats + 1, 7), "Ljung-Box(10)");
  // P(chi-square with 10 degrees <= 25) = 1 - e^-12.5 (1 + 12.5 + 12.5^2/2 + 12.5^3/6 +
  // 12.5^4/24) = 1 - 3.7267e-6 * 1434.40 = 0.99466, by hand.
  EXPECT_EQ(grid_.ValueText(stats + 1, 9), "25.0 P=0.995");
  EXPECT_EQ(grid_.Style(stats + 1, 7).textColour, MakeColour(255, 0, 0)) << "the pair goes red above 0.95";
  EXPECT_NE(grid_.Style(stats + 1, 3).textColour, MakeColour(255, 0, 0));

  // The zero-demand rule: the fit's statistics show "NA", the sample size stays.
  r.Style = 3;
  doc_->Options().ZeroDemandThreshold = 1;
  doc_->Options().ReportSettings.Style = 3;
  ASSERT_TRUE(item.SetSeriesValue(kSeriesHistory, item.GetOrigin() + 29, 0.0, false));
  ASSERT_TRUE(item.HasTrailingZeroHistory());
  Refill();
  const Lines zero = Section("Statistical indicators");
  ASSERT_GE(zero.size(), 2u) << Join(zero);
  EXPECT_EQ(zero[1], "3=Sample size | 5=30 | 7=Number of parameters | 9=NA");
  EXPECT_NE(Join(zero).find("3=Ljung-Box | 5=NA"), std::string::npos) << Join(zero);
  // and the model details end after the zero-demand line.
  const Lines details = Details();
  EXPECT_EQ(Join(details), Join({"1=Model Details", "",
                                 "2=Zero demand threshold (1 periods) exceeded, forecasts set to zero"}));
}

// With the compare-forecasts bar's copy of the item: the statistics one per row, the item's
// in column 5 and the copy's in column 7 under "Current" and "Comparison"; the copy's mean and
// standard deviation are its own record's; the item's zero-demand rule decides "NA" in both
// columns; each side's Ljung-Box goes red by its own probability. The copy's expert analysis
// follows the item's, marked as the comparison.
TEST_F(ModelDetailsFillTest, StatisticsBesideTheComparisonItemAndItsExpertAnalysis) {
  CItem& item = BoltWithStatistics();
  ReportOptions& r = doc_->Options().ReportSettings;
  CItem copy(item, true);
  copy.line.pModel = std::make_unique<CModelExSm>();
  copy.nFitOffset = item.nFitOffset;
  copy.nFitLength = item.nFitLength;
  copy.stat.ymean = 200.5;
  copy.stat.ysdev = 7.25;
  copy.stat.adjrsq = 0.5;
  copy.stat.mape = 0.1;
  copy.stat.mad = 3.5;
  auto bar = std::make_shared<testing::CompareBarShown>();
  bar->comparison = &copy;
  UseDataSourcesUi(*doc_, bar);
  r.Style = 2;
  Refill();
  EXPECT_EQ(Join(Section("Statistical indicators")),
            Join({"1=Statistical indicators", "4=Current | 6=Comparison", "3=Mean | 5=100.25 | 7=200.50",
                  "3=Std Dev | 5=5.50 | 7=7.25", "3=Adjusted R-square | 5=0.812 | 7=0.500",
                  "3=MAPE | 5=0.0523 | 7=0.1000", "3=MAD | 5=4.75 | 7=3.50", ""}));

  // Ljung-Box at style 3: the item's 25 on 10 degrees has P = 0.995 (worked by hand in the
  // test above) and goes red in columns 3 to 5; the copy's 2 on 10 degrees has P = 0.004
  // (1 - e^-1 (1 + 1 + 1/2 + 1/6 + 1/24) = 0.00366) and stays black.
  r.Style = 3;
  item.stat.lbox = 25.0;
  item.stat.lbdf = 10;
  copy.stat.lbox = 2.0;
  copy.stat.lbdf = 10;
  Refill();
  const int ljungBox = FindRow(3, "Ljung-Box(10)");
  ASSERT_NE(ljungBox, 0) << Join(Section("Statistical indicators"));
  EXPECT_EQ(grid_.ValueText(ljungBox, 5), "25.0 P=0.995");
  EXPECT_EQ(grid_.ValueText(ljungBox, 7), "2.0 P=0.004");
  EXPECT_EQ(grid_.Style(ljungBox, 3).textColour, MakeColour(255, 0, 0));
  EXPECT_NE(grid_.Style(ljungBox, 7).textColour, MakeColour(255, 0, 0));
  // Swapped: only the copy's side goes red.
  std::swap(item.stat.lbox, copy.stat.lbox);
  Refill();
  EXPECT_NE(grid_.Style(ljungBox, 3).textColour, MakeColour(255, 0, 0));
  EXPECT_EQ(grid_.Style(ljungBox, 7).textColour, MakeColour(255, 0, 0));
  const std::string expertTitle = Text(33475);
  EXPECT_NE(FindRow(1, expertTitle), 0);
  EXPECT_NE(FindRow(1, expertTitle + " - " + Text(34494)), 0) << "the copy's expert analysis";

  // The item's zero-demand rule: the fit's statistics "NA" in both columns.
  r.Style = 2;
  doc_->Options().ZeroDemandThreshold = 1;
  ASSERT_TRUE(item.SetSeriesValue(kSeriesHistory, item.GetOrigin() + 29, 0.0, false));
  Refill();
  const Lines zero = Section("Statistical indicators");
  EXPECT_NE(Join(zero).find("3=MAPE | 5=NA | 7=NA"), std::string::npos) << Join(zero);
  EXPECT_NE(Join(zero).find("3=Mean | 5=100.25 | 7=200.50"), std::string::npos) << Join(zero);

  // Without a comparison item the pairs are back and no comparison analysis is written.
  bar->comparison = nullptr;
  doc_->Options().ZeroDemandThreshold = -13;
  r.Style = 3;
  Refill();
  EXPECT_EQ(FindRow(1, expertTitle + " - " + Text(34494)), 0);
  EXPECT_EQ(FindRow(4, "Current"), 0);
}

TEST_F(ModelDetailsFillTest, AGroupShowsTheBottomUpWarningAndItsOwnModel) {
  Read({{"Bolt", {}}, {"Nut", {}}});
  const int group = FindByName(*doc_, "East");
  ASSERT_GE(group, 0);
  CItem& east = *doc_->GetItem(group);
  east.nFitLength = east.GetHistoryCount(false);
  east.bForecastPending = false;
  east.line.pModel = std::make_unique<CModelExSm>();
  doc_->AssignActiveIndex(group);
  Refill();
  const Lines details = Details();
  ASSERT_GE(details.size(), 5u) << Join(details);
  EXPECT_EQ(
      details[2],
      "2=Warning - displayed forecasts represent bottom-up adjusted values, not actual forecasts using the "
      "model shown");
  EXPECT_EQ(details[3], "") << "a blank row after the warning";
  EXPECT_EQ(details[5], "3=Exponential smoothing");

  // An alternative baseline takes the place of every other warning.
  doc_->ProjectSettings().DefaultBaselineType = 2;
  Refill();
  EXPECT_EQ(Details()[2],
            "2=Warning - displayed forecasts represent alternative baseline values, not actual "
            "forecasts using the model shown");
}

TEST_F(ModelDetailsFillTest, OwnConfidenceLimitsAndAUserDefinedModelHaveTheirLines) {
  Read({{"Bolt", {}}});
  CItem& item = Fitted("Bolt", std::make_unique<CModelExSm>());
  item.line.options.bLower = 1;
  item.line.options.dLower = 2.5;
  item.line.options.bUpper = 1;
  item.line.options.dUpper = 97.125; // ten decimals at most, trailing zeros removed
  Refill();
  const Lines details = Details();
  ASSERT_GE(details.size(), 4u) << Join(details);
  EXPECT_EQ(details[2], "2=Item confidence limits: 2.5% lower, 97.125% upper");
  EXPECT_EQ(details[3], "3=Expert selection");
  EXPECT_EQ(details[4], "3=Exponential smoothing");
}

TEST_F(ModelDetailsFillTest, DamagedRecordsShowNaOrNothingAndNeverOverrunTheirArrays) {
  Read({{"Bolt", {}}, {"Nut", {}}});
  auto boxj = std::make_unique<CModelBoxJ>();
  boxj->p = 30000; // beyond the nine coefficients a record holds
  boxj->q = -5;
  for (int i = 0; i < 9; ++i) {
    boxj->a[i] = kNaN;
    boxj->ea[i] = kInf;
  }
  boxj->bConst = 1;
  boxj->constant = -9999.0;
  boxj->econstant = 0.0;
  boxj->dPow = kNaN;
  Fitted("Bolt", std::move(boxj));
  Refill();
  const int heading = FindRow(2, "Term");
  ASSERT_NE(heading, 0);
  EXPECT_EQ(grid_.ValueText(heading + 9, 3), "AR(9)") << "nine terms at most";
  EXPECT_EQ(grid_.DisplayText(heading + 1, 5), "NA");
  EXPECT_EQ(RowText(heading + 10), "3=_CONST | 5=NA");

  auto exsm = std::make_unique<CModelExSm>();
  exsm->a = -9999.0;
  exsm->seasonal = 1;
  exsm->xseasonal = 1;
  CItem& nut = Fitted("Nut", std::move(exsm));
  nut.smState.Alloc(12, 1);
  for (int i = 0; i < 12; ++i) nut.smState.seas[i] = kInf;
  nut.smState.nXsi = 50000; // more slots than the arrays hold
  nut.smState.pfEventCodes[1] = 12345.6789012;
  nut.smState.xseas[1] = kNaN;
  nut.stat.mape = kNaN;
  Refill();
  const Lines details = Details();
  EXPECT_NE(Join(details).find("3=Level | 5=NA"), std::string::npos) << Join(details);
  EXPECT_NE(Join(details).find("3=Jan - Mar | 5=NA | 7=NA | 9=NA"), std::string::npos);
  EXPECT_NE(Join(details).find("3=Event code 12345.678901 | 7=NA"), std::string::npos) << Join(details);
  EXPECT_EQ(FindRow(3, "Event code 0"), 0);
  EXPECT_LT(grid_.RowCount(), 200) << "the slots the arrays do not hold are not listed";

  // A machine-learning feature named with 5,000 characters is cut; ten thousand terms the fit
  // left out stop at the table's cap.
  CItem& ml = Fitted("Bolt", std::make_unique<CModelMachLearn>());
  ml.mlSet = std::make_unique<MACHLEARNSET>();
  ml.mlSpace.mapFeatures[0].sDisplay = std::string(5000, 'F');
  ml.mlSpace.mapFeatures[0].fGainShare = 1.0F;
  ml.mlSpace.mapFeatures[0].fCoverShare = 1.0F;
  Refill();
  const int importance = FindRow(2, "Feature Importance");
  ASSERT_NE(importance, 0);
  EXPECT_EQ(grid_.ValueText(importance + 1, 3), std::string(1000, 'F') + "\xE2\x80\xA6");

  DynRegrModelDef wide;
  wide.name = "WIDE";
  for (int i = 0; i < 10000; ++i) {
    DynRegrTermSpec t;
    t.szName = "X" + std::to_string(i);
    t.bAllZero = 1;
    wide.terms.push_back(t);
  }
  doc_->ProjectSettings().dynRegrModels["WIDE"] = wide;
  auto regression = std::make_unique<CModelDynRegr>();
  regression->szDefinition = "WIDE";
  regression->nBeta = 30000; // more than the record holds
  Fitted("Bolt", std::move(regression));
  Refill();
  EXPECT_NE(FindRow(3, "X1999"), 0);
  EXPECT_EQ(FindRow(3, "X2000"), 0) << "no more rows than the table's cap";
}

// A candidate named like the item (any case) is remembered as "_DEPENDENT", on its own row
// when it may be added and on the conclusion row that suggests it; a candidate that may not
// be added remembers nothing. Rows: blank 1, title 2, heading 4, candidates 5 and 6, blank 7,
// conclusion 8.
TEST_F(ModelDetailsFillTest, ASuggestedTermNamedLikeTheItemIsRememberedAsTheDependent) {
  Read({{"Bolt", {}}});
  const CItem& item = *doc_->GetItem(FindByName(*doc_, "Bolt"));
  ReportSheet sheet = MakeForecastReportSheet(*doc_);
  ReportSheetPen pen(*doc_, sheet, 2);
  int row = 1;
  details::FillTestBattery(pen, row, item,
                           {CDynRegrTerm("BOLT", 2, kTermKindDependentLag, 9.0, 0.999, true),
                            CDynRegrTerm("PROMO", 0, 0, 1.0, 0.5, false)},
                           true);
  ASSERT_NE(sheet.Find(8, 2), nullptr);
  EXPECT_EQ(sheet.Find(8, 2)->text, "Try adding BOLT[-2] to model.");
  EXPECT_EQ(sheet.Find(5, 3)->text, "BOLT[-2]");
  SheetTermSuggestion dependent;
  dependent.name = "_DEPENDENT";
  dependent.lag = 2;
  const std::map<int, SheetTermSuggestion> expected = {{5, dependent}, {8, dependent}};
  EXPECT_EQ(sheet.TermSuggestions(), expected);

  // Another name stays itself; a success conclusion remembers nothing.
  ReportSheet other = MakeForecastReportSheet(*doc_);
  ReportSheetPen otherPen(*doc_, other, 2);
  row = 1;
  details::FillTestBattery(otherPen, row, item, {CDynRegrTerm("PRICE", 0, 0, 9.0, 0.99, true)}, false);
  EXPECT_EQ(other.Find(7, 2)->text, "Variable specification tests successful.");
  SheetTermSuggestion price;
  price.name = "PRICE";
  EXPECT_EQ(other.TermSuggestions(), (std::map<int, SheetTermSuggestion>{{5, price}}));
}

// The correlation matrix of the history and two helper-series terms (the item's name is kept
// in capitals). Bolt is 100 + i and A is
// 200 + 2i (i = 0 .. 29): correlation 1. B alternates 0, 1, 0, ...: with x = i, the sum of
// (x - 14.5)(B - 0.5) is 0.5 (odd i sum - even i sum) = 0.5 (225 - 210) = 7.5, the sums of
// squares are 30 (30^2 - 1) / 12 = 2247.5 and 30 x 0.25 = 7.5, so r = 7.5 / sqrt(2247.5 x 7.5)
// = 0.05777, "0.0578" at four decimals; A is a line as Bolt is, so A with B is the same.
// A constant helper has no correlation: its pairs are "NA".
TEST_F(ModelDetailsFillTest, TwoHelperTermsGiveAThreeByThreeLowerTriangleWithAUnitDiagonal) {
  Read({{"Bolt", {}}});
  const auto helper = [this](const std::string& name, const std::function<double(int)>& value) {
    InputItemRecord record;
    record.nYear = 2020;
    record.nPeriod = 1;
    record.nPpy = record.nPpc = 12;
    record.nKind = 2;
    for (int i = 0; i < 30; ++i) record.values[2020 * 12 + 1 + i] = value(i);
    doc_->HelperHierarchy().AddHelperItem(record, name, true);
  };
  helper("A", [](int i) { return 200.0 + 2.0 * i; });
  helper("B", [](int i) { return static_cast<double>(i % 2); });
  helper("FLAT", [](int) { return 7.0; });
  RebuildHelperIndex(*doc_);
  const auto definition = [this](const std::string& name, const std::vector<std::string>& terms) {
    DynRegrModelDef def;
    def.name = name;
    def.Optimize = 1;
    for (const std::string& t : terms) {
      DynRegrTermSpec term;
      term.szName = t;
      term.bActive = 1;
      def.terms.push_back(term);
    }
    doc_->ProjectSettings().dynRegrModels[name] = def;
  };
  definition("DR1", {"A", "B"});
  definition("DR2", {"A", "FLAT"});
  const auto fit = [this](const std::string& name) {
    auto model = std::make_unique<CModelDynRegr>();
    model->szDefinition = name;
    Fitted("Bolt", std::move(model));
  };
  fit("DR1");
  doc_->Options().ReportSettings.Style = 4;
  doc_->Options().ReportSettings.AdvDiagsCorrMatrixPrec = 4;
  Refill();
  const int title = FindRow(1, "Correlation Matrix");
  ASSERT_NE(title, 0);
  const Lines triangle = {RowText(title + 2), RowText(title + 3), RowText(title + 4), RowText(title + 5)};
  EXPECT_EQ(triangle, (Lines{"5=BOLT | 7=A | 9=B", "3=BOLT | 5=1.0000", "3=A | 5=1.0000 | 7=1.0000",
                             "3=B | 5=0.0578 | 7=0.0578 | 9=1.0000"}))
      << Join(triangle);
  EXPECT_EQ(RowText(title + 6), "") << "six values, no fourth name";

  fit("DR2");
  Refill();
  const int again = FindRow(1, "Correlation Matrix");
  ASSERT_NE(again, 0);
  EXPECT_EQ(RowText(again + 5), "3=FLAT | 5=NA | 7=NA | 9=NA");
}

// The diagnostic runs on working copies report nothing: on the thread that holds the guard
// an item's message is dropped, another thread's arrives, and after the guard they arrive.
TEST_F(ModelDetailsFillTest, AWorkingCopysRunReportsNothingOnItsOwnThreadOnly) {
  Read({{"Bolt", {}}});
  const int index = FindByName(*doc_, "Bolt");
  CItem& item = *doc_->GetItem(index);
  doc_->Messages().Clear();
  {
    const QuietMessages quiet;
    item.pDoc->AddMessage(index, 0, "dropped");
    item.pDoc->AddItemMessage(item, "dropped too");
    std::thread other([&item, index] { item.pDoc->AddMessage(index, 0, "another thread's"); });
    other.join();
  }
  item.pDoc->AddMessage(index, 0, "after the run");
  std::vector<std::string> texts;
  for (const MessageEntry& entry : doc_->Messages().Entries()) texts.push_back(entry.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"another thread's", "after the run"}));
}

// The automatic estimates fit the history the component model's forecast fits: mapped history
// of 5,000 a period before the item's own is left out, so the level stays within the item's
// own values (100 .. 129, rising one a period) and equals the estimate without it.
TEST_F(ModelDetailsFillTest, AutomaticComponentEstimatesLeaveTheMappedHistoryOutAsTheForecastDoes) {
  Read({{"Bolt", {}}});
  const int index = FindByName(*doc_, "Bolt");
  CItem& item = *doc_->GetItem(index);
  const ComponentEstimates own = BuildExpertModels(item, index, 0, "", 2);
  ASSERT_TRUE(own.fitted);
  for (int p = item.GetOrigin() - 12; p < item.GetOrigin() + 30; ++p) item.mappedHistory.Write()[p] = 5000.0;
  ASSERT_TRUE(item.HasMappedHistory());
  const ComponentEstimates mapped = BuildExpertModels(item, index, 0, "", 2);
  ASSERT_TRUE(mapped.fitted);
  EXPECT_EQ(mapped.level, own.level);
  EXPECT_EQ(mapped.trend, own.trend);
  EXPECT_GT(mapped.level, 100.0);
  EXPECT_LT(mapped.level, 140.0);
}

TEST(RegressionBatteryConclusionTest, SuggestsOnlyAboveTheBoundAndOnlyAnEligibleCandidate) {
  const auto term = [](const std::string& name, int lag, double value, double probability, bool eligible) {
    return CDynRegrTerm(name, lag, 0, value, probability, eligible);
  };
  struct Case {
    std::vector<CDynRegrTerm> candidates;
    bool dynamics;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{term("PRICE", 3, 9.0, 0.995, true), term("PROMO", 0, 4.0, 0.999, true)},
       false,
       "Try adding PRICE[-3] to model."},
      {{term("PRICE", 0, 9.0, 0.99, true)}, false, "Variable specification tests successful."},
      {{term("PRICE", 0, 9.0, 0.99, true)}, true, "Dynamics tests successful."},
      {{term("PRICE", 2, 9.0, 0.999, false), term("PROMO", 0, 1.0, 0.995, true)},
       false,
       "Try adding PROMO to model."},
      {{term("A", 0, 5.0, 0.96, true), term("B", 0, 5.0, 0.999, true)}, false, "Try adding B to model."},
      {{term("PRICE", 0, 9.0, 0.999, false)}, false, ""},
      {{}, true, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(details::BatteryConclusion(c.candidates, c.dynamics), c.expected) << c.expected;
  }
}

} // namespace
} // namespace vantrel::ui
