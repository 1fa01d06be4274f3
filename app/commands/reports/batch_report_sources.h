// The report and graph sources of the report workbooks, the same in a batch run as in the
// desktop: the forecast report's table is the document's sheet of the item
// (app/document/reports/forecast_report_sheet.h), so it needs no window. The tracking report
// exists only as a window, so its table is refused by name, and a run that asks for it fails
// visibly, writing no workbook, instead of passing an empty one for success. The graph
// pictures come from the picture source the program installs (the graph painter on a
// drawing surface without a display); without one they are refused by name too.
#pragma once

#include <memory>

#include "app/commands/reports/report_workbook_sources.h"
#include "app/document/exports/report_workbook_writer.h"

namespace vantrel {

class BatchReportTableSource final : public ReportTableSource {
 public:
  SourceResult ShowReport(CScriptDoc& doc, int kind) override;
  SourceResult CopyReport(CScriptDoc& doc, int kind, int item, app::CSheetTable& table,
                          std::vector<std::uint16_t>& widths) override;
  // No window was shown, so none goes back.
  void RestoreWindows(CScriptDoc&) override {}
  std::string WhyNoReport(int kind) const override;
};

class BatchReportPictureSource final : public ReportPictureSource {
 public:
  SourceResult ShowGraph(CScriptDoc& doc, int graphKind) override;
  SourceResult SavePicture(CScriptDoc& doc, int graphKind, int item,
                           const std::filesystem::path& png) override;
};

// The report workbook writer the program installs in its documents: the tables from `tables`
// (BatchReportTableSource when none is given), the pictures from `pictures`
// (BatchReportPictureSource, which refuses, when none is given).
std::shared_ptr<ReportWorkbookWriter> MakeBatchReportWorkbookWriter(
    std::shared_ptr<ReportPictureSource> pictures = nullptr,
    std::shared_ptr<ReportTableSource> tables = nullptr);

} // namespace vantrel
