#include "app/document/views/report_column_values.h"

#include <utility>

#include "app/data/sheet/sheet_table.h"
#include "app/document/document/script_doc.h"
#include "app/document/views/report_view_commands.h"

namespace vantrel {

std::optional<app::ColumnProfile> ReportColumnValues(CScriptDoc& doc, int kind, int column) {
  CViewSlot* slot = doc.FindViewSlot(kind);
  if (slot == nullptr) return std::nullopt;
  // The writer and its finishing pass change the record (row maps, evaluated conditions):
  // the record goes back as it was once the table is written.
  CViewSlot saved = *slot;
  slot->applyFilter = 0;
  app::CSheetTable table;
  const ReportResult result = FillReportView(doc, kind, table);
  *slot = std::move(saved);
  if (result.outcome != ReportOutcome::Written || table.IsEmpty() || column < table.GetFirstColumn() ||
      column > table.GetLastColumn())
    return std::nullopt;
  app::ColumnProfile profile;
  app::ProfileColumn(table, column, profile);
  return profile;
}

} // namespace vantrel
