#include "app/ui/grid/report_window_tables.h"

#include <algorithm>
#include <string>

#include "app/document/exports/report_export.h"
#include "app/ui/grid/grid_export.h"
#include "app/ui/grid/vt_grid_view.h"
#include "platform/language/language_texts.h"
#include "platform/strings/window_string_ids.h"

namespace vantrel::ui {
namespace {

// A character of the grid's font is about 7 pixels wide; the report workbooks count widths
// in 1/256 of a character.
constexpr int kPixelsPerCharacter = 7;
constexpr int kWidthUnitsPerCharacter = 256;

SourceResult NoWindow(int kind) {
  return SourceResult::Refused(
      platform::FormatStringText(platform::kIdsOutputWindowShowsNoTable, {GetViewTitle(kind)}));
}

} // namespace

SourceResult ReportWindowTables::ShowReport(CScriptDoc&, int kind) {
  return windows_->OpenReportView(kind) != nullptr ? SourceResult::Ready() : NoWindow(kind);
}

SourceResult ReportWindowTables::CopyReport(CScriptDoc&, int kind, int, app::CSheetTable& table,
                                            std::vector<std::uint16_t>& widths) {
  CVTGridView* view = windows_->OpenReportView(kind);
  if (view == nullptr) return NoWindow(kind);
  // The document's active item is the sheet's: the window shows it before it is copied.
  view->RefillReport();
  CopyGridCells(view->Grid(), table);
  widths.clear();
  for (int column = 0; column <= view->Grid().ColumnCount(); ++column) {
    const int units = view->Grid().ColumnWidth(column) * kWidthUnitsPerCharacter / kPixelsPerCharacter;
    widths.push_back(static_cast<std::uint16_t>(std::clamp(units, 0, 0xFFFF)));
  }
  return SourceResult::Ready();
}

void ReportWindowTables::RestoreWindows(CScriptDoc&) { windows_->RestoreReportWindows(); }

std::string ReportWindowTables::WhyNoReport(int kind) const {
  if (windows_->HasReportWindow(kind)) return {};
  return platform::FormatStringText(platform::kIdsOutputNoReportTable, {GetViewTitle(kind)});
}

} // namespace vantrel::ui
