#include "app/document/exports/report_window_export.h"

#include <map>
#include <utility>

#include "app/core/settings/data_source_types.h"
#include "app/core/utilities/path_helpers.h"
#include "app/document/document/script_doc.h"
#include "app/document/document/seams/document_commands.h"
#include "app/document/document/view_registry.h"
#include "app/document/document/view_state/view_kinds.h"
#include "app/document/exports/report_export.h"
#include "app/document/reports/report_writer_cells.h"
#include "platform/strings/string_ids.h"
#include "platform/strings/string_table.h"

namespace vantrel {
namespace {

// The item scope of the hot list's items.
constexpr int kScopeHotListItems = 1;

bool NumericOutputToFile(const CScriptDoc& doc) {
  const int mode = doc.Options().ReportDataMode;
  return mode == kDataSourceXls || mode == kDataSourceXlsx || mode == kDataSourceCsv;
}

bool ExportThroughWriter(CScriptDoc& doc, int kind) {
  if (kind == kViewKindForecastReport || kind == kViewKindTrackingReport)
    return ExportReportToFile(doc, 0, true, kind);
  if (kind == kViewKindNumericOutput) return ExportReportToFile(doc, kScopeOfSlot, true, kind);
  return OnExportReport(doc, kind, kScopeOfSlot, true);
}

bool SaveGrid(CScriptDoc& doc, int kind, const GridTableCopy& copyGrid) {
  app::CSheetTable table;
  std::vector<std::uint16_t> widths;
  copyGrid(table, widths);
  std::string folder = doc.Options().OutputDirectory;
  const bool written = SaveTableToWorkbook(doc, GridExportFileName(doc, kind), true, kGridExportSheetName,
                                           folder, table, kDataSourceXlsx, widths, {}, true);
  // The user is told where the file went (the file-saved box offers to open it or its
  // folder); the project's output folder follows the folder the user chose.
  if (written) doc.Options().OutputDirectory = folder;
  return written;
}

// Yes recalculates so that the export shows the committed overrides; false when the user
// declined.
bool CommitOverrideEdits(CScriptDoc& doc) {
  if (!doc.OverrideEditing().HasUncommittedEdits() || !doc.RunSession().MayAskUser()) return true;
  if (doc.Prompt().Ask({platform::GetResourceString(platform::kIdsCommitOverrides),
                        platform::PromptButtons::YesNo, platform::PromptIcon::Question,
                        platform::PromptAnswer::Yes}) != platform::PromptAnswer::Yes)
    return false;
  doc.Dispatcher().Send({ID_DATA_RECALCULATE});
  return true;
}

} // namespace

bool ExportsThroughReportWriter(const CScriptDoc& doc, int kind) {
  switch (kind) {
    case kViewKindForecastReport:
    case kViewKindTrackingReport:
    case kViewKindOverrideReport:
    case kViewKindOutlierReport:
    case kViewKindItemReport:
      return true;
    case kViewKindNumericOutput:
      return NumericOutputToFile(doc);
    default:
      return IsExceptionViewKind(kind);
  }
}

std::string GridExportFileName(const CScriptDoc& doc, int kind) {
  if (kind == kViewKindNumericOutput || kind == ToInt(ViewKind::QueryReport))
    return GetReportFileTitle(doc, kind, GetProjectBaseName(doc));
  return GetProjectBaseName(doc);
}

bool SaveReportWindowToExcel(CScriptDoc& doc, int kind, const GridTableCopy& copyGrid) {
  if (!CommitOverrideEdits(doc)) return true;
  CViewSlot& slot = GetOrInsertViewSlot(doc.ProjectSettings().views, kind);
  const std::map<int, int> rowItems = slot.rowItems;
  const std::map<int, int> rowPeriods = slot.rowPeriods;
  const bool written =
      ExportsThroughReportWriter(doc, kind) ? ExportThroughWriter(doc, kind) : SaveGrid(doc, kind, copyGrid);
  // A writer run refills the window's row maps for its own rows: the window's rows keep theirs.
  CViewSlot& after = GetOrInsertViewSlot(doc.ProjectSettings().views, kind);
  after.rowItems = rowItems;
  after.rowPeriods = rowPeriods;
  return written;
}

bool ExportHotListReport(CScriptDoc& doc, int kind) {
  if (!CommitOverrideEdits(doc)) return true;
  return ExportReportToFile(doc, kScopeHotListItems, true, kind);
}

} // namespace vantrel
