// The values each report layout takes for a key the settings file does not hold. The three
// layouts share most of them; where they differ, Pick chooses by layout.
#include <initializer_list>

#include "app/core/settings/report_options.h"

namespace vantrel {

namespace {

// Holds one report layout so that the Set functions below can name three values side by side and
// get back the one for that layout. Functions that take no Defaults parameter set the same values
// whatever the layout is.
class Defaults {
 public:
  explicit Defaults(ReportKind kind) : kind_(kind) {}

  // The arguments go by position: forecast report, numeric output, item report. They share one
  // type, so a swapped pair still compiles. Pick(5, -6, 5) gives -6 for numeric output and 5 for
  // the other two.
  std::int32_t Pick(std::int32_t forecastReport, std::int32_t numericOutput, std::int32_t itemReport) const {
    switch (kind_) {
      case ReportKind::ForecastReport:
        return forecastReport;
      case ReportKind::NumericOutput:
        return numericOutput;
      case ReportKind::ItemReport:
        return itemReport;
    }
    // Reached when kind_ holds a number outside the three enumerators, which a cast can produce.
    // Without this return the function would run off its end, which is undefined behaviour.
    return forecastReport;
  }

 private:
  ReportKind kind_;
};

// Fields skipped here, such as TrackingForm or OutlierStats, keep what r{} gave them in
// ReportOptionsDefaults.
void SetSections(ReportOptions& r) {
  r.Style = 3;
  r.InclGraph = 1;
  r.InclExpertAnalysis = 4;
  r.InclWithinSampleStats = 1;
  r.InclModelDetails = 4;
  // Agrees with InclModelDetails being nonzero above, the rule by which ReadReportSettings derives
  // this field again after reading.
  r.InclModelDetailsAny = 1;
  r.InclHistorySection = 1;
  r.ForecastDetail = 4;
  r.InclForecastSection = r.InclConvForecastSection = r.InclExtTypesSection = 1;
  r.InclStocksCalcs = r.InclOutliersSection = r.InclOutliersTabular = r.InclOverridesSection = 1;
  r.InclOverridesTabular = 1;
  r.TrackingTabular = 1;
  r.TrackingPeriods = 6;
  r.TrackingVariable = 4;
  r.InclTrackingGraph = 1;
  r.TrackStatsAnalSeries = 1;
  r.Precision = 1;
  // Has to follow the assignment of Style; placed earlier it would copy the initial value instead
  // of 3.
  r.SavedStyle = r.Style;
}

// ColsN, ColsNumParms and ColsMean are picked singly because their numbers differ from the shared
// one. ColsMean, for instance, is 10 in the item report, where the shared statistic value is -11.
void SetStatistics(ReportOptions& r, const Defaults& d) {
  r.ColsN = d.Pick(5, -6, 5);
  r.ColsNumParms = d.Pick(2, -3, -3);
  r.ColsMean = d.Pick(10, -11, 10);
  const std::int32_t statistic = d.Pick(10, -11, -11);
  // The list holds pointers to members of r, so the assignment through column changes the caller's
  // record. A new statistic column needs an entry here and one in the precision list below.
  for (std::int32_t* column :
       {&r.ColsStdDev, &r.ColsRSqr, &r.ColsAdjRSqr, &r.ColsDW, &r.ColsLB, &r.ColsFCError, &r.ColsBIC,
        &r.ColsMAPE, &r.ColsSMAPE, &r.ColsRMSE, &r.ColsMAD, &r.ColsMMR}) {
    *column = statistic;
  }
  r.LBDeg = -3;
  for (std::int32_t* precision :
       {&r.PrecisionMean, &r.PrecisionStdDev, &r.PrecisionRSqr, &r.PrecisionAdjRSqr, &r.PrecisionDW,
        &r.PrecisionLB, &r.PrecisionFCError, &r.PrecisionBIC, &r.PrecisionMAPE, &r.PrecisionSMAPE,
        &r.PrecisionRMSE, &r.PrecisionMAD, &r.PrecisionMMR}) {
    *precision = 2;
  }
}

void SetTables(ReportOptions& r) {
  for (std::int32_t* shown : {&r.ShowHistFitHistory, &r.ShowHistFitFCHist, &r.ShowHistFitFitted,
                              &r.ShowHistFitTotal,   &r.ShowHistFitAvg,    &r.ShowHistFitMin,
                              &r.ShowHistFitMax,     &r.ShowHistFitQuart,  &r.ShowHistFitAnnual,
                              &r.ShowForecast,       &r.ShowLower,         &r.ShowUpper,
                              &r.ShowSafetyStock,    &r.ShowStatForecast,  &r.ShowBaselineForecast,
                              &r.ShowForecastTotal,  &r.ShowForecastAvg,   &r.ShowForecastMin,
                              &r.ShowForecastMax,    &r.ShowForecastQuart, &r.ShowForecastAnnual}) {
    *shown = 1;
  }
  // Kept out of the loop above because these two are precisions, not switches, and take 2 rather
  // than 1.
  r.HistFitPrecision = 2;
  r.ForecastPrecision = 2;
}

void SetItemColumns(ReportOptions& r, const Defaults& d) {
  r.ColsAttributes = 40;
  r.InclRecType = 1;
  r.ColsName = -41;
  r.InclNameAncestry = 1;
  // Description and units differ in the item report alone: -41 and -13 against 40 and 12.
  r.ColsDescription = d.Pick(40, 40, -41);
  r.ColsUnits = d.Pick(12, 12, -13);
  r.ColsBaselineSource = -13;
  // The spare columns have no key in the settings file; ReadReportSettings sets the same -1
  // itself.
  r.ColsSpare1 = r.ColsSpare2 = -1;
  for (std::int32_t* column : {&r.ItemStatus, &r.ItemStatusUser, &r.ItemStatusDate, &r.ItemStatusViewer,
                               &r.ItemStatusViewDate, &r.ItemCommentsYN, &r.ItemComments,
                               &r.ColsFirstHistDate, &r.ColsLastHistDate, &r.ColsFirstFcastDate}) {
    *column = -11;
  }
}

// The precisions of the forecast, history, fitted, limit and stock rows are not assigned here or
// in the other Set functions, so they stay as r{} left them. PrecisionExtType is the exception
// with 2.
void SetValueRows(ReportOptions& r, const Defaults& d) {
  r.ColsForecast = d.Pick(10, 10, -11);
  for (std::int32_t* column :
       {&r.ColsHistoryPlus, &r.ColsHistoryOnly, &r.ColsFittedPlus, &r.ColsForecastHist, &r.ColsCorrectedHist,
        &r.ColsLower, &r.ColsUpper, &r.ColsStock, &r.ColsStatForecast, &r.ColsBaselineForecast}) {
    *column = -11;
  }
  r.ColsExtType = 10;
  r.PrecisionExtType = 2;
  r.ColsModelSpec = -11;
  // The six model columns share this value: 10 in the item report, -11 in the other two layouts.
  const std::int32_t model = d.Pick(-11, -11, 10);
  for (std::int32_t* column : {&r.ColsModelFamily, &r.ColsModelTrended, &r.ColsModelSeasonal,
                               &r.ColsModelModifier, &r.ColsModelEvent, &r.ColsModelMappedHist}) {
    *column = model;
  }
  for (std::int32_t* column :
       {&r.ColsSpareModel1, &r.ColsSpareModel2, &r.ColsSpareModel3, &r.ColsSpareModel4, &r.ColsSpareModel5,
        &r.ColsSpareModel6, &r.ColsSpareModel7, &r.ColsSpareModel8, &r.ColsSpareModel9}) {
    *column = -11;
  }
  r.ColsPpc = d.Pick(10, -11, -11);
}

void SetModelRows(ReportOptions& r, const Defaults& d) {
  // Gives 10 in the forecast report and -11 elsewhere; shared by ColsXform and the four lead time
  // and stock columns below.
  const std::int32_t forecastReportOnly = d.Pick(10, -11, -11);
  r.ColsXform = forecastReportOnly;
  r.ColsCoeff = r.ColsFinal = d.Pick(10, 10, -11);
  r.ColsEventCode = r.ColsEventFinalVal = -11;
  r.ColsLeadTime = r.ColsDDLT = r.ColsSafetyStock = r.ColsReorderPoint = forecastReportOnly;
  for (std::int32_t* precision : {&r.PrecisionXform, &r.PrecisionCoeff, &r.PrecisionFinal,
                                  &r.PrecisionEventCode, &r.PrecisionEventFinalVal, &r.PrecisionLeadTime,
                                  &r.PrecisionDDLT, &r.PrecisionSafetyStock, &r.PrecisionReorderPoint}) {
    *precision = 2;
  }
  r.SeasIndexesEpoch = 2;
  r.ColsSeasIndexes = r.ColsLevelComp = r.ColsTrendComp = r.ColsTrendCycleComp = -11;
  r.ColsSeasComp = r.ColsXSeasComp = r.ColsIrregularComp = -11;
  r.PrecisionSeasIndexes = r.PrecisionLevelComp = r.PrecisionTrendComp = r.PrecisionTrendCycleComp = 2;
  r.PrecisionSeasComp = r.PrecisionXSeasComp = r.PrecisionIrregularComp = 2;
}

void SetParetoAndOutOfSample(ReportOptions& r) {
  r.ParetoList = r.ParetoRank = -11;
  r.ColsParetoPercentile = r.ColsParetoPercentage = -11;
  r.PrecisionParetoPercentile = r.PrecisionParetoPercentage = 2;
  r.NumericOutputSortAsc = 1;
  r.OutliersSortAsc = 1;
  // These fifteen columns and the fifteen precisions in the next loop belong together in pairs, so
  // a column added to one list needs its precision in the other.
  for (std::int32_t* column :
       {&r.ColsOOSRollMAD, &r.ColsOOSRollMMR, &r.ColsOOSRollMAPE, &r.ColsOOSRollSMAPE, &r.ColsOOSRollGMRAE,
        &r.ColsOOSRollBelowUpperLimit, &r.ColsOOSStaticForecast, &r.ColsOOSStaticActual, &r.ColsOOSStaticAD,
        &r.ColsOOSStaticMAD, &r.ColsOOSStaticMMR, &r.ColsOOSStaticAPE, &r.ColsOOSStaticMAPE,
        &r.ColsOOSStaticSMAPE, &r.ColsOOSStaticGMRAE}) {
    *column = 10;
  }
  for (std::int32_t* precision :
       {&r.PrecisionOOSRollMAD, &r.PrecisionOOSRollMMR, &r.PrecisionOOSRollMAPE, &r.PrecisionOOSRollSMAPE,
        &r.PrecisionOOSRollGMRAE, &r.PrecisionOOSRollBelowUpperLimit, &r.PrecisionOOSStaticForecast,
        &r.PrecisionOOSStaticActual, &r.PrecisionOOSStaticAD, &r.PrecisionOOSStaticMAD,
        &r.PrecisionOOSStaticMMR, &r.PrecisionOOSStaticAPE, &r.PrecisionOOSStaticMAPE,
        &r.PrecisionOOSStaticSMAPE, &r.PrecisionOOSStaticGMRAE}) {
    *precision = 2;
  }
  r.OOSRollCume = 1;
}

void SetRegression(ReportOptions& r) {
  r.InclRegrCoeff = r.InclRegrStdError = r.InclRegrTStat = 1;
  r.RegrTStatPrec = 4;
  r.InclRegrPercOrSigLevel = r.InclRegrPStat = 1;
  r.RegrPStatPrec = 3;
  r.InclRegrSigLevel = 0;
  r.RegrSigLevelPrec = 3;
  r.InclRegrNormError = 1;
  r.RegrNormErrorPrec = 4;
  r.InclRegrElasticity = 1;
  r.RegrElasticityPrec = 4;
  r.InclAdvDiagsCorrMatrix = 1;
  r.AdvDiagsCorrMatrixPrec = 4;
  r.InclAdvDiagsCovarMatrix = 1;
  r.InclRegrBatteryVariables = r.InclRegrBatteryDynamics = 1;
  r.ShowRollStats = 1;
}

} // namespace

// Starts from a value-initialized record and lets the Set functions fill it in. No field is
// assigned by two of them, so their order is free. ReadReportSettings uses the result as the
// fallback for missing keys.
ReportOptions ReportOptionsDefaults(ReportKind kind) {
  const Defaults defaults(kind);
  ReportOptions r{};
  SetSections(r);
  SetStatistics(r, defaults);
  SetTables(r);
  SetItemColumns(r, defaults);
  SetValueRows(r, defaults);
  SetModelRows(r, defaults);
  SetParetoAndOutOfSample(r);
  SetRegression(r);
  return r;
}

} // namespace vantrel
