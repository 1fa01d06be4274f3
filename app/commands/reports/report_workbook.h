// The forecast and tracking report workbooks: one sheet per item with the report's table
// as its window shows it for that item and, when the report's graph option is on, the
// item's graph picture above the table (16 rows are kept free for it). xlsx goes through the
// workbook kit, xls through the BIFF8 writer.
//
// The run changes the active item and the view records and restores both on every exit,
// failure included; the pictures live in a private folder of the run that goes with it.
// A table or picture that one item cannot get leaves a message cell on its sheet: the other
// sheets are written, the book is saved and the run reports the failure. A book that cannot
// be saved is a failure told by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/commands/reports/report_workbook_sources.h"
#include "app/document/exports/report_workbook_writer.h"

namespace vantrel {

// The rows kept free above a sheet's table for the graph picture.
inline constexpr int kReportPictureRows = 16;

// Writes the workbook of the items (see the header comment) into the output folder as
// baseName + ".xlsx" (data mode 12) or ".xls" (any other).
ReportWorkbookResult WriteReportWorkbook(CScriptDoc& doc, ReportTableSource& tables,
                                         ReportPictureSource& pictures, const std::vector<int>& items,
                                         const std::string& baseName, int dataMode, bool tracking);

// The document's report workbook writer over a table and a picture source.
class SourcedReportWorkbookWriter final : public ReportWorkbookWriter {
 public:
  SourcedReportWorkbookWriter(std::shared_ptr<ReportTableSource> tables,
                              std::shared_ptr<ReportPictureSource> pictures)
      : tables_(std::move(tables)), pictures_(std::move(pictures)) {}
  ReportWorkbookResult WriteReportWorkbook(CScriptDoc& doc, const std::vector<int>& items,
                                           const std::string& baseName, int dataMode, bool tracking) override;
  std::string WhyNotWritten(bool tracking) const override;

 private:
  std::shared_ptr<ReportTableSource> tables_;
  std::shared_ptr<ReportPictureSource> pictures_;
};

} // namespace vantrel
