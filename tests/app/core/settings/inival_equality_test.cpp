// Which fields take part in the options record's comparisons, base part against the whole.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/core/settings/inival.h"

namespace vantrel {
namespace {

// Pins down which fields the == and != operators of the options record take into account, for the
// whole record and for its base part alone. A table row changes one field of a new record and says
// whether that must make the whole records unequal, and whether it must do so for the base parts.
// The loop applies each row to a new record beside an unchanged one, so rows cannot influence each
// other. Further tests settle how values are compared: letter case, container keys and order, kind
// flags, NaN and signed zeros. The NaN test uses the same row type with a table of its own.
struct FieldChange {
  std::string field;
  // Must set a value other than the one a new record starts with. If it does not, a row marked as
  // compared fails, while a row marked as left out passes without testing anything. GraphReserved3
  // and GraphReserved7 start at 1, for example, so their rows set 0.
  std::function<void(_inivalex&)> change;
  bool compared; // the change makes the whole records unequal
  // A row that is true here has to be true in compared as well, because the comparison of whole
  // records includes the base part. Horizon is true and true, ForecastPrefix true and false,
  // BatchJob.Title false and false.
  bool base;     // the change is in the base part
};

const std::vector<FieldChange>& FieldChanges() {
  // The rows with false are expectations too: if a field that is left out now begins to count, its
  // row fails. Changing what the operators compare therefore means changing the matching row.
  // Fields without a row are not watched by this table.
  static const std::vector<FieldChange> rows = {
      // Base part
      {"Reserved1", [](_inivalex& o) { o.Reserved1 = 1; }, true, true},
      {"Horizon", [](_inivalex& o) { o.Horizon = 12; }, true, true},
      {"Upper", [](_inivalex& o) { o.Upper = 97.5; }, true, true},
      {"Orientation", [](_inivalex& o) { o.Orientation = 1; }, true, true},
      // Further fields of the record
      {"ForecastPrefix", [](_inivalex& o) { o.ForecastPrefix = "!"; }, true, false},
      {"SafetyStockLeadTime", [](_inivalex& o) { o.SafetyStockLeadTime = 3.0; }, true, false},
      {"Coldest", [](_inivalex& o) { o.Coldest = MakeColour(212, 175, 55); }, true, false},
      {"ReservedIntSet", [](_inivalex& o) { o.ReservedIntSet.insert(3); }, true, false},
      {"ReservedList2", [](_inivalex& o) { o.ReservedList2.push_back("x"); }, true, false},
      {"OverrideLabels", [](_inivalex& o) { o.OverrideLabels[1] = "Sales"; }, true, false},
      {"MachLearnEngineParams", [](_inivalex& o) { o.MachLearnEngineParams[2] = 1; }, true, false},
      {"LocaleThousandsChar", [](_inivalex& o) { o.LocaleThousandsChar = ','; }, true, false},
      {"EnableCrossLocaleProj", [](_inivalex& o) { o.EnableCrossLocaleProj = 1; }, true, false},
      // Outlier block and override report filter: every field
      {"Outliers.SigmaThreshold", [](_inivalex& o) { o.Outliers.SigmaThreshold = 4.0; }, true, false},
      {"Outliers.SetHistZeroTotalThresh", [](_inivalex& o) { o.Outliers.SetHistZeroTotalThresh = -25; }, true,
       false},
      {"OverrideReportFilter.OvrRowLayout", [](_inivalex& o) { o.OverrideReportFilter.OvrRowLayout = 1; },
       true, false},
      // Pareto: all but the two spare values and ParetoByDistAttr
      {"Pareto.ParetoBListPercent", [](_inivalex& o) { o.Pareto.ParetoBListPercent = 50; }, true, false},
      {"Pareto.ParetoInclDList", [](_inivalex& o) { o.Pareto.ParetoInclDList = 1; }, true, false},
      {"Pareto.ParetoByDistAttr", [](_inivalex& o) { o.Pareto.ParetoByDistAttr = 1; }, false, false},
      {"Pareto.ParetoReserved1", [](_inivalex& o) { o.Pareto.ParetoReserved1 = 1; }, false, false},
      {"Pareto.ParetoReserved2", [](_inivalex& o) { o.Pareto.ParetoReserved2 = 1; }, false, false},
      // Report layouts: all but the reorder-point column
      {"ReportSettings.ColsReorderPoint", [](_inivalex& o) { o.ReportSettings.ColsReorderPoint = 10; }, false,
       false},
      {"ItemReportSettings.ColsReorderPoint",
       [](_inivalex& o) { o.ItemReportSettings.ColsReorderPoint = -11; }, false, false},
      {"NumericOutputSettings.PrecisionReorderPoint",
       [](_inivalex& o) { o.NumericOutputSettings.PrecisionReorderPoint = 2; }, true, false},
      {"ItemReportSettings.ShowRollStats", [](_inivalex& o) { o.ItemReportSettings.ShowRollStats = 1; }, true,
       false},
      // Graph records: all but the four spare values after GraphNormalize and YearsToDisplay
      {"GraphSettings.GraphReserved1", [](_inivalex& o) { o.GraphSettings.GraphReserved1 = 1; }, true, false},
      {"GraphPanes[1].GraphReserved3", [](_inivalex& o) { o.GraphPanes[1].GraphReserved3 = 0; }, true, false},
      {"GraphPanes[2].GraphReserved4", [](_inivalex& o) { o.GraphPanes[2].GraphReserved4 = 1; }, false,
       false},
      {"GraphPanes[3].GraphReserved5", [](_inivalex& o) { o.GraphPanes[3].GraphReserved5 = 1; }, false,
       false},
      {"GraphPanes[4].GraphReserved6", [](_inivalex& o) { o.GraphPanes[4].GraphReserved6 = 1; }, false,
       false},
      {"GraphPanes[5].GraphReserved7", [](_inivalex& o) { o.GraphPanes[5].GraphReserved7 = 0; }, false,
       false},
      {"GraphPanes[5].GraphTitle", [](_inivalex& o) { o.GraphPanes[5].GraphTitle = "t"; }, true, false},
      {"ReportGraphHist.GraphYAxisMax", [](_inivalex& o) { o.ReportGraphHist.GraphYAxisMax = 10; }, true,
       false},
      {"ReportGraphYear.GraphGlobalScale", [](_inivalex& o) { o.ReportGraphYear.GraphGlobalScale = 1; }, true,
       false},
      // Batch job: the persistent choices, but not OutputExceptions6 nor spares 3 to 6
      {"BatchJob.ReservedFlag1", [](_inivalex& o) { o.BatchJob.ReservedFlag1 = 1; }, true, false},
      {"BatchJob.SwitchEpicor", [](_inivalex& o) { o.BatchJob.SwitchEpicor = 1; }, true, false},
      {"BatchJob.OutputExceptions5", [](_inivalex& o) { o.BatchJob.OutputExceptions5 = 1; }, true, false},
      {"BatchJob.OutputExceptions6", [](_inivalex& o) { o.BatchJob.OutputExceptions6 = 1; }, false, false},
      {"BatchJob.OutputFVAReport", [](_inivalex& o) { o.BatchJob.OutputFVAReport = 1; }, true, false},
      {"BatchJob.ReservedOutput", [](_inivalex& o) { o.BatchJob.ReservedOutput = 1; }, true, false},
      {"BatchJob.BatchDataMode", [](_inivalex& o) { o.BatchJob.BatchDataMode = 12; }, true, false},
      {"BatchJob.ReservedChoices[1]", [](_inivalex& o) { o.BatchJob.ReservedChoices[1] = 1; }, true, false},
      {"BatchJob.ReservedChoices[2]", [](_inivalex& o) { o.BatchJob.ReservedChoices[2] = 1; }, false, false},
      {"BatchJob.ReservedChoices[5]", [](_inivalex& o) { o.BatchJob.ReservedChoices[5] = 1; }, false, false},
      {"BatchJob.ReservedChoices[6]", [](_inivalex& o) { o.BatchJob.ReservedChoices[6] = 1; }, true, false},
      {"BatchJob.ReservedChoices[27]", [](_inivalex& o) { o.BatchJob.ReservedChoices[27] = 1; }, true, false},
      {"BatchJob.ModifierFile", [](_inivalex& o) { o.BatchJob.ModifierFile = "m.txt"; }, false, false},
      {"BatchJob.Title", [](_inivalex& o) { o.BatchJob.Title = "Nightly"; }, false, false},
      {"BatchJob.Password", [](_inivalex& o) { o.BatchJob.Password = "pw"; }, false, false},
      {"BatchJob.SwitchMap", [](_inivalex& o) { o.BatchJob.SwitchMap = 1; }, false, false},
      {"BatchJob.HotListReservedIndex", [](_inivalex& o) { o.BatchJob.HotListReservedIndex = -1; }, false,
       false},
      {"BatchJob.ReservedWide2", [](_inivalex& o) { o.BatchJob.ReservedWide2 = 1; }, false, false},
      {"BatchJob.ReservedSet", [](_inivalex& o) { o.BatchJob.ReservedSet.insert("a"); }, false, false},
      {"BatchJob.Scope", [](_inivalex& o) { o.BatchJob.Scope = 10; }, false, false},
      // Exceptions: every field except ten, kind flags through their sets
      {"Exceptions.ExceptionsSpareFlag", [](_inivalex& o) { o.Exceptions.ExceptionsSpareFlag = 1; }, true,
       false},
      {"Exceptions.MinMaxGlobalMax", [](_inivalex& o) { o.Exceptions.MinMaxGlobalMax = 100; }, true, false},
      {"Exceptions.MinMaxVar", [](_inivalex& o) { o.Exceptions.MinMaxVar = 4; }, false, false},
      {"Exceptions.VsHistUsePercent", [](_inivalex& o) { o.Exceptions.VsHistUsePercent = 1; }, false, false},
      {"Exceptions.VsHistItemLevel", [](_inivalex& o) { o.Exceptions.VsHistItemLevel = 2; }, false, false},
      {"Exceptions.VsHistShowAll", [](_inivalex& o) { o.Exceptions.VsHistShowAll = 1; }, false, false},
      {"Exceptions.VsHistLowerThresh", [](_inivalex& o) { o.Exceptions.VsHistLowerThresh = -50; }, false,
       false},
      {"Exceptions.VsHistUpperThresh", [](_inivalex& o) { o.Exceptions.VsHistUpperThresh = 50; }, false,
       false},
      {"Exceptions.WaterfallShowAll", [](_inivalex& o) { o.Exceptions.WaterfallShowAll = 1; }, false, false},
      {"Exceptions.TrackingLeadTime", [](_inivalex& o) { o.Exceptions.TrackingLeadTime = 1; }, false, false},
      {"Exceptions.TrackingVarAlt", [](_inivalex& o) { o.Exceptions.TrackingVarAlt = 4; }, false, false},
      {"Exceptions.ExceptionsSortAsc", [](_inivalex& o) { o.Exceptions.ExceptionsSortAsc = 1; }, false,
       false},
      {"Exceptions.TrackingVar", [](_inivalex& o) { o.Exceptions.TrackingVar = 4; }, true, false},
      {"Exceptions.ExceptionsSortByAbs", [](_inivalex& o) { o.Exceptions.ExceptionsSortByAbs = 1; }, true,
       false},
      {"Exceptions.VsHistUseStat", [](_inivalex& o) { o.Exceptions.VsHistUseStat = 1; }, true, false},
      {"Exceptions.WaterfallUseBase", [](_inivalex& o) { o.Exceptions.WaterfallUseBase = 1; }, true, false},
      {"Exceptions.ArchVsActualUseForecast", [](_inivalex& o) { o.Exceptions.ArchVsActualUseForecast = 1; },
       true, false},
      {"Exceptions.ExceptVsHist", [](_inivalex& o) { o.Exceptions.ExceptVsHist.insert("Forecast"); }, true,
       false},
      {"Exceptions.ExceptPOFC", [](_inivalex& o) { o.Exceptions.ExceptPOFC[1] = 2; }, true, false},
      {"Exceptions.FVAAttrFilt", [](_inivalex& o) { o.Exceptions.FVAAttrFilt.insert("Region"); }, true,
       false},
      {"Exceptions.ExceptCustomHist", [](_inivalex& o) { o.Exceptions.ExceptCustomHist.insert("History"); },
       true, false},
  };
  return rows;
}

TEST(OptionsRecordEquality, EachFieldIsComparedOrLeftOutAsListed) {
  for (const auto& row : FieldChanges()) {
    // Both records are made anew in each pass. If changed were kept between passes, the Reserved1
    // edit of the first row would make every later comparison unequal.
    const _inivalex reference;
    _inivalex changed;
    row.change(changed);
    // For the Horizon row, compared is true, so == has to give false. For the BatchJob.Title row
    // it is false, so the records have to stay equal although their titles differ.
    EXPECT_EQ(changed == reference, !row.compared) << row.field;
    // The != operator is checked separately, so that it cannot drift away from being the exact
    // opposite of ==.
    EXPECT_EQ(changed != reference, row.compared) << row.field;
    // The base-part comparison sees base fields only.
    const _inival& changedBase = changed;
    // References of the base type make the compiler choose the base part's operators for the same
    // two objects. Used on changed and reference directly, the operators would compare the whole
    // records again.
    const _inival& referenceBase = reference;
    // The Coldest row shows the difference between the two levels: the whole records are unequal,
    // yet their base parts must still be equal because the colour lies outside them.
    EXPECT_EQ(changedBase == referenceBase, !row.base) << row.field;
    EXPECT_EQ(changedBase != referenceBase, row.base) << row.field;
  }
}

TEST(OptionsRecordEquality, TextsCompareExactlyWithCase) {
  _inivalex left;
  _inivalex right;
  // The two suffixes differ in letter case alone, so a comparison that ignored case would call the
  // records equal.
  left.OdbcSuffix = "_F";
  right.OdbcSuffix = "_f";
  EXPECT_FALSE(left == right);
  left.Exceptions.ExceptWaterfall = {"Forecast"};
  // Brings the records back into line before the next case. Otherwise the suffixes would still
  // differ, and the last check would pass whatever the sets did.
  right = left;
  // The same rule inside a set of texts: "Forecast" and "forecast" are different elements,
  // although both sets have one element.
  right.Exceptions.ExceptWaterfall = {"forecast"};
  EXPECT_FALSE(left == right);
}

TEST(OptionsRecordEquality, ContainersCompareElementByElement) {
  _inivalex left;
  left.OverrideLabels = {{1, "Sales"}, {2, "Marketing"}};
  // Copying first leaves OverrideLabels as the one field that can differ, so the result below
  // depends on it alone.
  _inivalex right = left;
  right.OverrideLabels = {{1, "Sales"}, {3, "Marketing"}}; // same texts, other key
  EXPECT_FALSE(left == right);
  left.ReservedList1 = {"a", "b"};
  // Undoes the label difference of the first case and gives both records the same list, so that
  // the order changed in the next line is the only thing left to find.
  right = left;
  right.ReservedList1 = {"b", "a"}; // same elements, other order
  EXPECT_FALSE(left == right);
}

// The number stored in a kind flag is not compared as it stands; what counts is whether the flag
// is set. Here 1 and 5 are equal, while 1 and 0 are not. Comparing the flags as plain integers
// would break the first expectation.
TEST(OptionsRecordEquality, KindFlagsCompareThroughTheirSets) {
  _inivalex left;
  _inivalex right;
  left.Exceptions.VsHistUseForecast = 1;
  right.Exceptions.VsHistUseForecast = 5; // another non-zero value: the same kind set {4}
  EXPECT_TRUE(left == right);
  right.Exceptions.VsHistUseForecast = 0;
  EXPECT_FALSE(left == right);
}

// A double that is NaN compares unequal to everything, itself included, and the record's operators
// have to pass that on for each compared field. As a consequence, a record with such a value never
// equals its own copy, so code that uses == to detect changes will see one each time.
TEST(OptionsRecordEquality, NaNIsNeverEqual) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The lambdas capture nan by value, so the rows do not depend on the local variable. The samples
  // come from the base part, the record itself and several sub-records, since each of these could
  // compare its numbers differently.
  const std::vector<FieldChange> nanFields = {
      {"Upper", [nan](_inivalex& o) { o.Upper = nan; }, true, true},
      {"MachLearnEta", [nan](_inivalex& o) { o.MachLearnEta = nan; }, true, false},
      {"Outliers.SigmaThreshold", [nan](_inivalex& o) { o.Outliers.SigmaThreshold = nan; }, true, false},
      {"Pareto.ParetoAListPercent", [nan](_inivalex& o) { o.Pareto.ParetoAListPercent = nan; }, true, false},
      {"GraphPanes[2].GraphYAxisMin", [nan](_inivalex& o) { o.GraphPanes[2].GraphYAxisMin = nan; }, true,
       false},
      {"Exceptions.WaterfallMPEMax", [nan](_inivalex& o) { o.Exceptions.WaterfallMPEMax = nan; }, true,
       false},
      // A threshold that equality leaves out cannot make records unequal, NaN or not.
      {"Exceptions.VsHistLowerThresh", [nan](_inivalex& o) { o.Exceptions.VsHistLowerThresh = nan; }, false,
       false},
  };
  for (const auto& row : nanFields) {
    _inivalex left;
    row.change(left);
    // A comparison of raw memory would find these two records equal; comparing the numbers must
    // not.
    const _inivalex right = left; // the very same bits on both sides
    EXPECT_EQ(left == right, !row.compared) << row.field;
    // Compares the record with itself, so a shortcut that returns true when both sides are the
    // same object would fail here.
    EXPECT_EQ(left == left, !row.compared) << row.field;
    const _inival& leftBase = left;
    // Only the Upper row has its NaN in the base part, so for that row the base comparison must be
    // false. For the other rows it must stay true, even where the whole records are unequal. The
    // right side is a full record that is taken as its base part.
    EXPECT_EQ(leftBase == right, !row.base) << row.field;
  }
}

// Zero and minus zero differ in their sign bit but are equal as numbers, so this is the reverse of
// the NaN case: different bits, yet equal records. A comparison of raw memory would fail here. One
// pair is a member reached directly through the record, the other lies in the outlier block.
TEST(OptionsRecordEquality, SignedZerosAreNumericallyEqual) {
  _inivalex left;
  _inivalex right;
  left.Lower = 0.0;
  right.Lower = -0.0;
  left.Outliers.SigmaThreshold = 0.0;
  right.Outliers.SigmaThreshold = -0.0;
  EXPECT_TRUE(left == right);
}

} // namespace
} // namespace vantrel
