/*
 * Runs the report settings and report export commands and registers them, each with the rule that
 * enables it. Registration wraps each handler so that a false result is recorded as a failure of
 * the run, while a cancelled window returns true and counts as done. The settings handlers first
 * check that windows can be shown, then mostly edit a copy held in a sheet or request and write it
 * back after OK. Where report columns can change, the column flags are read before the write and
 * handed to FollowColumnChange after it. Two tables serve both registration and lookup, so the two
 * cannot drift apart.
 */
#include "app/commands/reports/report_settings_commands.h"

#include <string>
#include <utility>

#include "app/commands/archive/override_report_format.h"
#include "app/commands/collaboration/collaboration_commands.h"
#include "app/commands/registry/command_rules.h"
#include "app/core/settings/app_settings.h"
#include "app/data/odbc/sql_formatter.h"
#include "app/document/database/archive_window_commands.h"
#include "app/document/document/command_predicates.h"
#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/document/exports/report_export.h"
#include "app/document/exports/report_workbook_writer.h"
#include "app/document/forecast/forecast_invalidation.h"
#include "app/document/reports/report_column_flags.h"
#include "app/document/reports/report_columns.h"
#include "app/document/views/view_command_ids.h"
#include "app/document/views/view_commands.h"
#include "app/document/views/view_panes.h"

namespace vantrel {
namespace {

constexpr int kIdsReportSettingsCaption = 33514;
constexpr int kIdsOutlierSettingsCaption = 33757;
// Marks an end of the override filter's origin range that has no period yet;
// OnOverrideReportSettings replaces it with the forecast origin.
constexpr int kUnsetFilterPeriod = -1;
// Sets the waterfall flag of the request in OnExceptionSettings, and stands in the table below, so
// both follow one value.
constexpr int kWaterfallExceptionType = 5;
// The forecast report style a sheet shows for a project that has none chosen.
constexpr int kNoReportStyle = 0;
// Goes into the sheet's working copy in place of style 0, so the document takes it over only after
// OK.
constexpr int kDefaultReportStyle = 2;
// Mode 3: every end item pending, the project back to data read, a forecast posted.
constexpr int kPendingAfterSettingsChange = 3;

// Windows can be shown: the run shows them and the shell has them.
bool CanShow(CScriptDoc& doc, const ReportSettingsShell& shell) {
  // Both must hold: the run may rule windows out even where the shell could show them, and the
  // other way round.
  return doc.RunSession().ShowsWindows() && shell.CanShow();
}

// Sends the hint to the view kinds that are visible at the time of the call, so call it after the
// new values are stored.
void UpdateAllViews(CScriptDoc& doc, int hint) { doc.UpdateViews(doc.GetVisibleViewKinds(), hint); }

// The frame may be absent, and then there is no selector to refresh.
void RefreshLayoutSelector(CScriptDoc& doc) {
  if (doc.Services().frame) doc.Services().frame->RefreshLayoutSelector();
}

// The options new projects start from.
_inivalex& ApplicationOptions(CScriptDoc& doc) { return (*doc.Settings()).Options; }

// One command that edits just the attribute columns of a view. The name is the text used when the
// command is refused for want of a window.
struct GenericReport {
  int commandId;
  int kind;
  int captionId;
  int helpTopic;
  const char* name;
};
// OnGenericReportSettings searches these rows by command id and RegisterReportSettingsCommands
// registers one command per row, so a new row is enough to add a report of this sort.
constexpr GenericReport kGenericReports[] = {
    {ID_ITEM_COMMENTS_REPORT_SETTINGS, ToInt(ViewKind::ItemCommentsReport), 37198, 303,
     "Item comments report settings"},
    {IDM_PROD_MAPPING_REPORT_SETTINGS, ToInt(ViewKind::ProductMappingReport), 36732, 268,
     "Product mapping report settings"},
    {IDM_OUTLIER_REPORT_SETTINGS, kViewKindOutlierReport, 36728, 270, "Outlier report settings"},
};

// Pairs a command with the exception type whose options and view it edits.
struct ExceptionCommand {
  int commandId;
  int exceptionType;
};
// The types do not follow the order of the command ids: 3020 opens type 0, 3021 type 4 and 3022
// type 3. Keep the lookup by row and do not compute the type from the id.
constexpr ExceptionCommand kExceptionCommands[] = {
    {IDM_EXCEPT_VS_HIST_SETTINGS, 0},     {IDM_EXCEPT_VS_ARCH_SETTINGS, 4},
    {IDM_EXCEPT_FC_ACCURACY_SETTINGS, 3}, {IDM_EXCEPT_VS_CUSTOM_SETTINGS, 7},
    {IDM_EXCEPT_FVA_GLOBAL_SETTINGS, 9},  {IDM_EXCEPT_WATERFALL_SETTINGS, kWaterfallExceptionType},
};

// Takes a snapshot of the outlier values from the document. Caption, pages and button keep their
// defaults, so two snapshots differ only when a stored value differs; OnOutlierSettings relies on
// this to detect a change.
OutlierSettingsSheet OutlierValues(CScriptDoc& doc) {
  OutlierSettingsSheet sheet;
  sheet.detection = doc.Options().Outliers;
  sheet.stats = doc.Options().OutlierStats;
  sheet.description = doc.Options().OutlierDesc;
  sheet.pareto = doc.Options().OutlierPareto;
  sheet.attributeColumns =
      GetOrInsertViewSlot(doc.ProjectSettings().views, kViewKindOutlierReport).attrFilterTypes;
  return sheet;
}

} // namespace

// The sheet edits a copy of the whole options block, and OK replaces the document's block with it.
// The project is then marked modified without comparing old and new values.
bool OnForecastReportSettings(CScriptDoc& doc, ReportSettingsShell& shell) {
  if (!CanShow(doc, shell)) return RefuseWithoutWindow(doc, "Forecast report settings");
  ReportSettingsSheet sheet;
  sheet.captionId = kIdsReportSettingsCaption;
  sheet.pages = {"CTabSetReport",       "CTabSetHistoric",     "CTabSetForecast",
                 "CTabSetWithinSample", "CTabSetHoldoutStats", "CTabSetRegression"};
  sheet.working = doc.Options();
  // Only the copy is changed. With a stored style of 0 the sheet opens on 2; Cancel leaves the 0
  // in the document, and OK stores 2 or whatever was picked instead.
  if (sheet.working.ReportSettings.Style == kNoReportStyle)
    sheet.working.ReportSettings.Style = kDefaultReportStyle;
  if (!shell.ShowOptionSheet(sheet)) return true;
  doc.Options() = std::move(sheet.working);
  doc.SetModified(true);
  // The open numeric output decides whether a refresh is sent at all, but the hint then goes to
  // all visible views.
  if (doc.IsViewOpen(kViewKindNumericOutput)) UpdateAllViews(doc, kHintReportSettingsChanged);
  return true;
}

bool OnEpicorOutputDesign(CScriptDoc& doc, ReportSettingsShell& shell) {
  if (!CanShow(doc, shell)) return RefuseWithoutWindow(doc, "ERP output settings");
  EpicorOutputSettings working = doc.ProjectSettings().EpicorSettings;
  if (!shell.ShowEpicorOutputSettings(doc, working)) return true;
  // Pressing OK without an edit must not mark the project modified, so the copy is compared with
  // the stored settings before it is moved into them.
  if (!(working == doc.ProjectSettings().EpicorSettings)) {
    doc.ProjectSettings().EpicorSettings = std::move(working);
    doc.SetModified(true);
  }
  return true;
}

// Unlike its neighbours this one has no copy to write back: the shell gets the document itself and
// the designer applies its own result.
bool OnQueryReportDesign(CScriptDoc& doc, ReportSettingsShell& shell) {
  if (!CanShow(doc, shell)) return RefuseWithoutWindow(doc, "Query report design");
  // The designer and the stored query show the same laid-out text; quoted text stays as written.
  data::FormatSqlText(doc.Options().QueryReportSQL);
  shell.ShowQueryReportDesign(doc);
  return true;
}

// Finds the row for the command id, then edits a copy of the view's attribute columns. An id
// outside the table leaves a message and returns false, which registration records as a failure.
bool OnGenericReportSettings(CScriptDoc& doc, ReportSettingsShell& shell, int commandId) {
  for (const GenericReport& report : kGenericReports) {
    if (report.commandId != commandId) continue;
    if (!CanShow(doc, shell)) return RefuseWithoutWindow(doc, report.name);
    // The slot is held by reference, so the assignment further down changes the project's own view
    // record.
    CViewSlot& slot = GetOrInsertViewSlot(doc.ProjectSettings().views, report.kind);
    GenericSettingsRequest request{report.kind, report.captionId, report.helpTopic, slot.attrFilterTypes};
    // Cancel and an OK with the same columns end alike: nothing is stored, no filter is moved and
    // no view is refreshed.
    if (!shell.ShowGenericSettings(request) || request.attributeColumns == slot.attrFilterTypes) return true;
    // Must be read before the assignment below, since the flags depend on the columns the slot
    // holds; afterwards the old layout could no longer be compared with the new one.
    const std::vector<int> columnsBefore = GetViewColumnFlags(doc, report.kind);
    slot.attrFilterTypes = std::move(request.attributeColumns);
    FollowColumnChange(doc, report.kind, columnsBefore);
    doc.SetModified(true);
    // A kind without an info record falls back to the hint of a default ViewKindInfo.
    doc.UpdateView(report.kind, GetViewKindInfo(report.kind).value_or(ViewKindInfo{}).hint);
    return true;
  }
  doc.AddMessage("Error - command " + std::to_string(commandId) + " is no report settings command.");
  return false;
}

// Edits copies of the outlier values, writes them all back after OK and then compares two
// snapshots to choose the least work: nothing, a view refresh, or forecasts marked as pending.
bool OnOutlierSettings(CScriptDoc& doc, ReportSettingsShell& shell) {
  if (!CanShow(doc, shell)) return RefuseWithoutWindow(doc, "Outlier settings");
  const OutlierSettingsSheet before = OutlierValues(doc);
  // The sheet gets the caption and page on top of the snapshot, while the untouched snapshot stays
  // behind for the comparison after OK.
  OutlierSettingsSheet sheet = before;
  sheet.captionId = kIdsOutlierSettingsCaption;
  sheet.pages = {"CTabOutliers"};
  sheet.applyButton = false;
  if (!shell.ShowOutlierSheet(sheet)) return true;
  // Read before the writes that follow, because both the three report switches and the attribute
  // columns are about to be replaced.
  const std::vector<int> columnsBefore = GetViewColumnFlags(doc, kViewKindOutlierReport);
  doc.Options().Outliers = sheet.detection;
  doc.Options().OutlierStats = sheet.stats;
  doc.Options().OutlierDesc = sheet.description;
  doc.Options().OutlierPareto = sheet.pareto;
  GetOrInsertViewSlot(doc.ProjectSettings().views, kViewKindOutlierReport).attrFilterTypes =
      sheet.attributeColumns;
  FollowColumnChange(doc, kViewKindOutlierReport, columnsBefore);
  // A fresh snapshot is needed here. The sheet itself carries caption 33757 and a page name, which
  // the first snapshot lacks, so comparing it directly would report a change every time.
  const OutlierSettingsSheet after = OutlierValues(doc);
  if (after == before) return true;
  doc.SetModified(true);
  // Only the detection block affects the forecasts. If just the pareto switch goes from 0 to 1,
  // the snapshots differ but their detection blocks match, so the visible views get hint 6 and the
  // forecasts stay.
  if (!(after.detection == before.detection))
    MarkForecastsPending(doc, kPendingAfterSettingsChange, false);
  else
    UpdateAllViews(doc, kHintOutlierSettingsChanged);
  return true;
}

// Copies the lead times and periods into a request and writes them back after OK; the selector and
// the views are refreshed in either case.
bool OnTrackSettings(CScriptDoc& doc, ReportSettingsShell& shell) {
  if (!CanShow(doc, shell)) return RefuseWithoutWindow(doc, "Tracking settings");
  ReportOptions& report = doc.Options().ReportSettings;
  LeadTimeSettings settings{report.TrackingPeriods, report.InclPrecedingForecasts,
                            doc.Options().TrackingLeadTimes};
  if (shell.ShowLeadTimeSettings(settings)) {
    // A cancelled dialog leaves the lead times and periods as they were.
    report.TrackingPeriods = settings.trackingPeriods;
    report.InclPrecedingForecasts = settings.inclPrecedingForecasts;
    doc.Options().TrackingLeadTimes = std::move(settings.leadTimes);
    // The periods and the preceding-forecasts switch also become the start values for new
    // projects. The lead times stay with this document.
    ReportOptions& defaults = ApplicationOptions(doc).ReportSettings;
    defaults.TrackingPeriods = report.TrackingPeriods;
    defaults.InclPrecedingForecasts = report.InclPrecedingForecasts;
    doc.SetModified(true);
  }
  RefreshLayoutSelector(doc);
  UpdateAllViews(doc, kHintTrackingOptionsChanged);
  return true;
}

// Edits a copy of the FVA settings under the document's override mode and stores it only if it
// differs.
bool OnFvaReportSettings(CScriptDoc& doc, ReportSettingsShell& shell) {
  if (!CanShow(doc, shell)) return RefuseWithoutWindow(doc, "FVA report settings");
  FvaSettingsRequest request{doc.Options().OverrideMode, doc.ProjectSettings().GetFvaSettings(false)};
  // The result is compared with the stored record, not with the values the dialog started from,
  // which come from GetFvaSettings.
  if (!shell.ShowFvaReportSettings(request) || request.selection == doc.ProjectSettings().FVASettings)
    return true;
  doc.ProjectSettings().FVASettings = std::move(request.selection);
  doc.SetModified(true);
  return true;
}

// The dialog works on the document's filter by reference and takes the application's filter as a
// second set. It applies or restores by itself, so this command only drives its calls in order.
bool OnOverrideReportSettings(CScriptDoc& doc, ReportSettingsShell& shell) {
  if (!CanShow(doc, shell)) return RefuseWithoutWindow(doc, "Override report settings");
  OverrideReportFilterOptions& filter = doc.Options().OverrideReportFilter;
  const int origin = GetForecastOriginPeriod(doc);
  // Each end is tested on its own, and this happens before the dialog is built so that it starts
  // from real periods. With both ends at -1 and an origin of 36, the range becomes 36 to 36.
  if (filter.OvrFiltOrigMin == kUnsetFilterPeriod) filter.OvrFiltOrigMin = origin;
  if (filter.OvrFiltOrigMax == kUnsetFilterPeriod) filter.OvrFiltOrigMax = origin;
  // Taken before the dialog exists, since OnOK changes the settings that decide the columns.
  const std::vector<int> columnsBefore = GetViewColumnFlags(doc, kViewKindOverrideReport);
  CZELTOverrideFilterDlg dialog(doc, filter, ApplicationOptions(doc).OverrideReportFilter);
  // Has to run before the shell shows the dialog; OnOK or OnCancel then closes the sequence,
  // exactly one of them per run.
  dialog.OnInitDialog();
  if (shell.ShowOverrideReportFilter(dialog)) {
    dialog.OnOK();
    FollowColumnChange(doc, kViewKindOverrideReport, columnsBefore);
  } else {
    dialog.OnCancel();
  }
  RefreshLayoutSelector(doc);
  return true;
}

// Looks up the exception type for the command id and fills a request with that type's options and
// its view's optional columns. An unknown id leaves a message and returns false.
bool OnExceptionSettings(CScriptDoc& doc, ReportSettingsShell& shell, int commandId) {
  for (const ExceptionCommand& command : kExceptionCommands) {
    if (command.commandId != commandId) continue;
    if (!CanShow(doc, shell)) return RefuseWithoutWindow(doc, "Exception settings");
    ExceptionSettingsRequest request;
    request.commandId = commandId;
    request.exceptionType = command.exceptionType;
    request.waterfall = command.exceptionType == kWaterfallExceptionType;
    // Fills the request's own options block, so the dialog's edits reach the document only through
    // ApplyExceptionSettings.
    GetExceptionOptionsForType(doc.Options().Exceptions, request.working, command.exceptionType);
    request.columns = GetExceptionColumnFlags(
        GetOrInsertViewSlot(doc.ProjectSettings().views, ExceptionViewKind(command.exceptionType)));
    // The result tells whether anything changed, not whether the command succeeded, so it is
    // dropped on purpose and OK without an edit still counts as done.
    if (shell.ShowExceptionSettings(request)) (void)ApplyExceptionSettings(doc, request);
    RefreshLayoutSelector(doc);
    return true;
  }
  doc.AddMessage("Error - command " + std::to_string(commandId) + " is no exception settings command.");
  return false;
}

bool OnExportForecastReport(CScriptDoc& doc) {
  return ExportReportToFile(doc, doc.Options().ExportItems, true, ToInt(ViewKind::ForecastReport));
}

bool OnExportTrackingReport(CScriptDoc& doc) {
  return ExportReportToFile(doc, doc.Options().ExportItems, true, kViewKindTrackingReport);
}

// Exports at once when the mapping is complete. When it is not and the settings can be shown, they
// open instead and the command ends there; after completing them the user gives the export command
// again.
bool OnExportEpicorOutput(CScriptDoc& doc, ReportSettingsShell& shell, int commandId) {
  (void)commandId; // both ids save the same output
  if (!doc.ProjectSettings().EpicorSettings.IsMappingComplete() && CanShow(doc, shell) &&
      shell.CanShowEpicorOutputSettings())
    return OnEpicorOutputDesign(doc, shell);
  return OnReportExportCommand(doc, ID_EXPORT_EPICOR_OUTPUT);
}

bool OnUpdateOutlierSettings(const CScriptDoc& doc) {
  return doc.ProjectSettings().IsDefaultHierarchyAndUnits() && CanModifyProject(doc) &&
         !IsCompForecastsBarVisible(doc);
}

// Decides through CanTrackActiveItem; the warning for a negative active index appears only with
// the debug keys on and does not alter the answer.
bool OnUpdateTrackSettings(CScriptDoc& doc) {
  if (doc.GetActiveIndex() < 0 && doc.RunSession().DebugKeys()) {
    doc.Prompt().Ask({"Warning - attempting to dereference nonexistent active item",
                      platform::PromptButtons::Ok, platform::PromptIcon::Warning});
  }
  return CanTrackActiveItem(doc, true);
}

// Needs the project in the forecast-made state and OverrideMode83 at 0; any other mode value
// disables the command.
bool OnUpdateOverrideReportSettings(const CScriptDoc& doc) {
  return doc.GetProjectState() == kStateForecastMade && doc.Options().OverrideMode83 == 0;
}

// The handlers and rules keep a plain pointer to the document, so it must outlive them in the
// registry. The host needs a shell, even in a run without windows, because rules and handlers
// dereference it.
void RegisterReportSettingsCommands(CommandRegistry& registry, CScriptDoc& document,
                                    ReportSettingsHost host) {
  CScriptDoc* doc = &document;
  // The host is moved into one shared object that every handler and window rule holds, which keeps
  // the shell alive after this function returns.
  const auto shared = std::make_shared<ReportSettingsHost>(std::move(host));
  // A command that could not be done records the run's failure.
  const auto add = [&](int id, std::function<bool(CScriptDoc&, ReportSettingsHost&, int)> command,
                       CommandRegistry::UpdateRule rule) {
    registry.Register(
        CommandTarget::Document, id,
        [doc, shared, id, command = std::move(command)](const CommandMessage&) {
          if (!command(*doc, *shared, id)) doc->RunSession().RecordFailure();
        },
        std::move(rule));
  };
  // The settings open their sheets and dialogs: disabled, saying why, where none can be shown.
  const auto settingsWindow = [doc, shared](CommandRegistry::UpdateRule rule = {}) {
    return WindowRule(
        [doc, shared] {
          return WhyWindowNotShown(doc->RunSession(), shared->shell->CanShow(), "report settings");
        },
        std::move(rule));
  };
  // Adapts a handler without a command id to the three-argument form that add expects, dropping
  // the id.
  const auto withShell = [](bool (*command)(CScriptDoc&, ReportSettingsShell&)) {
    return [command](CScriptDoc& d, ReportSettingsHost& h, int) { return command(d, *h.shell); };
  };
  // The same for handlers that serve several commands and need the id to find their table row.
  const auto withId = [](bool (*command)(CScriptDoc&, ReportSettingsShell&, int)) {
    return [command](CScriptDoc& d, ReportSettingsHost& h, int id) { return command(d, *h.shell, id); };
  };
  // Built once and used for the tracking settings, the FVA settings and the tracking export, so
  // the three are enabled under the same condition with the same reason.
  const auto tracking =
      EnabledWhen([doc] { return OnUpdateTrackSettings(*doc); },
                  "Needs read data, an active item that can be forecast, the project database "
                  "connected and at least two archived forecast origins.");
  add(IDM_FORECAST_REPORT_SETTINGS, withShell(OnForecastReportSettings), settingsWindow());
  add(ID_EPICOR_OUTPUT_SETTINGS, withShell(OnEpicorOutputDesign), settingsWindow());
  add(ID_QUERY_REPORT_DESIGN, withShell(OnQueryReportDesign), settingsWindow());
  for (const GenericReport& report : kGenericReports)
    add(report.commandId, withId(OnGenericReportSettings), settingsWindow());
  // Both ids lead to one handler, which needs no id because they do the same.
  for (const int id : {IDM_OUTLIER_SETTINGS, IDM_OUTLIER_SETTINGS_MENU_CMD})
    add(id, withShell(OnOutlierSettings),
        settingsWindow(EnabledWhen([doc] { return OnUpdateOutlierSettings(*doc); },
                                   "Needs the project's default hierarchy and units, a project that "
                                   "may be changed; not while forecasts are compared.")));
  add(IDM_TRACK_SETTINGS, withShell(OnTrackSettings), settingsWindow(tracking));
  add(IDM_FVA_REPORT_SETTINGS, withShell(OnFvaReportSettings), settingsWindow(tracking));
  add(IDM_OVERRIDE_REPORT_SETTINGS, withShell(OnOverrideReportSettings),
      settingsWindow(EnabledWhen([doc] { return OnUpdateOverrideReportSettings(*doc); },
                                 "Needs a forecast; not while overrides are kept as override records.")));
  for (const ExceptionCommand& command : kExceptionCommands)
    add(command.commandId, withId(OnExceptionSettings), settingsWindow());
  // The forecast and tracking report workbooks: disabled, saying why, while the program's
  // writer cannot write them at all.
  const auto writable = [doc](bool trackingReport, CommandRegistry::UpdateRule rule) {
    return WindowRule(
        [doc, trackingReport] { return doc->Services().reportWorkbooks->WhyNotWritten(trackingReport); },
        std::move(rule));
  };
  add(
      ID_EXPORT_FORECAST_REPORT,
      [](CScriptDoc& d, ReportSettingsHost&, int) { return OnExportForecastReport(d); },
      writable(false, EnabledWhen([doc] { return doc->OnUpdateNeedsForecast(); }, kNeedsForecastReason)));
  add(
      ID_EXPORT_TRACKING_REPORT,
      [](CScriptDoc& d, ReportSettingsHost&, int) { return OnExportTrackingReport(d); },
      writable(true, tracking));
  // The ERP output shares the collaboration exports' rule: a forecast and no comparison bar.
  const auto collaborationRule = EnabledWhen([doc] { return OnUpdateCollaborationCommand(*doc); },
                                             "Needs a forecast; not while forecasts are compared.");
  // Not wrapped in settingsWindow: a run without windows can still export, and the handler checks
  // for a window itself before it opens the settings.
  for (const int id : {ID_EXPORT_EPICOR_OUTPUT, ID_SAVE_EPICOR_OUTPUT})
    add(id, withId(OnExportEpicorOutput), collaborationRule);
}

} // namespace vantrel
