// The values a new options record starts with. They are not the settings file's defaults
// (the settings reader supplies those): a new record is zero except the sub-records that
// have constructors of their own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

// Checks what a default-constructed _inivalex holds in three ways: single numbers against a table,
// texts and containers for being empty, and sub-records against standalone objects of the same
// type. Each table row joins a label, a small reader function and the expected number, so one loop
// can cover fields of different types at different depths of the record. The loop reads one const
// record and reports a mismatch under the row's label without stopping. The tests share no
// changeable state: each builds its own record, so their order does not matter.
struct StartValue {
  // Used only in the failure message. Nothing ties it to the field that the reader returns, so the
  // label and the lambda of a row have to be kept in step by hand.
  std::string field;
  // Each lambda has a type of its own, and std::function lets them share one column. A reader
  // returns its field in the field's own type, which is converted to double here. The const
  // reference keeps a row from altering the record that later rows read.
  std::function<double(const _inivalex&)> read;
  // A double holds every 32-bit integer exactly, so whole numbers such as -1 for BatchJob.Scope
  // and fractions can share this column and be compared without a tolerance.
  double expected;
};

// Rows are grouped by record; where the settings file default differs it is noted, so a row
// that accidentally takes the file default fails.
const std::vector<StartValue>& StartValues() {
  // Built on the first call and kept until the program ends, so the strings and functions are set
  // up once. The rows are a chosen list, not generated from the record: a field added to the
  // record is not checked here until it gets a row.
  static const std::vector<StartValue> rows = {
      // Base part: all zero (file defaults Horizon 12, Upper 97.5, CaseSensitive 1, ...).
      {"Horizon", [](const _inivalex& o) { return o.Horizon; }, 0},
      {"CaseSensitive", [](const _inivalex& o) { return o.CaseSensitive; }, 0},
      {"Missing", [](const _inivalex& o) { return o.Missing; }, 0},
      {"Upper", [](const _inivalex& o) { return o.Upper; }, 0},
      {"Orientation", [](const _inivalex& o) { return o.Orientation; }, 0},
      // Further plain fields: zero (file defaults 200, 2, 65001, 3.0, 1,2,1,3, RGB(212,175,55)).
      {"NavigatorWidth", [](const _inivalex& o) { return o.NavigatorWidth; }, 0},
      {"TextEncoding", [](const _inivalex& o) { return o.TextEncoding; }, 0},
      {"CodePage", [](const _inivalex& o) { return o.CodePage; }, 0},
      {"SafetyStockLeadTime", [](const _inivalex& o) { return o.SafetyStockLeadTime; }, 0},
      {"MachLearnEngineParams[3]", [](const _inivalex& o) { return o.MachLearnEngineParams[3]; }, 0},
      {"Coldest", [](const _inivalex& o) { return o.Coldest; }, 0},
      {"ArchivedOriginsToRetain", [](const _inivalex& o) { return o.ArchivedOriginsToRetain; }, 0},
      // Blocks without a constructor: zero (file defaults 4 iterations, sigma 4, -5, 80 %, ...).
      {"Outliers.MaxIterations", [](const _inivalex& o) { return o.Outliers.MaxIterations; }, 0},
      {"Outliers.SigmaThreshold", [](const _inivalex& o) { return o.Outliers.SigmaThreshold; }, 0},
      {"Outliers.SetHistZeroTotalThresh",
       [](const _inivalex& o) { return o.Outliers.SetHistZeroTotalThresh; }, 0},
      {"OverrideReportFilter.OvrFiltOrigMin",
       [](const _inivalex& o) { return o.OverrideReportFilter.OvrFiltOrigMin; }, 0},
      {"OverrideReportFilter.OvrFiltByProj",
       [](const _inivalex& o) { return o.OverrideReportFilter.OvrFiltByProj; }, 0},
      {"Pareto.ParetoAListVolumePerc", [](const _inivalex& o) { return o.Pareto.ParetoAListVolumePerc; }, 0},
      {"Pareto.ParetoInclDList", [](const _inivalex& o) { return o.Pareto.ParetoInclDList; }, 0},
      {"ReportSettings.Style", [](const _inivalex& o) { return o.ReportSettings.Style; }, 0},
      {"ItemReportSettings.ColsName", [](const _inivalex& o) { return o.ItemReportSettings.ColsName; }, 0},
      {"NumericOutputSettings.ShowRollStats",
       [](const _inivalex& o) { return o.NumericOutputSettings.ShowRollStats; }, 0},
      // Graph records: their constructor; GraphPanes[0] alone has graph type 1.
      {"GraphSettings.GraphType", [](const _inivalex& o) { return o.GraphSettings.GraphType; }, 0},
      {"GraphPanes[0].GraphType", [](const _inivalex& o) { return o.GraphPanes[0].GraphType; }, 1},
      {"GraphPanes[1].GraphType", [](const _inivalex& o) { return o.GraphPanes[1].GraphType; }, 0},
      {"GraphPanes[5].GraphType", [](const _inivalex& o) { return o.GraphPanes[5].GraphType; }, 0},
      {"ReportGraphYear.GraphType", [](const _inivalex& o) { return o.ReportGraphYear.GraphType; }, 0},
      {"GraphSettings.ShowHistory", [](const _inivalex& o) { return o.GraphSettings.ShowHistory; }, 1},
      {"GraphSettings.ShowCorrectedHistory",
       [](const _inivalex& o) { return o.GraphSettings.ShowCorrectedHistory; }, 0},
      {"GraphSettings.ShowForecast", [](const _inivalex& o) { return o.GraphSettings.ShowForecast; }, 1},
      {"GraphSettings.ShowLegend", [](const _inivalex& o) { return o.GraphSettings.ShowLegend; }, 1},
      {"GraphSettings.GraphDefaultTitle",
       [](const _inivalex& o) { return o.GraphSettings.GraphDefaultTitle; }, 1},
      {"GraphSettings.ShowEvents", [](const _inivalex& o) { return o.GraphSettings.ShowEvents; }, 1},
      {"GraphSettings.ShowOutliers", [](const _inivalex& o) { return o.GraphSettings.ShowOutliers; }, 1},
      {"GraphSettings.TrueScale", [](const _inivalex& o) { return o.GraphSettings.TrueScale; }, 1},
      {"GraphSettings.GraphYAxisMin", [](const _inivalex& o) { return o.GraphSettings.GraphYAxisMin; }, 0.0},
      {"GraphSettings.GraphYAxisMax", [](const _inivalex& o) { return o.GraphSettings.GraphYAxisMax; },
       1000.0},
      {"GraphSettings.InclHistory", [](const _inivalex& o) { return o.GraphSettings.InclHistory; }, 1},
      {"GraphSettings.InclForecasts", [](const _inivalex& o) { return o.GraphSettings.InclForecasts; }, 1},
      {"GraphSettings.GraphReserved3", [](const _inivalex& o) { return o.GraphSettings.GraphReserved3; }, 1},
      {"GraphSettings.PeriodsToDisplay", [](const _inivalex& o) { return o.GraphSettings.PeriodsToDisplay; },
       36},
      {"GraphSettings.YearsToDisplay", [](const _inivalex& o) { return o.GraphSettings.YearsToDisplay; }, 0},
      {"GraphSettings.GraphReserved7", [](const _inivalex& o) { return o.GraphSettings.GraphReserved7; }, 1},
      {"GraphSettings.GraphNoZoom", [](const _inivalex& o) { return o.GraphSettings.GraphNoZoom; }, 1},
      {"GraphSettings.GraphStyle", [](const _inivalex& o) { return o.GraphSettings.GraphStyle; }, 0},
      {"GraphSettings.ShowGrid", [](const _inivalex& o) { return o.GraphSettings.ShowGrid; }, 1},
      // Batch job: zero (file defaults ProjectRecalc 1, BatchDataMode 12), Scope -1.
      {"BatchJob.ProjectRecalc", [](const _inivalex& o) { return o.BatchJob.ProjectRecalc; }, 0},
      {"BatchJob.BatchDataMode", [](const _inivalex& o) { return o.BatchJob.BatchDataMode; }, 0},
      {"BatchJob.OutputZELTArchive", [](const _inivalex& o) { return o.BatchJob.OutputZELTArchive; }, 0},
      {"BatchJob.HotListReservedIndex", [](const _inivalex& o) { return o.BatchJob.HotListReservedIndex; },
       0},
      {"BatchJob.Scope", [](const _inivalex& o) { return o.BatchJob.Scope; }, -1},
      // Exceptions: its constructor list of ones and fours, every other field zero.
      {"Exceptions.MinMaxAllPeriods", [](const _inivalex& o) { return o.Exceptions.MinMaxAllPeriods; }, 1},
      {"Exceptions.VsHistUseDefault", [](const _inivalex& o) { return o.Exceptions.VsHistUseDefault; }, 1},
      {"Exceptions.VsHistAllPeriods", [](const _inivalex& o) { return o.Exceptions.VsHistAllPeriods; }, 1},
      {"Exceptions.FittedShowAll", [](const _inivalex& o) { return o.Exceptions.FittedShowAll; }, 1},
      {"Exceptions.ArchVsActualUseDefault",
       [](const _inivalex& o) { return o.Exceptions.ArchVsActualUseDefault; }, 1},
      {"Exceptions.UseDefault", [](const _inivalex& o) { return o.Exceptions.UseDefault; }, 1},
      {"Exceptions.FVALeadTime", [](const _inivalex& o) { return o.Exceptions.FVALeadTime; }, 1},
      {"Exceptions.FVAShowPerc", [](const _inivalex& o) { return o.Exceptions.FVAShowPerc; }, 1},
      {"Exceptions.CustomInclDeviation", [](const _inivalex& o) { return o.Exceptions.CustomInclDeviation; },
       1},
      {"Exceptions.CustomInclPercentDev",
       [](const _inivalex& o) { return o.Exceptions.CustomInclPercentDev; }, 1},
      {"Exceptions.CustomHistInclDeviation",
       [](const _inivalex& o) { return o.Exceptions.CustomHistInclDeviation; }, 1},
      {"Exceptions.CustomHistInclPercentDev",
       [](const _inivalex& o) { return o.Exceptions.CustomHistInclPercentDev; }, 1},
      {"Exceptions.ForeVsArchVar", [](const _inivalex& o) { return o.Exceptions.ForeVsArchVar; }, 4},
      {"Exceptions.CustomForecastVar", [](const _inivalex& o) { return o.Exceptions.CustomForecastVar; }, 4},
      {"Exceptions.ForeVsArchAllPeriods",
       [](const _inivalex& o) { return o.Exceptions.ForeVsArchAllPeriods; }, 0},
      {"Exceptions.MinMaxGlobalMax", [](const _inivalex& o) { return o.Exceptions.MinMaxGlobalMax; }, 0},
      {"Exceptions.VsHistUseForecast", [](const _inivalex& o) { return o.Exceptions.VsHistUseForecast; }, 0},
      {"Exceptions.VsHistInclDeviation", [](const _inivalex& o) { return o.Exceptions.VsHistInclDeviation; },
       0},
      {"Exceptions.TrackingPeriods", [](const _inivalex& o) { return o.Exceptions.TrackingPeriods; }, 0},
      {"Exceptions.CustomUserDefEnd", [](const _inivalex& o) { return o.Exceptions.CustomUserDefEnd; }, 0},
      {"Exceptions.ExceptionsSortByAbs", [](const _inivalex& o) { return o.Exceptions.ExceptionsSortByAbs; },
       0},
  };
  // The reference stays valid after the return because the vector is static; with a plain local
  // vector the caller's loop would read destroyed rows.
  return rows;
}

TEST(OptionsRecordConstructor, StartsWithTheRecordsOwnValuesNotTheFileDefaults) {
  // Without braces, a const object compiles only if the class itself provides for the starting
  // values, through a constructor or member initializers. Adding empty braces could zero members
  // that have no value of their own and so hide a missing one.
  const _inivalex options;
  for (const auto& row : StartValues()) {
    // The expectation does not end the loop, so one run lists every wrong row. If
    // GraphPanes[0].GraphType came back as 0, the check would compare 0 with 1, print that label
    // and go on to GraphPanes[1].
    EXPECT_EQ(row.read(options), row.expected) << row.field;
  }
}

// These members cannot go in the table above, whose readers must return a number. The selection
// takes samples from the record itself, from Exceptions and BatchJob, and from one graph pane.
TEST(OptionsRecordConstructor, StartsWithEmptyTextsAndContainers) {
  const _inivalex options;
  EXPECT_TRUE(options.ForecastPrefix.empty());
  EXPECT_TRUE(options.NullOutputToken.empty());
  EXPECT_TRUE(options.OverrideLabels.empty());
  EXPECT_TRUE(options.ReservedIntSet.empty());
  EXPECT_TRUE(options.ReservedList1.empty());
  EXPECT_TRUE(options.Exceptions.ExceptVsHist.empty());
  EXPECT_TRUE(options.Exceptions.ExceptPOFC.empty());
  // The comparison of batch jobs leaves out Password and ReservedSet, as the equality test lists,
  // so the sub-record test below would not notice a difference in them. They are read directly for
  // that reason.
  EXPECT_TRUE(options.BatchJob.Password.empty());
  EXPECT_TRUE(options.BatchJob.ReservedSet.empty());
  // One pane stands for the array here; the titles of the other panes are not looked at.
  EXPECT_TRUE(options.GraphPanes[3].GraphTitle.empty());
}

// Guards against the enclosing record giving its sub-records other starting values than they have
// on their own. The graph panes are the exception, because the first one gets a different type.
// The operators used here skip some fields, so equality alone does not prove that every field
// matches.
TEST(OptionsRecordConstructor, StandaloneSubRecordsMatchTheirPlaceInTheRecord) {
  const _inivalex options;
  EXPECT_TRUE(BatchJobOptions{} == options.BatchJob);
  // Scope takes no part in the batch job comparison, so the line above would pass even if the two
  // objects had different scopes. The standalone value is therefore checked by itself, and the
  // table covers the one inside the record.
  EXPECT_EQ(BatchJobOptions{}.Scope, -1);
  // Ten fields of this sub-record are outside its comparison, MinMaxVar and TrackingLeadTime among
  // them; a difference in one of those would not show here.
  EXPECT_TRUE(ExceptionsReportOptions{} == options.Exceptions);
  // A graph record on its own has type 0; only the record's first pane is made type 1.
  EXPECT_EQ(GraphOptions{}.GraphType, 0);
  // GraphSettings keeps the type 0 of a standalone graph record, so the two are equal.
  EXPECT_TRUE(GraphOptions{} == options.GraphSettings);
  // The counterpart of the line above: type 0 against type 1 must make the records unequal. It
  // would fail if the first pane lost its special type or if GraphType dropped out of the
  // comparison.
  EXPECT_FALSE(GraphOptions{} == options.GraphPanes[0]);
}

} // namespace
} // namespace vantrel
