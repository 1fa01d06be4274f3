/*
 * Holds the formatting choices that the override reports share, so the same entry is labelled and
 * shown alike in them. The functions depend on the project's options and the entry passed in, and
 * keep no state.
 */
#include "app/document/reports/override_report_cells.h"

#include "app/core/overrides/override_record.h"
#include "app/document/document/document_row_services.h"
#include "app/document/document/script_doc.h"
#include "app/document/reports/report_writer_cells.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {

namespace {

// The per-period mode keeps one override per period, shown in the grid's second override row.
constexpr int kRecordModeRow = 2;

} // namespace

std::string OverrideValueHeading(const CScriptDoc& doc) {
  return platform::GetResourceString(doc.Options().OverrideMode != 0 ? platform::kIdsWordAdjustment
                                                                     : platform::kIdsWordOverride);
}

app::SheetCell& PutOverrideValueCell(ReportRowTarget& target, double value, int decimals) {
  return PutNumberCell(target, value, decimals, kOverrideValueCellWidth);
}

// In the per-period mode the row passed in is ignored, so an entry with row 5 is still labelled as
// row 2.
std::string OverrideRowCellLabel(const CScriptDoc& doc, int row) {
  return OverrideRowDisplayLabel(doc, doc.Options().OverrideMode83 != 0 ? kRecordModeRow : row);
}

// An empty formula is tested first, so a missing value counts as an error only where there is a
// formula. The empty case still moves the column on, which keeps the next cell under its heading.
void WriteOverrideValueCell(const data::OverrideEntry& entry, int decimals, ReportRowTarget& target) {
  if (entry.strText1.empty())
    ++target.column;
  else if (entry.dValue == data::kMissingOverrideValue)
    PutErrorCell(target);
  else
    PutOverrideValueCell(target, entry.dValue, decimals);
}

std::string OverrideActionText(int status) { return OverrideStatusText(status); }

} // namespace vantrel
