/*
 * Lays override entries out in a table and saves it through the shared table export, under a name
 * built from the project. The caller gets the path of the written file, or an empty string when
 * the user cancels or the export fails.
 */
#include "app/document/collaboration/collab_conflict_report.h"

#include "app/data/sheet/sheet_table.h"
#include "app/data/workbook/table_export.h"
#include "app/document/document/reports/table_export_dialogs.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/view_registry.h"
#include "app/document/reports/override_report.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

std::string OverrideConflictReportName(const CScriptDoc& doc) {
  return doc.Location().ProjectName() + "_" + platform::GetResourceString(platform::kIdsOverrideConflicts) +
         ".xlsx";
}

std::string WriteOverrideConflictReport(CScriptDoc& doc, const std::vector<data::OverrideEntry>& entries) {
  app::CSheetTable table;
  WriteOverrideEntryRows(doc, kViewKindOverrideReport, table, entries, false, nullptr);
  // The report writer starts at row 1 and column 1; the workbook starts with the headings.
  table.DeleteColumn(0);
  // Cell (1, 1) is now (0, 0), which the .xlsx export places in A1; without both deletions it
  // would land in B2.
  table.DeleteRow(0);
  app::ExportOptions options = app::ExportOptionsOf(doc.RunSession().Settings());
  std::string folder = doc.Location().ProjectFolder();
  std::string fileName = OverrideConflictReportName(doc);
  // When the user may be asked, the chosen file replaces folder and name, and its extension
  // decides the format.
  if (!app::ExportTableToExcel(TableExportDialogs(doc), options, doc.RunSession().MayAskUser(), folder,
                               fileName, "xlsx", 65001, table, {},
                               platform::GetResourceString(platform::kIdsOverrideConflicts), {}))
    return {};
  // Not rebuilt from folder and fileName: for a chosen "A.XLSX" the export writes "A.xlsx".
  return options.resultPath;
}

} // namespace vantrel
