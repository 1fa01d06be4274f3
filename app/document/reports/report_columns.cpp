/*
 * Builds the column headings of a report, left to right, from the document's options, project
 * settings and view slot. BuildReportColumns writes the level headings first, then the common
 * optional block where the kind has one, then the part specific to the kind, all into one Headings
 * collector. Exception kinds are mapped to an exception type, which selects both the options and
 * the heading builder. The same build serves for display, with plain headings, and for lookup by
 * name, where repeated headings get a position number to tell them apart.
 */
#include "app/document/reports/report_columns.h"

#include <string_view>
#include <utility>

#include "app/core/items/series_numbers.h"
#include "app/core/settings/exceptions_report_options.h"
#include "app/document/document/override_row_map.h"
#include "app/document/document/override_row_model.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/reports/report_row_cells.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/document/navigation/level_tree.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

namespace {

using platform::GetResourceString;

// View kinds that BuildReportColumns handles by number. They are not exception types: both
// numberings contain a 5, and there it means the waterfall headings.
constexpr int kOutlierReport = 5;
constexpr int kProductMappingReport = 23;
constexpr int kProductMappingFile = 24;
constexpr int kMappedHistoryFile = 25;
constexpr int kCalculatedRows = 26;
constexpr int kRowClassOverride = 2;

// The exception types' switches that decide the shared parts of their headings.
struct ExceptionSwitches {
  // SwitchesOf fills these by position, so reordering the fields silently swaps the meaning of its
  // initializer lists.
  bool cumulative = false, dateRange = false, count = false, deviation = false, percentDeviation = false;
};

// Takes an exception type, not a view kind. Types without these switches, such as 5 and 9, get all
// of them false.
ExceptionSwitches SwitchesOf(const ExceptionsReportOptions& o, int type) {
  switch (type) {
    case 0:
      return {o.VsHistCumulative != 0, o.VsHistInclDateRange != 0, o.VsHistInclNandCount != 0,
              o.VsHistInclDeviation != 0, o.VsHistInclPercentDev != 0};
    case 3:
      return {o.ArchVsActualCumulative != 0, o.ArchVsActualInclDateRange != 0,
              o.ArchVsActualInclNandCount != 0, o.ArchVsActualInclDeviation != 0,
              o.ArchVsActualInclPercentDev != 0};
    case 4:
      return {o.ForeVsArchCumulative != 0, o.ForeVsArchInclDateRange != 0, o.ForeVsArchInclNandCount != 0,
              o.ForeVsArchInclDeviation != 0, o.ForeVsArchInclPercentDev != 0};
    case 7:
      return {o.CustomCumulative != 0, o.CustomInclDateRange != 0, o.CustomInclNandCount != 0,
              o.CustomInclDeviation != 0, o.CustomInclPercentDev != 0};
    default:
      return {};
  }
}

// Collects the headings left to right; `Numbered` appends the entry's position when the
// list is built numbered.
class Headings {
 public:
  // The mode is fixed for the whole list, so the builders call Numbered without knowing whether
  // the list is for display or lookup.
  explicit Headings(bool numbered) : numbered_(numbered) {}
  void Add(std::string text) { list_.push_back(std::move(text)); }
  void Add(int stringId) { Add(GetResourceString(stringId)); }
  void AddIf(bool on, int stringId) {
    if (on) Add(stringId);
  }
  // Positions count from 0: in a numbered list "Dev" at position 1 becomes "Dev1", and otherwise
  // it stays "Dev".
  void Numbered(std::string text, int position) {
    Add(numbered_ ? text + std::to_string(position) : std::move(text));
  }
  void Numbered(int stringId, int position) { Numbered(GetResourceString(stringId), position); }
  void NumberedIf(bool on, int stringId, int position) {
    if (on) Numbered(stringId, position);
  }
  // Moves the list out, so this has to be the last call on the collector.
  std::vector<std::string> Take() { return std::move(list_); }

 private:
  bool numbered_;
  std::vector<std::string> list_;
};

// Replaces the first placeholder alone. A format without one gets the value appended after a
// space, so a translated string lacking "%s" still names its value: "vs %s" and "vs" with "A" both
// give "vs A".
std::string Formatted(std::string format, std::string_view placeholder, const std::string& value) {
  if (const auto at = format.find(placeholder); at != std::string::npos)
    format.replace(at, placeholder.size(), value);
  else
    format += " " + value;
  return format;
}

// One heading per level column the writers write (GetLevelCount of them). A project opened
// from its file may know fewer level names than its tree has levels: a level without a name
// still gets its heading, so the headings after it stay over their columns.
void AddLevelHeadings(const CScriptDoc& doc, Headings& out) {
  for (int level = 0; level < GetLevelCount(doc); ++level) out.Add(GetLevelColumnName(doc, level));
}

void AddStatusHeadings(const CScriptDoc& doc, const CViewSlot& slot, Headings& out) {
  const StatusSwitches on = GetStatusSwitches(doc, slot);
  out.AddIf(on.status, kIdsStatus);
  out.AddIf(on.assignedBy, kIdsStatusAssignedBy);
  out.AddIf(on.assignedDate, kIdsStatusAssignedDate);
  out.AddIf(on.viewedBy, kIdsLastViewedBy);
  out.AddIf(on.viewedDate, kIdsLastViewedDate);
}

void AddAttributeHeadings(const CScriptDoc& doc, const std::set<std::string>& attributes, Headings& out) {
  // The order comes from the project's filter types, as in AppendAttributeFlags, not from the
  // sorted set. A name in the set that the project does not define adds no heading.
  for (const std::string& name : doc.Definition().FilterTypes())
    if (attributes.contains(name)) out.Add(name);
}

void AddParetoHeadings(Headings& out) {
  for (const int id : {kIdsPareto, kIdsPercentOfTotal, kIdsRank, kIdsCumulativePercent}) out.Add(id);
}

void AddCommentHeadings(const CViewSlot& slot, Headings& out) {
  out.AddIf(slot.inclCommentsYN != 0, platform::kIdsCommentsYesNo);
  out.AddIf(slot.inclComments != 0, platform::kIdsWordComments);
}

// The attributes are passed in rather than read from the slot, because exception reports keep
// their set in the exception options (see GetReportColumnNames).
void AddCommonBlock(const CScriptDoc& doc, const CViewSlot& slot, const std::set<std::string>& attributes,
                    Headings& out) {
  AddStatusHeadings(doc, slot, out);
  AddAttributeHeadings(doc, attributes, out);
  out.AddIf(slot.inclDesc != 0, platform::kIdsWordDescription);
  if (slot.inclPareto != 0) AddParetoHeadings(out);
  AddCommentHeadings(slot, out);
}

// The groups are 4, then 4 with OutlierStats, then 1, matching the last three groups of
// OutlierReportColumnFlags. A column added here needs its flag there too.
void AddOutlierHeadings(const CScriptDoc& doc, Headings& out) {
  using namespace platform;
  for (const int id : {kIdsWordDate, kIdsWordOutlier, kIdsHeadingCorrectedValue, kIdsHeadingDelta})
    out.Add(id);
  if (doc.Options().OutlierStats != 0) {
    out.Add(GetResourceString(kIdsStatMean) + " " + GetResourceString(kIdsHeadingErrors));
    out.Add(GetResourceString(kIdsHeadingStdDev) + " " + GetResourceString(kIdsHeadingErrors));
    out.Add(kIdsHeadingIteration);
    out.Add(kIdsHeadingStdDevsFromMean);
  }
  out.Add(kIdsHeadingOutlierStatus);
}

void AddProductMappingHeadings(const CScriptDoc& doc, const CViewSlot& slot, Headings& out) {
  using namespace platform;
  // This report has its own settings for the description and Pareto columns, which is why it skips
  // AddCommonBlock; status, attributes and comments still follow the slot.
  const ProductMappingReportSettings& set = doc.ProjectSettings().ProductMappingSettings;
  out.Add(kIdsHeadingMapFrom);
  AddStatusHeadings(doc, slot, out);
  AddAttributeHeadings(doc, slot.attrFilterTypes, out);
  out.AddIf(set.InclDesc != 0, kIdsWordDescription);
  if (set.InclPareto != 0) AddParetoHeadings(out);
  AddCommentHeadings(slot, out);
  out.AddIf(set.InclUser != 0, kIdsWordUser);
  out.AddIf(set.InclLastUpdated != 0, kIdsWordLastUpdate);
  if (set.InclDateRange != 0) {
    out.Add(kIdsHeadingStartDate);
    out.Add(kIdsHeadingEndDate);
    out.Add(kIdsHeadingPeriods);
  }
  out.AddIf(set.InclFracAlloc != 0, kIdsHeadingAllocation);
  out.AddIf(set.InclVol != 0, kIdsWordVolume);
}

void AddProductMappingFileHeadings(const CScriptDoc& doc, Headings& out) {
  const ProductMappingReportSettings& set = doc.ProjectSettings().ProductMappingSettings;
  // BuildReportColumns has already written the level headings once, so each level name appears
  // twice in this file. In GetReportColumnIndexMap a repeated name resolves to the second set.
  AddLevelHeadings(doc, out);
  if (set.InclDateRange != 0) {
    out.Add(platform::kIdsHeadingStartDate);
    out.Add(platform::kIdsHeadingEndDate);
  }
  out.AddIf(set.InclFracAlloc != 0, platform::kIdsHeadingAllocation);
}

void AddCalculatedRowsHeadings(const CScriptDoc& doc, Headings& out) {
  out.Add(platform::kIdsWordDescription);
  out.Add(platform::kIdsWordLevel);
  // The range holds OverrideHistPeriods periods ending at the origin and then Horizon periods
  // after it. With origin 24, 3 history periods and horizon 2 it runs from 22 to 26, five
  // headings; with 0 history periods it starts at 25.
  const int origin = GetForecastOriginPeriod(doc);
  for (int period = origin - (doc.Options().OverrideHistPeriods - 1);
       period <= origin + doc.Options().Horizon; ++period)
    out.Add(GetPeriodLabel(doc, period));
}

// The date part of types 0, 3 and 4.
void AddDatePart(const ExceptionSwitches& on, Headings& out) {
  // A cumulative report without the date range gets no date heading at all.
  if (!on.cumulative) {
    out.Add(platform::kIdsWordDate);
  } else if (on.dateRange) {
    out.Add(platform::kIdsHeadingStartDate);
    out.Add(platform::kIdsHeadingEndDate);
  }
}

void AddVsHistoryHeadings(const CScriptDoc& doc, const ExceptionsReportOptions& o, Headings& out) {
  const ExceptionSwitches on = SwitchesOf(o, 0);
  AddDatePart(on, out);
  // The default comparison reaches back one year, so a monthly calendar with 12 periods per year
  // yields "(12)" after the heading.
  const int prior = o.VsHistUseDefault != 0 ? doc.Calendar().periodsPerYear : o.VsHistPriorPeriods;
  out.Add(GetResourceString(platform::kIdsHeadingPreviousPeriod) + "(" + std::to_string(prior) + ")");
  // The count applies to cumulative reports alone; without cumulation its switch has no effect.
  if (on.cumulative && on.count) out.Add("N");
  // The position advances per forecast, not per heading, so a forecast and its deviations share
  // one number.
  int position = 0;
  for (const int kind : o.GetVsHistForecastKinds()) {
    out.Numbered(GetSeriesLabel(kind), position);
    out.NumberedIf(on.deviation, platform::kIdsHeadingDeviation, position);
    out.NumberedIf(on.percentDeviation, platform::kIdsHeadingPercentDeviation, position);
    ++position;
  }
}

void AddAccuracyHeadings(const ExceptionsReportOptions& o, Headings& out) {
  const ExceptionSwitches on = SwitchesOf(o, 3);
  AddDatePart(on, out);
  out.Add(platform::kIdsWordHistory);
  if (on.cumulative && on.count) out.Add("N");
  // The default lead time is 1. In a numbered list the position follows the closing bracket, as in
  // "(L1)0".
  const int lead = o.ArchVsActualUseDefault != 0 ? 1 : o.ArchVsActualLeadTime;
  int position = 0;
  for (const int kind : o.GetArchVsActualForecastKinds()) {
    out.Numbered(GetSeriesLabel(kind) + "(L" + std::to_string(lead) + ")", position);
    out.NumberedIf(on.deviation, platform::kIdsHeadingDeviation, position);
    out.NumberedIf(on.percentDeviation, platform::kIdsHeadingPercentDeviation, position);
    // Besides the single "N" above, this type has a count for each forecast, placed after its
    // deviations.
    out.NumberedIf(on.cumulative && on.count, platform::kIdsHeadingCount, position);
    ++position;
  }
}

void AddVsArchiveHeadings(const ExceptionsReportOptions& o, Headings& out) {
  const ExceptionSwitches on = SwitchesOf(o, 4);
  AddDatePart(on, out);
  out.Add(GetSeriesLabel(o.ForeVsArchVar));
  int position = 0;
  // Runs from the last entry to the first, and the position counts in that direction, so the last
  // entry gets 0. Code that looks up the numbered headings has to count the same way.
  for (auto entry = o.ExceptPOFC.rbegin(); entry != o.ExceptPOFC.rend(); ++entry, ++position) {
    const auto& [offset, kind] = *entry;
    // This heading carries its own offset, so it takes no position number; the deviations after it
    // do.
    out.Add(PriorForecastName(offset, kind));
    out.NumberedIf(on.deviation, platform::kIdsHeadingDeviation, position);
    out.NumberedIf(on.percentDeviation, platform::kIdsHeadingPercentDeviation, position);
    if (on.cumulative && on.count) out.Numbered("N", position);
  }
}

void AddCustomHeadings(const CScriptDoc& doc, const ExceptionsReportOptions& o, Headings& out) {
  const ExceptionSwitches on = SwitchesOf(o, 7);
  // The date part and the series come first in both branches, and "N" follows just for a
  // cumulative report.
  if (!on.cumulative) {
    out.Add(platform::kIdsWordDate);
    out.Add(GetSeriesLabel(o.CustomForecastVar));
  } else {
    if (on.dateRange) {
      out.Add(platform::kIdsHeadingStartDate);
      out.Add(platform::kIdsHeadingEndDate);
    }
    out.Add(GetSeriesLabel(o.CustomForecastVar));
    if (on.count) out.Add("N");
  }
  int position = 0;
  for (const ExtType& row : doc.ProjectSettings().customYRows.rows) {
    out.Numbered(row.name, position);
    // The count comes directly after the row's name here, before the deviations, unlike in
    // AddAccuracyHeadings.
    out.NumberedIf(on.count && on.cumulative, platform::kIdsHeadingCount, position);
    out.NumberedIf(on.deviation, platform::kIdsHeadingDeviation, position);
    out.NumberedIf(on.percentDeviation, platform::kIdsHeadingPercentDeviation, position);
    ++position;
  }
}

void AddWaterfallHeadings(const ExceptionsReportOptions& o, Headings& out) {
  using namespace platform;
  out.Add(kIdsLeadTime);
  out.Add(kIdsHeadingAnalysisMode);
  // Analysis type 2 changes this heading but shares its measures with the other nonzero types.
  out.Add(o.WaterfallAnalysisType == 2 ? kIdsHeadingComparedObservations : kIdsHeadingObservations);
  int position = 0;
  // The kind itself is not used: the number of selected kinds decides how often the group repeats,
  // and the position tells the groups apart.
  for ([[maybe_unused]] const int kind : o.GetWaterfallForecastKinds()) {
    out.Numbered(kIdsHeadingType, position);
    using Measure = std::pair<std::int32_t, int>;
    // Type 0 offers six measures, other types three. With type 1, MAD and WMAPE on, MAPE off and
    // two kinds, a numbered list gets type, MAD and WMAPE ending in 0, then the same three ending
    // in 1.
    const std::vector<Measure> measures =
        o.WaterfallAnalysisType == 0
            ? std::vector<Measure>{{o.WaterfallUseAvgForecast, kIdsHeadingAverageForecast},
                                   {o.WaterfallUseAvgError, kIdsHeadingAverageError},
                                   {o.WaterfallUseMAD, kIdsHeadingMAD},
                                   {o.WaterfallUseAvgPercError, kIdsHeadingAveragePercentError},
                                   {o.WaterfallUseMAPE, kIdsHeadingMAPE},
                                   {o.WaterfallUseCMAPE, kIdsHeadingCMAPE}}
            : std::vector<Measure>{{o.WaterfallUseMAD, kIdsHeadingMAD},
                                   {o.WaterfallUseMAPE, kIdsHeadingMAPE},
                                   {o.WaterfallUseWMAPE, kIdsHeadingWMAPE}};
    for (const auto& [on, id] : measures) out.NumberedIf(on != 0, id, position);
    ++position;
  }
}

void AddFvaGlobalHeadings(const CScriptDoc& doc, const ExceptionsReportOptions& o, Headings& out) {
  using namespace platform;
  for (const int id :
       {kIdsWordDate, kIdsWordActual, kIdsHeadingProcessStep, kIdsHeadingValue, kIdsHeadingFvaForecastError})
    out.Add(id);
  const std::string versus = GetResourceString(kIdsFvaVersus);
  const auto compareTo = [&](const std::string& label) {
    // The choice is stored as label text, so an entry counts when it equals the label produced
    // now; after a row is renamed or the string table changes, an old entry no longer matches.
    if (o.FVACompTo.contains(label)) out.Add(Formatted(versus, "%s", label));
  };
  for (const int id : {kIdsHeadingNaive, kIdsRowStatForecast, kIdsRowBaseline})
    compareTo(GetResourceString(id));
  // Override rows count from 1 here, but their labels are asked for at row + 3, so row 1 uses grid
  // row 4.
  for (int row = 1; row <= doc.Options().OverrideRows; ++row)
    compareTo(GetRowDisplayLabel(doc, kOverrideGrid, row + 3));
}

void AddExceptionHeadings(const CScriptDoc& doc, int kind, Headings& out) {
  // The options are resolved into a local copy for this kind, and the builders read that copy
  // rather than the document's options.
  ExceptionsReportOptions options;
  GetExceptionOptionsForKind(doc.Options().Exceptions, options, kind);
  const int type = GetExceptionReportType(kind);
  switch (type) {
    case 0:
      AddVsHistoryHeadings(doc, options, out);
      break;
    case 3:
      AddAccuracyHeadings(options, out);
      break;
    case 4:
      AddVsArchiveHeadings(options, out);
      break;
    case 5:
      AddWaterfallHeadings(options, out);
      break;
    case 7:
      AddCustomHeadings(doc, options, out);
      break;
    case 9:
      AddFvaGlobalHeadings(doc, options, out);
      break;
    default:
      break;
  }
  // Added after the switch so that the comparison is the last heading whichever type was built.
  out.AddIf(HasComparisonColumn(doc, type), platform::kIdsHeadingComparison);
}

// Null means the document has no slot for the kind. The pointer refers into the document's view
// map, so it must not be kept once that entry may be erased.
const CViewSlot* FindSlot(const CScriptDoc& doc, int kind) {
  const auto found = doc.ProjectSettings().views.find(kind);
  return found != doc.ProjectSettings().views.end() ? &found->second : nullptr;
}

} // namespace

// The offset is negated for display: -2 gives the heading followed by 2. Kinds other than
// statistical and baseline share the general forecast heading.
std::string PriorForecastName(int offset, int kind) {
  const int id = kind == kForecastKindStatistical ? platform::kIdsHeadingPreviousStatistical
                 : kind == kForecastKindBaseline  ? platform::kIdsHeadingPreviousBaseline
                                                  : platform::kIdsHeadingPreviousForecast;
  return GetResourceString(id) + " " + std::to_string(-offset);
}

std::vector<std::string> BuildReportColumns(const CScriptDoc& doc, int kind,
                                            const std::set<std::string>& attributes, bool numbered) {
  // Stands in for a missing slot, so a kind without one still gets its level and kind-specific
  // headings. It is static and const, so nothing may be stored in it.
  static const CViewSlot kNoSlot;
  const CViewSlot* found = FindSlot(doc, kind);
  const CViewSlot& slot = found != nullptr ? *found : kNoSlot;
  Headings out(numbered);
  AddLevelHeadings(doc, out);
  // The mapped-history file and the calculated rows write none of the optional item columns
  // (status, attributes, description, Pareto, comments), so their headings leave them out.
  const bool commonBlock = kind != kProductMappingReport && kind != kProductMappingFile &&
                           kind != kMappedHistoryFile && kind != kCalculatedRows;
  if (commonBlock) AddCommonBlock(doc, slot, attributes, out);
  if (kind == kOutlierReport) {
    AddOutlierHeadings(doc, out);
  } else if (kind == kProductMappingReport) {
    AddProductMappingHeadings(doc, slot, out);
  } else if (kind == kProductMappingFile) {
    AddProductMappingFileHeadings(doc, out);
  } else if (kind == kMappedHistoryFile) {
    out.Add(platform::kIdsWordDescription);
    // Literal headings, not taken from the string table, so they do not change with its language.
    for (const char* heading : {"Hist_Year", "Hist_Period", "Hist_Value"}) out.Add(heading);
  } else if (kind == kCalculatedRows) {
    AddCalculatedRowsHeadings(doc, out);
  } else if (IsExceptionViewKind(kind)) {
    AddExceptionHeadings(doc, kind, out);
  }
  return out.Take();
}

std::vector<std::string> GetReportColumnNames(const CScriptDoc& doc, int kind) {
  const CViewSlot* slot = FindSlot(doc, kind);
  // Without a slot the answer is an empty list, although BuildReportColumns itself would still
  // return headings for the kind.
  if (slot == nullptr) return {};
  if (IsExceptionViewKind(kind))
    return BuildReportColumns(doc, kind,
                              GetAttributeSet(doc.Options().Exceptions, GetExceptionReportType(kind)), false);
  return BuildReportColumns(doc, kind, slot->attrFilterTypes, false);
}

// Uses the numbered build because a map needs distinct keys: plain deviation headings of two
// forecasts would collapse into one entry. Callers must therefore add the position, counted from
// 0, to such names.
std::map<std::string, int> GetReportColumnIndexMap(const CScriptDoc& doc, int kind,
                                                   const std::set<std::string>& attributes) {
  std::map<std::string, int> indexes;
  const std::vector<std::string> headings = BuildReportColumns(doc, kind, attributes, true);
  // Indexes start at 1, so the first level column is 1. If a heading still occurs twice, the later
  // column overwrites the earlier one.
  for (std::size_t i = 0; i < headings.size(); ++i) indexes[headings[i]] = static_cast<int>(i) + 1;
  return indexes;
}

bool IncludesComparison(const ExceptionsReportOptions& o, int exceptionType) {
  switch (exceptionType) {
    case 0:
      // A comparison needs at least two forecasts, so the switch alone is not enough.
      return o.VsHistInclComp != 0 && o.GetVsHistForecastKinds().size() > 1;
    case 3:
      return o.ArchVsActualInclComp != 0 && o.GetArchVsActualForecastKinds().size() > 1;
    case 4:
      return o.ForeVsArchInclComp != 0 && o.ExceptPOFC.size() > 1;
    case 7:
      // The custom rows are kept in the project settings, not in these options, so
      // HasComparisonColumn adds their minimum of two.
      return o.CustomInclComp != 0;
    default:
      return false;
  }
}

// Returns a reference into `o`, or to the static empty set for other types, so the options must
// outlive its use; a set from a local copy of the options would dangle.
const std::set<std::string>& GetAttributeSet(const ExceptionsReportOptions& o, int exceptionType) {
  static const std::set<std::string> kNone;
  switch (exceptionType) {
    case 0:
      return o.ExceptVsHist;
    case 3:
      return o.ExceptArchVsActual;
    case 4:
      return o.ExceptForeVsArch;
    case 5:
      return o.ExceptWaterfall;
    case 7:
      return o.ExceptCustom;
    case 9:
      return o.FVAAttrFilt;
    default:
      return kNone;
  }
}

int ExceptionViewKind(int exceptionType) {
  // This 7 is a view kind, unrelated to exception type 7 used elsewhere in these functions.
  constexpr int kFallbackKind = 7;
  for (const int kind : ExceptionViewKinds())
    if (GetExceptionReportType(kind) == exceptionType) return kind;
  return kFallbackKind;
}

bool HasComparisonColumn(const CScriptDoc& doc, int exceptionType) {
  ExceptionsReportOptions options;
  // Resolves the options by type, so callers need no view kind. The custom row count is tested
  // last because it applies to type 7 alone: one custom row gives no comparison column even with
  // the switch on.
  GetExceptionOptionsForType(doc.Options().Exceptions, options, exceptionType);
  if (!IncludesComparison(options, exceptionType)) return false;
  return exceptionType != 7 || doc.ProjectSettings().customYRows.rows.size() >= 2;
}

} // namespace vantrel
