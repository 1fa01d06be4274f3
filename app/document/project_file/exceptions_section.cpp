/*
 * Writes and reads the exception-report settings element, mostly by walking tables that tie an
 * attribute name to a member of the options record. The string sets, the archive pairs and the
 * custom-Y rows do not fit the tables and are handled by separate steps. Reading fills the output
 * record, with the application's record as the fallback for table fields, and also extends the
 * custom-Y rows of the project settings. Those settings must already hold the program version and
 * the row definitions when reading starts, because both are looked up there.
 */
#include "app/document/project_file/exceptions_section.h"

#include <string>

#include "app/document/project_file/attribute_map.h"
#include "app/document/project_file/attribute_values.h"
#include "app/document/project_file/string_lists.h"
#include "platform/xml/xml_document.h"

namespace vantrel::project_file {
namespace {

using E = ExceptionsReportFields;

// One table row drives both directions: WriteFields reads the member through the pointer and
// ReadFields stores into it, under the same attribute name. If a name is changed here, the value
// in existing files counts as absent and the application's value is taken without any error.
struct ExceptionField {
  const char* name;
  // The loops test only this pointer and use the other one unchecked when it is null. A row with
  // both null would go through a null member pointer, which is undefined behaviour; in a row with
  // both set, the real member would be ignored.
  std::int32_t E::*integer; // one of the two is set
  double E::*real;
};

// Write order, without the forecast-value-added group and the sort fields.
constexpr ExceptionField kExceptionFields[] = {
    {"ExceptionsType", &E::ExceptionsType, nullptr},
    {"ExceptionsInclPareto", &E::ExceptionsInclPareto, nullptr},
    {"MinMaxAllPeriods", &E::MinMaxAllPeriods, nullptr},
    {"MinMaxBeginPeriod", &E::MinMaxBeginPeriod, nullptr},
    {"MinMaxEndPeriod", &E::MinMaxEndPeriod, nullptr},
    {"MinMaxItemLevel", &E::MinMaxItemLevel, nullptr},
    {"MinMaxGlobalMin", nullptr, &E::MinMaxGlobalMin},
    {"MinMaxGlobalMax", nullptr, &E::MinMaxGlobalMax},
    {"MinMaxShowAll", &E::MinMaxShowAll, nullptr},
    {"MinMaxVar", &E::MinMaxVar, nullptr},
    {"VsHistUseDefault", &E::VsHistUseDefault, nullptr},
    {"VsHistAllPeriods", &E::VsHistAllPeriods, nullptr},
    {"VsHistBeginPeriod", &E::VsHistBeginPeriod, nullptr},
    {"VsHistEndPeriod", &E::VsHistEndPeriod, nullptr},
    {"VsHistItemLevel", &E::VsHistItemLevel, nullptr},
    {"VsHistShowAll", &E::VsHistShowAll, nullptr},
    {"VsHistLowerThresh", nullptr, &E::VsHistLowerThresh},
    {"VsHistUpperThresh", nullptr, &E::VsHistUpperThresh},
    {"VsHistUsePercent", &E::VsHistUsePercent, nullptr},
    {"VsHistPriorPeriods", &E::VsHistPriorPeriods, nullptr},
    {"VsHistCumulative", &E::VsHistCumulative, nullptr},
    {"VsHistInclDeviation", &E::VsHistInclDeviation, nullptr},
    {"VsHistInclPercentDev", &E::VsHistInclPercentDev, nullptr},
    {"VsHistInclPareto", &E::VsHistInclPareto, nullptr},
    {"VsHistInclDesc", &E::VsHistInclDesc, nullptr},
    {"VsHistInclComp", &E::VsHistInclComp, nullptr},
    {"VsHistInclDateRange", &E::VsHistInclDateRange, nullptr},
    {"VsHistInclNandCount", &E::VsHistInclNandCount, nullptr},
    {"VsHistUseStat", &E::VsHistUseStat, nullptr},
    {"VsHistUseBase", &E::VsHistUseBase, nullptr},
    {"VsHistUseForecast", &E::VsHistUseForecast, nullptr},
    {"FittedItemLevel", &E::FittedItemLevel, nullptr},
    {"FittedShowAll", &E::FittedShowAll, nullptr},
    {"FittedType", &E::FittedType, nullptr},
    {"FittedMAPEMax", nullptr, &E::FittedMAPEMax},
    {"FittedMADMax", nullptr, &E::FittedMADMax},
    {"ArchVsActualUseDefault", &E::ArchVsActualUseDefault, nullptr},
    {"ArchVsActualPeriodsToMonitor", &E::ArchVsActualPeriodsToMonitor, nullptr},
    {"ArchVsActualItemLevel", &E::ArchVsActualItemLevel, nullptr},
    {"ArchVsActualShowAll", &E::ArchVsActualShowAll, nullptr},
    {"ArchVsActualLowerThresh", nullptr, &E::ArchVsActualLowerThresh},
    {"ArchVsActualUpperThresh", nullptr, &E::ArchVsActualUpperThresh},
    {"ArchVsActualUsePercent", &E::ArchVsActualUsePercent, nullptr},
    {"ArchVsActualUseLeadTime", &E::ArchVsActualUseLeadTime, nullptr},
    {"ArchVsActualLeadTime", &E::ArchVsActualLeadTime, nullptr},
    {"ArchVsActualArchPeriod", &E::ArchVsActualArchPeriod, nullptr},
    {"HistVsLeadTimeBeginPeriod", &E::HistVsLeadTimeBeginPeriod, nullptr},
    {"HistVsLeadTimeEndPeriod", &E::HistVsLeadTimeEndPeriod, nullptr},
    {"ArchVsActualCumulative", &E::ArchVsActualCumulative, nullptr},
    {"ArchVsActualUseStat", &E::ArchVsActualUseStat, nullptr},
    {"ArchVsActualUseBase", &E::ArchVsActualUseBase, nullptr},
    {"ArchVsActualUseForecast", &E::ArchVsActualUseForecast, nullptr},
    {"ArchVsActualInclDeviation", &E::ArchVsActualInclDeviation, nullptr},
    {"ArchVsActualInclPercentDev", &E::ArchVsActualInclPercentDev, nullptr},
    {"ArchVsActualInclPareto", &E::ArchVsActualInclPareto, nullptr},
    {"ArchVsActualInclDesc", &E::ArchVsActualInclDesc, nullptr},
    {"ArchVsActualInclComp", &E::ArchVsActualInclComp, nullptr},
    {"ArchVsActualInclDateRange", &E::ArchVsActualInclDateRange, nullptr},
    {"ArchVsActualInclNandCount", &E::ArchVsActualInclNandCount, nullptr},
    {"ForeVsArchAllPeriods", &E::ForeVsArchAllPeriods, nullptr},
    {"ForeVsArchBeginPeriod", &E::ForeVsArchBeginPeriod, nullptr},
    {"ForeVsArchEndPeriod", &E::ForeVsArchEndPeriod, nullptr},
    {"ForeVsArchItemLevel", &E::ForeVsArchItemLevel, nullptr},
    {"ForeVsArchShowAll", &E::ForeVsArchShowAll, nullptr},
    {"ForeVsArchLowerThresh", nullptr, &E::ForeVsArchLowerThresh},
    {"ForeVsArchUpperThresh", nullptr, &E::ForeVsArchUpperThresh},
    {"ForeVsArchUsePercent", &E::ForeVsArchUsePercent, nullptr},
    {"ForeVsArchPriorPeriod", &E::ForeVsArchPriorPeriod, nullptr},
    {"ForeVsArchVar", &E::ForeVsArchVar, nullptr},
    {"ForeVsArchCumulative", &E::ForeVsArchCumulative, nullptr},
    {"ForeVsArchInclDeviation", &E::ForeVsArchInclDeviation, nullptr},
    {"ForeVsArchInclPercentDev", &E::ForeVsArchInclPercentDev, nullptr},
    {"ForeVsArchInclPareto", &E::ForeVsArchInclPareto, nullptr},
    {"ForeVsArchInclDesc", &E::ForeVsArchInclDesc, nullptr},
    {"ForeVsArchInclComp", &E::ForeVsArchInclComp, nullptr},
    {"ForeVsArchInclDateRange", &E::ForeVsArchInclDateRange, nullptr},
    {"ForeVsArchInclNandCount", &E::ForeVsArchInclNandCount, nullptr},
    {"WaterfallItemLevel", &E::WaterfallItemLevel, nullptr},
    {"WaterfallShowAll", &E::WaterfallShowAll, nullptr},
    {"WaterfallType", &E::WaterfallType, nullptr},
    {"WaterfallAnalysisType", &E::WaterfallAnalysisType, nullptr},
    {"WaterfallAvgForecastMin", nullptr, &E::WaterfallAvgForecastMin},
    {"WaterfallAvgForecastMax", nullptr, &E::WaterfallAvgForecastMax},
    {"WaterfallAvgErrorMin", nullptr, &E::WaterfallAvgErrorMin},
    {"WaterfallAvgErrorMax", nullptr, &E::WaterfallAvgErrorMax},
    {"WaterfallMPEMin", nullptr, &E::WaterfallMPEMin},
    {"WaterfallMPEMax", nullptr, &E::WaterfallMPEMax},
    {"WaterfallMAPEMax", nullptr, &E::WaterfallMAPEMax},
    {"WaterfallMADMax", nullptr, &E::WaterfallMADMax},
    {"WaterfallCMAPEMax", nullptr, &E::WaterfallCMAPEMax},
    {"WaterfallWMAPEMax", nullptr, &E::WaterfallWMAPEMax},
    {"WaterfallLeadTime", &E::WaterfallLeadTime, nullptr},
    {"WaterfallUseStat", &E::WaterfallUseStat, nullptr},
    {"WaterfallUseBase", &E::WaterfallUseBase, nullptr},
    {"WaterfallUseForecast", &E::WaterfallUseForecast, nullptr},
    {"WaterfallUseAvgForecast", &E::WaterfallUseAvgForecast, nullptr},
    {"WaterfallUseAvgError", &E::WaterfallUseAvgError, nullptr},
    {"WaterfallUseAvgPercError", &E::WaterfallUseAvgPercError, nullptr},
    {"WaterfallUseMAD", &E::WaterfallUseMAD, nullptr},
    {"WaterfallUseMAPE", &E::WaterfallUseMAPE, nullptr},
    {"WaterfallUseWMAPE", &E::WaterfallUseWMAPE, nullptr},
    {"WaterfallUseCMAPE", &E::WaterfallUseCMAPE, nullptr},
    {"WaterfallInclPareto", &E::WaterfallInclPareto, nullptr},
    {"WaterfallInclDesc", &E::WaterfallInclDesc, nullptr},
    {"CustomForecastVar", &E::CustomForecastVar, nullptr},
    {"CustomAllPeriods", &E::CustomAllPeriods, nullptr},
    {"CustomUserDefBegin", &E::CustomUserDefBegin, nullptr},
    {"CustomUserDefEnd", &E::CustomUserDefEnd, nullptr},
    {"CustomCumulative", &E::CustomCumulative, nullptr},
    {"CustomInclDeviation", &E::CustomInclDeviation, nullptr},
    {"CustomInclPercentDev", &E::CustomInclPercentDev, nullptr},
    {"CustomInclPareto", &E::CustomInclPareto, nullptr},
    {"CustomInclDesc", &E::CustomInclDesc, nullptr},
    {"CustomInclComp", &E::CustomInclComp, nullptr},
    {"CustomInclDateRange", &E::CustomInclDateRange, nullptr},
    {"CustomInclNandCount", &E::CustomInclNandCount, nullptr},
};

// Read only from files of program major version 7 or later.
constexpr ExceptionField kFvaFields[] = {
    {"UseDefault", &E::UseDefault, nullptr},       {"FVAInclDesc", &E::FVAInclDesc, nullptr},
    {"FVAInclPareto", &E::FVAInclPareto, nullptr}, {"FVAInclComp", &E::FVAInclComp, nullptr},
    {"FVALeadTime", &E::FVALeadTime, nullptr},     {"FVAShowPerc", &E::FVAShowPerc, nullptr},
};

// No WriteFields call uses this table, so a file written here carries none of these attributes,
// and reading it back gives the application's current sort settings.
constexpr ExceptionField kSortFields[] = {
    {"ExceptionsSortByDate", &E::ExceptionsSortByDate, nullptr},
    {"ExceptionsSortBy", &E::ExceptionsSortBy, nullptr},
    {"ExceptionsSortByAbs", &E::ExceptionsSortByAbs, nullptr},
    {"ExceptionsSortAsc", &E::ExceptionsSortAsc, nullptr},
};

constexpr int kFirstVersionWithFva = 7;

// The array is taken by reference so that its length is deduced; a table can grow without a count
// to keep in step.
template <std::size_t N>
void WriteFields(pugi::xml_node element, const E& record, const ExceptionField (&fields)[N]) {
  for (const ExceptionField& f : fields) {
    if (f.integer != nullptr) {
      AddAttrInt(element, f.name, record.*f.integer);
    } else {
      AddAttrReal(element, f.name, record.*f.real);
    }
  }
}

// Assigns every member the table names, so nothing that was in the output record before survives
// for those members. With "FVALeadTime" absent, for example, the output gets the application's
// lead time and not its own earlier value.
template <std::size_t N>
void ReadFields(const AttributeMap& map, const E& application, E& out, const ExceptionField (&fields)[N]) {
  for (const ExceptionField& f : fields) {
    if (f.integer != nullptr) {
      out.*f.integer = map.GetInt(f.name, application.*f.integer);
    } else {
      out.*f.real = map.GetDouble(f.name, application.*f.real);
    }
  }
}

// Decides from the version text in the project settings, so that must be read before the
// exceptions element. A leading number of 7 passes and 6 does not; a text that yields no numbers
// counts as too old.
bool HasFvaGroup(const ProjectSettingsRecord& settings) {
  const std::vector<unsigned> version = ParseVersionNumbers(settings.information.Version);
  return !version.empty() && version.front() > kFirstVersionWithFva - 1;
}

// Adds to the pairs the output already holds and does not clear them first.
void ReadArchiveComparisonPairs(pugi::xml_node element, E& out) {
  for (const pugi::xml_node child : element.children()) {
    if (!platform::xml::NamesEqual(child.name(), "ExceptPOFC")) continue;
    const AttributeMap map(child, {});
    // Each default is a value that the test below rejects, so an element lacking either attribute
    // is ignored.
    const int offset = map.GetInt("Offset", 0);
    const int series = map.GetInt("VarArray", -1);
    // An offset already present keeps its series: if -3 is mapped to 5, a later element with -3
    // and 8 changes nothing. This also means that the first of two elements with the same offset
    // wins.
    if (offset < 0 && series != -1) out.ExceptPOFC.emplace(offset, series); // present: kept
  }
}

// The file holds only the name and kind of a row. They serve as the key for finding the full
// definition in the project settings, and that definition is what joins the custom-Y rows.
void ReadCustomYRows(pugi::xml_node element, ProjectSettingsRecord& settings) {
  for (const pugi::xml_node child : element.children()) {
    if (!platform::xml::NamesEqual(child.name(), "ExtTypeCustomY")) continue;
    const AttributeMap map(child, {});
    ExtType row;
    row.name = map.GetString("Name", {});
    row.kind = map.GetInt("type", 0);
    // Name and kind are both needed for the lookup; a missing "type" reads as 0 and drops the row
    // here.
    if (row.name.empty() || row.kind == 0) continue;
    const ExtType* stored = settings.GetRowSettings(row);
    // A row whose definition the settings do not hold is dropped silently, which is why the row
    // settings must be loaded earlier. The name check, made without regard to case, keeps rows
    // already in the list and stops a repeated element from adding a second copy.
    if (stored == nullptr || settings.customYRows.FindByNameNoCase(row.name) != nullptr) continue;
    // Copies the stored definition, not the local row, which has nothing but the name and kind
    // filled in.
    settings.customYRows.rows.push_back(*stored);
  }
}

} // namespace

// Writes the element in a fixed order of attributes and child data. The element name is a
// parameter because saved layouts use the same form under other names; the reader is handed the
// element itself and does not check its name.
void WriteExceptionsSection(pugi::xml_node system, const char* elementName,
                            const ExceptionsReportOptions& options, const RowList& customYRows) {
  // A new element is appended on each call, even if one of that name exists, so calling this twice
  // on the same parent leaves two.
  pugi::xml_node element = system.append_child(elementName);
  WriteFields(element, options, kExceptionFields);
  // This group is written whatever the project's version is; only the reader tests the version.
  WriteFields(element, options, kFvaFields);
  WriteStringSet(element, "ExceptVsHist", options.ExceptVsHist);
  WriteStringSet(element, "ExceptArchVsActual", options.ExceptArchVsActual);
  for (const auto& [offset, series] : options.ExceptPOFC) {
    // Applies the same rule as the reader, so no pair is written that would be ignored later:
    // offset -2 with series 0 is written, while offset 0 or series -1 is skipped.
    if (offset >= 0 || series == -1) continue;
    pugi::xml_node pair = element.append_child("ExceptPOFC");
    AddAttrInt(pair, "Offset", offset);
    AddAttrInt(pair, "VarArray", series);
  }
  WriteStringSet(element, "ExceptForeVsArch", options.ExceptForeVsArch);
  WriteStringSet(element, "ExceptWaterfall", options.ExceptWaterfall);
  for (const ExtType& row : customYRows.rows) {
    // Rows without a kind or name could not be looked up on reading, so they are left out, and
    // blank rows with them.
    if (row.kind == 0 || row.kind == kRowBlank || row.name.empty()) continue;
    pugi::xml_node custom = element.append_child("ExtTypeCustomY");
    // The rest of the row's definition is not stored here. A change to the row settings elsewhere
    // in the project therefore shows up in the custom-Y row on the next read.
    AddAttr(custom, "Name", row.name);
    AddAttrInt(custom, "type", row.kind);
  }
  WriteStringSet(element, "ExceptCustom", options.ExceptCustom);
  WriteStringSet(element, "FVAAttrFilt", options.FVAAttrFilt);
  WriteStringSet(element, "FVAIncl", options.FVAIncl);
  WriteStringSet(element, "FVACompTo", options.FVACompTo);
}

// The application record supplies defaults, the settings supply the version and row definitions
// and receive the custom-Y rows, and the output gets the report options. The output should arrive
// in a known state, since not every member is assigned on every path.
void ReadExceptionsSection(pugi::xml_node element, const ExceptionsReportOptions& application,
                           ProjectSettingsRecord& settings, ExceptionsReportOptions& out) {
  const AttributeMap map(element, {});
  ReadFields(map, application, out, kExceptionFields);
  // Each name is paired with a pointer to its set, so the loop fills the sets inside the output
  // record even though the pairs themselves are copies.
  for (auto [name, set] :
       {std::pair{"ExceptVsHist", &out.ExceptVsHist},
        std::pair{"ExceptArchVsActual", &out.ExceptArchVsActual},
        std::pair{"ExceptForeVsArch", &out.ExceptForeVsArch},
        std::pair{"ExceptWaterfall", &out.ExceptWaterfall}, std::pair{"ExceptCustom", &out.ExceptCustom}}) {
    ReadStringSet(element, name, *set);
  }
  ReadArchiveComparisonPairs(element, out);
  // The tracking members appear in none of the field tables, so they need these explicit copies;
  // without them the output would keep whatever the caller left there.
  out.TrackingVar = application.TrackingVar;
  out.TrackingPeriods = application.TrackingPeriods;
  out.TrackingLeadTime = application.TrackingLeadTime;
  out.TrackingShowAll = application.TrackingShowAll;
  out.TrackingVarAlt = application.TrackingVarAlt;
  ReadCustomYRows(element, settings);
  // For an older or unreadable version, the table fields and the three sets of this group are left
  // untouched in the output; they are not even taken from the application.
  if (HasFvaGroup(settings)) {
    ReadFields(map, application, out, kFvaFields);
    ReadStringSet(element, "FVAAttrFilt", out.FVAAttrFilt);
    ReadStringSet(element, "FVAIncl", out.FVAIncl);
    ReadStringSet(element, "FVACompTo", out.FVACompTo);
  }
  // Stands outside the version test because the sort fields are accepted from a file of any
  // version.
  ReadFields(map, application, out, kSortFields);
}

} // namespace vantrel::project_file
