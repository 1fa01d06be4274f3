// The outputs: the numeric output, the exports of the report tables, the forecast and
// tracking report workbooks of the hot list, the query report's tables, and the report and
// output settings.
#include <optional>
#include <utility>

#include "app/commands/collaboration/collaboration_commands.h"
#include "app/commands/document/document_command_table.h"
#include "app/commands/registry/command_rules.h"
#include "app/commands/reports/output_design_sheet.h"
#include "app/commands/reports/report_settings_commands.h"
#include "app/commands/reports/simple_report_commands.h"
#include "app/document/document/document_commands.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/exports/report_database_output.h"
#include "app/document/exports/report_export.h"
#include "app/document/exports/report_workbook_writer.h"

namespace vantrel {
namespace {

constexpr int kScopeHotListItems = 1;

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
    ExportReportToFile(*doc, doc->options.ExportItems, true, kViewKindNumericOutput);
  };
  add(ID_EXPORT_NUMERIC_OUTPUT, numericOutput, collaborationRule);
  add(ID_SAVE_NUMERIC_OUTPUT, numericOutput, collaborationRule);
  add(
      ID_NUMERIC_OUTPUT_HOT_LIST,
      [doc](const CommandMessage&) {
        ExportReportToFile(*doc, kScopeHotListItems, true, kViewKindNumericOutput);
      },
      forecastMade);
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
  // The forecast and tracking reports of the hot list take the export path of the numeric output.
  const auto exportToFile = [doc](int kind, std::optional<int> scope) {
    return [doc, kind, scope](const CommandMessage&) {
      ExportReportToFile(*doc, scope.value_or(doc->options.ExportItems), true, kind);
    };
  };
  // Disabled, saying why, while the program's writer cannot write them at all.
  const auto writable = [doc, forecastMade](bool tracking) {
    return WindowRule([doc, tracking] { return doc->Services().reportWorkbooks->WhyNotWritten(tracking); },
                      forecastMade);
  };
  add(ID_FORECAST_REPORT_HOT_LIST, exportToFile(kViewKindForecastReport, kScopeHotListItems),
      writable(false));
  add(ID_WATERFALL_REPORT_HOT_LIST, exportToFile(kViewKindTrackingReport, kScopeHotListItems),
      writable(true));
  // The query report's tables (/QUERY): into the output database or one workbook each.
  add(
      ID_EXPORT_QUERY_REPORT, [doc](const CommandMessage&) { OnExportQueryTables(*doc); }, forecastMade);

  // The item comments report window commands.
  RegisterSimpleReportCommands(registry, document);
  // The output design sheets and the report and output settings, through their windows; the
  // forecast, tracking and ERP report exports.
  RegisterOutputDesignCommands(registry, document, {windows.outputDesign, {}});
  RegisterReportSettingsCommands(registry, document, {windows.reportSettings});
}

} // namespace vantrel
