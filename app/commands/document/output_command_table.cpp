// The outputs: the numeric output, the exports of the report tables, the forecast and
// tracking report workbooks of the hot list, the query report's tables, and the report and
// output settings.
#include <utility>

#include "app/commands/collaboration/collaboration_commands.h"
#include "app/commands/document/document_command_table.h"
#include "app/commands/registry/command_rules.h"
#include "app/commands/reports/output_design_sheet.h"
#include "app/commands/reports/report_settings_commands.h"
#include "app/commands/reports/simple_report_commands.h"
#include "app/document/document/database_session/project_database.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_registry.h"
#include "app/document/exports/report_database_output.h"
#include "app/document/exports/report_export.h"
#include "app/document/exports/report_window_export.h"
#include "app/document/exports/report_workbook_writer.h"
#include "app/document/views/view_commands.h"

namespace vantrel {
namespace {

// The tracking report compares archived forecasts: it needs two origins at least.
constexpr const char* kEmptyHotListReason = "The hot list is empty: add items to it first.";
constexpr const char* kNoTrackedOriginsReason =
    "Needs the project database connected and more than one archived forecast.";

// Disabled, saying why, while the hot list is empty; else as `rule` says.
CommandRegistry::UpdateRule WithHotListItems(const CScriptDoc& doc, CommandRegistry::UpdateRule rule) {
  return [&doc, rule = std::move(rule)] {
    if (doc.HotList().empty()) return DisabledBecause(kEmptyHotListReason);
    return rule();
  };
}

// The forecast report, numeric output and tracking report of the hot list's items (2248 to
// 2250), through the export path of the report kind. The workbook reports are disabled first,
// saying why, while the program's writer cannot write them at all; then all three while the
// hot list is empty.
void RegisterHotListExports(CommandRegistry& registry, CScriptDoc& doc,
                            const CommandRegistry::UpdateRule& forecastMade) {
  CScriptDoc* document = &doc;
  const auto add = [&registry](int id, CommandRegistry::Handler handler, CommandRegistry::UpdateRule rule) {
    registry.Register(CommandTarget::Document, id, std::move(handler), std::move(rule));
  };
  const auto exportKind = [document](int kind) {
    return [document, kind](const CommandMessage&) { ExportHotListReport(*document, kind); };
  };
  const auto writable = [document](bool tracking, CommandRegistry::UpdateRule rule) {
    return WindowRule(
        [document, tracking] { return document->Services().reportWorkbooks->WhyNotWritten(tracking); },
        std::move(rule));
  };
  const auto trackedForecasts = [document, forecastMade] {
    if (!HasTrackedOrigins(*document)) return DisabledBecause(kNoTrackedOriginsReason);
    return forecastMade();
  };
  add(ID_FORECAST_REPORT_HOT_LIST, exportKind(kViewKindForecastReport),
      writable(false, WithHotListItems(doc, forecastMade)));
  add(ID_NUMERIC_OUTPUT_HOT_LIST, exportKind(kViewKindNumericOutput), WithHotListItems(doc, forecastMade));
  add(ID_WATERFALL_REPORT_HOT_LIST, exportKind(kViewKindTrackingReport),
      writable(true, WithHotListItems(doc, trackedForecasts)));
}

} // namespace

void RegisterOutputCommands(CommandRegistry& registry, CScriptDoc& document, Session&,
                            const CommandWindows& windows) {
  CScriptDoc* doc = &document;
  const auto add = [&registry](int id, CommandRegistry::Handler handler, CommandRegistry::UpdateRule rule) {
    registry.Register(CommandTarget::Document, id, std::move(handler), std::move(rule));
  };
  // The exports need a forecast (project state 3 or more); each fails by name when it does
  // not write its file.
  const auto forecastMade = EnabledWhen([doc] { return doc->OnUpdateNeedsForecast(); }, kNeedsForecastReason);
  // The numeric and ERP outputs follow the collaboration commands' rule.
  const auto collaborationRule = EnabledWhen([doc] { return OnUpdateCollaborationCommand(*doc); },
                                             "Needs a forecast; not while forecasts are compared.");
  const auto numericOutput = [doc](const CommandMessage&) {
    ExportReportToFile(*doc, doc->Options().ExportItems, true, kViewKindNumericOutput);
  };
  add(ID_EXPORT_NUMERIC_OUTPUT, numericOutput, collaborationRule);
  add(ID_SAVE_NUMERIC_OUTPUT, numericOutput, collaborationRule);
  // The report tables of the export command table, each built as its window shows it.
  for (const int id :
       {ID_EXPORT_ITEM_REPORT, ID_EXPORT_OUTLIERS_REPORT, ID_EXPORT_OVERRIDES_REPORT,
        ID_EXPORT_OVERRIDES_FILE, ID_EXPORT_OVERRIDE_RECORDS, ID_EXPORT_OVERRIDES_TRANS_REPORT,
        ID_EXPORT_ITEM_COMMENTS_REPORT, ID_EXPORT_PROD_MAPPING_REPORT, ID_EXPORT_PROD_MAPPING_REPORT_2,
        ID_EXPORT_PROD_MAPPING_OUTPUT, ID_EXPORT_PROD_MAPPING_OUTPUT_2, ID_EXPORT_MAPPED_HIST_OUTPUT,
        ID_EXPORT_MAPPED_HIST_OUTPUT_2, IDM_EXPORT_EXCEPT_VS_HIST, IDM_EXPORT_EXCEPT_FORECASTS_VS_ARCH,
        IDM_EXPORT_EXCEPT_ARCH_VS_ACTUAL, IDM_EXPORT_EXCEPT_CUSTOM, IDM_EXPORT_EXCEPT_WATERFALL,
        IDM_EXPORT_EXCEPT_FVA_GLOBAL})
    add(
        id, [doc, id](const CommandMessage&) { OnReportExportCommand(*doc, id); }, forecastMade);
  RegisterHotListExports(registry, document, forecastMade);
  // The query report's tables (/QUERY): into the output database or one workbook each.
  add(
      ID_EXPORT_QUERY_REPORT, [doc](const CommandMessage&) { OnExportQueryTables(*doc); }, forecastMade);

  // The item comments report window commands.
  RegisterSimpleReportCommands(registry, document);
  // The output design sheets and the report and output settings, through their windows; the
  // forecast, tracking and ERP report exports.
  RegisterOutputDesignCommands(registry, document, {windows.outputDesign, [doc] {
                                                      // A run without a main window writes them when it ends.
                                                      const auto& frame = doc->Services().frame;
                                                      return frame == nullptr ||
                                                             frame->SaveApplicationSettings();
                                                    }});
  RegisterReportSettingsCommands(registry, document, {windows.reportSettings});
}

} // namespace vantrel
