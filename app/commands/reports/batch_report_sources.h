// The report and graph sources of a program without report windows and graph painter: a
// headless batch run. The forecast and tracking reports exist only as windows, so these
// refuse by name and a batch run that asks for those reports fails visibly, writing no
// workbook, instead of passing an empty one for success.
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

// The report workbook writer the batch program installs in its documents.
std::shared_ptr<ReportWorkbookWriter> MakeBatchReportWorkbookWriter();

} // namespace vantrel
