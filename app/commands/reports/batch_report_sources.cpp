#include "app/commands/reports/batch_report_sources.h"

#include <string>

#include "app/commands/reports/report_workbook.h"
#include "app/document/exports/report_export.h"

namespace vantrel {

namespace {

SourceResult RefuseReport(int kind) {
  return SourceResult::Refused("the table of " + GetViewTitle(kind) +
                               " is copied from its report window, and this program has no report windows.");
}

SourceResult RefuseGraph() {
  return SourceResult::Refused(
      "the report's graph option asks for graph pictures, and this program has no graph painter.");
}

} // namespace

SourceResult BatchReportTableSource::ShowReport(CScriptDoc&, int kind) { return RefuseReport(kind); }

SourceResult BatchReportTableSource::CopyReport(CScriptDoc&, int kind, int, app::CSheetTable&,
                                                std::vector<std::uint16_t>&) {
  return RefuseReport(kind);
}

std::string BatchReportTableSource::WhyNoReport(int kind) const {
  return "The report workbook has no source for the table of " + GetViewTitle(kind) + " yet.";
}

SourceResult BatchReportPictureSource::ShowGraph(CScriptDoc&, int) { return RefuseGraph(); }

SourceResult BatchReportPictureSource::SavePicture(CScriptDoc&, int, int, const std::filesystem::path&) {
  return RefuseGraph();
}

std::shared_ptr<ReportWorkbookWriter> MakeBatchReportWorkbookWriter() {
  return std::make_shared<SourcedReportWorkbookWriter>(std::make_shared<BatchReportTableSource>(),
                                                       std::make_shared<BatchReportPictureSource>());
}

} // namespace vantrel
