// The values the settings reader gives keys that the settings file does not hold.
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/core/settings/exceptions_report_options.h"
#include "app/core/settings/graph_options.h"
#include "app/core/settings/report_options.h"

namespace vantrel {
namespace {

// Checks the default values that ReportOptionsDefaults, ExceptionsReportDefaults and
// GraphOptionsDefaults return. The tables hold pointers to members, so one loop can read the same
// field from several objects: the three report layouts, or the file defaults beside a new record.
// A second test of the report layouts views the whole structure as 32-bit words and so also
// reaches fields that have no table row, though only to tell zero from non-zero. The exceptions
// and graph defaults are set against freshly constructed records, because the two sets of values
// differ.
struct LayoutDefault {
  const char* field;
  // Names a field without an object; the loop applies it to each layout in turn. Only 32-bit
  // integer members fit this type.
  std::int32_t ReportOptions::*member;
  // In the rows where the layouts disagree, a positive n in one layout stands against -(n + 1) in
  // another: 10 and -11, 40 and -41, 5 and -6. The sign alone is therefore not the whole
  // difference.
  std::int32_t forecastReport;
  std::int32_t numericOutput;
  std::int32_t itemReport;
};

// Every field whose default differs between the three layouts, and a few shared ones.
const std::vector<LayoutDefault> kLayoutDefaults = {
    {"ColsN", &ReportOptions::ColsN, 5, -6, 5},
    {"ColsNumParms", &ReportOptions::ColsNumParms, 2, -3, -3},
    {"ColsMean", &ReportOptions::ColsMean, 10, -11, 10},
    {"ColsStdDev", &ReportOptions::ColsStdDev, 10, -11, -11},
    {"ColsLB", &ReportOptions::ColsLB, 10, -11, -11},
    {"ColsFCError", &ReportOptions::ColsFCError, 10, -11, -11},
    {"ColsMMR", &ReportOptions::ColsMMR, 10, -11, -11},
    {"ColsDescription", &ReportOptions::ColsDescription, 40, 40, -41},
    {"ColsUnits", &ReportOptions::ColsUnits, 12, 12, -13},
    {"ColsForecast", &ReportOptions::ColsForecast, 10, 10, -11},
    {"ColsModelFamily", &ReportOptions::ColsModelFamily, -11, -11, 10},
    {"ColsModelMappedHist", &ReportOptions::ColsModelMappedHist, -11, -11, 10},
    {"ColsPpc", &ReportOptions::ColsPpc, 10, -11, -11},
    {"ColsXform", &ReportOptions::ColsXform, 10, -11, -11},
    {"ColsCoeff", &ReportOptions::ColsCoeff, 10, 10, -11},
    {"ColsFinal", &ReportOptions::ColsFinal, 10, 10, -11},
    {"ColsLeadTime", &ReportOptions::ColsLeadTime, 10, -11, -11},
    {"ColsReorderPoint", &ReportOptions::ColsReorderPoint, 10, -11, -11},
    // shared
    {"Style", &ReportOptions::Style, 3, 3, 3},
    {"SavedStyle", &ReportOptions::SavedStyle, 3, 3, 3},
    {"InclModelDetailsAny", &ReportOptions::InclModelDetailsAny, 1, 1, 1},
    {"LBDeg", &ReportOptions::LBDeg, -3, -3, -3},
    {"ColsName", &ReportOptions::ColsName, -41, -41, -41},
    {"ColsSpare2", &ReportOptions::ColsSpare2, -1, -1, -1},
    {"ColsSpareModel9", &ReportOptions::ColsSpareModel9, -11, -11, -11},
    {"ColsEventFinalVal", &ReportOptions::ColsEventFinalVal, -11, -11, -11},
    {"PrecisionEventFinalVal", &ReportOptions::PrecisionEventFinalVal, 2, 2, 2},
    {"PrecisionBaselineForecast", &ReportOptions::PrecisionBaselineForecast, 0, 0, 0},
    {"ColsExtType", &ReportOptions::ColsExtType, 10, 10, 10},
    {"ColsOOSStaticGMRAE", &ReportOptions::ColsOOSStaticGMRAE, 10, 10, 10},
    {"RegrPStatPrec", &ReportOptions::RegrPStatPrec, 3, 3, 3},
    {"ShowRollStats", &ReportOptions::ShowRollStats, 1, 1, 1},
};

TEST(ReportOptionsDefaults, TakeEachLayoutsOwnValue) {
  const ReportOptions forecastReport = ReportOptionsDefaults(ReportKind::ForecastReport);
  const ReportOptions numericOutput = ReportOptionsDefaults(ReportKind::NumericOutput);
  const ReportOptions itemReport = ReportOptionsDefaults(ReportKind::ItemReport);
  for (const auto& row : kLayoutDefaults) {
    // The member access in row.member binds tighter than the .* operator, so no brackets are
    // needed.
    EXPECT_EQ(forecastReport.*row.member, row.forecastReport) << row.field;
    EXPECT_EQ(numericOutput.*row.member, row.numericOutput) << row.field;
    EXPECT_EQ(itemReport.*row.member, row.itemReport) << row.field;
  }
}

TEST(ReportOptionsDefaults, ZeroOnlyWhereTheDefaultIsZero) {
  // Counted from the field list: 34 fields default to 0 in every layout.
  const std::set<std::size_t> zeroWords = [] {
    std::set<std::size_t> words;
    // Turns a byte offset into a word index, for example offset 8 into word 2. This works because
    // the fields are 32-bit integers laid out one after another.
    auto at = [&](std::size_t offset) { words.insert(offset / sizeof(std::int32_t)); };
    at(offsetof(ReportOptions, InclInPlaceOverrides));
    at(offsetof(ReportOptions, OutlierStats));
    at(offsetof(ReportOptions, OutlierPareto));
    at(offsetof(ReportOptions, InclPrecedingForecasts));
    at(offsetof(ReportOptions, TrackingForm));
    at(offsetof(ReportOptions, TrackingAncestry));
    at(offsetof(ReportOptions, TrackingDesc));
    at(offsetof(ReportOptions, InclTrackingWgts));
    at(offsetof(ReportOptions, TrackStatsAnalEndItems));
    at(offsetof(ReportOptions, TrackStatsAnalComps));
    at(offsetof(ReportOptions, TrackGraphInclLabels));
    at(offsetof(ReportOptions, InclItemsTotal));
    at(offsetof(ReportOptions, InclItemYearlyTotal));
    at(offsetof(ReportOptions, InclItemTotal));
    at(offsetof(ReportOptions, OmitNameSuffix));
    at(offsetof(ReportOptions, PrecisionForecast));
    at(offsetof(ReportOptions, PrecisionHistoryPlus));
    at(offsetof(ReportOptions, PrecisionHistoryOnly));
    at(offsetof(ReportOptions, PrecisionFittedPlus));
    at(offsetof(ReportOptions, PrecisionForecastHist));
    at(offsetof(ReportOptions, PrecisionCorrectedHist));
    at(offsetof(ReportOptions, PrecisionLower));
    at(offsetof(ReportOptions, PrecisionUpper));
    at(offsetof(ReportOptions, PrecisionStock));
    at(offsetof(ReportOptions, PrecisionStatForecast));
    at(offsetof(ReportOptions, PrecisionBaselineForecast));
    at(offsetof(ReportOptions, DateRangeUse));
    at(offsetof(ReportOptions, DateRangeSpare));
    at(offsetof(ReportOptions, Spare));
    at(offsetof(ReportOptions, NumericOutputSortBy));
    at(offsetof(ReportOptions, OutliersSortBy));
    at(offsetof(ReportOptions, AccuracyReportSortBy));
    at(offsetof(ReportOptions, AccuracyReportSortAsc));
    at(offsetof(ReportOptions, InclRegrSigLevel));
    return words;
  }();
  // One set of zero fields serves all three layouts. A field that was zero in one layout and
  // non-zero in another would fail in at least one of them.
  for (ReportKind kind : {ReportKind::ForecastReport, ReportKind::NumericOutput, ReportKind::ItemReport}) {
    // std::bit_cast requires both sides to have the same size, so the structure must be exactly
    // 248 words, or 992 bytes. Adding or removing a field stops this line from compiling until the
    // number is adjusted.
    const auto words = std::bit_cast<std::array<std::int32_t, 248>>(ReportOptionsDefaults(kind));
    for (std::size_t i = 0; i < words.size(); ++i) {
      // Works in both directions: a listed field that is not zero fails, and so does an unlisted
      // field that is zero. A new field with default 0 therefore has to be added to the set above.
      EXPECT_EQ(words[i] == 0, zeroWords.count(i) == 1)
          << "word " << i << " layout " << static_cast<int>(kind);
    }
  }
}

struct ExceptionDefault {
  const char* field;
  // Each row fills either real or whole and leaves the other null, according to the type of the
  // field. The loop tests real first and otherwise uses whole, so a row with both null would apply
  // a null member pointer, which is undefined behaviour.
  double ExceptionsReportOptions::*real;
  std::int32_t ExceptionsReportOptions::*whole;
  double fileDefault;
  double newRecord;
};

TEST(ExceptionsReportDefaults, DifferFromANewRecordWhereTheFieldListSays) {
  using E = ExceptionsReportOptions;
  // Not every row differs: TrackingVar, CustomHistInclPareto and ExceptionsSortAsc are 0 on both
  // sides, which pins the agreement as well. FittedShowAll goes the other way from most, with 0 as
  // the default and 1 in a new record.
  const std::vector<ExceptionDefault> rows = {
      {"MinMaxGlobalMax", &E::MinMaxGlobalMax, nullptr, 100, 0},
      {"MinMaxVar", nullptr, &E::MinMaxVar, 4, 0},
      {"VsHistPriorPeriods", nullptr, &E::VsHistPriorPeriods, -1, 0},
      {"VsHistLowerThresh", &E::VsHistLowerThresh, nullptr, -50, 0},
      {"VsHistUseForecast", nullptr, &E::VsHistUseForecast, 1, 0},
      {"FittedShowAll", nullptr, &E::FittedShowAll, 0, 1},
      {"FittedType", nullptr, &E::FittedType, 3, 0},
      {"WaterfallType", nullptr, &E::WaterfallType, 2, 0},
      {"WaterfallMPEMin", &E::WaterfallMPEMin, nullptr, -100, 0},
      {"WaterfallUseWMAPE", nullptr, &E::WaterfallUseWMAPE, 1, 0},
      {"HistVsLeadTimeEndPeriod", nullptr, &E::HistVsLeadTimeEndPeriod, -1, 0},
      {"ArchVsActualArchPeriod", nullptr, &E::ArchVsActualArchPeriod, 1, 0},
      {"ForeVsArchAllPeriods", nullptr, &E::ForeVsArchAllPeriods, 1, 0},
      {"ForeVsArchUpperThresh", &E::ForeVsArchUpperThresh, nullptr, 50, 0},
      {"TrackingVar", nullptr, &E::TrackingVar, 0, 0},
      {"TrackingPeriods", nullptr, &E::TrackingPeriods, 6, 0},
      {"TrackingVarAlt", nullptr, &E::TrackingVarAlt, 4, 0},
      {"CustomUserDefEnd", nullptr, &E::CustomUserDefEnd, 12, 0},
      {"CustomHistInclPareto", nullptr, &E::CustomHistInclPareto, 0, 0},
      {"ExceptionsSortByAbs", nullptr, &E::ExceptionsSortByAbs, 1, 0},
      {"ExceptionsSortAsc", nullptr, &E::ExceptionsSortAsc, 0, 0},
  };
  const E defaults = ExceptionsReportDefaults();
  const E fresh;
  for (const auto& row : rows) {
    // One branch gives a double and the other a 32-bit integer; the result is a double in both
    // cases, and the conversion is exact.
    const double fileValue = row.real ? defaults.*row.real : defaults.*row.whole;
    const double newValue = row.real ? fresh.*row.real : fresh.*row.whole;
    EXPECT_EQ(fileValue, row.fileDefault) << row.field;
    EXPECT_EQ(newValue, row.newRecord) << row.field;
  }
  // Containers do not fit the numeric table, so two of them are checked here by hand.
  EXPECT_TRUE(defaults.ExceptVsHist.empty());
  EXPECT_TRUE(defaults.ExceptPOFC.empty());
}

TEST(GraphOptionsDefaults, DifferFromANewRecordInTwoFields) {
  const GraphOptions defaults = GraphOptionsDefaults();
  const GraphOptions fresh;
  EXPECT_EQ(defaults.ShowCorrectedHistory, 1);
  EXPECT_EQ(defaults.YearsToDisplay, 3);
  EXPECT_EQ(fresh.ShowCorrectedHistory, 0);
  EXPECT_EQ(fresh.YearsToDisplay, 0);
  // Once the two known differences are levelled out, equality shows that no other compared field
  // differs. GraphReserved4 to GraphReserved7 are outside that comparison, so a difference in them
  // would go unnoticed.
  GraphOptions aligned = defaults;
  aligned.ShowCorrectedHistory = fresh.ShowCorrectedHistory;
  aligned.YearsToDisplay = fresh.YearsToDisplay;
  EXPECT_TRUE(aligned == fresh);
}

} // namespace
} // namespace vantrel
