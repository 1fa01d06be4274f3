// What writes the forecast and tracking reports as workbooks, one sheet per item. The report
// fills and the graph pictures come from the desktop's report windows and graph painter, so
// the program installs the writer; a command without one fails by name.
#pragma once

namespace vantrel {

class CScriptDoc;

// How a report workbook export ended.
enum class ReportWorkbookResult {
  Written,   // every sheet is in the saved workbook
  Cancelled, // the user declined (too many sheets, the file name dialog)
  Failed,    // nothing or not everything was written; the cause is in the messages
};

class ReportWorkbookWriter {
 public:
  virtual ~ReportWorkbookWriter() = default;
  // The forecast report (kind 0) of the items of the scope.
  virtual ReportWorkbookResult WriteForecastReportWorkbook(CScriptDoc& doc, int scope) = 0;
  // The tracking report (kind 6) of the items of the scope.
  virtual ReportWorkbookResult WriteTrackingReportWorkbook(CScriptDoc& doc, int scope) = 0;
};

} // namespace vantrel
