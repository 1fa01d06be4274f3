#include "app/commands/reports/simple_report_commands.h"

#include "app/document/document/project_queries.h"
#include "app/document/document/script_doc.h"
#include "app/document/exports/report_export.h"
#include "app/document/reports/item_comments_report.h"
#include "app/document/reports/product_mapping_reports.h"

namespace vantrel {

void RegisterSimpleReportCommands(CommandRegistry& registry, CScriptDoc& document) {
  CScriptDoc* doc = &document;
  const auto forecastMade = [doc] { return EnabledIf(doc->OnUpdateNeedsForecast()); };
  const std::pair<int, int> exports[] = {
      {ID_EXPORT_PROD_MAPPING_REPORT, kViewKindProductMappingReport},
      {ID_EXPORT_PROD_MAPPING_REPORT_2, kViewKindProductMappingReport},
      {ID_EXPORT_PROD_MAPPING_OUTPUT, kViewKindProductMappingFile},
      {ID_EXPORT_PROD_MAPPING_OUTPUT_2, kViewKindProductMappingFile},
      {ID_EXPORT_MAPPED_HIST_OUTPUT, kViewKindMappedHistoryFile},
      {ID_EXPORT_MAPPED_HIST_OUTPUT_2, kViewKindMappedHistoryFile},
  };
  for (const auto& [id, kind] : exports) {
    registry.Register(
        CommandTarget::Document, id,
        [doc, kind](const CommandMessage&) { OnExportReport(*doc, kind, doc->options.ExportItems, true); },
        forecastMade);
  }
  for (const int id : {ID_VIEW_ITEM_COMMENTS_REPORT, ID_SHOW_ITEM_COMMENTS_REPORT}) {
    registry.Register(
        CommandTarget::Document, id,
        [doc](const CommandMessage& message) {
          OnItemCommentsReport(*doc, (message.lParam & kCommandShiftHeld) != 0);
        },
        [doc] {
          CommandUpdate update = EnabledIf(OnUpdateItemCommentsReportEnabled(*doc));
          update.checked = OnUpdateItemCommentsReportChecked(*doc);
          return update;
        });
  }
}

} // namespace vantrel
