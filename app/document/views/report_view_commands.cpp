/*
 * Opens and closes report windows by command, fills their tables, and switches the tracking and
 * number display options. A table ties each command to a view kind and an enable rule; the handler
 * and the state query of a report command look up the same row, so the two cannot disagree about
 * the kind. The tracking switches work the same way from a second table, whose rows point at
 * fields of the report options. The switches change the document's options first and then ask the
 * views to redraw, since the views must read the new value. Filling a window empties its record's
 * row maps before the writer runs.
 */
#include "app/document/views/report_view_commands.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "app/document/document/reports/report_frame.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_placements.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/document/views/view_command_ids.h"
#include "app/document/views/view_panes.h"

namespace vantrel {
namespace {

constexpr int kTrackingOptionsHint = 7;
constexpr int kNumberDisplayHint = 12;
constexpr int kAllViews = -1;     // UpdateView target: every view of the document
constexpr int kSlotOwnScope = 10; // WriteReport: the record's own item scope
constexpr int kModelPrecisionBase = 2830;
// Upper end of the clamp in OnModelPrecision; raising it also needs command ids above 2836.
constexpr int kMaxModelPrecision = 6;

// Which projects may open a report window.
enum class EnableRule {
  ForecastWithoutCompareBar, // forecast made, the compare-forecasts bar not shown
  Forecast,                  // forecast made
  TrackedItemWithArchive,    // the active item can be tracked against two archived origins
  TrackedItem,               // as above, without the archive condition
  Always,
};

// One row per command, so a kind with two commands has two rows. Both must carry the same rule, or
// the two entries of one window would be enabled differently.
struct ReportViewCommand {
  int command;
  int kind;
  EnableRule rule;
};

// The size is written out: a new row needs the count raised. The last row has kind -1, so command
// 0 finds it first and FindReportViewCommand still answers null.
constexpr std::array<ReportViewCommand, 19> kReportViewCommands = {{
    {ID_VIEW_NUMERIC_OUTPUT, ToInt(ViewKind::NumericOutput), EnableRule::ForecastWithoutCompareBar},
    {ID_SHOW_NUMERIC_OUTPUT, ToInt(ViewKind::NumericOutput), EnableRule::ForecastWithoutCompareBar},
    {ID_VIEW_ITEM_REPORT, ToInt(ViewKind::ItemReport), EnableRule::Forecast},
    {ID_SHOW_ITEM_REPORT, ToInt(ViewKind::ItemReport), EnableRule::Forecast},
    {ID_VIEW_QUERY_REPORT, ToInt(ViewKind::QueryReport), EnableRule::Forecast},
    {ID_SHOW_QUERY_REPORT, ToInt(ViewKind::QueryReport), EnableRule::Forecast},
    {ID_VIEW_DIAGNOSTICS_GRAPH, ToInt(ViewKind::Diagnostics), EnableRule::ForecastWithoutCompareBar},
    {ID_VIEW_FVA_REPORT, ToInt(ViewKind::ForecastValueAdded), EnableRule::TrackedItemWithArchive},
    {ID_SHOW_FVA_REPORT, ToInt(ViewKind::ForecastValueAdded), EnableRule::TrackedItemWithArchive},
    {ID_VIEW_PROD_MAPPING_REPORT, ToInt(ViewKind::ProductMappingReport), EnableRule::TrackedItem},
    {ID_SHOW_PROD_MAPPING_REPORT, ToInt(ViewKind::ProductMappingReport), EnableRule::TrackedItem},
    {ID_VIEW_PROD_MAPPING_OUTPUT, ToInt(ViewKind::ProductMappingFile), EnableRule::TrackedItem},
    {ID_SHOW_PROD_MAPPING_OUTPUT, ToInt(ViewKind::ProductMappingFile), EnableRule::TrackedItem},
    {ID_VIEW_MAPPED_HIST_OUTPUT, ToInt(ViewKind::MappedHistoryFile), EnableRule::TrackedItem},
    {ID_SHOW_MAPPED_HIST_OUTPUT, ToInt(ViewKind::MappedHistoryFile), EnableRule::TrackedItem},
    // The calculated rows report opens whatever the project's state.
    {ID_VIEW_CALC_ROWS_REPORT, ToInt(ViewKind::CalculatedRows), EnableRule::Always},
    {ID_VIEW_EPICOR_OUTPUT, ToInt(ViewKind::EpicorOutput), EnableRule::Forecast},
    {ID_SHOW_EPICOR_OUTPUT, ToInt(ViewKind::EpicorOutput), EnableRule::Forecast},
    {0, -1, EnableRule::Always},
}};

// Returns the first row with the command, so ids must be unique in the table. The pointer leads
// into a constant with static lifetime and stays valid; null covers both an unlisted command and a
// row with a negative kind.
const ReportViewCommand* FindReportViewCommand(int command) {
  const auto* const found =
      std::find_if(kReportViewCommands.begin(), kReportViewCommands.end(),
                   [command](const ReportViewCommand& entry) { return entry.command == command; });
  return found == kReportViewCommands.end() || found->kind < 0 ? nullptr : &*found;
}

bool IsEnabled(CScriptDoc& doc, EnableRule rule) {
  // Project states are ordered, so a state beyond kStateForecastMade counts as having a forecast
  // too.
  const bool forecast = doc.GetProjectState() >= kStateForecastMade;
  switch (rule) {
    case EnableRule::ForecastWithoutCompareBar:
      return forecast && !IsCompForecastsBarVisible(doc);
    case EnableRule::Forecast:
      return forecast;
    case EnableRule::TrackedItemWithArchive:
      return CanTrackActiveItem(doc, true);
    case EnableRule::TrackedItem:
      return CanTrackActiveItem(doc, false);
    case EnableRule::Always:
      return true;
  }
  // Reached only by a value outside the enumerators; such an entry stays disabled.
  return false;
}

// One option of the tracking report and the value the switch gives it (-1: toggles it).
struct TrackingSwitch {
  int command;
  // A pointer to member, so one handler can change whichever option the row names.
  std::int32_t ReportOptions::*option;
  int value;
};

// Rows that share an option behave like radio buttons: with TrackingVariable at 11 the baseline
// entry is checked, and choosing the adjusted entry writes 4, which unchecks it. The rows with -1
// are independent on/off switches.
constexpr std::array<TrackingSwitch, 10> kTrackingSwitches = {{
    {ID_TRACKING_STATISTICAL, &ReportOptions::TrackingVariable, 3},
    {ID_TRACKING_BASELINE, &ReportOptions::TrackingVariable, 11},
    {ID_TRACKING_ADJUSTED, &ReportOptions::TrackingVariable, 4},
    {ID_TRACKING_FORECAST, &ReportOptions::TrackingForm, 0},
    {ID_TRACKING_ERROR, &ReportOptions::TrackingForm, 1},
    {ID_TRACKING_PERCENT_ERROR, &ReportOptions::TrackingForm, 2},
    {ID_TRACKING_SERIES_ANALYSIS, &ReportOptions::TrackStatsAnalSeries, -1},
    {ID_TRACKING_END_ITEM_ANALYSIS, &ReportOptions::TrackStatsAnalEndItems, -1},
    {ID_TRACKING_COMPONENT_ANALYSIS, &ReportOptions::TrackStatsAnalComps, -1},
    {ID_TRACKING_NAMES, &ReportOptions::TrackGraphInclLabels, -1},
}};

const TrackingSwitch* FindTrackingSwitch(int command) {
  const auto* const found =
      std::find_if(kTrackingSwitches.begin(), kTrackingSwitches.end(),
                   [command](const TrackingSwitch& entry) { return entry.command == command; });
  return found == kTrackingSwitches.end() ? nullptr : &*found;
}

} // namespace

int ReportViewKindOfCommand(int command) {
  const ReportViewCommand* entry = FindReportViewCommand(command);
  return entry == nullptr ? -1 : entry->kind;
}

bool OnViewReport(CScriptDoc& doc, int command) {
  const ReportViewCommand* entry = FindReportViewCommand(command);
  if (entry == nullptr) return false;
  // Tested before the toggle and whether or not the window is open, so with an incomplete mapping
  // the command leads to the settings even when the window is showing. The command still counts as
  // handled.
  if (entry->kind == ToInt(ViewKind::EpicorOutput) &&
      !doc.ProjectSettings().EpicorSettings.IsMappingComplete()) {
    // The output cannot be laid out before its roles are mapped: its settings come first.
    doc.Dispatcher().Send({ID_EPICOR_OUTPUT_SETTINGS, 0, 0});
    return true;
  }
  doc.ToggleView(entry->kind);
  return true;
}

ViewCommandState OnUpdateViewReport(CScriptDoc& doc, int command) {
  const ReportViewCommand* entry = FindReportViewCommand(command);
  if (entry == nullptr) return {};
  // The record is reached by reference here, so there is no null case to handle, unlike
  // FindViewSlot, whose result ReportColumnValues tests.
  return {IsEnabled(doc, entry->rule), GetOrInsertViewSlot(doc.ProjectSettings().views, entry->kind).open};
}

ReportResult FillReportView(CScriptDoc& doc, int kind, app::CSheetTable& table) {
  table.Clear();
  CViewSlot& slot = GetOrInsertViewSlot(doc.ProjectSettings().views, kind);
  // The row maps describe the table's rows. They are emptied along with it, so that a writer that
  // refuses leaves no map of the previous table's rows behind.
  slot.rowItems.clear();
  slot.rowPeriods.clear();
  ReportResult result = WriteReport(doc, kind, kSlotOwnScope, table, false);
  if (result.outcome == ReportOutcome::Written) return result;
  // Graphs and the override editor draw no table; every other window says why it is empty.
  if (result.outcome == ReportOutcome::NoWriter && (IsGraphClassViewKind(kind) || kind == kViewKindOverride))
    return result;
  // Cleared again because the writer may have put cells in the table before it gave up; the
  // message must stand alone.
  table.Clear();
  table.SetText(1, 1,
                result.outcome == ReportOutcome::NoWriter
                    ? "The report of kind " + std::to_string(kind) + " is not available in this build."
                    : ReportOutcomeText(result, kind));
  // The outcome is still not Written although the table now has a cell. Callers must test the
  // outcome and not whether the table is empty, as ReportColumnValues does before it profiles a
  // column.
  return result;
}

bool OnTrackingSwitch(CScriptDoc& doc, int command) {
  const TrackingSwitch* entry = FindTrackingSwitch(command);
  if (entry == nullptr) return false;
  std::int32_t& option = doc.Options().ReportSettings.*(entry->option);
  // A toggle brings any nonzero value back to 0 and turns 0 into 1, so 5 becomes 0 and then 1. A
  // row with a value of 0 or more writes it as it is, and repeating the command changes nothing.
  option = entry->value < 0 ? (option == 0 ? 1 : 0) : entry->value;
  // The views service may be absent; the option is changed all the same and just no redraw is
  // asked for.
  if (doc.Services().views) doc.Services().views->UpdateView(kAllViews, kTrackingOptionsHint);
  return true;
}

ViewCommandState OnUpdateTrackingSwitch(const CScriptDoc& doc, int command) {
  const TrackingSwitch* entry = FindTrackingSwitch(command);
  if (entry == nullptr) return {};
  const std::int32_t option = doc.Options().ReportSettings.*(entry->option);
  // Mirrors the two cases of OnTrackingSwitch: a toggle is checked for any nonzero option, a set
  // value only for an exact match.
  return {true, entry->value < 0 ? option != 0 : option == entry->value};
}

void OnShowThousands(CScriptDoc& doc) {
  doc.Options().ShowThousands = doc.Options().ShowThousands == 0 ? 1 : 0;
  if (doc.Services().views) doc.Services().views->UpdateView(kAllViews, kNumberDisplayHint);
}

ViewCommandState OnUpdateShowThousands(const CScriptDoc& doc) {
  return {true, doc.Options().ShowThousands != 0};
}

void OnModelPrecision(CScriptDoc& doc, int command) {
  // The clamp keeps the option in range for any id passed in: 2833 gives 3, 2840 would give 10 and
  // is cut to 6, and 2829 would give -1 and becomes 0.
  doc.Options().ModelPrecision = std::clamp(command - kModelPrecisionBase, 0, kMaxModelPrecision);
  if (doc.Services().views) doc.Services().views->UpdateView(kAllViews, kNumberDisplayHint);
}

ViewCommandState OnUpdateModelPrecision(const CScriptDoc& doc, int command) {
  // The inverse of the subtraction in OnModelPrecision: a precision of 3 checks command 2833. A
  // precision of 0 matches 2830, which lies below the first listed id, so then none of 2831 to
  // 2836 is checked.
  return {true, command == doc.Options().ModelPrecision + kModelPrecisionBase};
}

namespace {

// True means that the forecast report has a view, not that anything was printed: without a views
// service the command goes nowhere and the answer is still true.
bool RouteToForecastReport(CScriptDoc& doc, int command) {
  if (FindForecastReportView(doc) == nullptr) return false;
  if (doc.Services().views) doc.Services().views->RouteCommandToView(kViewKindForecastReport, command);
  return true;
}

} // namespace

bool OnFilePrint(CScriptDoc& doc) { return RouteToForecastReport(doc, ID_FILE_PRINT); }

bool OnFilePrintPreview(CScriptDoc& doc) { return RouteToForecastReport(doc, ID_FILE_PRINT_PREVIEW); }

} // namespace vantrel
