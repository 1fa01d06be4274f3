// The graph, exception-report, outlier and override-filter groups of the settings file,
// and the separator names.
#include "app/core/settings/option_group_ini.h"

#include <array>
#include <string>
#include <vector>

#include "app/core/utilities/number_functions.h"
#include "platform/ini/private_profile.h"
#include "platform/text/text_case.h"
#include "platform/text/utf.h"

namespace vantrel {

namespace {

// ---- Graph options --------------------------------------------------------------------

enum class GraphRead { Flag, AsRead };

// Ties one key of the settings file to the integer field it fills. The reader and the writer walk
// the same rows, so a new graph setting needs one row and no code in either, unless it needs
// special treatment as TrueScale and the keys of IsReducedOnWrite do.
struct GraphIntKey {
  const char* name;
  // A pointer to member is bound to no object, so the same row picks the field out of the
  // defaults, the record being filled and the record being written.
  std::int32_t GraphOptionsFields::*field;
  // Looked at on reading only. Flag folds a nonzero number to 1, so ShowGrid=5 gives 1; AsRead
  // keeps the number, so GraphStyle=5 stays 5.
  GraphRead read;
};

// The names are the spellings used in the file: after a rename, a value stored under the old key
// is no longer found. The row order is also the order in which the keys are written.
const std::vector<GraphIntKey>& GraphIntKeys() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The language makes this initialization happen once even when several threads arrive
  // together, and the rows are constant afterwards.
  static const std::vector<GraphIntKey> keys = {
      {"ShowDataOnly", &GraphOptionsFields::ShowDataOnly, GraphRead::Flag},
      {"ShowHistory", &GraphOptionsFields::ShowHistory, GraphRead::Flag},
      {"ShowCorrectedHistory", &GraphOptionsFields::ShowCorrectedHistory, GraphRead::Flag},
      {"ShowForecast", &GraphOptionsFields::ShowForecast, GraphRead::Flag},
      {"ShowStatForecast", &GraphOptionsFields::ShowStatForecast, GraphRead::Flag},
      {"ShowBaselineForecast", &GraphOptionsFields::ShowBaselineForecast, GraphRead::Flag},
      {"ShowForecastInterval", &GraphOptionsFields::ShowForecastInterval, GraphRead::Flag},
      {"ShowFitted", &GraphOptionsFields::ShowFitted, GraphRead::Flag},
      {"ShowHistoricInterval", &GraphOptionsFields::ShowHistoricInterval, GraphRead::Flag},
      {"ShowSafetyStock", &GraphOptionsFields::ShowSafetyStock, GraphRead::Flag},
      {"ShowTrendCycle", &GraphOptionsFields::ShowTrendCycle, GraphRead::Flag},
      {"ShowLegend", &GraphOptionsFields::ShowLegend, GraphRead::AsRead},
      {"GraphDefaultTitle", &GraphOptionsFields::GraphDefaultTitle, GraphRead::Flag},
      {"GraphFullPath", &GraphOptionsFields::GraphFullPath, GraphRead::Flag},
      {"ShowEvents", &GraphOptionsFields::ShowEvents, GraphRead::Flag},
      {"ShowOutliers", &GraphOptionsFields::ShowOutliers, GraphRead::Flag},
      {"ShowYOYMonochrome", &GraphOptionsFields::ShowYOYMonochrome, GraphRead::AsRead},
      {"TrueScale", &GraphOptionsFields::TrueScale, GraphRead::Flag},
      {"GraphStyle", &GraphOptionsFields::GraphStyle, GraphRead::AsRead},
      {"ShowPoints", &GraphOptionsFields::ShowPoints, GraphRead::Flag},
      {"ShowGrid", &GraphOptionsFields::ShowGrid, GraphRead::Flag},
      {"ShowCumulative", &GraphOptionsFields::ShowCumulative, GraphRead::Flag},
  };
  return keys;
}

// The text counterpart of GraphIntKey. It has no read mode, because text is stored as it was read.
struct GraphTextKey {
  const char* name;
  std::string GraphOptionsFields::*field;
};

// The size must follow the number of rows. A size larger than the list would leave rows with a
// null name and a null field, which the loops below would use without a test. The outer braces
// belong to std::array and the inner ones to the array inside it.
constexpr std::array<GraphTextKey, 3> kGraphTextKeys = {{
    {"GraphTitle", &GraphOptionsFields::GraphTitle},
    {"GraphXAxisLabel", &GraphOptionsFields::GraphXAxisLabel},
    {"GraphYAxisLabel", &GraphOptionsFields::GraphYAxisLabel},
}};

// Negative numbers count as set too: -1 and 7 both give 1. It serves the Flag rows on reading and
// the keys of IsReducedOnWrite on writing.
std::int32_t ReducedToFlag(std::int32_t value) { return value != 0 ? 1 : 0; }
// Puts a floor under a span and no ceiling: -3, 0 and 1 give 1, while 2 and above pass unchanged.
std::int32_t AtLeastOne(std::int32_t value) { return value < 2 ? 1 : value; }

// These keys are folded on the way out as well, so a 3 held in ShowGrid is written as 1. Other
// Flag keys go out as held and are folded at the next read. The match is exact and by spelling, so
// a row renamed in GraphIntKeys must be renamed here too.
bool IsReducedOnWrite(std::string_view name) {
  return name == "ShowPoints" || name == "ShowGrid" || name == "ShowCumulative";
}

// ---- Exceptions report ----------------------------------------------------------------

enum class Io { ReadWrite, ReadOnly };

// A row describes either a whole number or a fraction, so exactly one of the two member pointers
// is set. The reader and the writer test only the integer one and otherwise use the fraction one
// unchecked; a row with both null would be undefined behaviour, and in a row with both set the
// fraction would be ignored.
struct ExceptionsKey {
  const char* name;
  // Null marks a fraction row. A pointer to the very first member of a struct still differs from
  // null, so the test holds for every field.
  std::int32_t ExceptionsReportFields::*integer;
  double ExceptionsReportFields::*fraction;
  // ReadOnly rows are loaded but skipped on writing, so the writer leaves the file's entries for
  // the Tracking and ExceptionsSort keys as they are.
  Io io;
};

// The column of the pointer decides how the value is read and written: MinMaxItemLevel stands in
// the integer column, MinMaxGlobalMin in the fraction column. The compiler rejects a field placed
// in the wrong column, since the member types differ, but it does not notice a name paired with
// another field of the same type.
const std::vector<ExceptionsKey>& ExceptionsKeys() {
  static const std::vector<ExceptionsKey> keys = {
      {"ExceptionsType", &ExceptionsReportFields::ExceptionsType, nullptr, Io::ReadWrite},
      {"ExceptionsInclPareto", &ExceptionsReportFields::ExceptionsInclPareto, nullptr, Io::ReadWrite},
      {"MinMaxAllPeriods", &ExceptionsReportFields::MinMaxAllPeriods, nullptr, Io::ReadWrite},
      {"MinMaxBeginPeriod", &ExceptionsReportFields::MinMaxBeginPeriod, nullptr, Io::ReadWrite},
      {"MinMaxEndPeriod", &ExceptionsReportFields::MinMaxEndPeriod, nullptr, Io::ReadWrite},
      {"MinMaxItemLevel", &ExceptionsReportFields::MinMaxItemLevel, nullptr, Io::ReadWrite},
      {"MinMaxGlobalMin", nullptr, &ExceptionsReportFields::MinMaxGlobalMin, Io::ReadWrite},
      {"MinMaxGlobalMax", nullptr, &ExceptionsReportFields::MinMaxGlobalMax, Io::ReadWrite},
      {"MinMaxShowAll", &ExceptionsReportFields::MinMaxShowAll, nullptr, Io::ReadWrite},
      {"MinMaxVar", &ExceptionsReportFields::MinMaxVar, nullptr, Io::ReadWrite},
      {"VsHistUseDefault", &ExceptionsReportFields::VsHistUseDefault, nullptr, Io::ReadWrite},
      {"VsHistAllPeriods", &ExceptionsReportFields::VsHistAllPeriods, nullptr, Io::ReadWrite},
      {"VsHistBeginPeriod", &ExceptionsReportFields::VsHistBeginPeriod, nullptr, Io::ReadWrite},
      {"VsHistEndPeriod", &ExceptionsReportFields::VsHistEndPeriod, nullptr, Io::ReadWrite},
      {"VsHistUsePercent", &ExceptionsReportFields::VsHistUsePercent, nullptr, Io::ReadWrite},
      {"VsHistPriorPeriods", &ExceptionsReportFields::VsHistPriorPeriods, nullptr, Io::ReadWrite},
      {"VsHistItemLevel", &ExceptionsReportFields::VsHistItemLevel, nullptr, Io::ReadWrite},
      {"VsHistShowAll", &ExceptionsReportFields::VsHistShowAll, nullptr, Io::ReadWrite},
      {"VsHistLowerThresh", nullptr, &ExceptionsReportFields::VsHistLowerThresh, Io::ReadWrite},
      {"VsHistUpperThresh", nullptr, &ExceptionsReportFields::VsHistUpperThresh, Io::ReadWrite},
      {"VsHistCumulative", &ExceptionsReportFields::VsHistCumulative, nullptr, Io::ReadWrite},
      {"VsHistInclDeviation", &ExceptionsReportFields::VsHistInclDeviation, nullptr, Io::ReadWrite},
      {"VsHistInclPercentDev", &ExceptionsReportFields::VsHistInclPercentDev, nullptr, Io::ReadWrite},
      {"VsHistInclPareto", &ExceptionsReportFields::VsHistInclPareto, nullptr, Io::ReadWrite},
      {"VsHistInclDesc", &ExceptionsReportFields::VsHistInclDesc, nullptr, Io::ReadWrite},
      {"VsHistInclComp", &ExceptionsReportFields::VsHistInclComp, nullptr, Io::ReadWrite},
      {"VsHistInclDateRange", &ExceptionsReportFields::VsHistInclDateRange, nullptr, Io::ReadWrite},
      {"VsHistInclNandCount", &ExceptionsReportFields::VsHistInclNandCount, nullptr, Io::ReadWrite},
      {"VsHistUseStat", &ExceptionsReportFields::VsHistUseStat, nullptr, Io::ReadWrite},
      {"VsHistUseBase", &ExceptionsReportFields::VsHistUseBase, nullptr, Io::ReadWrite},
      {"VsHistUseForecast", &ExceptionsReportFields::VsHistUseForecast, nullptr, Io::ReadWrite},
      {"FittedItemLevel", &ExceptionsReportFields::FittedItemLevel, nullptr, Io::ReadWrite},
      {"FittedShowAll", &ExceptionsReportFields::FittedShowAll, nullptr, Io::ReadWrite},
      {"FittedType", &ExceptionsReportFields::FittedType, nullptr, Io::ReadWrite},
      {"FittedMAPEMax", nullptr, &ExceptionsReportFields::FittedMAPEMax, Io::ReadWrite},
      {"FittedMADMax", nullptr, &ExceptionsReportFields::FittedMADMax, Io::ReadWrite},
      {"WaterfallItemLevel", &ExceptionsReportFields::WaterfallItemLevel, nullptr, Io::ReadWrite},
      {"WaterfallShowAll", &ExceptionsReportFields::WaterfallShowAll, nullptr, Io::ReadWrite},
      {"WaterfallType", &ExceptionsReportFields::WaterfallType, nullptr, Io::ReadWrite},
      {"WaterfallAnalysisType", &ExceptionsReportFields::WaterfallAnalysisType, nullptr, Io::ReadWrite},
      {"WaterfallMAPEMax", nullptr, &ExceptionsReportFields::WaterfallMAPEMax, Io::ReadWrite},
      {"WaterfallCMAPEMax", nullptr, &ExceptionsReportFields::WaterfallCMAPEMax, Io::ReadWrite},
      {"WaterfallWMAPEMax", nullptr, &ExceptionsReportFields::WaterfallWMAPEMax, Io::ReadWrite},
      {"WaterfallMADMax", nullptr, &ExceptionsReportFields::WaterfallMADMax, Io::ReadWrite},
      {"WaterfallAvgForecastMin", nullptr, &ExceptionsReportFields::WaterfallAvgForecastMin, Io::ReadWrite},
      {"WaterfallAvgForecastMax", nullptr, &ExceptionsReportFields::WaterfallAvgForecastMax, Io::ReadWrite},
      {"WaterfallAvgErrorMin", nullptr, &ExceptionsReportFields::WaterfallAvgErrorMin, Io::ReadWrite},
      {"WaterfallAvgErrorMax", nullptr, &ExceptionsReportFields::WaterfallAvgErrorMax, Io::ReadWrite},
      {"WaterfallMPEMin", nullptr, &ExceptionsReportFields::WaterfallMPEMin, Io::ReadWrite},
      {"WaterfallMPEMax", nullptr, &ExceptionsReportFields::WaterfallMPEMax, Io::ReadWrite},
      {"WaterfallUseAvgForecast", &ExceptionsReportFields::WaterfallUseAvgForecast, nullptr, Io::ReadWrite},
      {"WaterfallUseAvgError", &ExceptionsReportFields::WaterfallUseAvgError, nullptr, Io::ReadWrite},
      {"WaterfallUseAvgPercError", &ExceptionsReportFields::WaterfallUseAvgPercError, nullptr, Io::ReadWrite},
      {"WaterfallUseMAPE", &ExceptionsReportFields::WaterfallUseMAPE, nullptr, Io::ReadWrite},
      {"WaterfallUseMAD", &ExceptionsReportFields::WaterfallUseMAD, nullptr, Io::ReadWrite},
      {"WaterfallUseCMAPE", &ExceptionsReportFields::WaterfallUseCMAPE, nullptr, Io::ReadWrite},
      {"WaterfallUseWMAPE", &ExceptionsReportFields::WaterfallUseWMAPE, nullptr, Io::ReadWrite},
      {"WaterfallLeadTime", &ExceptionsReportFields::WaterfallLeadTime, nullptr, Io::ReadWrite},
      {"WaterfallInclPareto", &ExceptionsReportFields::WaterfallInclPareto, nullptr, Io::ReadWrite},
      {"WaterfallInclDesc", &ExceptionsReportFields::WaterfallInclDesc, nullptr, Io::ReadWrite},
      {"WaterfallUseStat", &ExceptionsReportFields::WaterfallUseStat, nullptr, Io::ReadWrite},
      {"WaterfallUseBase", &ExceptionsReportFields::WaterfallUseBase, nullptr, Io::ReadWrite},
      {"WaterfallUseForecast", &ExceptionsReportFields::WaterfallUseForecast, nullptr, Io::ReadWrite},
      {"ArchVsActualUseDefault", &ExceptionsReportFields::ArchVsActualUseDefault, nullptr, Io::ReadWrite},
      {"ArchVsActualPeriodsToMonitor", &ExceptionsReportFields::ArchVsActualPeriodsToMonitor, nullptr,
       Io::ReadWrite},
      {"HistVsLeadTimeBeginPeriod", &ExceptionsReportFields::HistVsLeadTimeBeginPeriod, nullptr,
       Io::ReadWrite},
      {"HistVsLeadTimeEndPeriod", &ExceptionsReportFields::HistVsLeadTimeEndPeriod, nullptr, Io::ReadWrite},
      {"ArchVsActualItemLevel", &ExceptionsReportFields::ArchVsActualItemLevel, nullptr, Io::ReadWrite},
      {"ArchVsActualShowAll", &ExceptionsReportFields::ArchVsActualShowAll, nullptr, Io::ReadWrite},
      {"ArchVsActualLowerThresh", nullptr, &ExceptionsReportFields::ArchVsActualLowerThresh, Io::ReadWrite},
      {"ArchVsActualUpperThresh", nullptr, &ExceptionsReportFields::ArchVsActualUpperThresh, Io::ReadWrite},
      {"ArchVsActualUsePercent", &ExceptionsReportFields::ArchVsActualUsePercent, nullptr, Io::ReadWrite},
      {"ArchVsActualUseLeadTime", &ExceptionsReportFields::ArchVsActualUseLeadTime, nullptr, Io::ReadWrite},
      {"ArchVsActualLeadTime", &ExceptionsReportFields::ArchVsActualLeadTime, nullptr, Io::ReadWrite},
      {"ArchVsActualArchPeriod", &ExceptionsReportFields::ArchVsActualArchPeriod, nullptr, Io::ReadWrite},
      {"ArchVsActualCumulative", &ExceptionsReportFields::ArchVsActualCumulative, nullptr, Io::ReadWrite},
      {"ArchVsActualInclDeviation", &ExceptionsReportFields::ArchVsActualInclDeviation, nullptr,
       Io::ReadWrite},
      {"ArchVsActualInclPercentDev", &ExceptionsReportFields::ArchVsActualInclPercentDev, nullptr,
       Io::ReadWrite},
      {"ArchVsActualInclPareto", &ExceptionsReportFields::ArchVsActualInclPareto, nullptr, Io::ReadWrite},
      {"ArchVsActualInclDesc", &ExceptionsReportFields::ArchVsActualInclDesc, nullptr, Io::ReadWrite},
      {"ArchVsActualInclComp", &ExceptionsReportFields::ArchVsActualInclComp, nullptr, Io::ReadWrite},
      {"ArchVsActualInclDateRange", &ExceptionsReportFields::ArchVsActualInclDateRange, nullptr,
       Io::ReadWrite},
      {"ArchVsActualInclNandCount", &ExceptionsReportFields::ArchVsActualInclNandCount, nullptr,
       Io::ReadWrite},
      {"ArchVsActualUseStat", &ExceptionsReportFields::ArchVsActualUseStat, nullptr, Io::ReadWrite},
      {"ArchVsActualUseBase", &ExceptionsReportFields::ArchVsActualUseBase, nullptr, Io::ReadWrite},
      {"ArchVsActualUseForecast", &ExceptionsReportFields::ArchVsActualUseForecast, nullptr, Io::ReadWrite},
      {"ForeVsArchAllPeriods", &ExceptionsReportFields::ForeVsArchAllPeriods, nullptr, Io::ReadWrite},
      {"ForeVsArchBeginPeriod", &ExceptionsReportFields::ForeVsArchBeginPeriod, nullptr, Io::ReadWrite},
      {"ForeVsArchEndPeriod", &ExceptionsReportFields::ForeVsArchEndPeriod, nullptr, Io::ReadWrite},
      {"ForeVsArchItemLevel", &ExceptionsReportFields::ForeVsArchItemLevel, nullptr, Io::ReadWrite},
      {"ForeVsArchShowAll", &ExceptionsReportFields::ForeVsArchShowAll, nullptr, Io::ReadWrite},
      {"ForeVsArchLowerThresh", nullptr, &ExceptionsReportFields::ForeVsArchLowerThresh, Io::ReadWrite},
      {"ForeVsArchUpperThresh", nullptr, &ExceptionsReportFields::ForeVsArchUpperThresh, Io::ReadWrite},
      {"ForeVsArchUsePercent", &ExceptionsReportFields::ForeVsArchUsePercent, nullptr, Io::ReadWrite},
      {"ForeVsArchPriorPeriod", &ExceptionsReportFields::ForeVsArchPriorPeriod, nullptr, Io::ReadWrite},
      {"ForeVsArchCumulative", &ExceptionsReportFields::ForeVsArchCumulative, nullptr, Io::ReadWrite},
      {"ForeVsArchInclDeviation", &ExceptionsReportFields::ForeVsArchInclDeviation, nullptr, Io::ReadWrite},
      {"ForeVsArchInclPercentDev", &ExceptionsReportFields::ForeVsArchInclPercentDev, nullptr, Io::ReadWrite},
      {"ForeVsArchInclPareto", &ExceptionsReportFields::ForeVsArchInclPareto, nullptr, Io::ReadWrite},
      {"ForeVsArchInclDesc", &ExceptionsReportFields::ForeVsArchInclDesc, nullptr, Io::ReadWrite},
      {"ForeVsArchInclComp", &ExceptionsReportFields::ForeVsArchInclComp, nullptr, Io::ReadWrite},
      {"ForeVsArchInclDateRange", &ExceptionsReportFields::ForeVsArchInclDateRange, nullptr, Io::ReadWrite},
      {"ForeVsArchInclNandCount", &ExceptionsReportFields::ForeVsArchInclNandCount, nullptr, Io::ReadWrite},
      {"ForeVsArchVar", &ExceptionsReportFields::ForeVsArchVar, nullptr, Io::ReadWrite},
      {"FVALeadTime", &ExceptionsReportFields::FVALeadTime, nullptr, Io::ReadWrite},
      {"FVAShowPerc", &ExceptionsReportFields::FVAShowPerc, nullptr, Io::ReadWrite},
      {"FVAInclDesc", &ExceptionsReportFields::FVAInclDesc, nullptr, Io::ReadWrite},
      {"FVAInclPareto", &ExceptionsReportFields::FVAInclPareto, nullptr, Io::ReadWrite},
      {"FVAInclComp", &ExceptionsReportFields::FVAInclComp, nullptr, Io::ReadWrite},
      {"TrackingVar", &ExceptionsReportFields::TrackingVar, nullptr, Io::ReadOnly},
      {"TrackingPeriods", &ExceptionsReportFields::TrackingPeriods, nullptr, Io::ReadOnly},
      {"TrackingLeadTime", &ExceptionsReportFields::TrackingLeadTime, nullptr, Io::ReadOnly},
      {"TrackingShowAll", &ExceptionsReportFields::TrackingShowAll, nullptr, Io::ReadOnly},
      {"CustomAllPeriods", &ExceptionsReportFields::CustomAllPeriods, nullptr, Io::ReadWrite},
      {"CustomUserDefBegin", &ExceptionsReportFields::CustomUserDefBegin, nullptr, Io::ReadWrite},
      {"CustomUserDefEnd", &ExceptionsReportFields::CustomUserDefEnd, nullptr, Io::ReadWrite},
      {"CustomCumulative", &ExceptionsReportFields::CustomCumulative, nullptr, Io::ReadWrite},
      {"CustomInclDeviation", &ExceptionsReportFields::CustomInclDeviation, nullptr, Io::ReadWrite},
      {"CustomInclPercentDev", &ExceptionsReportFields::CustomInclPercentDev, nullptr, Io::ReadWrite},
      {"CustomInclPareto", &ExceptionsReportFields::CustomInclPareto, nullptr, Io::ReadWrite},
      {"CustomInclDesc", &ExceptionsReportFields::CustomInclDesc, nullptr, Io::ReadWrite},
      {"CustomInclComp", &ExceptionsReportFields::CustomInclComp, nullptr, Io::ReadWrite},
      {"CustomInclDateRange", &ExceptionsReportFields::CustomInclDateRange, nullptr, Io::ReadWrite},
      {"CustomInclNandCount", &ExceptionsReportFields::CustomInclNandCount, nullptr, Io::ReadWrite},
      {"CustomHistUserDefBegin", &ExceptionsReportFields::CustomHistUserDefBegin, nullptr, Io::ReadWrite},
      {"CustomHistUserDefEnd", &ExceptionsReportFields::CustomHistUserDefEnd, nullptr, Io::ReadWrite},
      {"CustomHistCumulative", &ExceptionsReportFields::CustomHistCumulative, nullptr, Io::ReadWrite},
      {"CustomHistInclDeviation", &ExceptionsReportFields::CustomHistInclDeviation, nullptr, Io::ReadWrite},
      {"CustomHistInclPercentDev", &ExceptionsReportFields::CustomHistInclPercentDev, nullptr, Io::ReadWrite},
      {"CustomHistInclPareto", &ExceptionsReportFields::CustomHistInclPareto, nullptr, Io::ReadWrite},
      {"CustomHistInclDesc", &ExceptionsReportFields::CustomHistInclDesc, nullptr, Io::ReadWrite},
      {"ExceptionsSortByDate", &ExceptionsReportFields::ExceptionsSortByDate, nullptr, Io::ReadOnly},
      {"ExceptionsSortBy", &ExceptionsReportFields::ExceptionsSortBy, nullptr, Io::ReadOnly},
      {"ExceptionsSortByAbs", &ExceptionsReportFields::ExceptionsSortByAbs, nullptr, Io::ReadOnly},
      {"ExceptionsSortAsc", &ExceptionsReportFields::ExceptionsSortAsc, nullptr, Io::ReadOnly},
  };
  return keys;
}

} // namespace

// Each field with a row, and both display spans, is overwritten even when the file lacks its key,
// so earlier contents of the record do not survive there. A field that no row or line here names
// keeps what the caller had put in it.
void ReadGraphOptions(const IniPath& ini, std::string_view section, GraphOptions& out) {
  const GraphOptions defaults = GraphOptionsDefaults();
  for (const GraphIntKey& key : GraphIntKeys()) {
    // The member access in key.field binds tighter than the .* operator, so no brackets are
    // needed: the row's pointer is fetched first and then applied to the record. A key absent from
    // the file falls back to the default of that same field.
    const std::int32_t value = ReadIniInt(ini, section, key.name, defaults.*key.field);
    // The fold comes after the fallback, so the default of a Flag row goes through it as well.
    out.*key.field = key.read == GraphRead::Flag ? ReducedToFlag(value) : value;
  }
  // The two spans stay out of the table because they need a lower bound, which neither read mode
  // gives: PeriodsToDisplay=0 in the file becomes 1, and 24 stays 24.
  out.PeriodsToDisplay = AtLeastOne(ReadIniInt(ini, section, "PeriodsToDisplay", defaults.PeriodsToDisplay));
  out.YearsToDisplay = AtLeastOne(ReadIniInt(ini, section, "YearsToDisplay", defaults.YearsToDisplay));
  // Unlike the integers, the texts do not take their fallback from the defaults record.
  for (const GraphTextKey& key : kGraphTextKeys) {
    out.*key.field = ReadIniText(ini, section, key.name, "");
  }
}

// Works from the rows the reader uses, so the two sides agree on key names. The read mode plays no
// part here; what is folded on the way out depends on the name alone.
void WriteGraphOptions(const IniPath& ini, std::string_view section, const GraphOptions& in) {
  for (const GraphIntKey& key : GraphIntKeys()) {
    // As a string_view the name is compared by its characters. Comparing the plain pointer with a
    // literal would compare addresses.
    const std::string_view name = key.name;
    // TrueScale is read but not written: an entry already in the file stays, and a change made in
    // memory does not reach the file through this function.
    if (name == "TrueScale") {
      continue;
    }
    const std::int32_t value = in.*key.field;
    WriteIniInt(ini, section, name, IsReducedOnWrite(name) ? ReducedToFlag(value) : value);
  }
  // Goes out as held, without the lower bound of the reader: a 0 in memory is written as 0 and
  // comes back as 1. The other span, YearsToDisplay, is read but not written here.
  WriteIniInt(ini, section, "PeriodsToDisplay", in.PeriodsToDisplay);
  for (const GraphTextKey& key : kGraphTextKeys) {
    WriteIniText(ini, section, key.name, in.*key.field);
  }
}

// Values are stored as read, with no folding to flags and no range check, so code that uses a
// period or a level from this record cannot assume that this function has bounded it.
void ReadExceptionsReportSettings(const IniPath& ini, std::string_view section,
                                  ExceptionsReportOptions& out) {
  const ExceptionsReportOptions defaults = ExceptionsReportDefaults();
  for (const ExceptionsKey& key : ExceptionsKeys()) {
    // Selects the numeric form of the row. Reading a fraction row through the integer branch would
    // apply a null member pointer.
    if (key.integer != nullptr) {
      out.*key.integer = ReadIniInt(ini, section, key.name, defaults.*key.integer);
    } else {
      out.*key.fraction = ReadIniDouble(ini, section, key.name, defaults.*key.fraction);
    }
  }
  // The loop has already read this key into TrackingVar. The second read fills a second field from
  // the same entry but with its own default, so the two get the same number when the key is
  // present and can differ only through their defaults. It has no row in the table because it
  // would repeat the key.
  out.TrackingVarAlt = ReadIniInt(ini, section, "TrackingVar", defaults.TrackingVarAlt);
}

// The counterpart of the reader, over the same rows less the ReadOnly ones. TrackingVarAlt is not
// written either, as its key is one of those skipped.
void WriteExceptionsReportSettings(const IniPath& ini, std::string_view section,
                                   const ExceptionsReportOptions& in) {
  for (const ExceptionsKey& key : ExceptionsKeys()) {
    // Tested before the value is touched, so a ReadOnly key is neither created nor changed in the
    // file.
    if (key.io == Io::ReadOnly) {
      continue;
    }
    if (key.integer != nullptr) {
      WriteIniInt(ini, section, key.name, in.*key.integer);
    } else {
      WriteIniDouble(ini, section, key.name, in.*key.fraction);
    }
  }
}

// Shortens the fixed-point text of the threshold by its trailing zeros: the text 2.5000 becomes
// 2.5, and 2.1250 becomes 2.125. The decimal point itself is kept, so 3.0000 becomes "3." with the
// point at its end.
std::string FormatSigmaThreshold(double value) {
  std::string text = FormatFixedPoint(value, 4);
  // The point is what stops the loop before the whole part: 10.0000 ends as "10." and not as 1. A
  // change to formatting without decimals would break this, since 100 would shrink to 1. The test
  // for an empty text must come first, because back() on an empty string is undefined.
  while (!text.empty() && text.back() == '0') {
    text.pop_back();
  }
  return text;
}

// The section comes from the caller, so the same block can be stored under more than one heading.
// The integers go out unchanged, including the -1 that stands for the engine default in the two
// DisableCorr fields.
void WriteOutlierSettings(const IniPath& ini, std::string_view section, const OutlierOptions& in) {
  WriteIniInt(ini, section, "Logic", in.Logic);
  WriteIniInt(ini, section, "MaxIterations", in.MaxIterations);
  // Written as text and not through WriteIniDouble, so the file gets the shortened form. Digits
  // beyond the four decimals asked for are lost, and a finer threshold does not come back exactly.
  WriteIniText(ini, section, "SigmaThreshold", FormatSigmaThreshold(in.SigmaThreshold));
  WriteIniInt(ini, section, "DisableCorrForInitial", in.DisableCorrForInitial);
  WriteIniInt(ini, section, "DisableCorrForFinal", in.DisableCorrForFinal);
  WriteIniInt(ini, section, "SetHistZeroFiniteThresh", in.SetHistZeroFiniteThresh);
  WriteIniInt(ini, section, "SetHistZeroTotalThresh", in.SetHistZeroTotalThresh);
}

// Writes ten of the eleven fields; OvrInclHeaderRows is left out because it does not belong in the
// settings file. The -1 of an open OvrFiltOrigMin or OvrFiltOrigMax is written like any other
// number.
void WriteOverrideReportSettings(const IniPath& ini, const OverrideReportFilterOptions& in) {
  // Fixed here, unlike the other writers, which take the section from the caller. Code that reads
  // these keys back has to use the same spelling.
  constexpr std::string_view section = "OverrideReportFilter";
  WriteIniInt(ini, section, "OvrFiltByCompat", in.OvrFiltByCompat);
  WriteIniInt(ini, section, "OvrFiltByOrig", in.OvrFiltByOrig);
  WriteIniInt(ini, section, "OvrFiltByProj", in.OvrFiltByProj);
  WriteIniInt(ini, section, "OvrHeadersOnly", in.OvrHeadersOnly);
  WriteIniInt(ini, section, "OvrRepoLayout", in.OvrRepoLayout);
  WriteIniInt(ini, section, "OvrFiltOrigMin", in.OvrFiltOrigMin);
  WriteIniInt(ini, section, "OvrFiltOrigMax", in.OvrFiltOrigMax);
  WriteIniInt(ini, section, "OvrFiltInclPareto", in.OvrFiltInclPareto);
  WriteIniInt(ini, section, "OvrFiltInclDesc", in.OvrFiltInclDesc);
  WriteIniInt(ini, section, "OvrRowLayout", in.OvrRowLayout);
}

namespace {

// Pairs a character code with the name shown for it. Both directions of the conversion search the
// same list.
struct SeparatorName {
  int character;
  const char* name;
};

// Codes and names must each stay unique, because both searches stop at the first match and a later
// duplicate would never be found. As with the graph texts, the size has to equal the number of
// rows, or a null name would reach the comparison in NameToSeparator.
constexpr std::array<SeparatorName, 7> kSeparatorNames = {{
    {0, "None"},
    {8, "CR LF (Unix)"},
    {9, "Tab"},
    {10, "Enter"},
    {32, "Space"},
    {',', "Comma"},
    {'.', "Period"},
}};

// Tells a number such as "59" from a separator typed as itself. Signs, blanks and letters make it
// false, so "-5" and "5a" are not codes and NameToSeparator takes their first character.
bool IsCharacterCode(std::string_view name) {
  // A lone digit is the separator itself and not a code: "7" leads to 55, the code of the
  // character 7. An empty name also ends here, which keeps the loop from accepting it for want of
  // a wrong character.
  if (name.size() < 2) {
    return false;
  }
  for (char c : name) {
    // The plain range test does not depend on the locale and holds for bytes of multi-byte UTF-8
    // characters, whether char is signed or not. Passing such a byte to isdigit as a negative char
    // would be undefined.
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

} // namespace

// Gives the listed name when there is one and otherwise the code in decimal: 44 gives "Comma", 59
// gives "59". NameToSeparator accepts both forms.
std::string SeparatorToName(int character) {
  for (const SeparatorName& entry : kSeparatorNames) {
    if (entry.character == character) {
      return entry.name;
    }
  }
  // Reached for a code without a name. The number is written instead of the character, so a
  // control character or a non-ASCII one still gives plain readable text.
  return std::to_string(character);
}

// Tries the readings from the most specific to the least: listed name, empty, decimal code, first
// character. The order matters, since "Tab" would otherwise end as 84, the code of T, and "59" as
// 53, the code of 5.
int NameToSeparator(std::string_view name) {
  for (const SeparatorName& entry : kSeparatorNames) {
    // Case is ignored, so "TAB" and "tab" both give 9, although SeparatorToName produces only the
    // spelling in the list.
    if (platform::EqualsNoCase(entry.name, name)) {
      return entry.character;
    }
  }
  // Means no separator, the same result as "None". It must be settled before the last step, where
  // an empty text has no first character and front() on an empty sequence is undefined.
  if (name.empty()) {
    return 0;
  }
  // Only texts of two or more digits get here, so "59" gives 59, the semicolon, as does typing ";"
  // itself through the step below.
  if (IsCharacterCode(name)) {
    return platform::ParseProfileInt(name);
  }
  // The text is UTF-8, so its first character can take several bytes and name[0] would return only
  // a part of it. Cutting to one character first avoids decoding the rest: ";" gives 59, ";;" also
  // gives 59, and the two-byte "§" gives 167.
  return static_cast<int>(
      platform::Utf8ToCodePoints(name.substr(0, platform::Utf8PrefixBytes(name, 1))).front());
}

} // namespace vantrel
