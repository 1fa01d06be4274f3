/*
 * Binds each writer name to a small adapter that unpacks the general call into the arguments its
 * report function takes. The adapters capture nothing, so they depend only on the document and
 * call passed to them when they run. The names are plain strings, so a change to one has to be
 * made wherever it is looked up.
 */
#include "app/document/reports/simple_report_writers.h"

#include "app/document/document/reports/report_frame.h"
#include "app/document/reports/calculated_rows_report.h"
#include "app/document/reports/erp_output.h"
#include "app/document/reports/item_comments_report.h"
#include "app/document/reports/outlier_report.h"
#include "app/document/reports/product_mapping_reports.h"

namespace vantrel {

void RegisterSimpleReportWriters(ReportWriterTable& writers) {
  writers.Register("WriteOutlierReport", [](CScriptDoc& doc, const ReportWriterCall& call) {
    WriteOutlierReport(doc, call.scope, call.table, call.rowItems, call.rowPeriods);
  });
  writers.Register("WriteProductMappingReport", [](CScriptDoc& doc, const ReportWriterCall& call) {
    WriteProductMappingReport(doc, call.kind, call.scope, call.table, call.exportFlag, call.rowItems);
  });
  writers.Register("WriteMappedHistoryFile", [](CScriptDoc& doc, const ReportWriterCall& call) {
    WriteMappedHistoryFile(doc, call.scope, call.table, call.rowItems);
  });
  writers.Register("WriteItemCommentsReport", [](CScriptDoc& doc, const ReportWriterCall& call) {
    WriteItemCommentsReport(doc, call.scope, call.table, &call.rowItems);
  });
  // Only the table is passed on; the call's scope and row lists have no effect on this report.
  writers.Register("WriteCalculatedRowsReport", [](CScriptDoc& doc, const ReportWriterCall& call) {
    WriteCalculatedRowsReport(doc, call.table);
  });
  // The ERP output covers the project's end items whatever the scope.
  writers.Register("WriteEpicorOutput", [](CScriptDoc& doc, const ReportWriterCall& call) {
    std::string refusal = WriteEpicorOutput(doc, call.table);
    // The output has run by now either way; a caller that gave no place for the refusal text does
    // not get it.
    if (call.refusal != nullptr) *call.refusal = std::move(refusal);
  });
}

} // namespace vantrel
