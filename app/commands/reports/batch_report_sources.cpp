#include "app/commands/reports/batch_report_sources.h"

#include <string>

#include "app/commands/reports/report_workbook.h"
#include "app/document/document/view_state/view_slot.h"
#include "app/document/exports/report_export.h"
#include "app/document/reports/forecast_report_sheet.h"

namespace vantrel {

namespace {

// A character of the report grid's font is about 7 pixels wide; workbooks count widths in
// 1/256 of a character.
constexpr int kPixelsPerCharacter = 7;
constexpr int kDefaultColumnPixels = 64;

SourceResult RefuseReport(int kind) {
  return SourceResult::Refused("the table of " + GetViewTitle(kind) +
                               " is copied from its report window, and this program has no report windows.");
}

SourceResult RefuseGraph() {
  return SourceResult::Refused(
      "the report's graph option asks for graph pictures, and this program has no graph painter.");
}

// The sheet's cells into the table: texts and numbers with their decimals, bold texts, and
// the fills of the bands (also of the cells without a value). The window's row-header column
// has no place in a workbook.
void CopySheet(const ReportSheet& sheet, app::CSheetTable& table, std::vector<std::uint16_t>& widths) {
  for (const auto& [at, entry] : sheet.Cells()) {
    const auto [row, column] = at;
    if (column < 1) continue;
    const bool fill = entry.look.interior && *entry.look.interior != kReportWhite;
    app::SheetCell* cell = nullptr;
    if (entry.written && entry.number) {
      cell = &table.SetNumber(row, column, *entry.number, 0, entry.look.decimals.value_or(0));
      cell->percent = entry.look.format == SheetNumberFormat::Percent;
    } else if (entry.written && !entry.text.empty()) {
      cell = &table.SetText(row, column, entry.text);
    } else if (fill) {
      cell = table.PutCell(row, column, std::make_unique<app::SheetCell>(std::string()));
      cell->kind = app::CellKind::FormattedBlank;
    }
    if (cell == nullptr) continue;
    cell->emphasis = entry.look.weight.value_or(400) >= 700;
    if (fill) {
      cell->SetBackground(*entry.look.interior);
      cell->styled = true;
    }
  }
  // Every column up to the last has a width (one of none would hide it), the grid's default
  // where the sheet names none.
  widths.clear();
  for (int column = 0; column <= sheet.ColumnCount(); ++column) {
    const int pixels = sheet.ColumnWidth(column) > 0 ? sheet.ColumnWidth(column) : kDefaultColumnPixels;
    widths.push_back(static_cast<std::uint16_t>(pixels * 256 / kPixelsPerCharacter));
  }
}

} // namespace

SourceResult BatchReportTableSource::ShowReport(CScriptDoc&, int kind) {
  return kind == kViewKindForecastReport ? SourceResult::Ready() : RefuseReport(kind);
}

SourceResult BatchReportTableSource::CopyReport(CScriptDoc& doc, int kind, int, app::CSheetTable& table,
                                                std::vector<std::uint16_t>& widths) {
  if (kind != kViewKindForecastReport) return RefuseReport(kind);
  CopySheet(BuildForecastReportSheet(doc), table, widths);
  return SourceResult::Ready();
}

std::string BatchReportTableSource::WhyNoReport(int kind) const {
  if (kind == kViewKindForecastReport) return {};
  return "The report workbook has no source for the table of " + GetViewTitle(kind) + " yet.";
}

SourceResult BatchReportPictureSource::ShowGraph(CScriptDoc&, int) { return RefuseGraph(); }

SourceResult BatchReportPictureSource::SavePicture(CScriptDoc&, int, int, const std::filesystem::path&) {
  return RefuseGraph();
}

std::shared_ptr<ReportWorkbookWriter> MakeBatchReportWorkbookWriter(
    std::shared_ptr<ReportPictureSource> pictures, std::shared_ptr<ReportTableSource> tables) {
  if (!pictures) pictures = std::make_shared<BatchReportPictureSource>();
  if (!tables) tables = std::make_shared<BatchReportTableSource>();
  return std::make_shared<SourcedReportWorkbookWriter>(std::move(tables), std::move(pictures));
}

} // namespace vantrel
