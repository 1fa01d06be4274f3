// The seam through which the export of the forecast and tracking reports reaches their
// workbook writer. The writer lives above the document (it fills each sheet from the report
// window and draws the graph picture through sources the program installs), so the document
// only knows this interface; DocumentServices::reportWorkbooks holds the program's writer.
#pragma once

#include <string>
#include <vector>

namespace vantrel {

class CScriptDoc;

// What one report workbook came to.
enum class ReportWorkbookOutcome {
  Written,      // every sheet carries its report and the book was saved
  SheetsFailed, // the book was saved, but some sheets carry an error message instead
  NotWritten,   // no book was saved (the cause is in the run's messages)
};

struct ReportWorkbookResult {
  ReportWorkbookOutcome outcome = ReportWorkbookOutcome::NotWritten;
  std::string path;     // the workbook's file; empty when none was decided on
  int sheets = 0;       // sheets written
  int failedSheets = 0; // of those, sheets that carry an error message
  bool Succeeded() const { return outcome == ReportWorkbookOutcome::Written; }
};

class ReportWorkbookWriter {
 public:
  virtual ~ReportWorkbookWriter() = default;
  // Writes the report of the items (document-wide indexes, in sheet order) as one workbook
  // named baseName in the output folder: xlsx for data mode 12, xls otherwise; the tracking
  // report when `tracking`, else the forecast report. Every failure is told to the user (a
  // batch run: the message list) before it returns.
  virtual ReportWorkbookResult WriteReportWorkbook(CScriptDoc& doc, const std::vector<int>& items,
                                                   const std::string& baseName, int dataMode,
                                                   bool tracking) = 0;
  // Why the report's workbook cannot be written at all in this program (its table has no
  // source); empty when it can. The export's enabling rule asks, so that the command is
  // disabled with the reason rather than enabled to fail.
  virtual std::string WhyNotWritten(bool tracking) const = 0;
};

} // namespace vantrel
